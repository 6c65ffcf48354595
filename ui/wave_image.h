// Reading the header of an in-memory RIFF WAVE image, without copying it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

struct WaveImage {
    std::uint32_t sampleRate = 0;
    std::uint16_t channels = 0;
    std::uint16_t bitsPerSample = 0;       // 8 (unsigned) or 16 (signed, little-endian)
    std::span<const unsigned char> samples; // points into the image; whole frames only
};

// The format and sample bytes of `image`, or nullopt when it is not an
// uncompressed PCM WAVE image that holds at least one whole frame: no RIFF or
// WAVE tag, a chunk that runs past the end, a missing or short "fmt " chunk, a
// compressed format, an unusual sample size, inconsistent frame size or rate,
// or a missing or empty "data" chunk.
std::optional<WaveImage> ParseWaveImage(std::span<const unsigned char> image);
