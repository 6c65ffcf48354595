// Overwriting secrets (user names, passwords, the headers that carry them)
// before their memory is given back.
#pragma once

#include <cstddef>
#include <string>

// Writes zeros over `size` bytes at `bytes`; the compiler keeps the writes
// even when nothing reads the bytes afterwards.
void WipeBytes(void* bytes, std::size_t size);

// Wipes the characters of `secret` and leaves it empty.
void Wipe(std::string& secret);
