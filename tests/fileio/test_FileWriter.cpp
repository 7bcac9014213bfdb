#include "fileio/FileWriter.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iterator>
#include <map>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using Rule = FileWriter::Rule;

std::string contents(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

struct stat statOf(const std::string &path)
{
    struct stat info {
    };
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

// A fresh folder that other users may enter, removed with everything in it.
// The test folder is open to other users (the ownership cases write in it as one), and a test
// may mount a small disk in it.
class WriterDir : public TempDir
{
public:
    WriterDir() : TempDir("quillet-writer") { ::chmod(path().c_str(), 0755); }
    ~WriterDir() { ::umount2(path().c_str(), MNT_DETACH); }
};

// Fails the test run instead of letting a blocking call wait for ever.
class Deadline
{
public:
    Deadline() { ::alarm(10); }
    ~Deadline() { ::alarm(0); }
};

TEST(FileWriter, CreatesAndReplacesWithoutLeavingATemporaryFile)
{
    WriterDir dir;
    const std::string target = dir / "table.QVX";
    const FileWriter::Result created = FileWriter::write(target, "first version");
    EXPECT_TRUE(created.ok) << created.error;
    EXPECT_EQ(created.rule, Rule::Create);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(statOf(target).st_mode & 0777, 0666 & ~mask);

    ASSERT_EQ(::chmod(target.c_str(), 0604), 0);
    const FileWriter::Result replaced = FileWriter::write(target, "second");
    EXPECT_TRUE(replaced.ok) << replaced.error;
    EXPECT_EQ(replaced.rule, Rule::Replace);
    EXPECT_TRUE(replaced.error.empty());
    EXPECT_EQ(contents(target), "second");
    EXPECT_EQ(statOf(target).st_mode & 07777, 0604u);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"table.QVX"});
}

TEST(FileWriter, WritesRawBytes)
{
    WriterDir dir;
    const std::vector<std::uint8_t> bytes{0x00, 0x0D, 0x0A, 0xFF};
    ASSERT_TRUE(FileWriter::write(dir / "raw", bytes).ok);
    EXPECT_EQ(contents(dir / "raw"), std::string("\x00\x0D\x0A\xFF", 4));
}

// Names that cannot be written, each with the system's reason. Tests run as root, which
// ignores a folder's write bits: /sys stands in for a folder that refuses new files.
TEST(FileWriter, RefusesWithTheSystemsReason)
{
    WriterDir dir;
    ASSERT_EQ(::symlink("loop-b", (dir / "loop-a").c_str()), 0);
    ASSERT_EQ(::symlink("loop-a", (dir / "loop-b").c_str()), 0);
    ASSERT_EQ(::mkdir((dir / "folder").c_str(), 0755), 0);
    put(dir / "folder/inside", "kept");
    const struct {
        std::string path;
        int error;
    } cases[] = {
        {"/nonexistent-quillet/table.QVX", ENOENT},
        {"/sys/quillet-table.QVX", EACCES},
        {"/etc/passwd/table.QVX", ENOTDIR},
        {"/dev/full", ENOSPC},
        {dir / "loop-a", ELOOP},
        {dir / "loop-a/table.QVX", ELOOP},
        {dir / "folder", EISDIR},
    };
    for (const auto &c : cases) {
        const FileWriter::Result result = FileWriter::write(c.path, "data");
        EXPECT_FALSE(result.ok) << c.path;
        EXPECT_EQ(result.errorNumber, c.error) << c.path << ": " << result.error;
        EXPECT_NE(result.error.find(std::strerror(c.error)), std::string::npos) << result.error;
    }
    EXPECT_TRUE(S_ISLNK(statOf(dir / "loop-a").st_mode));
    EXPECT_EQ(contents(dir / "folder/inside"), "kept");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"folder", "loop-a", "loop-b"}));
}

