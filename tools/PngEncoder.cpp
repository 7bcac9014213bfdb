/*
 * Encodes a Raster as a PNG held in memory. encode lays out each row as a filter byte followed by
 * RGB triples and deflates the whole buffer with zlib. It then wraps the result in the signature
 * and the IHDR, IDAT and IEND chunks. putChunk writes each chunk with a big-endian length and a
 * CRC-32 over its type and data.
 */
#include "PngEncoder.h"

#include "Raster.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace
{

void putBigEndian(std::string &out, std::uint32_t value)
{
    // PNG stores integers most significant byte first: 258 is written as 00 00 01 02.
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// One chunk: length, type, data and the CRC of type and data.
void putChunk(std::string &out, const char *type, const std::string &data)
{
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = type + data;
    out += body;
    // The CRC covers the four type letters and the data but not the length field.
    const auto *bytes = reinterpret_cast<const Bytef *>(body.data());
    putBigEndian(out, static_cast<std::uint32_t>(
                          crc32(crc32(0, nullptr, 0), bytes, static_cast<uInt>(body.size()))));
}

std::string compressed(const std::vector<std::uint8_t> &raw)
{
    // compressBound gives the largest size deflate can produce, and compress2 writes the actual
    // length back into size, which then trims the buffer.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef *>(out.data()), &size, raw.data(),
              static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
    out.resize(size);
    return out;
}

} // namespace

std::string PngEncoder::encode(const Raster &raster)
{
    // Each row starts with its filter type; 0 leaves the bytes as they are.
    std::vector<std::uint8_t> raw;
    // Each row takes three bytes per pixel plus its filter byte: a 100 by 20 raster needs 20 * 301
    // = 6020 bytes.
    raw.reserve(static_cast<std::size_t>(raster.height()) *
                (static_cast<std::size_t>(raster.width()) * 3 + 1));
    for (int y = 0; y < raster.height(); ++y) {
        raw.push_back(0);
        for (int x = 0; x < raster.width(); ++x) {
            const Rgb pixel = raster.pixel(x, y);
            raw.insert(raw.end(), {pixel.r, pixel.g, pixel.b});
        }
    }

    std::string header;
    putBigEndian(header, static_cast<std::uint32_t>(raster.width()));
    putBigEndian(header, static_cast<std::uint32_t>(raster.height()));
    header += std::string("\x08\x02\x00\x00\x00", 5); // depth 8, RGB, deflate, filter, no interlace

    std::string png("\x89PNG\r\n\x1A\n", 8);
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", compressed(raw));
    putChunk(png, "IEND", {});
    return png;
}
