// explicit_bzero, for wiping secrets, where the C library lacks it (Windows):
// the writes go through a volatile pointer, so the compiler keeps them.
#pragma once

#include <cstddef>
#include <string.h>

#ifdef _WIN32
inline void explicit_bzero(void* bytes, std::size_t size)
{
    auto* p = static_cast<volatile unsigned char*>(bytes);
    while (size-- > 0)
        *p++ = 0;
}
#endif
