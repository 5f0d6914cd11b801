/*
 * Pins the single-string form that holds one text per language. It is the tag "@QML1" followed,
 * for each entry, by '|', the language in decimal, ':' and the text, with '|' and backslash inside
 * texts escaped by a backslash. write_multilang_text writes valid UTF-8, replacing bad bytes.
 * read_multilang_text accepts only the exact form and leaves its output alone when it refuses.
 * text_for_language picks one text and returns anything not in the form unchanged; the last test
 * covers is_valid_text and to_valid_text.
 */
#include "common/host_multilang_text.h"

#include <gtest/gtest.h>

#include "common/utf8.h"
#include "test_bytes.h"

using namespace qovi::common;

namespace {
const std::string kMingCheng = "\xE5\x90\x8D\xE7\xA7\xB0"; // 名称
}

TEST(HostMultilangText, Golden)
{
    // Entries keep their given order, and the text's '|' and backslash come out as backslash
    // pairs.
    EXPECT_EQ("@QML1|1033:Name|2052:" + kMingCheng + "\\|a\\\\b",
              write_multilang_text({{1033, "Name"}, {2052, kMingCheng + "|a\\b"}}));
    EXPECT_EQ("@QML1", write_multilang_text({}));
    // A colon in a text, as in "-5:x:y", stays bare because the language ends at the first colon.
    EXPECT_EQ("@QML1|0:|-5:x:y", write_multilang_text({{0, ""}, {-5, "x:y"}}));
    // Both int32 extremes print as plain decimals, which the reader must parse back without
    // overflow.
    EXPECT_EQ("@QML1|-2147483648:|2147483647:\\|\\|", write_multilang_text({{INT32_MIN, ""}, {INT32_MAX, "||"}}));
    // The same golden as bytes, since it also travels in byte streams.
    EXPECT_BYTES(
        qovi_common_test::bytes({0x40, 0x51, 0x4D, 0x4C, 0x31, 0x7C, 0x32, 0x30, 0x35, 0x32, 0x3A, 0xE5, 0x90, 0x8D}),
        qovi_common_test::bytes_of(write_multilang_text({{2052, "\xE5\x90\x8D"}})));
}

TEST(HostMultilangText, ReadsTheGolden)
{
    std::vector<LangText> entries;
    ASSERT_TRUE(read_multilang_text("@QML1|1033:Name|2052:" + kMingCheng + "\\|a\\\\b", entries));
    const std::vector<LangText> expected{{1033, "Name"}, {2052, kMingCheng + "|a\\b"}};
    EXPECT_EQ(expected, entries);
    ASSERT_TRUE(read_multilang_text("@QML1", entries));
    EXPECT_TRUE(entries.empty());
}

TEST(HostMultilangText, RoundTripsAnyText)
{
    // Texts of escapes, nested tags, colons, control characters and 4-byte UTF-8, plus two entries
    // sharing a language, must all come back equal, and rewriting what was read must give the same
    // string.
    const std::vector<std::vector<LangText>> cases = {
        {},
        {{1033, ""}},
        {{1033, "|"}, {2052, "\\"}, {1041, "\\|"}, {1, "|\\||\\\\"}},
        {{1033, "@QML1|1033:nested"}, {2052, "a:b:c"}, {3, "line\nbreak\ttab"}},
        {{2052, kMingCheng}, {2052, "second of the same language"}},
        {{1033, "emoji \xF0\x9F\x98\x80 and \xC3\xA9"}},
    };
    for (const auto &entries : cases) {
        const std::string stored = write_multilang_text(entries);
        EXPECT_TRUE(is_valid_text(stored)) << stored;
        std::vector<LangText> back;
        ASSERT_TRUE(read_multilang_text(stored, back)) << stored;
        EXPECT_EQ(entries, back) << stored;
        EXPECT_EQ(stored, write_multilang_text(back));
    }
}

TEST(HostMultilangText, InvalidTextIsWrittenAsValidText)
{
    // The NUL and the lone 0x80 each become U+FFFD, so the stored string is valid.
    const std::string stored = write_multilang_text({{1033, std::string("a\0b\x80", 4)}});
    EXPECT_EQ("@QML1|1033:a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD",
              stored);
    EXPECT_TRUE(is_valid_text(stored));
}

