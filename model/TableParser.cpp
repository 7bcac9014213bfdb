#include "TableParser.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace
{

using Error = TableParser::Error;

struct Token {
    enum class Kind { Word, Punct, End };
    Kind kind = Kind::End;
    std::string_view text;
    int line = 0;

    bool is(char c) const { return kind == Kind::Punct && text.size() == 1 && text[0] == c; }
};

struct Delimiters {
    std::string_view open;
    std::string_view close;
};

// The comment forms of one format: a comment to the end of the line, and block comments.
struct CommentStyle {
    std::string_view line;
    std::vector<Delimiters> blocks;
};

CommentStyle commentStyle(SourceFormat format)
{
    switch (format) {
    case SourceFormat::Assembler:
        return {";", {}};
    case SourceFormat::C:
        return {"//", {{"/*", "*/"}}};
    case SourceFormat::Pascal:
        return {"//", {{"{", "}"}, {"(*", "*)"}}};
    }
    return {};
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == y; });
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isWordChar(char c)
{
    return isLetter(c) || isDigit(c) || c == '_' || c == '$' || c == '.' || c == '%';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// The block comment that opens at text[i], if any.
const Delimiters *blockOpening(std::string_view text, std::size_t i, const CommentStyle &comments)
{
    for (const Delimiters &block : comments.blocks) {
        if (text.substr(i).starts_with(block.open))
            return &block;
    }
    return nullptr;
}

// Splits text into words and single punctuation characters, dropping blanks and comments.
// The list always ends with an End token on the last line of the text.
bool tokenize(std::string_view text, const CommentStyle &comments, std::vector<Token> &tokens,
              Error &error)
{
    int line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (isBlank(c)) {
            ++i;
        } else if (text.substr(i).starts_with(comments.line)) {
            i = std::min(text.find('\n', i), text.size());
        } else if (const Delimiters *block = blockOpening(text, i, comments)) {
            const std::size_t end = text.find(block->close, i + block->open.size());
            if (end == std::string_view::npos) {
                error = {line, "comment opened with '" + std::string(block->open) +
                                   "' is not closed by '" + std::string(block->close) + "'"};
                return false;
            }
            line += static_cast<int>(std::count(text.begin() + i, text.begin() + end, '\n'));
            i = end + block->close.size();
        } else {
            std::size_t end = i + 1;
            while (isWordChar(c) && end < text.size() && isWordChar(text[end]))
                ++end;
            const auto kind = isWordChar(c) ? Token::Kind::Word : Token::Kind::Punct;
            tokens.push_back({kind, text.substr(i, end - i), line});
            i = end;
        }
    }
    const bool endsWithLineBreak = !text.empty() && text.back() == '\n';
    tokens.push_back({Token::Kind::End, {}, std::max(1, line - (endsWithLineBreak ? 1 : 0))});
    return true;
}

std::string describe(const Token &token)
{
    constexpr std::size_t Shown = 24;
    switch (token.kind) {
    case Token::Kind::End:
        return "the end of the file";
    case Token::Kind::Word:
        return "'" + std::string(token.text.substr(0, Shown)) +
               (token.text.size() > Shown ? "...'" : "'");
    case Token::Kind::Punct:
        break;
    }
    const auto byte = static_cast<unsigned char>(token.text[0]);
    if (byte >= 0x20 && byte < 0x7F)
        return "'" + std::string(token.text) + "'";
    char hex[16];
    std::snprintf(hex, sizeof hex, "byte 0x%02X", byte);
    return hex;
}

int digitValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (isLetter(c))
        return lower(c) - 'a' + 10;
    return -1;
}

// The value of digits in base, saturated at 256 so that any larger number reads as 256.
std::optional<int> digitsValue(std::string_view digits, int base)
{
    if (digits.empty())
        return std::nullopt;
    int value = 0;
    for (char c : digits) {
        const int digit = digitValue(c);
        if (digit < 0 || digit >= base)
            return std::nullopt;
        value = std::min(value * base + digit, 256);
    }
    return value;
}

