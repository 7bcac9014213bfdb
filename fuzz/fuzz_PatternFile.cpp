// Any bytes as a pattern file: either a clean rejection that leaves the current state as it
// was, or a loaded table that encodes to a valid 280-byte file which decodes to the same state.

#include "FuzzCheck.h"

#include "model/PatternFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace
{

// The state the file is read over: not the defaults, so that a value that should have come
// from the file but did not shows up.
PatternFile::Patterns currentPatterns()
{
    PatternFile::Patterns patterns{};
    for (std::size_t code = 0; code < patterns.size(); ++code)
        patterns[code] = fromStoredByte(static_cast<std::uint8_t>(code * 37 + 11));
    return patterns;
}

const BitAssignment CurrentAssignment{"gf?\x01"
                                      "dcba"};

void checkLoaded(std::span<const std::uint8_t> bytes, const PatternFile::Decoded &file)
{
    for (std::size_t code = 0; code < file.patterns.size(); ++code)
        FUZZ_CHECK(storedByte(file.patterns[code]) ==
                   (bytes[PatternFile::PatternOffset + code] & 0x7F));
    for (int slot = 0; slot < BitAssignment::SlotCount; ++slot) {
        const std::size_t at = PatternFile::AssignmentOffset + static_cast<std::size_t>(slot);
        const char expected =
            at < bytes.size() ? static_cast<char>(bytes[at]) : CurrentAssignment.slot(slot);
        FUZZ_CHECK(file.assignment.slot(slot) == expected);
    }

    const std::vector<std::uint8_t> saved = PatternFile::encode(file.patterns, file.assignment);
    FUZZ_CHECK(saved.size() == PatternFile::FileSize);
    FUZZ_CHECK(
        std::equal(PatternFile::Signature.begin(), PatternFile::Signature.end(), saved.begin()));
    FUZZ_CHECK(std::none_of(saved.begin() + PatternFile::PatternOffset,
                            saved.begin() + PatternFile::AssignmentOffset,
                            [](std::uint8_t b) { return b & 0x80; }));

    // Read back over a different state, so nothing can survive from the current one.
    const PatternFile::Decoded again = PatternFile::decode(saved, {}, BitAssignment("       "));
    FUZZ_CHECK(again.status == PatternFile::Status::Ok);
    FUZZ_CHECK(again.patterns == file.patterns);
    FUZZ_CHECK(again.assignment == file.assignment);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const PatternFile::Patterns current = currentPatterns();
    const std::span<const std::uint8_t> bytes(data, size);
    const PatternFile::Decoded file = PatternFile::decode(bytes, current, CurrentAssignment);

    const bool signature =
        size >= PatternFile::Signature.size() &&
        std::equal(PatternFile::Signature.begin(), PatternFile::Signature.end(), data);
    switch (file.status) {
    case PatternFile::Status::WrongSignature:
        FUZZ_CHECK(!signature);
        break;
    case PatternFile::Status::Damaged:
        FUZZ_CHECK(signature && size < PatternFile::AssignmentOffset);
        break;
    case PatternFile::Status::Ok:
        FUZZ_CHECK(signature && size >= PatternFile::AssignmentOffset);
        checkLoaded(bytes, file);
        return 0;
    }
    FUZZ_CHECK(file.patterns == current);
    FUZZ_CHECK(file.assignment == CurrentAssignment);
    return 0;
}
