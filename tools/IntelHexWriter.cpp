/*
 * Builds Intel HEX text from bytes placed at a 32-bit start address. write walks the bytes in
 * chunks. It emits an extended linear address record whenever the upper half of the address
 * changes, then data records built by record, and it ends with the end-of-file record.
 */
#include "IntelHexWriter.h"

#include "ByteTable.h"

namespace
{

constexpr std::size_t RecordSize = 16;

// One record: length, 16-bit address, type, data, and the two's-complement checksum.
std::string record(std::uint8_t type, std::uint16_t address, const std::uint8_t *data,
                   std::size_t size)
{
    std::vector<std::uint8_t> fields{static_cast<std::uint8_t>(size),
                                     static_cast<std::uint8_t>(address >> 8),
                                     static_cast<std::uint8_t>(address), type};
    fields.insert(fields.end(), data, data + size);
    std::uint8_t sum = 0;
    std::string line = ":";
    for (const std::uint8_t field : fields) {
        sum = static_cast<std::uint8_t>(sum + field);
        line += ByteTable::hex(field, "");
    }
    // The checksum is the negated byte sum, so all bytes of the record including it add up to zero
    // modulo 256; fields summing to 0x13 give 0xED.
    return line + ByteTable::hex(static_cast<std::uint8_t>(-sum), "") + '\n';
}

} // namespace

std::string IntelHexWriter::write(const std::vector<std::uint8_t> &bytes, std::uint32_t address)
{
    std::string text;
    // Starts at 0, so no type-4 record is written for addresses below 64 KiB; any higher start
    // emits one before the first data record.
    std::uint32_t upper = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::uint32_t at = address + static_cast<std::uint32_t>(i);
        if (at >> 16 != upper) {
            upper = at >> 16;
            const std::uint8_t segment[2] = {static_cast<std::uint8_t>(upper >> 8),
                                             static_cast<std::uint8_t>(upper)};
            text += record(4, 0, segment, 2);
        }
        // A record never crosses a 64 KiB boundary.
        const std::size_t room = 0x10000 - (at & 0xFFFF);
        // At address 0xFFF8 the room is 8, so that record holds 8 bytes and the next one starts at
        // 0x10000 after a new type-4 record.
        const std::size_t size = std::min({RecordSize, bytes.size() - i, room});
        text += record(0, static_cast<std::uint16_t>(at), bytes.data() + i, size);
        i += size;
    }
    return text + record(1, 0, nullptr, 0);
}
