/*
 * Reads a 256-value lookup table back out of assembler, C or Pascal source text. parse drops a
 * UTF-8 byte order mark, and tokenize splits the text into words and one-character punctuation
 * with line numbers, dropping the format's comments. Parser then picks one table from the tokens
 * and writes its values, their lines, its name and count, or an error into the caller's Result.
 * Assembler tables are read as data-directive lines; C and Pascal tables are read as the bracketed
 * list after '='. Only after a table is read does findBitLetters look for a bit-letter comment
 * above its first value, and ok is set last.
 */
#include "TableParser.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace
{

using Error = TableParser::Error;

// text views into the string given to tokenize, so tokens are valid only while that text lives;
// line counts from 1. is() matches single-character punctuation only, never a one-letter word.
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

// The comment forms of one format: comments to the end of the line, and block comments.
// In C a '#' line is a preprocessor directive, which holds no table either.
struct CommentStyle {
    std::vector<std::string_view> lines;
    std::vector<Delimiters> blocks;
};

// '#' is a line comment in assembler as well as in C, so the rest of an assembler line after '#'
// is skipped. Since '{' opens a comment in Pascal, a Pascal table is read from the '(' list
// instead.
CommentStyle commentStyle(SourceFormat format)
{
    switch (format) {
    case SourceFormat::Assembler:
        return {{";", "#", "//"}, {}};
    case SourceFormat::C:
        return {{"//", "#"}, {{"/*", "*/"}}};
    case SourceFormat::Pascal:
        return {{"//"}, {{"{", "}"}, {"(*", "*)"}}};
    }
    // Reached only for a value outside the enumeration; the empty style then recognizes no
    // comments.
    return {};
}

bool opensLineComment(std::string_view text, std::size_t i, const CommentStyle &comments)
{
    return std::any_of(comments.lines.begin(), comments.lines.end(),
                       [&](std::string_view open) { return text.substr(i).starts_with(open); });
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    // Only the characters of a are lowered, so b must already be lower case:
    // equalsIgnoringCase("DB", "db") holds, equalsIgnoringCase("db", "DB") does not. Every caller
    // passes a lower-case literal as b.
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
    // '.', '$' and '%' belong to words so that directives like .db and dc.b and literals like $3F
    // and %00111111 stay one token.
    return isLetter(c) || isDigit(c) || c == '_' || c == '$' || c == '.' || c == '%';
}

bool isBlank(char c)
{
    // '\n' is not a blank, because tokenize handles it separately to count lines.
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// The block comment that opens at text[i], if any.
const Delimiters *blockOpening(std::string_view text, std::size_t i, const CommentStyle &comments)
{
    // The first opener in the list that matches wins, so the order of blocks decides between
    // openers sharing a prefix.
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
        } else if (opensLineComment(text, i, comments)) {
            // Stops at the newline, not past it, so the next pass of the loop counts that line.
            i = std::min(text.find('\n', i), text.size());
        } else if (const Delimiters *block = blockOpening(text, i, comments)) {
            // The close is searched only after the opener, so in Pascal "(*)" is not closed by its
            // own '*' and ')'.
            const std::size_t end = text.find(block->close, i + block->open.size());
            if (end == std::string_view::npos) {
                // An unclosed block comment fails the whole parse, reported at the line where the
                // comment opens.
                error = {line, "comment opened with '" + std::string(block->open) +
                                   "' is not closed by '" + std::string(block->close) + "'"};
                return false;
            }
            // Line breaks inside the comment are counted so that tokens after it keep their true
            // line numbers.
            line += static_cast<int>(std::count(text.begin() + i, text.begin() + end, '\n'));
            i = end + block->close.size();
        } else {
            // A word runs over every following word character; any other character, including each
            // byte of a non-ASCII sequence, becomes a token of its own.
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
    // Words longer than 24 characters are cut and marked with "...". Printable punctuation is
    // quoted, and any other byte is shown in hexadecimal, as in "byte 0xC3".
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
    // Letters count from 10 ('a' or 'A') to 35 ('z'), so digitsValue rejects them by comparing
    // them with the base.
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
        // Saturating keeps long digit strings from overflowing int while leaving the result above
        // 255, where addValue reports that it does not fit. "99999" in base 10 goes 9, 99, 256,
        // 256, 256.
        value = std::min(value * base + digit, 256);
    }
    return value;
}

// A numeric literal in any of the accepted notations; a suffix 'h' wins over a prefix "0b",
// so that 0B1h is hexadecimal.
std::optional<int> literalValue(std::string_view word, SourceFormat format)
{
    // Tokens are never empty, so word[0] and word.back() are valid. Suffixes are stripped only
    // after a leading digit: "0x3FU" becomes "0x3F", and names stay untouched.
    if (format == SourceFormat::C && isDigit(word[0])) {
        // 0x3FU, 63u, 255UL: the suffixes only give the type.
        const std::size_t end = word.find_last_not_of("uUlL");
        if (end != std::string_view::npos)
            word = word.substr(0, end + 1);
    }
    // This needs an upper-case 'B' with more characters after it, and only in C: B00111111 reads
    // as 63.
    if (format == SourceFormat::C && word.size() > 1 && word[0] == 'B')
        return digitsValue(word.substr(1), 2); // the binary constants B00111111 of some libraries
    const char last = lower(word.back());
    const std::string_view body = word.substr(0, word.size() - 1);
    // The 'h' suffix is tested before any prefix, which makes 0B1h read as 0xB1, that is 177.
    if (last == 'h')
        return digitsValue(body, 16);
    if (startsWithIgnoringCase(word, "0x"))
        return digitsValue(word.substr(2), 16);
    if (word[0] == '$')
        return digitsValue(word.substr(1), 16);
    if (word[0] == '%')
        return digitsValue(word.substr(1), 2);
    // If the digits after "0b" are not binary, the word is not rejected yet but tried against the
    // notations below.
    if (startsWithIgnoringCase(word, "0b")) {
        if (auto value = digitsValue(word.substr(2), 2))
            return value;
    }
    // A 'b' or 'B' suffix means binary: 00111111B gives 63.
    if (last == 'b')
        return digitsValue(body, 2);
    // In C a leading zero means octal, so 077 gives 63; a lone "0" falls through to decimal.
    if (format == SourceFormat::C && word.size() > 1 && word[0] == '0')
        return digitsValue(word.substr(1), 8);
    return digitsValue(word, 10);
}

bool isDirective(std::string_view word)
{
    // These are compared ignoring case, so DB, .BYTE and DC.B are directives too.
    constexpr std::string_view Directives[] = {"db", ".db", "defb", ".byte", "dc.b", "fcb"};
    return std::any_of(
        std::begin(Directives), std::end(Directives),
        [&](std::string_view directive) { return equalsIgnoringCase(word, directive); });
}

// C and Pascal bound declarations with these; Pascal also starts sections with keywords.
bool endsDeclaration(const Token &token, SourceFormat format)
{
    // In C, braces also close a declaration, so words in a struct body or an earlier list never
    // become a later name. In Pascal, const, var and type each start a new one.
    if (token.is(';'))
        return true;
    if (format == SourceFormat::C)
        return token.is('{') || token.is('}');
    return token.kind == Token::Kind::Word &&
           (equalsIgnoringCase(token.text, "const") || equalsIgnoringCase(token.text, "var") ||
            equalsIgnoringCase(token.text, "type"));
}

// Brackets nested deeper than this are not a lookup table.
constexpr int MaxDepth = 16;

// Reads one token list that must end with an End token. Every step that reads a token fails on
// End, so no index passes it. Values and errors go straight into the caller's Result, and m_count
// is the number of values stored so far.
class Parser
{
public:
    Parser(std::vector<Token> tokens, SourceFormat format, const TableParser::Options &options,
           TableParser::Result &result)
        : m_tokens(std::move(tokens)), m_format(format), m_options(options), m_result(result)
    {
    }

    bool parse()
    {
        switch (m_format) {
        case SourceFormat::Assembler:
            return parseAssembler();
        case SourceFormat::C:
            // C lists accept a comma before the closing '}', Pascal lists do not.
            return parseArray('{', '}', "C array '... = { ... };'", true);
        case SourceFormat::Pascal:
            return parseArray('(', ')', "Pascal constant '... = ( ... );'", false);
        }
        return false;
    }

private:
    // Errors inside a named table say which one was read.
    bool fail(int line, std::string message)
    {
        // m_result.name is set only once a label or declaration has been chosen, so earlier errors
        // carry no table name.
        if (!m_result.name.empty()) {
            const char *kind = m_format == SourceFormat::Assembler ? " in table '" : " in array '";
            message += kind + m_result.name + "'";
        }
        m_result.error = {line, std::move(message)};
        return false;
    }

    bool addValue(const Token &token)
    {
        if (token.kind != Token::Kind::Word)
            return fail(token.line, "expected a value, found " + describe(token));
        // Checked before the literal is converted, so a 257th word fails here even if it is not a
        // number.
        if (m_count == TableParser::ValueCount)
            return fail(token.line, "the table has more than 256 values");
        const std::optional<int> value = literalValue(token.text, m_format);
        if (!value) {
            return fail(token.line, "expected a number such as 63, 0x3F, $3F, 3Fh or "
                                    "00111111B, found " +
                                        describe(token));
        }
        // Saturated values from digitsValue land here too, so any overlong number is reported as
        // not fitting.
        if (*value > 255)
            return fail(token.line, describe(token) + " does not fit in a byte (0 to 255)");
        // lines keeps each value's source line; lines[0] later bounds the search for the
        // bit-letter line.
        m_result.values[m_count] = static_cast<std::uint8_t>(*value);
        m_result.lines[m_count] = token.line;
        ++m_count;
        return true;
    }

    bool checkCount(int line)
    {
        // count is written even when the check fails. In partial mode any count from 1 to 256
        // passes; otherwise exactly 256 is needed, and addValue has already stopped a 257th value.
        m_result.count = m_count;
        if (m_options.partial && m_count == 0)
            return fail(line, "the table has no values");
        if (!m_options.partial && m_count < TableParser::ValueCount) {
            return fail(line, "the table has " + std::to_string(m_count) + " values, expected 256");
        }
        return true;
    }

    bool word(std::size_t i, std::size_t end) const
    {
        // True only for a word inside the half-open range [i, end), so callers may probe past the
        // line's end without a separate check.
        return i < end && m_tokens[i].kind == Token::Kind::Word;
    }

    // The label that opens a line: "name:" or "name DB".
    std::string_view labelOf(std::size_t begin, std::size_t end) const
    {
        // A directive, or a word starting with a digit, is never a label, so "db 1" and "63 db"
        // have none.
        if (!word(begin, end) || isDirective(m_tokens[begin].text) ||
            isDigit(m_tokens[begin].text[0]))
            return {};
        // A word followed by ':' is a label even with nothing else on the line, so a label on a
        // line of its own starts a partial table.
        if (begin + 1 < end && m_tokens[begin + 1].is(':'))
            return m_tokens[begin].text;
        if (word(begin + 1, end) && isDirective(m_tokens[begin + 1].text))
            return m_tokens[begin].text;
        return {};
    }

    // A data line: [label [':']] directive value {',' value}. Other lines are not data.
    std::size_t directiveEnd(std::size_t begin, std::size_t end) const
    {
        // Returns the index of the first value, or 0 for a non-data line. 0 works as that mark
        // because the first value always follows a directive token.
        if (word(begin, end) && isDirective(m_tokens[begin].text))
            return begin + 1;
        if (labelOf(begin, end).empty())
            return 0;
        std::size_t next = begin + 1;
        if (next < end && m_tokens[next].is(':'))
            ++next;
        return word(next, end) && isDirective(m_tokens[next].text) ? next + 1 : 0;
    }

    bool parseDataLine(std::size_t begin, std::size_t end)
    {
        const std::size_t first = directiveEnd(begin, end);
        if (first == 0)
            return true;
        const Token &directive = m_tokens[first - 1];
        // A directive with no value after it is an error, not a skipped line.
        if (first == end) {
            return fail(directive.line, "expected a value after '" + std::string(directive.text) +
                                            "', found the end of the line");
        }
        // Values sit at first, first + 2 and so on, with commas between them; a missing comma, or
        // a comma ending the line, fails.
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

    // The whole file is one table, or with partial tables each label starts one: the table
    // taken is the first, or the one with the label asked for.
    bool parseAssembler()
    {
        // Without partial, labels are ignored and every data line goes into one table. With
        // partial, each label starts a table, lines are read only while taking is set, and the
        // first label after values have been read ends the loop.
        const bool blocks = m_options.partial;
        bool taking = !m_options.name;
        std::vector<std::string> labels;
        std::size_t begin = 0;
        while (m_tokens[begin].kind != Token::Kind::End) {
            std::size_t end = begin;
            // A line is the run of tokens that share one source line number, so data lines are
            // told apart by line breaks alone.
            while (m_tokens[end].kind != Token::Kind::End &&
                   m_tokens[end].line == m_tokens[begin].line)
                ++end;
            if (const std::string_view label = labelOf(begin, end); blocks && !label.empty()) {
                if (m_count > 0)
                    break;
                labels.emplace_back(label);
                // A label that is not the one asked for turns taking off, so that table's lines
                // are skipped; labels keeps every label seen for the not-found message.
                taking = !m_options.name || label == *m_options.name;
                if (taking)
                    m_result.name = label;
            }
            if ((taking || !blocks) && !parseDataLine(begin, end))
                return false;
            begin = end;
        }
        // A requested name counts as found only when the partial branch above has set
        // m_result.name.
        if (m_options.name && m_result.name.empty())
            return failNotFound("no table labelled '", labels);
        // A count error is reported at the last value's line, or, with no values, at the End
        // token's line.
        return checkCount(m_count > 0 ? m_result.lines[m_count - 1] : m_tokens[begin].line);
    }

    bool failNotFound(const char *what, const std::vector<std::string> &names)
    {
        std::string message = what + *m_options.name + "'";
        constexpr std::size_t Listed = 8;
        for (std::size_t i = 0; i < std::min(names.size(), Listed); ++i)
            message += (i == 0 ? "; found '" : ", '") + names[i] + "'";
        if (names.size() > Listed)
            message += " and " + std::to_string(names.size() - Listed) + " more";
        return fail(0, message);
    }

    struct Declaration {
        std::size_t equals = 0; // the '=' before the opening bracket
        std::string_view name;
        bool isArray = false;
    };

    // Every "= {" (or "= (") with the declaration before it: its name, and whether it
    // declares an array ("name[...]" in C, "name: array ..." in Pascal) rather than an
    // enumeration or a structure. One pass, so that any text is read in linear time.
    std::vector<Declaration> declarations(char open) const
    {
        std::vector<Declaration> found;
        Declaration current;
        bool named = false; // in C, a '[' ends the name
        for (std::size_t i = 0; m_tokens[i].kind != Token::Kind::End; ++i) {
            const Token &token = m_tokens[i];
            // This records the declaration as read up to this '='. m_tokens[i + 1] exists because
            // a non-End token is never the last one.
            if (token.is('=') && m_tokens[i + 1].is(open)) {
                current.equals = i;
                found.push_back(current);
            }
            const bool word = token.kind == Token::Kind::Word;
            if (endsDeclaration(token, m_format)) {
                // In C the '{' that opens a list also resets the state, so values inside it never
                // become a name.
                current = {};
                named = false;
            } else if (m_format == SourceFormat::Pascal) {
                // In Pascal the first word after a reset is the name. For "Table: array[0..255] of
                // Byte = (" it is Table, and "array" marks it as an array.
                if (word && current.name.empty())
                    current.name = token.text;
                if (word && equalsIgnoringCase(token.text, "array"))
                    current.isArray = true;
            } else if (token.is('[')) {
                current.isArray = true;
                named = true;
            } else if (word && !named) {
                current.name = token.text;
            }
        }
        return found;
    }

    bool sameName(std::string_view a, std::string_view b) const
    {
        // Pascal names ignore case on both sides; the other formats compare exactly.
        if (m_format != SourceFormat::Pascal)
            return a == b;
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(),
                          [](char x, char y) { return lower(x) == lower(y); });
    }

    // The declaration whose table is read: the one named, else the first array, else the first
    // "= {" at all.
    std::optional<Declaration> chooseDeclaration(char open, const std::string &what)
    {
        const std::vector<Declaration> found = declarations(open);
        // With a name, the first declaration bearing it decides: an array is taken, anything else
        // fails at once. When nothing matches, the message lists the named arrays found.
        if (m_options.name) {
            std::vector<std::string> names;
            for (const Declaration &declaration : found) {
                if (sameName(declaration.name, *m_options.name)) {
                    if (declaration.isArray)
                        return declaration;
                    fail(m_tokens[declaration.equals].line,
                         "'" + *m_options.name + "' is not an array");
                    return std::nullopt;
                }
                if (declaration.isArray && !declaration.name.empty())
                    names.emplace_back(declaration.name);
            }
            failNotFound("no array named '", names);
            return std::nullopt;
        }
        // Without a name, the first array is taken, else the first "= {" or "= (" of any kind.
        const auto array = std::find_if(found.begin(), found.end(),
                                        [](const Declaration &d) { return d.isArray; });
        if (array != found.end())
            return *array;
        if (!found.empty())
            return found.front();
        // With no candidate, the error goes on the End token's line, which is the last line.
        const std::size_t end = m_tokens.size() - 1;
        fail(m_tokens[end].line, "expected a " + what + ", found none");
        return std::nullopt;
    }

    // A bracketed list of values and of nested lists, from the opening bracket at i on; i ends
    // after the closing bracket.
    bool parseList(std::size_t &i, char open, char close, bool trailingComma, int depth)
    {
        // The depth limit bounds the recursion on deeply nested brackets.
        if (depth > MaxDepth)
            return fail(m_tokens[i].line, "the brackets are nested too deep for a table");
        ++i;
        const std::string separators = std::string("',' or '") + close + "'";
        for (;;) {
            // Nested lists are flattened in reading order, so { {1, 2}, {3} } gives 1, 2, 3. An
            // empty list fails in addValue on its closing bracket.
            if (m_tokens[i].is(open)) {
                if (!parseList(i, open, close, trailingComma, depth + 1))
                    return false;
            } else if (!addValue(m_tokens[i++])) {
                return false;
            }
            // After a value or a nested list comes the closing bracket, which ends this list, or a
            // comma.
            const Token &separator = m_tokens[i++];
            if (separator.is(close))
                return true;
            if (!separator.is(',')) {
                return fail(separator.line, "expected " + separators + " after a value, found " +
                                                describe(separator));
            }
            // With trailingComma, "{1, 2,}" closes here; without it, Pascal "(1, 2,)" fails on ')'
            // in addValue.
            if (trailingComma && m_tokens[i].is(close)) {
                ++i;
                return true;
            }
        }
    }

    bool parseArray(char open, char close, const std::string &what, bool trailingComma)
    {
        const std::optional<Declaration> declaration = chooseDeclaration(open, what);
        if (!declaration)
            return false;
        m_result.name = declaration->name;
        std::size_t i = declaration->equals + 1;
        if (!parseList(i, open, close, trailingComma, 0))
            return false;
        // The count is checked at the line of the closing bracket, before the ';' that must follow
        // it.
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
    const TableParser::Options &m_options;
    TableParser::Result &m_result;
    int m_count = 0;
};

// The letters of a bit-letter line: 8 characters of a to g, blank or '?', at least one letter.
// Seven are taken as eight whose trailing blank an editor stripped.
std::optional<std::string> bitLettersOf(std::string_view rest)
{
    // Seven characters are padded with one blank, so "abcdefg" becomes "abcdefg ". A run of only
    // blanks and '?' is rejected, so an ordinary blank comment is never taken.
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

// The letters after ';' and tabs in assembler. An editor that turned the tabs into spaces
// leaves the letters at the last tab stop (of width 8, 4 or 2) at or before their first
// non-blank.
std::optional<std::string> assemblerBitLetters(std::string_view line)
{
    // The first non-blank character must be ';', with something after it.
    const std::size_t semicolon = line.find_first_not_of(" \t");
    if (semicolon == std::string_view::npos || line[semicolon] != ';' ||
        semicolon + 1 == line.size())
        return std::nullopt;
    // Tabs after ';' are skipped, and what follows must be exactly the letters, leading blank
    // slots included.
    if (line[semicolon + 1] == '\t') {
        const std::string_view rest = line.substr(semicolon + 1);
        return bitLettersOf(rest.substr(std::min(rest.find_first_not_of('\t'), rest.size())));
    }
    const std::size_t first = line.find_first_not_of(' ', semicolon + 1);
    // Otherwise ';' must be followed by spaces and then a non-tab.
    if (line[semicolon + 1] != ' ' || first == std::string_view::npos || line[first] == '\t')
        return std::nullopt;
    for (std::size_t width : {8, 4, 2}) {
        // The widest stop is tried first. With ';' at 0 and " abcdefg" starting at column 8, first
        // is 9, and the stop 9 / 8 * 8 = 8 returns all eight characters, leading blank included.
        const std::size_t stop = first / width * width;
        // A stop at or before the ';' cannot be where a tab led, so that width is skipped.
        if (stop <= semicolon)
            continue;
        if (auto letters = bitLettersOf(line.substr(stop)))
            return letters;
    }
    return std::nullopt;
}

// The letters after ";" and tabs (assembler), or after tabs and ";" in a // comment (C, Pascal);
// the tabs may have become spaces.
std::optional<std::string> bitLettersInLine(std::string_view line, SourceFormat format)
{
    // The CR of a CR LF line end is dropped so that it does not add to the letter count.
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    if (format == SourceFormat::Assembler)
        return assemblerBitLetters(line);
    // The line must start with "//" after blanks, and the letters follow the last ';', which must
    // come after a tab or space. line[semicolon - 1] is in range because such a ';' sits at index
    // 2 or later.
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    const std::size_t semicolon = line.rfind(';');
    if (!line.starts_with("//") || semicolon == std::string_view::npos ||
        (line[semicolon - 1] != '\t' && line[semicolon - 1] != ' '))
        return std::nullopt;
    return bitLettersOf(line.substr(semicolon + 1));
}

// The first bit-letter line before line `before`.
std::optional<TableParser::BitLetters> findBitLetters(std::string_view text, SourceFormat format,
                                                      int before)
{
    // Lines count from 1 as in tokenize. Only lines before the first value are searched, and the
    // first match wins.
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
    return parse(text, format, Options());
}

TableParser::Result TableParser::parse(std::string_view text, SourceFormat format,
                                       const Options &options)
{
    // The UTF-8 byte order mark is dropped before tokenizing, and the same shortened text is
    // searched for bit letters, so the line numbers agree.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    Result result;
    std::vector<Token> tokens;
    if (!tokenize(text, commentStyle(format), tokens, result.error))
        return result;
    if (!Parser(std::move(tokens), format, options, result).parse())
        return result;
    // A successful parse has stored at least one value, so lines[0] is set, and the search stops
    // before that line.
    result.bitLetters = findBitLetters(text, format, result.lines[0]);
    result.ok = true;
    return result;
}
