#include "FileWriter.h"

#include "Descriptor.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

namespace
{

using Rule = FileWriter::Rule;
using Result = FileWriter::Result;

// Symbolic links followed before a name counts as a loop, as the kernel counts them.
constexpr int MaxLinks = 40;
// Room left for the temporary name's prefix and suffix within a file name's 255 bytes.
constexpr std::size_t MaxTempBase = 200;

Result failed(int errorNumber, Rule rule = Rule::None)
{
    return {false, rule, std::strerror(errorNumber), errorNumber};
}

Result succeeded(Rule rule)
{
    return {true, rule, {}, 0};
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The descriptor that /dev/stdout, /dev/stderr, /dev/fd/N or /proc/self/fd/N stands for, when
// the process has it open; -1 for any other name. Opening such a name anew would start at the
// beginning of the file behind it (and a replacement would lose it), where the shell opened it
// to append.
int standardDescriptor(const std::string &path)
{
    int fd = -1;
    if (path == "/dev/stdout") {
        fd = STDOUT_FILENO;
    } else if (path == "/dev/stderr") {
        fd = STDERR_FILENO;
    } else {
        for (std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
            if (!path.starts_with(prefix))
                continue;
            const char *first = path.data() + prefix.size();
            const char *last = path.data() + path.size();
            const auto [end, error] = std::from_chars(first, last, fd);
            if (error != std::errc() || end != last || first == last)
                fd = -1;
        }
    }
    return fd >= 0 && ::fcntl(fd, F_GETFL) != -1 ? fd : -1;
}

struct Split {
    std::string folder;
    std::string base;
};

Split split(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Where a name leads: the last name of its chain of symbolic links, and what is there.
struct Resolved {
    int errorNumber = 0;
    int standardFd = -1;
    std::string path;
    bool exists = false;
    struct stat info {
    };
};

Resolved resolve(std::string path)
{
    Resolved resolved;
    for (int links = 0;; ++links) {
        if ((resolved.standardFd = standardDescriptor(path)) >= 0)
            return resolved;
        resolved.path = path;
        if (::lstat(path.c_str(), &resolved.info) != 0) {
            if (errno != ENOENT)
                resolved.errorNumber = errno;
            return resolved;
        }
        if (!S_ISLNK(resolved.info.st_mode)) {
            resolved.exists = true;
            return resolved;
        }
        if (links == MaxLinks) {
            resolved.errorNumber = ELOOP;
            return resolved;
        }
        std::string target(static_cast<std::size_t>(resolved.info.st_size) + 256, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            resolved.errorNumber = errno;
            return resolved;
        }
        target.resize(static_cast<std::size_t>(length));
        path = target.starts_with('/') ? target : split(path).folder + "/" + target;
    }
}

// A new file beside the target, named so that it is hidden and cannot collide; removed again
// unless it was renamed into place.
class TemporaryFile
{
public:
    TemporaryFile(const std::string &folder, const std::string &base, mode_t mode)
    {
        static std::atomic<unsigned> counter{0};
        static const unsigned long process = static_cast<unsigned long>(::getpid()) << 20;
        const std::string stem = folder + "/." + base.substr(0, MaxTempBase) + ".";
        for (int attempt = 0; attempt < 100; ++attempt) {
            timespec now{};
            ::clock_gettime(CLOCK_REALTIME, &now);
            const unsigned long unique =
                static_cast<unsigned long>(now.tv_nsec) ^ process ^ (counter++ * 2654435761u);
            m_path = stem + std::to_string(unique % 1000000000ul) + ".tmp";
            m_fd.reset(
                ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode));
            if (m_fd.valid() || errno != EEXIST)
                break;
        }
        m_errorNumber = m_fd.valid() ? 0 : errno;
        if (!m_fd.valid())
            m_path.clear();
    }
    ~TemporaryFile()
    {
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    bool valid() const { return m_fd.valid(); }
    int fd() const { return m_fd.get(); }
    int errorNumber() const { return m_errorNumber; }

    // Writes every byte and, unless a batch flushes later, makes it durable; errno tells why
    // not.
    bool fill(std::string_view bytes, bool sync = true) const
    {
        return writeAll(m_fd.get(), bytes) && (!sync || ::fsync(m_fd.get()) == 0);
    }

    // Closes the file and keeps it for a later rename; its name, or empty when closing failed.
    std::string release()
    {
        std::string path;
        if (m_fd.reset() == 0)
            path.swap(m_path);
        return path;
    }

    // Closes the file and renames it to path; errno tells why not.
    bool renameTo(const std::string &path)
    {
        if (m_fd.reset() != 0 || ::rename(m_path.c_str(), path.c_str()) != 0)
            return false;
        m_path.clear();
        return true;
    }

private:
    std::string m_path;
    Descriptor m_fd;
    int m_errorNumber = 0;
};

bool folderRefuses(int errorNumber)
{
    return errorNumber == EACCES || errorNumber == EPERM || errorNumber == EROFS;
}

bool hasAccessAcl(const std::string &path)
{
    return ::getxattr(path.c_str(), "system.posix_acl_access", nullptr, 0) >= 0;
}

// Gives the new file the old one's owner, group and mode; false when the process may not.
bool keepOwnership(int fd, const struct stat &old)
{
    struct stat fresh {
    };
    if (::fstat(fd, &fresh) != 0)
        return false;
    if ((fresh.st_uid != old.st_uid || fresh.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    // After a change of owner, set-user and set-group bits must be set again.
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Overwrites the file itself: its inode, links, owner, group, mode and access lists stay.
// Only a crash in the middle of the copy can leave it torn.
Result copyInPlace(const Resolved &target, std::string_view bytes, Rule rule)
{
    const Descriptor fd(::open(target.path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid())
        return failed(errno, rule);
    struct stat now {
    };
    if (::fstat(fd.get(), &now) != 0)
        return failed(errno, rule);
    if (now.st_dev != target.info.st_dev || now.st_ino != target.info.st_ino)
        return failed(EAGAIN, rule); // another program replaced the file meanwhile
    const auto size = static_cast<off_t>(bytes.size());
    // Reserve the blocks first, so that a full disk is found before the first byte changes.
    if (size > now.st_size && ::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, size) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS)
        return failed(errno, rule);
    if (!writeAll(fd.get(), bytes) || ::ftruncate(fd.get(), size) != 0 || ::fsync(fd.get()) != 0)
        return failed(errno, rule);
    return succeeded(rule);
}

std::string fallbackFolder()
{
    const char *tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

// Writes the whole content to a temporary file first, beside the target where the folder
// allows and in the temporary folder otherwise, to prove there is room before the file is
// touched.
Result proveRoomThenCopy(const Resolved &target, std::string_view bytes, Rule rule)
{
    const Split name = split(target.path);
    TemporaryFile beside(name.folder, name.base, 0600);
    if (!beside.valid() && folderRefuses(beside.errorNumber())) {
        TemporaryFile elsewhere(fallbackFolder(), "quillet", 0600);
        if (!elsewhere.valid())
            return failed(elsewhere.errorNumber(), rule);
        if (!elsewhere.fill(bytes))
            return failed(errno, rule);
        return copyInPlace(target, bytes, rule);
    }
    if (!beside.valid())
        return failed(beside.errorNumber(), rule);
    if (!beside.fill(bytes))
        return failed(errno, rule);
    return copyInPlace(target, bytes, rule);
}

Result writeStream(const Resolved &target, std::string_view bytes)
{
    // Without O_NONBLOCK, opening a named pipe waits for a reader, possibly for ever.
    const Descriptor fd(::open(target.path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) {
        Result result = failed(errno, Rule::Stream);
        if (result.errorNumber == ENXIO && S_ISFIFO(target.info.st_mode))
            result.error = "no program reads from the named pipe (" + result.error + ")";
        return result;
    }
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags == -1 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) == -1)
        return failed(errno, Rule::Stream);
    if (!writeAll(fd.get(), bytes))
        return failed(errno, Rule::Stream);
    return succeeded(Rule::Stream);
}

// What becomes of a complete new file: renamed over its target now, or left to a batch.
using Finish = std::function<Result(TemporaryFile &, const std::string &target, Rule)>;

// The new content reaches the disk before the rename, so that a crash leaves the old file or
// the new one, never a torn or empty one. The folder is not flushed after the rename: that
// would double the wait for the disk, and the rename reaches it with the file system's next
// commit anyway.
Result finishNow(TemporaryFile &temporary, const std::string &target, Rule rule)
{
    if (::fsync(temporary.fd()) != 0 || !temporary.renameTo(target))
        return failed(errno, rule);
    return succeeded(rule);
}

Result create(const Resolved &target, std::string_view bytes, const Finish &finish)
{
    const Split name = split(target.path);
    TemporaryFile temporary(name.folder, name.base, 0666);
    if (!temporary.valid())
        return failed(temporary.errorNumber(), Rule::Create);
    if (!temporary.fill(bytes, false))
        return failed(errno, Rule::Create);
    return finish(temporary, target.path, Rule::Create);
}

Result replace(const Resolved &target, std::string_view bytes, const Finish &finish)
{
    if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0)
        return failed(errno);
    if (target.info.st_nlink > 1)
        return proveRoomThenCopy(target, bytes, Rule::InPlaceLinks);
    if (hasAccessAcl(target.path))
        return proveRoomThenCopy(target, bytes, Rule::InPlaceAcl);
    const Split name = split(target.path);
    TemporaryFile temporary(name.folder, name.base, target.info.st_mode & 0777);
    if (!temporary.valid() && folderRefuses(temporary.errorNumber()))
        return proveRoomThenCopy(target, bytes, Rule::InPlaceFolder);
    if (!temporary.valid())
        return failed(temporary.errorNumber(), Rule::Replace);
    if (!temporary.fill(bytes, false))
        return failed(errno, Rule::Replace);
    // The temporary file has just proven the room.
    if (!keepOwnership(temporary.fd(), target.info))
        return copyInPlace(target, bytes, Rule::InPlaceOwner);
    return finish(temporary, target.path, Rule::Replace);
}

// Picks the rule for path and writes by it.
Result writeBy(const std::string &path, std::string_view bytes, const Finish &finish)
{
    const Resolved target = resolve(path);
    if (target.standardFd >= 0) {
        Result result = FileWriter::writeDescriptor(target.standardFd, bytes);
        result.rule = Rule::StandardStream;
        return result;
    }
    if (target.errorNumber != 0)
        return failed(target.errorNumber);
    if (!target.exists)
        return create(target, bytes, finish);
    if (S_ISDIR(target.info.st_mode))
        return failed(EISDIR);
    if (!S_ISREG(target.info.st_mode))
        return writeStream(target, bytes);
    return replace(target, bytes, finish);
}

} // namespace

FileWriter::Result FileWriter::write(const std::string &path, std::string_view bytes)
{
    return writeBy(path, bytes, finishNow);
}

FileWriter::Result FileWriter::write(const std::string &path,
                                     const std::vector<std::uint8_t> &bytes)
{
    return write(path,
                 std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()));
}

FileWriter::Result FileWriter::writeDescriptor(int fd, std::string_view bytes)
{
    if (!writeAll(fd, bytes))
        return failed(errno, Rule::StandardStream);
    return succeeded(Rule::StandardStream);
}

FileWriter::Batch::~Batch()
{
    for (const Pending &pending : m_pending)
        ::unlink(pending.temporary.c_str());
}

void FileWriter::Batch::add(const std::string &path, std::string_view bytes, Done done)
{
    bool deferred = false;
    const Finish later = [&](TemporaryFile &temporary, const std::string &target, Rule rule) {
        std::string name = temporary.release();
        if (name.empty())
            return failed(errno, rule);
        m_pending.push_back({std::move(name), target, split(target).folder, rule, done});
        deferred = true;
        return succeeded(rule);
    };
    const Result result = writeBy(path, bytes, later);
    if (!deferred)
        done(result);
}

void FileWriter::Batch::commit()
{
    // One flush for each file system that holds prepared files, then the renames.
    std::map<std::string, int> flushed; // per folder: errno of its file system's flush, or 0
    std::map<dev_t, int> devices;
    for (const Pending &pending : m_pending) {
        if (flushed.contains(pending.folder))
            continue;
        const Descriptor folder(::open(pending.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        struct stat info {
        };
        if (!folder.valid() || ::fstat(folder.get(), &info) != 0) {
            flushed[pending.folder] = errno;
            continue;
        }
        if (!devices.contains(info.st_dev))
            devices[info.st_dev] = ::syncfs(folder.get()) == 0 ? 0 : errno;
        flushed[pending.folder] = devices[info.st_dev];
    }
    std::vector<Pending> pending;
    pending.swap(m_pending);
    for (const Pending &file : pending) {
        int error = flushed[file.folder];
        if (error == 0 && ::rename(file.temporary.c_str(), file.target.c_str()) != 0)
            error = errno;
        if (error != 0)
            ::unlink(file.temporary.c_str());
        file.done(error == 0 ? succeeded(file.rule) : failed(error, file.rule));
    }
}

const char *FileWriter::name(Rule rule)

{
    switch (rule) {
    case Rule::None:
        return "none";
    case Rule::StandardStream:
        return "standard stream";
    case Rule::Stream:
        return "stream";
    case Rule::Create:
        return "create";
    case Rule::InPlaceLinks:
        return "in place: hard links";
    case Rule::InPlaceAcl:
        return "in place: access list";
    case Rule::InPlaceFolder:
        return "in place: folder not writable";
    case Rule::InPlaceOwner:
        return "in place: owner or group";
    case Rule::Replace:
        return "replace";
    }
    return "";
}
