/*
 * Tests check FileReader::read and readDescriptor. They cover reading a file's bytes up to a byte
 * limit and reporting failures with errno and the system's message text. They also cover refusing
 * named pipes, sockets and character devices at once, with a Refused kind and a fixed message, and
 * reading a pipe descriptor to its end or to the limit. A Deadline guards the cases that could
 * block.
 */
#include "fileio/FileReader.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

// Fails the test run instead of letting a blocking call wait for ever.
class Deadline
{
public:
    // alarm(10) raises SIGALRM after ten seconds, whose default action ends the process, so a hung
    // read fails the run; the destructor cancels it with alarm(0).
    Deadline() { ::alarm(10); }
    ~Deadline() { ::alarm(0); }
};

TEST(FileReader, ReadsUpToTheLimit)
{
    TempDir dir;
    const std::string path = dir / "table.QVX";
    // The explicit length of 8 keeps the leading NUL, which a C string would cut off, and the CR
    // LF pair shows that no newline translation happens.
    std::ofstream(path, std::ios::binary) << std::string("\x00\xFF\r\nrest", 8);

    FileReader::Result whole = FileReader::read(path, 280);
    ASSERT_TRUE(whole.ok) << whole.error;
    EXPECT_EQ(whole.bytes, (std::vector<std::uint8_t>{0x00, 0xFF, 0x0D, 0x0A, 'r', 'e', 's', 't'}));
    // A limit of 3 below the file's 8 bytes returns only the first 3.
    EXPECT_EQ(FileReader::read(path, 3).bytes.size(), 3u);
}

TEST(FileReader, ReportsTheSystemsReason)
{
    TempDir dir;
    struct Case {
        std::string path;
        int error; // the errno whose text the message must hold
    };
    // dir.path() is a folder, giving EISDIR, and /proc/self/mem opens but reading it at its start
    // fails with EIO.
    for (const Case &c : {Case{dir / "missing.QVX", ENOENT}, Case{dir.path(), EISDIR},
                          Case{"/proc/self/mem", EIO}}) {
        const FileReader::Result result = FileReader::read(c.path, 280);
        EXPECT_FALSE(result.ok) << c.path;
        EXPECT_TRUE(result.bytes.empty());
        EXPECT_EQ(result.errorNumber, c.error) << c.path;
        // The strerror text only has to appear within the message, so read may add the path or
        // other context around it.
        EXPECT_NE(result.error.find(std::strerror(c.error)), std::string::npos)
            << c.path << ": " << result.error;
    }
}

// A named pipe without a writer, a socket and endless or blocking devices are refused at
// once instead of waiting or reading for ever.
TEST(FileReader, RefusesWhatIsNotARegularFileAtOnce)
{
    TempDir dir;
    // A FIFO with no writer would block an open for reading, which the Deadline below would catch.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = dir / "socket";
    // sun_path has a fixed size, and the path plus its terminating NUL must fit for strcpy.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    // Binding creates the socket node at socketPath, which read then finds on disk.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);

    const struct {
        std::string path;
        FileReader::Refused kind;
        const char *words;
    } cases[] = {
        {dir / "pipe", FileReader::Refused::NamedPipe, "a named pipe"},
        {socketPath, FileReader::Refused::Socket, "a socket"},
        {"/dev/zero", FileReader::Refused::CharacterDevice, "a character device"},
        {"/dev/tty", FileReader::Refused::CharacterDevice, "a character device"},
    };
    // Created before the loop so that one alarm covers every case.
    const Deadline deadline;
    for (const auto &c : cases) {
        const FileReader::Result result = FileReader::read(c.path, 280);
        if (c.path == "/dev/tty" && result.errorNumber == ENXIO)
            continue; // no controlling terminal to open
        EXPECT_FALSE(result.ok) << c.path;
        EXPECT_TRUE(result.bytes.empty()) << c.path;
        EXPECT_EQ(result.refused, c.kind) << c.path;
        EXPECT_EQ(result.error, std::string("not a regular file but ") + c.words) << c.path;
    }
    ::close(listener);
}

TEST(FileReader, ReadsAPipeGivenAsADescriptorToItsEnd)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string bytes(1000, 'q');
    // 1000 bytes fit in the pipe's buffer, so this write returns without a reader.
    ASSERT_EQ(::write(ends[1], bytes.data(), bytes.size()), 1000);
    ::close(ends[1]);
    // The write end is already closed, so the reader sees end of file after 1000 bytes, well under
    // the 4096 limit.
    const FileReader::Result all = FileReader::readDescriptor(ends[0], 4096);
    ::close(ends[0]);
    ASSERT_TRUE(all.ok) << all.error;
    EXPECT_EQ(all.bytes.size(), 1000u);

    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::write(ends[1], bytes.data(), bytes.size()), 1000);
    // The write end stays open, so there is no end of file; read must stop at 280 of the 1000
    // waiting bytes without blocking for more.
    const FileReader::Result limited = FileReader::readDescriptor(ends[0], 280);
    ::close(ends[0]);
    ::close(ends[1]);
    EXPECT_EQ(limited.bytes.size(), 280u);
}

} // namespace
