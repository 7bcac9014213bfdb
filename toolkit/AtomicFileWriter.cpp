#include "AtomicFileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace
{

// Writes every byte to an unbuffered file. A short write is retried, so that the write that
// finally fails carries the system's reason (a short write itself sets no error).
bool writeAll(QFileDevice &file, QByteArrayView bytes)
{
    const char *data = bytes.data();
    qint64 left = bytes.size();
    while (left > 0) {
        const qint64 written = file.write(data, left);
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

constexpr QIODevice::OpenMode WriteMode = QIODevice::WriteOnly | QIODevice::Unbuffered;

} // namespace

AtomicFileWriter::Result AtomicFileWriter::write(const QString &path, QByteArrayView bytes)
{
    const QFileInfo target(path);
    if (target.exists() && !target.isDir() && !target.isFile())
        return writeInPlace(path, bytes);
    return writeReplacing(path, bytes);
}

AtomicFileWriter::Result AtomicFileWriter::writeReplacing(const QString &path, QByteArrayView bytes)
{
    QSaveFile file(path);
    if (!file.open(WriteMode))
        return {false, file.errorString()};
    if (!writeAll(file, bytes)) {
        const QString reason = file.errorString();
        file.cancelWriting(); // the temporary file is removed, the old file stays
        return {false, reason};
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {true, {}};
}

AtomicFileWriter::Result AtomicFileWriter::writeInPlace(const QString &path, QByteArrayView bytes)
{
    QFile file(path);
    if (!file.open(WriteMode) || !writeAll(file, bytes))
        return {false, file.errorString()};
    file.close();
    if (file.error() != QFileDevice::NoError)
        return {false, file.errorString()};
    return {true, {}};
}