// Links: a symbolic link stays a link and its target gets the content; a file with other
// hard links is written in place so that every name shows the new content.
TEST(FileWriter, KeepsLinks)
{
    WriterDir dir;
    put(dir / "file", "old");
    ASSERT_EQ(::symlink("file", (dir / "link").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "new").c_str(), (dir / "dangling").c_str()), 0);
    put(dir / "shared", "old");
    ASSERT_EQ(::link((dir / "shared").c_str(), (dir / "other-name").c_str()), 0);
    const ino_t sharedInode = statOf(dir / "shared").st_ino;

    const struct {
        std::string path;
        Rule rule;
        std::string written; // the name whose content must now be new
    } cases[] = {
        {dir / "link", Rule::Replace, dir / "file"},
        {dir / "dangling", Rule::Create, dir / "new"},
        {dir / "shared", Rule::InPlaceLinks, dir / "other-name"},
    };
    for (const auto &c : cases) {
        const FileWriter::Result result = FileWriter::write(c.path, "new content");
        EXPECT_TRUE(result.ok) << c.path << ": " << result.error;
        EXPECT_EQ(result.rule, c.rule) << c.path;
        EXPECT_EQ(contents(c.written), "new content") << c.written;
    }
    EXPECT_TRUE(S_ISLNK(statOf(dir / "link").st_mode));
    EXPECT_TRUE(S_ISLNK(statOf(dir / "dangling").st_mode));
    EXPECT_EQ(statOf(dir / "shared").st_ino, sharedInode);
    EXPECT_EQ(statOf(dir / "shared").st_nlink, 2u);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"dangling", "file", "link", "new",
                                                     "other-name", "shared"}));
}

// Anything that is not a regular file is written as it is and never blocks.
TEST(FileWriter, WritesStreamsAsTheyAre)
{
    WriterDir dir;
    const Deadline deadline;
    const FileWriter::Result null = FileWriter::write("/dev/null", "data");
    EXPECT_TRUE(null.ok) << null.error;
    EXPECT_EQ(null.rule, Rule::Stream);
    EXPECT_TRUE(S_ISCHR(statOf("/dev/null").st_mode));

    const std::string pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const FileWriter::Result unread = FileWriter::write(pipe, "data");
    EXPECT_FALSE(unread.ok);
    EXPECT_EQ(unread.errorNumber, ENXIO);
    EXPECT_NE(unread.error.find("no program reads from the named pipe"), std::string::npos)
        << unread.error;

    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const FileWriter::Result read = FileWriter::write(pipe, "through the pipe");
    EXPECT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.rule, Rule::Stream);
    char buffer[64] = {};
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), 16);
    EXPECT_STREQ(buffer, "through the pipe");
    ::close(reader);
    EXPECT_TRUE(S_ISFIFO(statOf(pipe).st_mode));
}

// /dev/fd/N names a descriptor the process holds, e.g. standard output appending to a file:
// it is written through that descriptor, so nothing the file held is lost.
TEST(FileWriter, WritesTheProcesssOwnDescriptorForDevFd)
{
    WriterDir dir;
    put(dir / "all.h", "earlier tables\n");
    const int fd = ::open((dir / "all.h").c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    for (const std::string &name :
         {"/dev/fd/" + std::to_string(fd), "/proc/self/fd/" + std::to_string(fd)}) {
        const FileWriter::Result result = FileWriter::write(name, "one more\n");
        EXPECT_TRUE(result.ok) << name << ": " << result.error;
        EXPECT_EQ(result.rule, Rule::StandardStream);
    }
    ::close(fd);
    EXPECT_EQ(contents(dir / "all.h"), "earlier tables\none more\none more\n");
}

// A write that fails part-way, as on a full disk, leaves the old file whole and no temporary
// file behind, whether the file is replaced or written in place. A file-size limit makes the
// write fail; a tiny disk of its own, where the machine allows mounting one, fills up.
class FailedWrite : public ::testing::TestWithParam<bool>
{
protected:
    void check(const std::string &target, const std::string &old, const FileWriter::Result &result,
               int error)
    {
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.errorNumber, error) << result.error;
        EXPECT_EQ(contents(target), old);
        if (GetParam()) {
            EXPECT_EQ(contents(target + "-link"), old);
        }
    }
    std::string prepare(const TempDir &dir, const std::string &old)
    {
        const std::string target = dir / "table.QVX";
        put(target, old);
        if (GetParam()) {
            EXPECT_EQ(::link(target.c_str(), (target + "-link").c_str()), 0);
        }
        return target;
    }
    std::vector<std::string> expectedNames() const
    {
        return GetParam() ? std::vector<std::string>{"table.QVX", "table.QVX-link"}
                          : std::vector<std::string>{"table.QVX"};
    }
};

