/*
 * Checks Charset::fromUtf8, which converts UTF-8 text into a named charset and returns an
 * EncodedText holding ok, bytes and error, and Charset::localeCharset, which reports the charset
 * of the current locale. Characters the target cannot hold, and bytes that are not valid UTF-8,
 * each become '?' while the conversion still counts as ok. An unknown charset name fails instead.
 */
#include "model/Charset.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace
{

TEST(Charset, HalfWidthKatakanaIsOneByteEachInCp932)
{
    const EncodedText text = Charset::fromUtf8("// ｲﾒｰｼﾞﾃﾞｰﾀ", "CP932");
    ASSERT_TRUE(text.ok) << text.error;
    EXPECT_EQ(text.bytes, "// \xB2\xD2\xB0\xBC\xDE\xC3\xDE\xB0\xC0");
}

TEST(Charset, Utf8PassesThrough)
{
    const std::string text = "const\t// ｲﾒｰｼﾞﾃﾞｰﾀ\r\n";
    // With UTF-8 as the target, tabs, CR LF and multibyte characters come back byte for byte.
    EXPECT_EQ(Charset::fromUtf8(text, "UTF-8").bytes, text);
}

TEST(Charset, WhatTheTargetCannotHoldBecomesQuestionMark)
{
    struct Case {
        const char *text;
        const char *charset;
        // A string_view with an explicit length, so an expected result may contain a zero byte, as
        // the UTF-16LE one does.
        std::string_view expected;
    };
    for (const Case &c : {Case{"a\xF0\x9F\x98\x80"
                               "b",
                               "CP932", "a?b"}, // emoji
                          Case{"ｲﾒ\r\n", "ASCII", "??\r\n"},
                          Case{"a\xFF"
                               "b",
                               "UTF-8", "a?b"}, // not UTF-8
                          Case{"a\xE3\x81"
                               "b",
                               "UTF-8", "a?b"},               // cut-off sequence
                          Case{"ab\xE3\x81", "CP932", "ab?"}, // cut off at the end
                          // A lead byte of an over-long form, four continuation bytes, ASCII:
                          // the bytes after the first four are a sequence of their own.
                          Case{"\xFC\x97\x98\x98\x98"
                               "b",
                               "CP932", "??b"},
                          Case{"あ\xF0\x9F\x98\x80", "ISO-2022-JP", "\x1B$B$\"\x1B(B?"},
                          // Shift sequences around each run of kanji.
                          Case{"あaあ\xF0\x9F\x98\x80"
                               "b",
                               "ISO-2022-JP", "\x1B$B$\"\x1B(Ba\x1B$B$\"\x1B(B?b"},
                          // ASCII is not kept as it is in a two-byte charset.
                          Case{"aあ", "UTF-16LE", std::string_view("a\0B0", 4)}}) {
        const EncodedText converted = Charset::fromUtf8(c.text, c.charset);
        EXPECT_TRUE(converted.ok) << c.text;
        EXPECT_EQ(converted.bytes, c.expected) << c.charset;
    }
}

TEST(Charset, UnknownCharsetIsAnError)
{
    // An unknown name fails with empty bytes and an error message that names the charset.
    const EncodedText text = Charset::fromUtf8("abc", "NOT-A-CHARSET");
    EXPECT_FALSE(text.ok);
    EXPECT_TRUE(text.bytes.empty());
    EXPECT_NE(text.error.find("NOT-A-CHARSET"), std::string::npos);
}

TEST(Charset, LocaleCharsetFollowsTheEnvironment)
{
    // The pointer from getenv may be invalidated by the setenv calls below, so its text is copied
    // into restore first.
    const char *saved = std::getenv("LC_ALL");
    const std::string restore = saved ? saved : "";
    setenv("LC_ALL", "C.UTF-8", 1);
    EXPECT_EQ(Charset::localeCharset(), "UTF-8");
    setenv("LC_ALL", "C", 1);
    // The C locale is expected to report "ANSI_X3.4-1968", and a locale that does not exist falls
    // back to the same name rather than failing.
    EXPECT_EQ(Charset::localeCharset(), "ANSI_X3.4-1968");
    setenv("LC_ALL", "xx_YY.NOPE", 1);
    EXPECT_EQ(Charset::localeCharset(), "ANSI_X3.4-1968");
    // LC_ALL goes back to its old value, or is removed if it was unset, so later tests see the
    // environment they started with.
    if (saved)
        setenv("LC_ALL", restore.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

} // namespace
