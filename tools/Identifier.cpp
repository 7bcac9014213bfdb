/*
 * Checks table names and C attribute text before the export writes them into source. problem
 * checks in turn that the name is an ASCII identifier, at most 63 characters long, free of the
 * underscore forms VHDL forbids and not a keyword of the target language, and returns the first
 * failure as a message or an empty string on success. attributeProblem splits its text at single
 * blanks and requires each piece to be such an identifier. The keyword lists are blank-delimited
 * strings that among searches whole-word.
 */
#include "Identifier.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace
{

// The message in problem repeats this number, so both must change together.
constexpr std::size_t MaxLength = 63;

// Also holds words such as bool, true, nullptr and constexpr, so names equal to these are rejected
// as well.
constexpr std::string_view CKeywords =
    " auto break case char const continue default do double else enum extern float for goto "
    "if inline int long register restrict return short signed sizeof static struct switch "
    "typedef union unsigned void volatile while _Bool _Complex _Atomic _Generic _Noreturn "
    "_Alignas _Alignof bool true false static_assert thread_local constexpr nullptr ";

constexpr std::string_view PythonKeywords =
    " False None True and as assert async await break class continue def del elif else except "
    "finally for from global if import in is lambda nonlocal not or pass raise return try "
    "while with yield ";

constexpr std::string_view RustKeywords =
    " as break const continue crate else enum extern false fn for if impl in let loop match "
    "mod move mut pub ref return self Self static struct super trait true type unsafe use "
    "where while async await dyn abstract become box do final macro override priv typeof "
    "unsized virtual yield ";

// Searched with the lowered name, because VHDL identifiers ignore case; every entry here must
// therefore be lower case.
constexpr std::string_view VhdlKeywords =
    " abs access after alias all and architecture array assert assume attribute begin block "
    "body buffer bus case component configuration constant context cover default disconnect "
    "downto else elsif end entity exit fairness file for force function generate generic "
    "group guarded if impure in inertial inout is label library linkage literal loop map mod "
    "nand new next nor not null of on open or others out package parameter port postponed "
    "procedure process property protected pure range record register reject release rem "
    "report restrict return rol ror select sequence severity shared signal sla sll sra srl "
    "strong subtype then to transport type unaffected units until use variable vmode vprop "
    "vunit wait when while with xnor xor ";

bool wordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool isWord(std::string_view text)
{
    // Rejects empty text, a leading digit and any byte of 0x80 or above, so a locale-dependent
    // isalnum cannot let non-ASCII letters through.
    return !text.empty() && !std::isdigit(static_cast<unsigned char>(text.front())) &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80 && wordChar(c); });
}

std::string lower(std::string_view text)
{
    std::string result;
    for (const char c : text)
        result += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// words is a list of words, each followed by a blank, the first also preceded by one.
bool among(std::string_view words, std::string_view word)
{
    // Padding the word with blanks on both sides matches whole entries only: "do" matches " do "
    // but not the start of " double ".
    return words.find(" " + std::string(word) + " ") != std::string_view::npos;
}

bool reserved(std::string_view name, NameRules rules)
{
    switch (rules) {
    case NameRules::C:
        return among(CKeywords, name);
    case NameRules::Python:
        return among(PythonKeywords, name);
    case NameRules::Rust:
        // A lone underscore is not in the list, but it is reserved in Rust and cannot name a
        // static.
        return among(RustKeywords, name) || name == "_";
    case NameRules::Vhdl:
        return among(VhdlKeywords, lower(name));
    case NameRules::Assembler:
    case NameRules::None:
        break;
    }
    return false;
}

} // namespace

std::string Identifier::problem(std::string_view name, NameRules rules)
{
    const std::string quoted = "'" + std::string(name) + "'";
    // The identifier check runs first, so the checks after it can rely on a non-empty name when
    // they call front and back.
    if (!isWord(name))
        return "--name " + quoted +
               ": expected an identifier: letters a-z, A-Z, digits and '_', not starting "
               "with a digit";
    if (name.size() > MaxLength)
        return "--name " + quoted + ": longer than 63 characters";
    if (rules == NameRules::Vhdl &&
        (name.front() == '_' || name.back() == '_' || name.find("__") != std::string_view::npos))
        return "--name " + quoted + ": a VHDL name neither starts nor ends with '_' nor holds '__'";
    // Assembler and None rules accept any identifier that passed the checks above.
    if (reserved(name, rules))
        return "--name " + quoted + ": a reserved word of the format's language";
    return {};
}

std::string Identifier::attributeProblem(std::string_view text)
{
    std::size_t start = 0;
    while (true) {
        // find returns npos when no blank remains, and min clamps that to the end, so the last
        // word is taken whole.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        // An empty piece fails isWord, so a leading, trailing or doubled blank is rejected: "a  b"
        // yields an empty word between its two blanks.
        if (!isWord(text.substr(start, end - start)))
            return "--attribute '" + std::string(text) +
                   "': expected identifier-like words separated by single blanks, e.g. "
                   "PROGMEM, __code or __flash";
        if (end == text.size())
            return {};
        start = end + 1;
    }
}
