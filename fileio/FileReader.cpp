/*
 * Reads up to a byte limit from a path and refuses anything that is not a regular file. read opens
 * the path without blocking, checks what it opened and hands regular files to readDescriptor. A
 * failure comes back as a Result with an errno number and its strerror text, or with a Refused
 * kind and a readable description. The Descriptor closes the file on every return.
 */
#include "FileReader.h"

#include "Descriptor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

FileReader::Result failure(int errorNumber)
{
    FileReader::Result result;
    result.errorNumber = errorNumber;
    result.error = std::strerror(errorNumber);
    return result;
}

// Used only for modes that are not regular files, and any type not tested here becomes Other.
FileReader::Refused kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return FileReader::Refused::Folder;
    if (S_ISFIFO(mode))
        return FileReader::Refused::NamedPipe;
    if (S_ISSOCK(mode))
        return FileReader::Refused::Socket;
    if (S_ISCHR(mode))
        return FileReader::Refused::CharacterDevice;
    if (S_ISBLK(mode))
        return FileReader::Refused::BlockDevice;
    return FileReader::Refused::Other;
}

} // namespace

FileReader::Result FileReader::read(const std::string &path, std::size_t limit)
{
    // Opening without blocking: a named pipe without a writer would otherwise wait here.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info {
    };
    if (file.get() < 0) {
        Result result = failure(errno);
        // A socket cannot be opened at all; say what it is rather than "no such device".
        if (result.errorNumber == ENXIO && ::stat(path.c_str(), &info) == 0 &&
            S_ISSOCK(info.st_mode)) {
            // Clearing the error number makes the socket read as a refusal rather than a system
            // error.
            result.errorNumber = 0;
            result.refused = Refused::Socket;
            result.error = "not a regular file but " + describe(Refused::Socket);
        }
        return result;
    }
    if (::fstat(file.get(), &info) != 0)
        return failure(errno);
    if (!S_ISREG(info.st_mode)) {
        const Refused kind = kindOf(info.st_mode);
        // A folder keeps the EISDIR number and text as well as its kind. The other kinds get a
        // fresh Result with only refused and the description set.
        if (kind == Refused::Folder) {
            Result result = failure(EISDIR);
            result.refused = kind;
            return result;
        }
        Result result;
        result.refused = kind;
        result.error = "not a regular file but " + describe(kind);
        return result;
    }
    return readDescriptor(file.get(), limit);
}

FileReader::Result FileReader::readDescriptor(int fd, std::size_t limit)
{
    Result result;
    // The buffer is sized to the limit up front and trimmed afterwards. A limit of 0 reads nothing
    // and succeeds with no bytes.
    result.bytes.resize(limit);
    std::size_t filled = 0;
    while (filled < limit) {
        const ssize_t got = ::read(fd, result.bytes.data() + filled, limit - filled);
        // A read interrupted by a signal is retried.
        if (got < 0 && errno == EINTR)
            continue;
        // A read error discards any bytes already read.
        if (got < 0)
            return failure(errno);
        // End of file stops early, and a file longer than the limit is cut at limit bytes without
        // an error.
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    result.bytes.resize(filled);
    result.ok = true;
    return result;
}

std::string FileReader::describe(Refused kind)
{
    switch (kind) {
    case Refused::Nothing:
        break;
    case Refused::Folder:
        return "a folder";
    case Refused::NamedPipe:
        return "a named pipe";
    case Refused::Socket:
        return "a socket";
    case Refused::CharacterDevice:
        return "a character device";
    case Refused::BlockDevice:
        return "a block device";
    case Refused::Other:
        return "a special file";
    }
    // Refused::Nothing and any value outside the enumeration end up here.
    return "a regular file";
}
