#include "platform/net/JsonText.h"

#include <gtest/gtest.h>

using platform::JsonText;
using json = nlohmann::json;

// Within limits a text parses as it would whole; past them, what lies beyond is left out
// however deep it nests, and a long text is cut at a character boundary.
TEST(JsonText, ABoundedParseLeavesOutWhatLiesBeyondItsLimits)
{
    struct Case {
        std::string text;
        std::string kept; // as JSON; empty when the text is refused
        bool trimmed;
    };
    const JsonText::Limits limits { 3, 8 };
    const Case cases[] = {
        { R"({"a":[1,2,3],"b":"eight ch","c":{"d":null}})", R"({"a":[1,2,3],"b":"eight ch","c":{"d":null}})", false },
        { R"([1,2,3,4,5])", R"([1,2,3])", true },
        { R"([[1,2,3,4],{"x":[5,6,7,8]},[],"skipped",[[[9]]]])", R"([[1,2,3],{"x":[5,6,7]},[]])", true },
        { R"({"a":1,"b":2,"c":3,"d":{"deep":[1,2]},"e":5})", R"({"a":1,"b":2,"c":3})", true },
        { R"({"long":"abcdefghijkl","k":"a\u00e9\u00e9\u00e9\u00e9"})", R"({"k":"aééé","long":"abcdefgh"})", true },
        { R"({"a key longer than eight":1})", R"({"a key lo":1})", true },
        { R"([1,2,3,4,)", "", false },
        { R"([1,2,3,4] trailing)", "", false },
        { "", "", false },
    };
    for (auto& c : cases) {
        JsonText::Fault fault;
        bool trimmed = true;
        auto value = JsonText::parse(c.text, &fault, limits, &trimmed);
        if (c.kept.empty()) {
            EXPECT_TRUE(value.is_discarded()) << c.text;
            EXPECT_NE(fault, JsonText::Fault::None) << c.text;
            continue;
        }
        ASSERT_FALSE(value.is_discarded()) << c.text;
        EXPECT_EQ(value, json::parse(c.kept)) << c.text;
        EXPECT_EQ(trimmed, c.trimmed) << c.text;
        EXPECT_EQ(fault, JsonText::Fault::None) << c.text;
    }
    // A deep text is refused as too deep, as the whole parse refuses it.
    JsonText::Fault fault;
    JsonText::parse(std::string(100, '[') + std::string(100, ']'), &fault, limits);
    EXPECT_EQ(fault, JsonText::Fault::TooDeep);
}
