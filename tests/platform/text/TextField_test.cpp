/*
 * Checks how a text field wraps, parses markup, takes typing and breaks long words. Layout is
 * compared with the font's own measurements, not with fixed line contents. Joining the lines must
 * always give back the text, so a break may neither lose nor repeat a character. Typing goes
 * through a headless stage, which gives the field focus and passes it text and keys.
 */
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/text/Font.h"
#include "support/HeadlessStage.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;

TEST(TextField, LongTextWrapsToTheBoxWidthWithTheRealFont)
{
    TextField t;
    TextFormat f;
    f.size = 14;
    t.setDefaultTextFormat(f);
    t.setWordWrap(true);
    t.setMultiline(true);
    t.setBoxSize(200, 60);
    t.setText("The quick brown fox jumps over the lazy dog and keeps running far beyond the hills");
    // DejaVu Sans 14: each line holds a few words; no line is wider than the box.
    EXPECT_GE(t.numLines(), 3);
    for (auto& line : t.lines())
        EXPECT_LE(line.width, 200 - 2 * TextField::kGutter);
    std::string joined;
    for (int i = 0; i < t.numLines(); ++i)
        joined += t.getLineText(i);
    // The text has spaces where its lines break, so equality also means that the space at a break
    // stays in its line.
    EXPECT_EQ(joined, t.text());
    // The measured width of a word matches the font's own measurement.
    TextField one;
    one.setDefaultTextFormat(f);
    one.setText("Quick");
    EXPECT_DOUBLE_EQ(one.textWidth(), Font::measure("Quick", 14, false));
    // Scrolling: only some lines fit in 60 units.
    EXPECT_GT(t.maxScrollV(), 1);
    // A position past the end is brought back to the last one allowed.
    t.setScrollV(100);
    EXPECT_EQ(t.scrollV(), t.maxScrollV());
}

TEST(TextField, RichTextRunsAndEscapes)
{
    TextField t;
    t.setTextColor(0x111111);
    // &#8364; is U+20AC, the euro sign, which UTF-8 writes as the three bytes E2 82 AC. The <br>
    // becomes a newline and so gives the second line.
    t.setHtmlText("<font color=\"#C62828\">Dealer:</font> Bob &amp; <b>Ann</b> &lt;3 &#8364;<br>next");
    EXPECT_EQ(t.text(), "Dealer: Bob & Ann <3 \xE2\x82\xAC\nnext");
    auto& runs = t.runs();
    // The runs follow the changes of style: "Dealer:" in its own colour, " Bob & " back in the
    // field's colour, then "Ann" in bold.
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Dealer:");
    EXPECT_EQ(runs[0].color, 0xC62828u);
    EXPECT_EQ(runs[1].color, 0x111111u);
    EXPECT_TRUE(runs[2].bold);
    EXPECT_EQ(t.numLines(), 2);
    // Markup typed by a player is text, not markup, once escaped through htmlText.
    TextField echo;
    echo.setText("<b>hi</b>");
    TextField back;
    back.setHtmlText(echo.htmlText());
    EXPECT_EQ(back.text(), "<b>hi</b>");
}

TEST(TextField, InputFieldTakesTypedTextWithinItsLimitsAndMasksPasswords)
{
    test::HeadlessStage h;
    auto field = std::make_shared<TextField>();
    field->setType(TextField::Type::Input);
    field->setBoxSize(200, 30);
    field->setMaxChars(5);
    field->setPlaceholder("Your name");
    h.stage->addChild(field);
    int changes = 0;
    auto s = field->addEventListener(Events::CHANGE, [&](Event&) { ++changes; });

    h.clickAt(10, 10); // focus by pointer
    EXPECT_EQ(h.stage->focus(), field.get());
    // The limit of 5 counts characters, not bytes: "héllo" is kept although it takes 6 bytes, and
    // the rest is dropped.
    h.stage->textInput("h\xC3\xA9llo world");
    EXPECT_EQ(field->text(), "h\xC3\xA9llo");
    h.stage->keyDown(Keyboard::BACKSPACE);
    EXPECT_EQ(field->text(), "h\xC3\xA9ll");
    h.stage->keyDown(Keyboard::ENTER); // single line: Enter adds nothing
    EXPECT_EQ(field->text(), "h\xC3\xA9ll");
    // One change for the whole typed text and one for the backspace; Enter changed nothing, so it
    // sent none.
    EXPECT_EQ(changes, 2);

    field->setDisplayAsPassword(true);
    // One star for each character: "héll" has 5 bytes but shows 4 stars.
    EXPECT_EQ(field->lines()[0].segments[0].text, "****");
    h.clickAt(500, 500);
    EXPECT_EQ(h.stage->focus(), nullptr);
}

TEST(TextField, AWordWiderThanTheBoxFillsEachLineAsFarAsItFits)
{
    struct Case {
        std::string word;
        double width;
        bool password;
    };
    const Case cases[] = {
        { std::string(400, 'w'), 120, false },
        { std::string(3000, 'i') + std::string(50, 'W'), 77, false },
        { "\xC3\xA9\xE2\x99\xA0" + std::string(200, 'x') + "\xE2\x99\xA5", 60, false }, // é ♠ ... ♥
        { std::string(300, 'p'), 90, true },
        { "ab", 1, false }, // a box narrower than any character: one a line
    };
    for (auto& c : cases) {
        TextField t;
        t.setWordWrap(true);
        t.setMultiline(true);
        t.setDisplayAsPassword(c.password);
        t.setBoxSize(c.width, 40);
        t.setText("go " + c.word + " on");
        double room = std::max(1.0, c.width - 2 * TextField::kGutter);
        std::string joined;
        for (int i = 0; i < t.numLines(); ++i) {
            auto line = t.getLineText(i);
            joined += line;
            auto& laid = t.lines()[std::size_t(i)];
            // Every line fits, unless it holds a single character; and each line broken
            // inside the word would not have taken one more character.
            auto drawn = line.substr(0, line.find_last_not_of(' ') + 1);
            // Continuation bytes have the form 10xxxxxx and are skipped, so é (C3 A9) counts once.
            // Spaces at the end of the line are already cut off, and a line of nothing else counts
            // zero.
            auto characters = std::count_if(drawn.begin(), drawn.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; });
            if (characters > 1)
                EXPECT_LE(laid.width, room + 0.5) << i;
            // The first line begins with "go" and the last has no line after it, so neither can
            // show a break inside the word.
            if (i > 0 && i + 1 < t.numLines()) {
                auto next = t.getLineText(i + 1);
                // Widens the step to the whole first character of the next line, as ♥ takes three
                // bytes and half of it cannot be measured.
                std::size_t extra = 1;
                while (extra < next.size() && (static_cast<unsigned char>(next[extra]) & 0xC0) == 0x80)
                    ++extra;
                // A password is laid out as stars, so stars are what must be measured. Its word is
                // plain ASCII, so bytes and characters agree.
                auto longer = c.password ? std::string(line.size() + 1, '*') : line + next.substr(0, extra);
                // A line with a space in it, or one followed by "on", did not end inside the long
                // word, so it may have room left.
                if (next.rfind("on", 0) != 0 && line.find(' ') == std::string::npos)
                    EXPECT_GT(Font::measure(longer, t.fontSize(), false), room) << i;
            }
        }
        EXPECT_EQ(joined, t.text()) << c.word.substr(0, 20);
    }
}
