#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/text/Font.h"
#include "support/HeadlessStage.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(joined, t.text());
    // The measured width of a word matches the font's own measurement.
    TextField one;
    one.setDefaultTextFormat(f);
    one.setText("Quick");
    EXPECT_DOUBLE_EQ(one.textWidth(), Font::measure("Quick", 14, false));
    // Scrolling: only some lines fit in 60 units.
    EXPECT_GT(t.maxScrollV(), 1);
    t.setScrollV(100);
    EXPECT_EQ(t.scrollV(), t.maxScrollV());
}

TEST(TextField, RichTextRunsAndEscapes)
{
    TextField t;
    t.setTextColor(0x111111);
    t.setHtmlText("<font color=\"#C62828\">Dealer:</font> Bob &amp; <b>Ann</b> &lt;3 &#8364;<br>next");
    EXPECT_EQ(t.text(), "Dealer: Bob & Ann <3 \xE2\x82\xAC\nnext");
    auto& runs = t.runs();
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
    h.stage->textInput("h\xC3\xA9llo world");
    EXPECT_EQ(field->text(), "h\xC3\xA9llo");
    h.stage->keyDown(Keyboard::BACKSPACE);
    EXPECT_EQ(field->text(), "h\xC3\xA9ll");
    h.stage->keyDown(Keyboard::ENTER); // single line: Enter adds nothing
    EXPECT_EQ(field->text(), "h\xC3\xA9ll");
    EXPECT_EQ(changes, 2);

    field->setDisplayAsPassword(true);
    EXPECT_EQ(field->lines()[0].segments[0].text, "****");
    h.clickAt(500, 500);
    EXPECT_EQ(h.stage->focus(), nullptr);
}
