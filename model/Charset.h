#pragma once

#include <string>
#include <string_view>

// Text converted into a target character set: the bytes, or the reason it failed.
struct EncodedText {
    bool ok = false;
    std::string bytes;
    std::string error;
};

// Conversion of UTF-8 text into a named character set through iconv.
class Charset
{
public:
    // The character set of the user's locale (LC_CTYPE from the environment), e.g. "UTF-8".
    // Queried without touching the process's global locale.
    static std::string localeCharset();

    // Converts UTF-8 text into charset. A character the target cannot hold, and a byte that
    // is not valid UTF-8, becomes '?'. An unknown charset name is an error.
    static EncodedText fromUtf8(std::string_view text, const std::string &charset);
};
