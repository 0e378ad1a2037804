/*
 * Checks trimming and replacing in texts, with tables that run each text through the two-sided
 * trim and both one-sided ones.
 */
#include "core/ui/StringHelper.h"

#include <gtest/gtest.h>

using namespace pelorax;

TEST(StringHelper, TrimRemovesRunsOfTheFirstCharacterAtBothEnds)
{
    struct Case {
        std::string text, character, trimmed, front, back;
    };
    // A character here is a whole UTF-8 one, as the two-byte \xC2\xAC shows. The literals are
    // split before "a" because a hex escape would swallow it as another digit.
    const Case cases[] = {
        { "hello\n\n", "\n", "hello", "hello\n\n", "hello" },
        { "\na\nb\n\n", "\n", "a\nb", "a\nb\n\n", "\na\nb" },
        { "xxaxx", "xyz", "a", "axx", "xxa" },  // only the first character counts
        { "  a ", "", "  a ", "  a ", "  a " }, // none given: nothing removed
        { "\xC2\xAC\xC2\xAC" "a\xC2\xAC", "\xC2\xAC", "a", "a\xC2\xAC", "\xC2\xAC\xC2\xAC" "a" },
        { "xxx", "x", "", "", "" },
    };
    for (auto& c : cases) {
        EXPECT_EQ(StringHelper::trim(c.text, c.character), c.trimmed) << c.text;
        EXPECT_EQ(StringHelper::trimFront(c.text, c.character), c.front) << c.text;
        EXPECT_EQ(StringHelper::trimBack(c.text, c.character), c.back) << c.text;
    }
}

TEST(StringHelper, ReplaceChangesEveryOccurrence)
{
    EXPECT_EQ(StringHelper::replace("a-b--c", "-", "_"), "a_b__c");
    // Matches are taken from the left without overlap: the first two letters become "b" and the
    // third stays.
    EXPECT_EQ(StringHelper::replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(StringHelper::replace("abc", "", "x"), "abc");
    EXPECT_EQ(StringHelper::replace("a.b", ".", ""), "ab");
}
