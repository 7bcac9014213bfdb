#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// Reads the start of a file into bytes.
class FileReader
{
public:
    struct Result {
        bool ok = false;
        std::vector<std::uint8_t> bytes;
        QString error; // the system's reason when ok is false
    };

    // Reads at most limit bytes, so that a device such as /dev/zero chosen as a file ends.
    static Result read(const QString &path, qint64 limit);
};
