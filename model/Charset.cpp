#include "Charset.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <map>

namespace
{

const iconv_t InvalidConverter = reinterpret_cast<iconv_t>(static_cast<std::intptr_t>(-1));
constexpr std::size_t ConversionFailed = static_cast<std::size_t>(-1);

// Owns an iconv descriptor and appends converted bytes to a string.
class Converter
{
public:
    explicit Converter(const std::string &charset) : m_cd(iconv_open(charset.c_str(), "UTF-8")) {}
    ~Converter()
    {
        if (isValid())
            iconv_close(m_cd);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool isValid() const { return m_cd != InvalidConverter; }

    // Converts as much as it can; returns false with errno set where it had to stop.
    bool convert(const char *&in, std::size_t &inLeft, std::string &out)
    {
        return run(const_cast<char **>(&in), &inLeft, out);
    }

    // Returns a stateful target to its initial shift state.
    void reset(std::string &out) { run(nullptr, nullptr, out); }

private:
    // Converts through a buffer on the stack, so that the output string only grows by what
    // was written and is never filled in advance.
    bool run(char **in, std::size_t *inLeft, std::string &out)
    {
        char buffer[2048];
        for (;;) {
            char *outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = iconv(m_cd, in, inLeft, &outPtr, &outLeft);
            const int error = errno;
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            if (result != ConversionFailed)
                return true;
            if (error != E2BIG) {
                errno = error;
                return false;
            }
        }
    }

    iconv_t m_cd;
};

// The length of the UTF-8 sequence starting at in: its lead byte and the continuation
// bytes that follow, at most as many as the lead byte announces.
std::size_t sequenceLength(const char *in, std::size_t inLeft)
{
    const auto lead = static_cast<unsigned char>(in[0]);
    std::size_t expected = 1;
    if (lead >= 0xF0)
        expected = 4;
    else if (lead >= 0xE0)
        expected = 3;
    else if (lead >= 0xC0)
        expected = 2;
    std::size_t length = 1;
    while (length < expected && length < inLeft &&
           (static_cast<unsigned char>(in[length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

// Converts text, writing '?' for a character the target lacks or bad UTF-8 (EILSEQ) and for
// a sequence cut off at the end (EINVAL). The target may be left in a shift state. When more
// text follows, it starts with ASCII, which cannot continue a sequence: a cut-off sequence is
// then bad UTF-8 like any other and skipped as such.
void convertPart(Converter &converter, std::string_view text, bool endsText, std::string &out)
{
    const char *in = text.data();
    std::size_t inLeft = text.size();
    while (!converter.convert(in, inLeft, out) && inLeft > 0) {
        const std::size_t skip = errno == EINVAL && endsText ? inLeft : sequenceLength(in, inLeft);
        converter.reset(out);
        out += '?';
        in += skip;
        inLeft -= skip;
    }
}

bool isAscii(char c)
{
    return static_cast<unsigned char>(c) < 0x80;
}

// Whether the charset writes every ASCII character as the same byte, from its initial state
// and without a shift sequence: then ASCII text can be copied instead of converted.
bool keepsAscii(const std::string &charset)
{
    thread_local std::map<std::string, bool, std::less<>> known;
    if (const auto found = known.find(charset); found != known.end())
        return found->second;
    std::string ascii(128, '\0');
    for (std::size_t c = 0; c < ascii.size(); ++c)
        ascii[c] = static_cast<char>(c);
    Converter converter(charset);
    std::string out;
    const char *in = ascii.data();
    std::size_t inLeft = ascii.size();
    bool same = converter.isValid() && converter.convert(in, inLeft, out);
    if (same) {
        converter.reset(out);
        same = out == ascii;
    }
    known.emplace(charset, same);
    return same;
}

// Copies the ASCII runs of text and converts the others, each on its own. Returns false
// when a converted run left the target in a shift state: the ASCII after it would then be
// written with a shift sequence, so the caller converts the text as a whole instead.
bool convertRuns(Converter &converter, std::string_view text, std::string &out)
{
    auto at = text.begin();
    while (at != text.end()) {
        const auto asciiEnd = std::find_if_not(at, text.end(), isAscii);
        out.append(at, asciiEnd);
        at = std::find_if(asciiEnd, text.end(), isAscii);
        if (asciiEnd == at)
            continue;
        convertPart(converter,
                    text.substr(static_cast<std::size_t>(asciiEnd - text.begin()),
                                static_cast<std::size_t>(at - asciiEnd)),
                    at == text.end(), out);
        const std::size_t converted = out.size();
        converter.reset(out);
        if (out.size() != converted)
            return false;
    }
    return true;
}

} // namespace

std::string Charset::localeCharset()
{
    locale_t locale = newlocale(LC_CTYPE_MASK, "", locale_t{});
    if (!locale)
        locale = newlocale(LC_CTYPE_MASK, "C", locale_t{});
    std::string name = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    return name;
}

EncodedText Charset::fromUtf8(std::string_view text, const std::string &charset)
{
    Converter converter(charset);
    if (!converter.isValid())
        return {false, {}, "unknown character set \"" + charset + "\""};

    EncodedText result{true, {}, {}};
    result.bytes.reserve(text.size() + text.size() / 8 + 16);
    if (keepsAscii(charset) && convertRuns(converter, text, result.bytes))
        return result;

    Converter whole(charset);
    result.bytes.clear();
    convertPart(whole, text, true, result.bytes);
    whole.reset(result.bytes);
    return result;
}
