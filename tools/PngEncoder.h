#pragma once

#include <string>

class Raster;

// Writes a raster as a PNG file: 8-bit RGB, no interlace, compressed with zlib.
class PngEncoder
{
public:
    static std::string encode(const Raster &raster);
};