TEST_P(FailedWrite, AtTheFileSizeLimitKeepsTheOldFileWhole)
{
    WriterDir dir;
    const std::string old(1000, 'o');
    const std::string target = prepare(dir, old);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 2000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const FileWriter::Result result = FileWriter::write(target, std::string(100000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    check(target, old, result, EFBIG);
    EXPECT_EQ(dir.names(), expectedNames());
}

TEST_P(FailedWrite, OnAFullDiskKeepsTheOldFileWhole)
{
    WriterDir dir;
    if (::mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small disk here: " << std::strerror(errno);
    const std::string old(20000, 'o');
    const std::string target = prepare(dir, old);
    const FileWriter::Result result = FileWriter::write(target, std::string(60000, 'n'));
    check(target, old, result, ENOSPC);
    EXPECT_EQ(dir.names(), expectedNames());
}

INSTANTIATE_TEST_SUITE_P(ReplacedOrInPlace, FailedWrite, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "HardLinked" : "Single"; });

// The owner, group and mode that a save must keep, seen from root and from a user who may
// not give a new file someone else's owner.
class Ownership : public ::testing::Test
{
protected:
    static constexpr uid_t User = 65534;   // the unprivileged user the saves run as
    static constexpr uid_t Owner = 12345;  // another user, who owns shared files
    static constexpr gid_t Shared = 54321; // a group the user belongs to
    static constexpr gid_t UserGroup = 65534;

    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to act as a second, unprivileged user";
        if (!canBecomeUser())
            GTEST_SKIP() << "this machine does not let root become another user";
    }

    static bool canBecomeUser()
    {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(::setresuid(User, User, User) == 0 ? 0 : 1);
        int status = 0;
        return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }

    // Runs write() in a child process that has become the unprivileged user.
    FileWriter::Result writeAsUser(const std::string &path, const std::string &bytes)
    {
        int channel[2];
        EXPECT_EQ(::pipe(channel), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            const gid_t groups[] = {Shared};
            if (::setgroups(1, groups) != 0 || ::setresgid(UserGroup, UserGroup, UserGroup) != 0 ||
                ::setresuid(User, User, User) != 0)
                ::_exit(2);
            const FileWriter::Result result = FileWriter::write(path, bytes);
            const int reply[] = {result.ok, static_cast<int>(result.rule), result.errorNumber};
            ::_exit(::write(channel[1], reply, sizeof reply) == sizeof reply ? 0 : 3);
        }
        ::close(channel[1]);
        int reply[3] = {0, 0, 0};
        const bool got = ::read(channel[0], reply, sizeof reply) == sizeof reply;
        ::close(channel[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(got && WIFEXITED(status) && WEXITSTATUS(status) == 0);
        return {reply[0] != 0, static_cast<Rule>(reply[1]), reply[2] ? std::strerror(reply[2]) : "",
                reply[2]};
    }

    void makeFile(const std::string &path, uid_t owner, gid_t group, mode_t mode)
    {
        put(path, "old");
        ASSERT_EQ(::chown(path.c_str(), owner, group), 0);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    }
};

TEST_F(Ownership, RootKeepsTheOwnerGroupAndModeOfAReplacedFile)
{
    WriterDir dir;
    const std::string target = dir / "table.QVX";
    makeFile(target, User, Shared, 0660);
    const ino_t before = statOf(target).st_ino;
    const FileWriter::Result result = FileWriter::write(target, "new");
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.rule, Rule::Replace);
    const struct stat after = statOf(target);
    EXPECT_NE(after.st_ino, before);
    EXPECT_EQ(after.st_uid, User);
    EXPECT_EQ(after.st_gid, Shared);
    EXPECT_EQ(after.st_mode & 07777, 0660u);
    EXPECT_EQ(contents(target), "new");
}

TEST_F(Ownership, AUserKeepsEveryonesAccess)
{
    WriterDir dir;
    // A folder of the user's own, and one the user may only read.
    ASSERT_EQ(::mkdir((dir / "own").c_str(), 0755), 0);
    ASSERT_EQ(::chown((dir / "own").c_str(), User, UserGroup), 0);
    ASSERT_EQ(::mkdir((dir / "locked").c_str(), 0755), 0);
    const struct {
        const char *name;
        std::string path;
        uid_t owner;
        gid_t group;
        mode_t mode;
        Rule rule;
    } cases[] = {
        // the user's file in a shared group: the group can be kept on a new file
        {"own file, shared group", dir / "own/mine.QVX", User, Shared, 0664, Rule::Replace},
        // another user's group-writable file: a new file would belong to the user
        {"someone else's file", dir / "own/theirs.QVX", Owner, Shared, 0664, Rule::InPlaceOwner},
        // a writable file in a folder that refuses new files
        {"read-only folder", dir / "locked/mine.QVX", User, UserGroup, 0644, Rule::InPlaceFolder},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        makeFile(c.path, c.owner, c.group, c.mode);
        const FileWriter::Result result = writeAsUser(c.path, "new");
        EXPECT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.rule, c.rule) << FileWriter::name(result.rule);
        const struct stat after = statOf(c.path);
        EXPECT_EQ(after.st_uid, c.owner);
        EXPECT_EQ(after.st_gid, c.group);
        EXPECT_EQ(after.st_mode & 07777, c.mode);
        EXPECT_EQ(contents(c.path), "new");
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "own"), fs::directory_iterator()), 2);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "locked"), fs::directory_iterator()), 1);
}

