#pragma once

#include <QByteArrayView>
#include <QString>

// Writes a whole file so that it is either replaced completely or left as it was.
class AtomicFileWriter
{
public:
    struct Result {
        bool ok = false;
        QString error; // the system's reason when ok is false
    };

    // Writes bytes to path through a temporary file that replaces the target only when every
    // byte reached the disk. A target that exists but is not a regular file (a device such as
    // /dev/null or /dev/full) cannot be replaced and is written directly instead. Every failed
    // open, write, flush or commit is reported; no temporary file is left behind.
    static Result write(const QString &path, QByteArrayView bytes);

private:
    static Result writeReplacing(const QString &path, QByteArrayView bytes);
    static Result writeInPlace(const QString &path, QByteArrayView bytes);
};
