#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads the start of a regular file, or of standard input, into bytes. Anything that could
// block or never end (a named pipe, a socket, a device) is refused at once.
class FileReader
{
public:
    // What kind of file a name turned out to be when it was refused.
    enum class Refused { Nothing, Folder, NamedPipe, Socket, CharacterDevice, BlockDevice, Other };

    struct Result {
        bool ok = false;
        std::vector<std::uint8_t> bytes;
        std::string error;                  // the reason, in the system's words where it has them
        int errorNumber = 0;                // errno of the failure, 0 for a refused kind of file
        Refused refused = Refused::Nothing; // set when the file is not a regular file
    };

    // Reads at most limit bytes of the file at path (a byte string, as the system takes it).
    static Result read(const std::string &path, std::size_t limit);

    // Reads at most limit bytes of an open descriptor, as for standard input, which may be a
    // pipe or a terminal; the caller chose to wait for it.
    static Result readDescriptor(int fd, std::size_t limit);

    // A short English description of a refused kind, e.g. "a named pipe".
    static std::string describe(Refused kind);
};
