#include "wipe.h"

void WipeBytes(void* bytes, std::size_t size)
{
    // Through a volatile pointer: the stores count as observable, so they are
    // not dropped as dead, on every C library alike.
    auto* p = static_cast<volatile unsigned char*>(bytes);
    while (size-- > 0)
        *p++ = 0;
}

void Wipe(std::string& secret)
{
    WipeBytes(secret.data(), secret.size());
    secret.clear();
}
