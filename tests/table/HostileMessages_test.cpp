/*
 * Feeds outsized or misleading messages to one full table and checks what each leaves behind.
 * Every case goes through the table channel's decoding, runs its own check, then lets the stage
 * draw two frames. The cases share the table and run in order, so a later one meets whatever the
 * earlier ones left in the logs. Beside each case's own check, the loop compares the number of
 * pending HTTP requests before and after delivery for as long as the table is open.
 */
#include "support/TableApp.h"

#include "core/channel/TableChannel.h"
#include "core/events/HouseEvent.h"
#include "platform/device/NativeAlert.h"
#include "platform/display/TextField.h"
#include "platform/net/HttpClient.h"
#include "table/gifts/GiftTableItems.h"
#include "table/messaging/DealerArea.h"
#include "table/messaging/LineLimit.h"

#include <gtest/gtest.h>

#include <functional>

using namespace pelorax;
using json = nlohmann::json;

namespace {

// A whole table (four players seated, the chat panel open) whose player is logged in, so
// that a profile asked for would really be requested; messages go in as a delivery hands
// them to the table channel.
struct HostileMessages : ::testing::Test {
    test::TableApp app;

    HostileMessages()
    {
        app.setLocal("me", "5000");
        app.server().setLoggedIn(true);
        app.join();
        // Each profile is stored before its player sits down, so the table has the names at hand;
        // the chat checks below expect them as Player2 and Player3.
        for (int seat = 1; seat <= 4; ++seat) {
            auto id = "p" + std::to_string(seat);
            app.profile(id, "Player" + std::to_string(seat));
            app.sitDown(seat, id, "1000");
        }
        // The chat panel has to be opened here, because chat() dereferences it.
        app.click("chatBtn");
    }

