/*
 * Builds a PNG in memory: the page is painted as raw RGB rows, compressed with zlib and wrapped in
 * three chunks. putChunk frames each chunk and uses putBigEndian for the byte order PNG asks for.
 */
#include "PageImage.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace host {
namespace {

void putBigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

// The length counts data alone, whereas the checksum covers type and data.
void putChunk(std::string& out, const char* type, const std::string& data)
{
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    putBigEndian(out, static_cast<std::uint32_t>(
                          crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

}  // namespace

std::string pageImagePng(int n, int width, int height)
{
    static const unsigned char tints[][3] = {{0xe8, 0xf0, 0xff}, {0xe8, 0xff, 0xe8}, {0xff, 0xf2, 0xe0}};
    // Pages 1, 2 and 3 take tints 0, 1 and 2, and page 4 starts over; n has to be at least 1.
    const unsigned char* tint = tints[(n - 1) % 3];
    // Each row: filter byte 0, then RGB.
    std::vector<unsigned char> raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * width));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            const bool frame = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
            // At width 160 the bars are 10 wide from x = 20: 20 to 29 is the first, 30 to 39 a
            // gap, 40 to 49 the second. width has to be at least 16, or the divisor is 0.
            const int bar = (x - width / 8) / (width / 16);
            // The test on x is needed because division rounds toward zero: x = 15 would also give
            // bar 0.
            const bool inBar = y > height / 8 && y < height / 3 && x >= width / 8 && bar % 2 == 0 && bar / 2 < n;
            for (int c = 0; c < 3; ++c) {
                raw.push_back(frame || inBar ? 0x60 : tint[c]);
            }
        }
    }
    // Holds the worst case first; compress2 replaces it with the real length.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string compressed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(compressed.data()), &size, raw.data(), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        throw std::runtime_error("page image: zlib failed");
    }
    compressed.resize(size);

    std::string header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", compressed);
    putChunk(png, "IEND", "");
    return png;
}

}  // namespace host