// A numeric literal in any of the accepted notations; a suffix 'h' wins over a prefix "0b",
// so that 0B1h is hexadecimal.
std::optional<int> literalValue(std::string_view word, SourceFormat format)
{
    const char last = lower(word.back());
    const std::string_view body = word.substr(0, word.size() - 1);
    if (last == 'h')
        return digitsValue(body, 16);
    if (startsWithIgnoringCase(word, "0x"))
        return digitsValue(word.substr(2), 16);
    if (word[0] == '$')
        return digitsValue(word.substr(1), 16);
    if (word[0] == '%')
        return digitsValue(word.substr(1), 2);
    if (startsWithIgnoringCase(word, "0b")) {
        if (auto value = digitsValue(word.substr(2), 2))
            return value;
    }
    if (last == 'b')
        return digitsValue(body, 2);
    if (format == SourceFormat::C && word.size() > 1 && word[0] == '0')
        return digitsValue(word.substr(1), 8);
    return digitsValue(word, 10);
}

bool isDirective(std::string_view word)
{
    return equalsIgnoringCase(word, "db") || equalsIgnoringCase(word, ".db") ||
           equalsIgnoringCase(word, ".byte");
}

class Parser
{
public:
    Parser(std::vector<Token> tokens, SourceFormat format, TableParser::Result &result)
        : m_tokens(std::move(tokens)), m_format(format), m_result(result)
    {
    }

    bool parse()
    {
        switch (m_format) {
        case SourceFormat::Assembler:
            return parseAssembler();
        case SourceFormat::C:
            return parseArray('{', '}', "C array '... = { ... };'", true);
        case SourceFormat::Pascal:
            return parseArray('(', ')', "Pascal constant '... = ( ... );'", false);
        }
        return false;
    }

private:
    bool fail(int line, std::string message)
    {
        m_result.error = {line, std::move(message)};
        return false;
    }

    bool addValue(const Token &token)
    {
        if (token.kind != Token::Kind::Word)
            return fail(token.line, "expected a value, found " + describe(token));
        if (m_count == TableParser::ValueCount)
            return fail(token.line, "the table has more than 256 values");
        const std::optional<int> value = literalValue(token.text, m_format);
        if (!value) {
            return fail(token.line, "expected a number such as 63, 0x3F, $3F, 3Fh or "
                                    "00111111B, found " +
                                        describe(token));
        }
        if (*value > 255)
            return fail(token.line, describe(token) + " does not fit in a byte (0 to 255)");
        m_result.values[m_count] = static_cast<std::uint8_t>(*value);
        m_result.lines[m_count] = token.line;
        ++m_count;
        return true;
    }

    bool checkCount(int line)
    {
        if (m_count < TableParser::ValueCount) {
            return fail(line, "the table has " + std::to_string(m_count) + " values, expected 256");
        }
        return true;
    }

    // A data line: [label [':']] directive value {',' value}. Other lines are not data.
    std::size_t directiveEnd(std::size_t begin, std::size_t end) const
    {
        const auto word = [&](std::size_t i) {
            return i < end && m_tokens[i].kind == Token::Kind::Word;
        };
        if (word(begin) && isDirective(m_tokens[begin].text))
            return begin + 1;
        if (!word(begin) || isDigit(m_tokens[begin].text[0]))
            return 0;
        std::size_t next = begin + 1;
        if (next < end && m_tokens[next].is(':'))
            ++next;
        return word(next) && isDirective(m_tokens[next].text) ? next + 1 : 0;
    }

    bool parseDataLine(std::size_t begin, std::size_t end)
    {
        const std::size_t first = directiveEnd(begin, end);
        if (first == 0)
            return true;
        const Token &directive = m_tokens[first - 1];
        if (first == end) {
            return fail(directive.line, "expected a value after '" + std::string(directive.text) +
                                            "', found the end of the line");
        }
        for (std::size_t i = first; i < end; i += 2) {
            if (!addValue(m_tokens[i]))
                return false;
            if (i + 1 == end)
                break;
            if (!m_tokens[i + 1].is(',')) {
                return fail(m_tokens[i + 1].line,
                            "expected ',' or the end of the line after a value, found " +
                                describe(m_tokens[i + 1]));
            }
            if (i + 2 == end)
                return fail(m_tokens[i + 1].line,
                            "expected a value after ',', found the end of the line");
        }
        return true;
    }