    // Text is decoded first and handled second, the order in which a delivery reaches the channel.
    void deliver(const std::string& text) { app.server().getTableChannel().onReceiveGameMessage(TableChannel::deserialize(text)); }
    // This and the two helpers below need a table on the stage, so the case that closes the table
    // does not use them.
    GiftTableItems& gifts() const { return *app.screen()->getChildByName<GiftTableItems>("giftTableItems"); }
    platform::TextField& dealerLog() const
    {
        return *app.screen()->getChildByName<DealerArea>("dealerArea")->getChildByName<platform::TextField>("outputText");
    }
    platform::TextField& chat() const
    {
        auto panel = std::dynamic_pointer_cast<platform::MovieClip>(app.screen()->getMessageArea());
        return *panel->getChildByName<platform::TextField>("outputText");
    }
};

// Whole UTF-8 characters only: decoding changes nothing.
bool wholeCharacters(const std::string& text) { return TableChannel::deserialize(text) == text; }

// Counts the bytes that do not continue a character, those not of the form 10xxxxxx. The letter é
// is C3 A9: C3 is counted and A9 is not, which makes one.
std::size_t characters(const std::string& text)
{
    std::size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

std::string repeated(const std::string& piece, std::size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// The newest line stands on top, so this is the one the message just delivered has written. A text
// without a line break comes back whole.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

}

TEST_F(HostileMessages, EachLeavesTheTableWholeShowsWhatItsPlaceHoldsAndAsksForNothingMore)
{
    // The letters repeated below take two bytes each in UTF-8, so mega / 2 of them make a
    // megabyte.
    const std::size_t mega = 1'000'000; // as much as a delivery can carry
    struct Case {
        const char* name;
        std::string message;
        std::function<void(HostileMessages&)> check;
    };
    int completed = 0;
    // Counts the rounds that get through to listeners; a refused message must leave it at 0.
    auto onCompleted = app.server().addEventListener(HouseEvent::GAMEROUND_COMPLETED, [&](platform::Event&) { ++completed; });
    json strangers = json::array();
    for (int i = 0; i < 1000; ++i)
        strangers.push_back("stranger-" + std::to_string(i));
    // The seated players come after a thousand strangers, so merely cutting the list short would
    // lose them. p3 is named twice, and the three different players give the three gifts expected
    // in flight.
    for (auto seated : { "p3", "p3", "p4", "p2" })
        strangers.push_back(seated);

    const Case cases[] = {
        { "a key nested 100,000 deep is refused before anything walks it",
            R"({"eventName":"GameRoundCompleted","extra":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
            [&](HostileMessages&) { EXPECT_EQ(completed, 0); } },
        { "brackets inside a text are no nesting",
            json { { "eventName", "ChatMessage" }, { "playerId", "p2" }, { "message", std::string(5000, '[') } }.dump(),
            [](HostileMessages& t) { EXPECT_EQ(firstLine(t.chat().text()).rfind("[Player2] [[[[", 0), 0u); } },
        { "a gift to all names at most the seated players, each once, and looks up no stranger",
            json { { "eventName", "GiftAllSent" }, { "playerId", "p1" }, { "giftId", 37 }, { "recipientPlayerIds", strangers } }.dump(),
            [](HostileMessages& t) {
                EXPECT_EQ(t.gifts().flying().size(), 3u);
                EXPECT_EQ(t.app.store().getPlayerById("stranger-7", false), nullptr);
            } },
        { "a winning text of a megabyte is cut to what the dealer log shows",
            json { { "eventName", "GameRoundWinners" },
                { "pots", json::array({ { { "value", "500" }, { "winners", { 2 } }, { "winningText", repeated("é", mega / 2) } } }) } }
                .dump(),
            [](HostileMessages& t) {
                // Seat 2 wins here, and the start of the line has to survive the cut; only the
                // long tail may go.
                auto line = firstLine(t.dealerLog().text());
                EXPECT_NE(line.find(" wins pot 1 and $500 ééé"), std::string::npos) << line.substr(0, 80);
                EXPECT_TRUE(wholeCharacters(line));
                EXPECT_LE(characters(line), LineLimit::characters(&t.dealerLog(), 100));
            } },
        { "a chat line of a megabyte is cut to what the panel shows",
            json { { "eventName", "ChatMessage" }, { "playerId", "p3" }, { "message", repeated("ü", mega / 2) } }.dump(),
            [](HostileMessages& t) {
                auto line = firstLine(t.chat().text());
                // A search backwards from position 0 can match only at the start, so this tests
                // the beginning of the line.
                EXPECT_EQ(line.rfind("[Player3] üüü", 0), 0u);
                EXPECT_TRUE(wholeCharacters(line));
                EXPECT_LE(characters(line), LineLimit::characters(&t.chat(), 100));
            } },
        { "a reason of a megabyte is cut to what an alert shows", // last: the table closes
            json { { "eventName", "TableDestroyed" }, { "reason", repeated("ß", mega / 2) } }.dump(),
            [](HostileMessages& t) {
                EXPECT_EQ(t.app.screen(), nullptr);
                // The alert is looked up apart from the table, whose screen is already gone by
                // now.
                auto alerts = platform::NativeAlert::openAlerts();
                ASSERT_FALSE(alerts.empty());
                EXPECT_EQ(alerts.back()->title(), "Table Closed");
                EXPECT_TRUE(wholeCharacters(alerts.back()->text()));
                // Half a million characters are far more than fit, so the text must come out at
                // exactly the limit.
                EXPECT_EQ(characters(alerts.back()->text()), platform::NativeAlert::kMaxTextCharacters);
            } },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, so that requests still pending from before are not held
        // against this message.
        auto requests = platform::HttpClient::shared().pending();
        deliver(c.message);
        // (The lobby that follows a closed table asks for its own data.)
        if (app.screen()) {
            EXPECT_EQ(platform::HttpClient::shared().pending(), requests) << "requests started";
        }
        c.check(*this);
        // Drawing comes after the check, so a text that upsets the display shows up under this
        // case's name.
        app.frames(2);
    }
}