TEST_F(Ownership, AFileTheUserMayNotWriteIsRefusedAndKept)
{
    WriterDir dir;
    ASSERT_EQ(::chown(dir.path().c_str(), User, UserGroup), 0);
    const std::string target = dir / "theirs.QVX";
    makeFile(target, Owner, Shared, 0644);
    const FileWriter::Result result = writeAsUser(target, "new");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorNumber, EACCES);
    EXPECT_EQ(contents(target), "old");
    EXPECT_EQ(statOf(target).st_uid, Owner);
}

// A file with an access list for another user is written in place: a new file would lose it.
TEST(FileWriter, KeepsAnAccessControlList)
{
    WriterDir dir;
    const std::string target = dir / "table.QVX";
    put(target, "old");
    // user::rw-, user 65534 rw-, group::r--, mask::rw-, other::r--
    struct Entry {
        std::uint16_t tag, perm;
        std::uint32_t id;
    };
    struct {
        std::uint32_t version = 2;
        Entry entries[5] = {
            {0x01, 6, ~0u}, {0x02, 6, 65534}, {0x04, 4, ~0u}, {0x10, 6, ~0u}, {0x20, 4, ~0u}};
    } acl;
    if (::setxattr(target.c_str(), "system.posix_acl_access", &acl, sizeof acl, 0) != 0)
        GTEST_SKIP() << "no access lists here: " << std::strerror(errno);
    const ino_t before = statOf(target).st_ino;
    const FileWriter::Result result = FileWriter::write(target, "new");
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.rule, Rule::InPlaceAcl);
    EXPECT_EQ(statOf(target).st_ino, before);
    EXPECT_GT(::getxattr(target.c_str(), "system.posix_acl_access", nullptr, 0), 0);
    EXPECT_EQ(contents(target), "new");
}

// A batch follows the same rules; the replacements wait for commit(), and a batch that is
// never committed leaves every target as it was and no temporary file behind.
TEST(FileWriterBatch, FollowsTheRulesAndReplacesOnlyOnCommit)
{
    WriterDir dir;
    put(dir / "old", "old");
    ASSERT_EQ(::chmod((dir / "old").c_str(), 0640), 0);
    put(dir / "linked", "old");
    ASSERT_EQ(::link((dir / "linked").c_str(), (dir / "second-name").c_str()), 0);
    std::map<std::string, FileWriter::Result> results;
    const auto record = [&](const std::string &name) {
        return [&results, name](const FileWriter::Result &result) { results[name] = result; };
    };
    {
        FileWriter::Batch uncommitted;
        uncommitted.add(dir / "old", "lost", record("lost"));
    }
    EXPECT_EQ(contents(dir / "old"), "old");
    EXPECT_TRUE(results.empty());

    FileWriter::Batch batch;
    for (const char *name : {"new", "old", "linked", "missing/file"})
        batch.add(dir / name, std::string("new ") + name, record(name));
    // Written at once: the in-place rule and the failure; the others wait for commit().
    EXPECT_EQ(results.size(), 2u);
    EXPECT_EQ(results["linked"].rule, Rule::InPlaceLinks);
    EXPECT_EQ(results["missing/file"].errorNumber, ENOENT);
    EXPECT_EQ(contents(dir / "old"), "old");
    batch.commit();

    EXPECT_EQ(results.size(), 4u);
    EXPECT_EQ(results["new"].rule, Rule::Create);
    EXPECT_EQ(results["old"].rule, Rule::Replace);
    for (const char *name : {"new", "old", "linked"}) {
        EXPECT_TRUE(results[name].ok) << name << ": " << results[name].error;
        EXPECT_EQ(contents(dir / name), std::string("new ") + name);
    }
    EXPECT_EQ(contents(dir / "second-name"), "new linked");
    EXPECT_EQ(statOf(dir / "old").st_mode & 07777, 0640u);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"linked", "new", "old", "second-name"}));
}

} // namespace
