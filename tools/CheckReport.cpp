#include "CheckReport.h"

#include "model/SourceWriter.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace
{

std::string hexByte(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

// Notes on slots that a table export cannot show faithfully.
std::string assignmentNotes(const BitAssignment &assignment)
{
    std::string notes;
    for (int slot = 0; slot < BitAssignment::SlotCount; ++slot) {
        const char c = assignment.slot(slot);
        if (!(c >= 'a' && c <= 'g') && c != ' ') {
            notes += "note: bit " + std::to_string(slot) + " holds the byte " +
                     hexByte(static_cast<unsigned char>(c)) + ", which names no segment\n";
        }
    }
    for (int segment = 0; segment < SegmentCount; ++segment) {
        const char letter = segmentLetter(segment);
        const auto count =
            std::count(assignment.letters().begin(), assignment.letters().end(), letter);
        if (count == 0)
            notes += std::string("note: segment ") + letter + " drives no bit\n";
        else if (count > 1)
            notes += std::string("note: segment ") + letter +
                     " stands in several bits; only the lowest is driven\n";
    }
    return notes;
}

std::string sizeNote(std::size_t fileSize)
{
    if (fileSize > PatternFile::FileSize)
        return "note: the bytes after the first 280 are ignored\n";
    if (fileSize < PatternFile::FileSize) {
        return "note: the file holds only " +
               std::to_string(fileSize - PatternFile::AssignmentOffset) +
               " of the 8 bit-assignment bytes; the others keep their defaults\n";
    }
    return {};
}

} // namespace

std::vector<std::vector<int>> CheckReport::identicalGroups(const PatternFile::Patterns &patterns)
{
    std::map<std::uint8_t, std::vector<int>> byPattern;
    for (int code = 0; code < static_cast<int>(patterns.size()); ++code)
        byPattern[storedByte(patterns[code])].push_back(code);
    std::vector<std::vector<int>> groups;
    for (auto &[pattern, codes] : byPattern) {
        if (codes.size() > 1)
            groups.push_back(std::move(codes));
    }
    std::sort(groups.begin(), groups.end());
    return groups;
}

std::string CheckReport::text(const std::string &path, const PatternFile::Decoded &file,
                              std::size_t fileSize)
{
    std::string text = path + ": valid pattern file\n";
    text += "bit letters, bit 7 first: \"" + SourceWriter::bitLetters(file.assignment) + "\"\n";
    text += sizeNote(fileSize) + assignmentNotes(file.assignment);
    // Blank codes are counted on one line; listing them would bury the look-alikes.
    const auto blank = std::count(file.patterns.begin(), file.patterns.end(), AllDark);
    if (blank > 0)
        text += std::to_string(blank) + (blank == 1 ? " code" : " codes") + " blank\n";
    std::vector<std::vector<int>> groups = identicalGroups(file.patterns);
    std::erase_if(groups, [&](const std::vector<int> &group) {
        return file.patterns[group.front()] == AllDark;
    });
    if (groups.empty())
        text += blank > 1 ? "no other codes have identical patterns\n"
                          : "no two codes have identical patterns\n";
    for (const std::vector<int> &group : groups) {
        for (int code : group)
            text += hexByte(code) + ' ';
        text.back() = ':';
        text += " identical\n";
    }
    return text;
}
