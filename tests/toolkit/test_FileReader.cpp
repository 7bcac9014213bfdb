/*
 * Checks FileReader::read, which returns a file's bytes up to a limit or, on failure, no bytes and
 * a message holding the system's error text. The cases cover binary content, truncation at the
 * limit, an endless device and three paths that fail for different reasons.
 */
#include "toolkit/FileReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

namespace
{

TEST(FileReader, ReadsUpToTheLimit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("table.QVX");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length 8 keeps the leading NUL, and the CR LF pair shows that no newline translation
    // takes place.
    file.write(QByteArray("\x00\xFF\r\nrest", 8));
    file.close();

    FileReader::Result whole = FileReader::read(path, 280);
    ASSERT_TRUE(whole.ok) << whole.error.toStdString();
    EXPECT_EQ(whole.bytes, (std::vector<std::uint8_t>{0x00, 0xFF, 0x0D, 0x0A, 'r', 'e', 's', 't'}));
    EXPECT_EQ(FileReader::read(path, 3).bytes.size(), 3u);
}

TEST(FileReader, AnEndlessDeviceStopsAtTheLimit)
{
    // /dev/zero never reaches end of file, so only the limit can end this read.
    const FileReader::Result result = FileReader::read("/dev/zero", 280);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.bytes, std::vector<std::uint8_t>(280, 0));
}

TEST(FileReader, ReportsTheSystemsReason)
{
    QTemporaryDir dir;
    struct Case {
        QString path;
        int error; // the errno whose text the message must hold
    };
    // Three different errno values show that the message follows the actual cause of each failure.
    for (const Case &c : {Case{dir.filePath("missing.QVX"), ENOENT}, Case{dir.path(), EISDIR},
                          Case{"/proc/self/mem", EIO}}) {
        const FileReader::Result result = FileReader::read(c.path, 280);
        EXPECT_FALSE(result.ok) << c.path.toStdString();
        EXPECT_TRUE(result.bytes.empty());
        EXPECT_TRUE(result.error.contains(qt_error_string(c.error)))
            << c.path.toStdString() << ": " << result.error.toStdString();
    }
}

} // namespace
