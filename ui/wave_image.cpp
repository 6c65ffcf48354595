/*
 * Checks a RIFF WAVE image in memory and returns its format with a view of its samples, or nullopt
 * when something does not fit. ParseWaveImage walks the chunks once, skips unknown ones and stops
 * at the first data chunk, which must follow a format chunk. The samples are not copied, so the
 * image's memory must outlive the result.
 */
#include "wave_image.h"

#include <cstring>

namespace {

std::uint32_t ReadU32(const unsigned char* p)
{
    // Assembled byte by byte, low byte first, so neither alignment nor the host's byte order
    // matters: 44 AC 00 00 gives 44100.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint16_t ReadU16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

bool HasTag(const unsigned char* p, const char* tag)
{
    return std::memcmp(p, tag, 4) == 0;
}

} // namespace

std::optional<WaveImage> ParseWaveImage(std::span<const unsigned char> image)
{
    constexpr std::size_t kRiffHeader = 12;
    constexpr std::size_t kChunkHeader = 8;
    constexpr std::uint16_t kFormatPcm = 1;

    if (image.size() < kRiffHeader || !HasTag(image.data(), "RIFF") || !HasTag(image.data() + 8, "WAVE"))
        return std::nullopt;
    // The RIFF size may not claim more than the resource holds; a shorter claim
    // ends the chunk list there.
    const std::uint64_t riffEnd = std::uint64_t(ReadU32(image.data() + 4)) + 8;
    if (riffEnd > image.size() || riffEnd < kRiffHeader)
        return std::nullopt;
    const std::size_t end = static_cast<std::size_t>(riffEnd);

    WaveImage wave;
    bool haveFormat = false;
    std::size_t pos = kRiffHeader;
    // pos never exceeds end here, so the unsigned subtraction cannot wrap.
    while (end - pos >= kChunkHeader) {
        const unsigned char* chunk = image.data() + pos;
        const std::uint32_t size = ReadU32(chunk + 4);
        const std::size_t body = pos + kChunkHeader;
        // Compared with the room left, because body + size could overflow a 32-bit size_t.
        if (size > end - body)
            return std::nullopt;
        if (HasTag(chunk, "fmt ")) {
            if (size < 16)
                return std::nullopt;
            const unsigned char* f = image.data() + body;
            const std::uint16_t tag = ReadU16(f);
            wave.channels = ReadU16(f + 2);
            wave.sampleRate = ReadU32(f + 4);
            const std::uint32_t bytesPerSecond = ReadU32(f + 8);
            const std::uint16_t blockAlign = ReadU16(f + 12);
            wave.bitsPerSample = ReadU16(f + 14);
            if (tag != kFormatPcm || wave.channels < 1 || wave.channels > 2)
                return std::nullopt;
            if (wave.bitsPerSample != 8 && wave.bitsPerSample != 16)
                return std::nullopt;
            if (wave.sampleRate < 1000 || wave.sampleRate > 192000)
                return std::nullopt;
            // The derived fields must agree: 16-bit stereo at 44100 Hz needs 2 * 16 / 8 = 4 bytes
            // a frame and 176400 a second.
            if (blockAlign != wave.channels * wave.bitsPerSample / 8 || bytesPerSecond != wave.sampleRate * blockAlign)
                return std::nullopt;
            haveFormat = true;
        } else if (HasTag(chunk, "data")) {
            // The samples are only meaningful after their format.
            if (!haveFormat)
                return std::nullopt;
            const std::size_t frame = std::size_t(wave.channels) * wave.bitsPerSample / 8;
            // Drops an incomplete last frame: 10 bytes in frames of 4 leave 8.
            const std::size_t usable = size - size % frame;
            if (usable == 0)
                return std::nullopt;
            wave.samples = image.subspan(body, usable);
            return wave;
        }
        // Chunks are padded to an even length; the pad byte may be missing at the very end.
        pos = body + size + (size & 1u);
        if (pos > end)
            break;
    }
    return std::nullopt;
}
