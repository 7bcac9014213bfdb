#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An Intel HEX image: data records of up to sixteen bytes from a start address, extended
// linear address records where the upper 16 bits of the address change, and the end record.
class IntelHexWriter
{
public:
    // The bytes must fit below 4 GiB from address on.
    static std::string write(const std::vector<std::uint8_t> &bytes, std::uint32_t address);
};
