#include "platform/display/TextField.h"
#include "platform/text/Font.h"
#include "platform/text/TextBound.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// What a field shows from its top: each line that the box's height reaches, as far as its
// width reaches (the character it cuts through included).
std::vector<std::string> shown(const TextField& field)
{
    std::vector<std::string> out;
    double height = field.boxHeight() - 2 * TextField::kGutter;
    double width = field.boxWidth() - 2 * TextField::kGutter;
    double used = 0;
    for (int i = 0; i < field.numLines(); ++i) {
        if (i > 0 && used >= height)
            break;
        auto line = field.getLineText(i);
        std::size_t end = 0;
        while (end < line.size() && Font::measure(line.substr(0, end), field.fontSize(), false) < width)
            end = std::min(line.size(), end + 1);
        out.push_back(line.substr(0, end));
        used += field.lines()[std::size_t(i)].height;
    }
    return out;
}

}

// A text cut to what its box can show shows exactly what the whole text showed, even when
// made of the narrowest characters there are.
TEST(TextBound, ACutTextShowsWhatTheWholeTextShowed)
{
    struct Case {
        double width, height;
        int size;
        bool wrap;
        std::string text;
    };
    std::string narrow;
    for (int i = 0; i < 4000; ++i)
        narrow += i % 7 == 6 ? ' ' : (i % 3 ? 'i' : '.');
    const Case cases[] = {
        { 154, 26, 17, false, narrow },
        { 400, 110, 16, true, narrow },
        { 60, 40, 10, true, std::string(5000, 'l') },
        { 350, 30, 20, false, std::string(2000, '\'') + "\n" + std::string(2000, 'j') },
        { 200, 90, 12, true, std::string(3000, 'i') + " " + std::string(3000, '!') },
    };
    for (auto& c : cases) {
        TextFormat f;
        f.size = c.size;
        auto make = [&](const std::string& text) {
            TextField t;
            t.setDefaultTextFormat(f);
            t.setWordWrap(c.wrap);
            t.setMultiline(c.wrap);
            t.setBoxSize(c.width, c.height);
            t.setText(text);
            return shown(t);
        };
        TextField box;
        box.setDefaultTextFormat(f);
        box.setWordWrap(c.wrap);
        box.setBoxSize(c.width, c.height);
        auto cut = TextBound::cut(c.text, box);
        EXPECT_LT(cut.size(), c.text.size()) << c.width;
        EXPECT_EQ(make(cut), make(c.text)) << c.width;
    }
}