    bool parseAssembler()
    {
        std::size_t begin = 0;
        while (m_tokens[begin].kind != Token::Kind::End) {
            std::size_t end = begin;
            while (m_tokens[end].kind != Token::Kind::End &&
                   m_tokens[end].line == m_tokens[begin].line)
                ++end;
            if (!parseDataLine(begin, end))
                return false;
            begin = end;
        }
        return checkCount(m_count > 0 ? m_result.lines[m_count - 1] : m_tokens[begin].line);
    }

    // The first '=' directly followed by the opening bracket starts the table.
    bool parseArray(char open, char close, const std::string &what, bool trailingComma)
    {
        std::size_t i = 0;
        while (m_tokens[i].kind != Token::Kind::End &&
               !(m_tokens[i].is('=') && m_tokens[i + 1].is(open)))
            ++i;
        if (m_tokens[i].kind == Token::Kind::End)
            return fail(m_tokens[i].line, "expected a " + what + ", found none");
        i += 2;
        const std::string separators = std::string("',' or '") + close + "'";
        for (;;) {
            if (!addValue(m_tokens[i++]))
                return false;
            const Token &separator = m_tokens[i++];
            if (separator.is(close))
                break;
            if (!separator.is(',')) {
                return fail(separator.line, "expected " + separators + " after a value, found " +
                                                describe(separator));
            }
            if (trailingComma && m_tokens[i].is(close)) {
                ++i;
                break;
            }
        }
        if (!checkCount(m_tokens[i - 1].line))
            return false;
        if (!m_tokens[i].is(';')) {
            return fail(m_tokens[i].line, std::string("expected ';' after '") + close +
                                              "', found " + describe(m_tokens[i]));
        }
        return true;
    }

    std::vector<Token> m_tokens;
    SourceFormat m_format;
    TableParser::Result &m_result;
    int m_count = 0;
};

// The letters of a bit-letter line: 8 characters of a to g, blank or '?', at least one letter.
// Seven are taken as eight whose trailing blank an editor stripped.
std::optional<std::string> bitLettersOf(std::string_view rest)
{
    const bool allowed = std::all_of(rest.begin(), rest.end(), [](char c) {
        return (c >= 'a' && c <= 'g') || c == ' ' || c == '?';
    });
    const bool anyLetter =
        std::any_of(rest.begin(), rest.end(), [](char c) { return c >= 'a' && c <= 'g'; });
    if (!allowed || !anyLetter || rest.size() < 7 || rest.size() > 8)
        return std::nullopt;
    std::string letters(rest);
    letters.resize(8, ' ');
    return letters;
}

// The letters after ";" and tabs (assembler), or after tabs and ";" in a // comment (C, Pascal).
std::optional<std::string> bitLettersInLine(std::string_view line, SourceFormat format)
{
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    if (format == SourceFormat::Assembler) {
        if (line.size() < 2 || line[0] != ';' || line[1] != '\t')
            return std::nullopt;
        line.remove_prefix(1);
        return bitLettersOf(line.substr(std::min(line.find_first_not_of('\t'), line.size())));
    }
    const std::size_t semicolon = line.rfind(';');
    if (!line.starts_with("//") || semicolon == std::string_view::npos ||
        line[semicolon - 1] != '\t')
        return std::nullopt;
    return bitLettersOf(line.substr(semicolon + 1));
}

// The first bit-letter line before line `before`.
std::optional<TableParser::BitLetters> findBitLetters(std::string_view text, SourceFormat format,
                                                      int before)
{
    int number = 1;
    for (std::size_t start = 0; start < text.size() && number < before; ++number) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (auto letters = bitLettersInLine(text.substr(start, end - start), format))
            return TableParser::BitLetters{*letters, number};
        start = end + 1;
    }
    return std::nullopt;
}

} // namespace

TableParser::Result TableParser::parse(std::string_view text, SourceFormat format)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    Result result;
    std::vector<Token> tokens;
    if (!tokenize(text, commentStyle(format), tokens, result.error))
        return result;
    if (!Parser(std::move(tokens), format, result).parse())
        return result;
    result.bitLetters = findBitLetters(text, format, result.lines[0]);
    result.ok = true;
    return result;
}
