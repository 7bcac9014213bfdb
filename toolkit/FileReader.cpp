#include "FileReader.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

FileReader::Result FileReader::read(const QString &path, qint64 limit)
{
    // Qt refuses a folder with a text of its own; report the system's reason instead.
    if (QFileInfo(path).isDir())
        return {false, {}, qt_error_string(EISDIR)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, {}, file.errorString()};
    const QByteArray data = file.read(limit);
    if (file.error() != QFileDevice::NoError)
        return {false, {}, file.errorString()};
    return {true, {data.begin(), data.end()}, {}};
}
