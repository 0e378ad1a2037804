/*
 * Drives the chat panel through a whole table app: the fixture joins a table, touches the chat
 * button and keeps the panel that the screen then holds. Messages go in as chat events dispatched
 * on the app's server object, and results are read back from the panel's text fields, their
 * coloured runs and the screen's notifier. Profiles decide when a player's line can be written,
 * while being seated decides whether the input appears. The local player joins without a seat, so
 * tests that need the input must sit him down and touch the button again.
 */
#include "support/TableApp.h"

#include "core/events/ChatEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "table/messaging/MessageArea.h"

#include <gtest/gtest.h>

using namespace pelorax;
using nlohmann::json;
using test::TableApp;

namespace {

// The chat panel as the table screen opens it at the chat button's touch.
struct ChatTest : ::testing::Test {
    TableApp app;
    std::shared_ptr<MessageArea> panel;

    void SetUp() override
    {
        app.setLocal("me", "5000");
        app.profile("pa", "Anna");
        app.join();
        app.click("chatBtn");
        panel = std::dynamic_pointer_cast<MessageArea>(app.screen()->getMessageArea());
        ASSERT_TRUE(panel);
    }
    // Without a "playerId" the line is written as "[ADMIN]"; with one, it waits until that
    // player's profile is loaded.
    void chat(json data)
    {
        ChatEvent e(ChatEvent::CHAT, std::move(data));
        app.server().dispatchEvent(e);
    }
    platform::TextField& out() { return *panel->getChildByName<platform::TextField>("outputText"); }
    platform::TextField& input() { return *panel->getChildByName<platform::TextField>("inputText"); }
    bool notifierShown() { return app.screen()->getChildByName("chatNotifier")->visible(); }
    // The colour of the run that holds the text.
    std::uint32_t colourOf(const std::string& text)
    {
        // Runs are searched from the top, where the newest line stands, so a text that occurs
        // twice gives the colour of its newest occurrence. The text must lie within a single run
        // to be found.
        for (auto& r : out().runs())
            if (r.text.find(text) != std::string::npos)
                return r.color;
        // A fatal assertion can't be used in a function that returns a value, so the failure is
        // recorded and 0 is returned.
        ADD_FAILURE() << "no run with " << text;
        return 0;
    }
};

}

TEST_F(ChatTest, TheInputIsShownOnlyWhenSeatedAtTheTouch)
{
    auto chatArea = panel->getChildByName("chatArea");
    EXPECT_EQ(panel->stage(), app.stage.get());
    EXPECT_FALSE(input().visible());
    EXPECT_FALSE(chatArea->visible());
    // Taking a seat while the panel is open leaves the input hidden; the next touch of the button
    // reveals it.
    app.sitDown(4, "me", "1000");
    EXPECT_FALSE(input().visible());
    app.clickOn(panel->getChildByName("closeBtn"));
    EXPECT_FALSE(panel->visible());
    app.click("chatBtn");
    EXPECT_TRUE(panel->visible());
    EXPECT_TRUE(input().visible());
    EXPECT_TRUE(chatArea->visible());
    EXPECT_EQ(app.screen()->getMessageArea(), panel); // one panel, shown again
}

TEST_F(ChatTest, LinesShowNamesAndMessagesAsTypedAdminInWhite)
{
    chat({ { "message", "hello <b>all</b> & \"you\" <font color='#FF0000'>x</font>" }, { "playerId", "pa" } });
    EXPECT_TRUE(notifierShown());
    EXPECT_EQ(out().text(), "[Anna] hello <b>all</b> & \"you\" <font color='#FF0000'>x</font>");
    EXPECT_EQ(colourOf("[Anna]"), out().textColor());
    for (auto& r : out().runs())
        EXPECT_FALSE(r.bold);

    chat({ { "message", "Table closes soon" } });
    EXPECT_EQ(out().getLineText(0), "[ADMIN] Table closes soon");
    EXPECT_EQ(colourOf("[ADMIN]"), MessageArea::kAdminColor);
    EXPECT_NE(out().textColor(), MessageArea::kAdminColor);
}

TEST_F(ChatTest, ASenderWithoutAProfileIsWrittenWhenItArrives)
{
    app.advance(2000);
    // The notifier must be hidden beforehand, or finding it shown after the message would prove
    // nothing.
    ASSERT_FALSE(notifierShown());
    chat({ { "message", "hi" }, { "playerId", "pz" } });
    EXPECT_TRUE(notifierShown()); // at once
    EXPECT_EQ(out().text(), "");
    chat({ { "message", "first" }, { "playerId", "pa" } });
    app.profile("pz", "Zed");
    // Zed's message was sent first but stands on top, because a line takes its place when it is
    // written, not when it was sent.
    EXPECT_EQ(out().text(), "[Zed] hi\n[Anna] first");
    app.profile("pz", "Zed");
    EXPECT_EQ(out().numLines(), 2); // written once

    // A panel discarded with a line still waiting neither writes it nor blinks.
    chat({ { "message", "late" }, { "playerId", "py" } });
    std::weak_ptr<MessageArea> gone = panel;
    // The test's own reference has to go first, or the panel would outlive the change to the lobby
    // and the expiry check would fail.
    panel.reset();
    app.doc->setModeLobby();
    EXPECT_TRUE(gone.expired());
    app.profile("py", "Yan");
}

TEST_F(ChatTest, KeepsTheNewestHundredDisplayedLinesWithTheirColours)
{
    // Odd numbers come from the admin and even ones from Anna. Of 130 lines the newest hundred
    // stay, m130 down to m31, so the oldest one left is an admin line.
    for (int i = 1; i <= 130; ++i)
        chat(i % 2 ? json { { "message", "m" + std::to_string(i) } } : json { { "message", "m" + std::to_string(i) }, { "playerId", "pa" } });
    EXPECT_EQ(out().numLines(), 100);
    EXPECT_EQ(out().getLineText(0), "[Anna] m130");
    EXPECT_EQ(out().getLineText(99), "[ADMIN] m31");
    EXPECT_EQ(colourOf("[ADMIN] m31"), MessageArea::kAdminColor);
    EXPECT_EQ(colourOf("[Anna] m32"), out().textColor());

    // A single message that wraps past the limit is cut at its end: its first words stay, still in
    // the admin colour.
    std::string words;
    for (int i = 0; i < 3000; ++i)
        words += "w" + std::to_string(i) + " ";
    chat({ { "message", words } });
    EXPECT_EQ(out().numLines(), 100);
    EXPECT_EQ(colourOf("[ADMIN] w0 "), MessageArea::kAdminColor);
}

TEST_F(ChatTest, EnterSendsOnlyATypedMessageAndEmptiesTheInput)
{
    // The seat comes before the touch, since the input is shown only to a player seated at that
    // moment.
    app.sitDown(4, "me", "1000");
    app.click("chatBtn");
    auto& field = input();
    EXPECT_EQ(field.text(), MessageArea::defaultText);
    app.stage->setFocus(&field);
    // Enter on the placeholder leaves it.
    app.stage->keyDown(13, 13);
    EXPECT_EQ(field.text(), MessageArea::defaultText);
    // A click empties the placeholder; a typed text goes and the input empties.
    app.clickOn(field);
    EXPECT_EQ(field.text(), "");
    app.stage->setFocus(&field);
    app.stage->textInput("good luck");
    EXPECT_EQ(field.text(), "good luck");
    EXPECT_FALSE(app.stage->keyDown(13, 13)); // its default handling is prevented
    EXPECT_EQ(field.text(), "");
    // Sending writes no line: only what the table channel delivers is shown.
    EXPECT_EQ(out().text(), "");
}
