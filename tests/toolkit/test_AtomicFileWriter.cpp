/*
 * Checks that AtomicFileWriter::write replaces a file's contents whole or leaves it as it was, and
 * that a failure's message carries the system's own error text. Each fixture test works in its own
 * QTemporaryDir. It reads results back through contents and lists the folder through entries,
 * which shows that nothing but the target is left behind. A parameterised suite feeds paths the
 * system refuses for different reasons. One test lowers the process's file-size limit so that a
 * write fails part-way through.
 */
#include "toolkit/AtomicFileWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>

namespace
{

// Returns an empty array when the file cannot be opened, so a missing file compares unequal to any
// non-empty expectation.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class AtomicFileWriterTest : public ::testing::Test
{
protected:
    // If the temporary folder failed, every path below would point nowhere, so the test stops
    // here.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Hidden entries are listed too, so a leftover hidden file would also break the comparison
    // with the expected list.
    QStringList entries() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir m_dir;
};

TEST_F(AtomicFileWriterTest, WritesAndOverwritesWithoutLeavingATemporaryFile)
{
    const QString target = path("table.QVX");
    // The first write creates the target, so the second has to replace an existing file.
    ASSERT_TRUE(AtomicFileWriter::write(target, QByteArray("first version")).ok);
    const AtomicFileWriter::Result result = AtomicFileWriter::write(target, QByteArray("second"));
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.error.isEmpty());
    EXPECT_EQ(contents(target), "second");
    // Only the target remains: nothing used on the way to it is left beside it.
    EXPECT_EQ(entries(), QStringList{"table.QVX"});
}

TEST_F(AtomicFileWriterTest, WritesRawBytes)
{
    // NUL, CR, LF and 0xFF are the bytes that text-mode or C-string handling would drop or alter.
    const std::vector<std::uint8_t> bytes{0x00, 0x0D, 0x0A, 0xFF};
    ASSERT_TRUE(AtomicFileWriter::write(path("raw"), bytes).ok);
    // The explicit length 4 keeps the leading NUL from ending the literal.
    EXPECT_EQ(contents(path("raw")), QByteArray("\x00\x0D\x0A\xFF", 4));
}

// The name becomes the case's suffix through the name generator of the instantiation below.
struct Refusal {
    const char *name;
    QString path;
    int error; // the errno whose text the message must hold
};

class AtomicFileWriterRefuses : public ::testing::TestWithParam<Refusal>
{
};

// Tests run as root, which ignores a folder's write bits: /sys stands in for a folder that
// refuses new files, and a path below a regular file for one that cannot exist.
TEST_P(AtomicFileWriterRefuses, AndReportsTheSystemsReason)
{
    const AtomicFileWriter::Result result = AtomicFileWriter::write(GetParam().path, "data");
    EXPECT_FALSE(result.ok);
    // Comparing with qt_error_string of the expected errno shows that the message holds the
    // system's reason and does not merely report a failure.
    EXPECT_TRUE(result.error.contains(qt_error_string(GetParam().error)))
        << result.error.toStdString();
}

// Writing to /dev/full fails with ENOSPC on Linux, which gives a full disk without filling one.
INSTANTIATE_TEST_SUITE_P(
    Paths, AtomicFileWriterRefuses,
    ::testing::Values(Refusal{"MissingFolder", "/nonexistent-quillet/table.QVX", ENOENT},
                      Refusal{"RefusingFolder", "/sys/quillet-table.QVX", EACCES},
                      Refusal{"BelowAFile", "/etc/passwd/table.QVX", ENOTDIR},
                      Refusal{"FullDisk", "/dev/full", ENOSPC}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AtomicFileWriterTest, AFolderChosenAsTheFileIsRefusedAndKept)
{
    const QString folder = path("folder");
    ASSERT_TRUE(QDir().mkdir(folder));
    // The file inside makes the folder non-empty, so losing or replacing the folder would be
    // visible.
    ASSERT_TRUE(QFile(folder + "/inside").open(QIODevice::WriteOnly));
    const AtomicFileWriter::Result result = AtomicFileWriter::write(folder, "data");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(entries(), QStringList{"folder"});
}

// A file-size limit makes the write fail part-way, as a full disk would.
TEST_F(AtomicFileWriterTest, AFailedWriteKeepsTheOldFileWhole)
{
    const QString target = path("table.QVX");
    const QByteArray old(1000, 'o');
    ASSERT_TRUE(AtomicFileWriter::write(target, old).ok);

    // The current limit is saved so that it can be restored. SIGXFSZ is ignored because going past
    // RLIMIT_FSIZE would otherwise end the process; with the signal ignored, the write fails with
    // EFBIG instead. The 100-byte limit is below the 100000 bytes being written.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const AtomicFileWriter::Result result =
        AtomicFileWriter::write(target, QByteArray(100000, 'n'));
    // The limit and the handler are restored before any check, so the checks run under normal
    // conditions.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(qt_error_string(EFBIG))) << result.error.toStdString();
    // The 1000 old bytes are still there, untouched by the failed write.
    EXPECT_EQ(contents(target), old);
    EXPECT_EQ(entries(), QStringList{"table.QVX"});
}

} // namespace