TEST(HostMultilangText, RefusesWhatIsNotTheForm)
{
    // Each string breaks one rule: wrong tag or version, missing or empty language, a sign other
    // than a lone leading '-', "-0", leading zeros, values past int32, a dangling or unknown
    // escape, empty entries, a trailing '|', text before the tag, or bad, surrogate or overlong
    // UTF-8.
    const char *not_form[] = {
        "",
        "plain text",
        "@QML",
        "@QML2|1033:x",
        "@QML1x",
        "@QML1|",
        "@QML1|1033",
        "@QML1|:x",
        "@QML1|abc:x",
        "@QML1|+5:x",
        "@QML1|-0:x",
        "@QML1|-:x",
        "@QML1|01033:x",
        "@QML1|2147483648:x",
        "@QML1|-2147483649:x",
        "@QML1|99999999999999999999:x",
        "@QML1|1033:a\\",
        "@QML1|1033:a\\n",
        "@QML1|1033:x||2052:y",
        "@QML1|1033:x|",
        " @QML1|1033:x",
        "@QML1|1033:\xFF",
        "@QML1|1033:\xED\xA0\x80", // a UTF-16 surrogate
        "@QML1|1033:\xC0\xAF", // overlong
    };
    for (const char *text : not_form) {
        // Starting from a non-empty vector shows that a refused read neither clears nor changes
        // it.
        std::vector<LangText> entries{{7, "unchanged"}};
        EXPECT_FALSE(read_multilang_text(text, entries)) << text;
        ASSERT_EQ(1u, entries.size());
        EXPECT_EQ(7, entries[0].language);
        EXPECT_EQ(text, text_for_language(text, 1033)) << "a plain text comes back as it is";
    }
    // The explicit length keeps the NUL and the 'b' after it in the string.
    const std::string with_nul("@QML1|1033:a\0b", 14);
    std::vector<LangText> entries;
    EXPECT_FALSE(read_multilang_text(with_nul, entries));
    EXPECT_EQ(with_nul, text_for_language(with_nul, 1033));
}

TEST(HostMultilangText, TextForLanguage)
{
    // The two 2052 entries check that the first match wins; 1041 is absent, so the first entry of
    // all answers.
    const std::string stored =
        write_multilang_text({{1033, "File name"}, {2052, "\xE6\x96\x87\xE4\xBB\xB6"}, {2052, "later"}});
    EXPECT_EQ("File name", text_for_language(stored, 1033));
    EXPECT_EQ("\xE6\x96\x87\xE4\xBB\xB6", text_for_language(stored, 2052)); // the first of that language
    EXPECT_EQ("File name", text_for_language(stored, 1041)); // no such language: the first entry
    // A form with no entries gives an empty text rather than the tag itself.
    EXPECT_EQ("", text_for_language("@QML1", 1033));
    EXPECT_EQ("Plain caption", text_for_language("Plain caption", 2052));
    EXPECT_EQ("", text_for_language("", 2052));
    EXPECT_EQ("a|b\\c", text_for_language(write_multilang_text({{5, "a|b\\c"}}), 1033));
}

TEST(HostMultilangText, RandomTextsRoundTrip)
{
    qovi_common_test::Lcg rng(77);
    // The alphabet is mostly the form's own special characters, so random texts often hit escapes,
    // colons and tag-like runs.
    const char alphabet[] = {'|', '\\', ':', '@', 'Q', 'M', 'L', '1', 'a', '-', '0', ' '};
    for (int round = 0; round < 2000; ++round) {
        std::vector<LangText> entries(rng.next() % 4);
        for (auto &entry : entries) {
            // next() yields the top 31 bits of the state, 0 to 0x7FFFFFFF, so subtracting
            // 0x40000000 spreads languages over -2^30 to 2^30-1 without overflow.
            entry.language = static_cast<int32_t>(rng.next()) - 0x40000000;
            const size_t n = rng.next() % 12;
            for (size_t i = 0; i < n; ++i)
                entry.text += alphabet[rng.next() % sizeof alphabet];
        }
        const std::string stored = write_multilang_text(entries);
        std::vector<LangText> back;
        ASSERT_TRUE(read_multilang_text(stored, back)) << stored;
        ASSERT_EQ(entries, back) << stored;
        if (!entries.empty()) {
            EXPECT_EQ(entries[0].text, text_for_language(stored, entries[0].language));
        }
    }
}

TEST(Utf8, ValidText)
{
    EXPECT_TRUE(is_valid_text(""));
    EXPECT_TRUE(is_valid_text("ascii"));
    // Includes U+10FFFF, the highest valid code point, and a private-use character.
    EXPECT_TRUE(is_valid_text("\xE4\xB8\xAD\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF\xEE\x80\x80"));
    EXPECT_FALSE(is_valid_text(std::string("a\0", 2)));
    EXPECT_FALSE(is_valid_text("\x80"));
    EXPECT_FALSE(is_valid_text("\xC2")); // cut
    EXPECT_FALSE(is_valid_text("\xE4\xB8")); // cut
    EXPECT_FALSE(is_valid_text("\xC1\xBF")); // overlong
    EXPECT_FALSE(is_valid_text("\xE0\x9F\xBF")); // overlong
    EXPECT_FALSE(is_valid_text("\xF0\x8F\xBF\xBF")); // overlong
    EXPECT_FALSE(is_valid_text("\xED\xBF\xBF")); // surrogate
    EXPECT_FALSE(is_valid_text("\xF4\x90\x80\x80")); // above U+10FFFF
    EXPECT_FALSE(is_valid_text("\xF5\x80\x80\x80"));
    EXPECT_EQ("ok", to_valid_text("ok"));
    // A cut sequence gives one U+FFFD per byte: the two bytes of a cut 3-byte character become two
    // replacements before 'a'.
    EXPECT_EQ("\xEF\xBF\xBD\xEF\xBF\xBD"
              "a",
              to_valid_text("\xE4\xB8"
                            "a"));
}
