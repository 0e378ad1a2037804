/*
 * Checks that cut shortens a string in place to a number of whole UTF-8 characters, and that
 * prefixBytes gives the same length in bytes.
 */
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

using platform::Utf8;

TEST(Utf8, CutsAfterWholeCharactersOnly)
{
    struct Case {
        std::string text;
        std::size_t characters;
        std::string kept;
    };
    const Case cases[] = {
        { "hello", 3, "hel" },
        { "hello", 9, "hello" },
        { "h\xC3\xA9llo", 2, "h\xC3\xA9" },                 // é is two bytes, kept whole
        { "\xE2\x99\xA0\xE2\x99\xA5", 1, "\xE2\x99\xA0" },  // ♠♥
        { "\xF0\x9F\x82\xA1x", 1, "\xF0\x9F\x82\xA1" },     // a four-byte card
        { "\x80\x80" "ab", 2, "\x80\x80" "a" },             // stray continuation bytes ride with the byte before
        { "", 4, "" },
        { "abc", 0, "" },
    };
    for (auto& c : cases) {
        auto text = c.text;
        // True means something was removed: "hello" cut to 3 gives true, but cut to 9 it stays
        // whole and gives false.
        EXPECT_EQ(Utf8::cut(text, c.characters), c.kept.size() < c.text.size()) << c.text;
        EXPECT_EQ(text, c.kept) << c.text;
        EXPECT_EQ(Utf8::prefixBytes(c.text, c.characters), c.kept.size()) << c.text;
    }
}
