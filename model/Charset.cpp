#include "Charset.h"

#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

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
    bool run(char **in, std::size_t *inLeft, std::string &out)
    {
        for (;;) {
            const std::size_t used = out.size();
            const std::size_t room = 64 + (inLeft ? *inLeft * 4 : 0);
            out.resize(used + room);
            char *outPtr = out.data() + used;
            std::size_t outLeft = room;
            const std::size_t result = iconv(m_cd, in, inLeft, &outPtr, &outLeft);
            const int error = errno;
            out.resize(used + (room - outLeft));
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
    const char *in = text.data();
    std::size_t inLeft = text.size();
    while (!converter.convert(in, inLeft, result.bytes) && inLeft > 0) {
        // EILSEQ: a character the target lacks, or bad UTF-8; EINVAL: a cut-off sequence.
        const std::size_t skip = errno == EINVAL ? inLeft : sequenceLength(in, inLeft);
        converter.reset(result.bytes);
        result.bytes += '?';
        in += skip;
        inLeft -= skip;
    }
    converter.reset(result.bytes);
    return result;
}
