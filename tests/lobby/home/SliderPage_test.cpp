/*
 * Drives the stake chooser through its whole life: a list of tables becomes sorted distinct
 * levels, the thumb's place on the track picks one, and the player's chips decide between playing
 * and spectating. Chooser opens the page on a lobby stage, hands it replies as events and moves
 * the thumb with pointer input, while shown() folds the visible texts, colours and label into one
 * string to compare. The last test goes through the lobby's own button and canned server replies
 * instead, to check the request sent by Play and the return to the lobby.
 */
#include "support/LobbyStage.h"

#include "core/events/TableEvent.h"
#include "core/model/PlayerObject.h"
#include "core/server/Server.h"
#include "lobby/home/HomeScreen.h"
#include "lobby/home/SliderPage.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pelorax;
using json = nlohmann::json;

namespace {

// The amounts are json so that a case can send them as numbers or as text.
json row(json smallBlind, json minBuyIn, json maxBuyIn, bool vip = false, json bigBlind = nullptr)
{
    // Null stands for "not given" and yields twice the small blind in the same form: 50 gives 100,
    // "10" gives "20". Text that does not start with a number makes stoi throw.
    if (bigBlind.is_null())
        bigBlind = smallBlind.is_string() ? json(std::to_string(2 * std::stoi(smallBlind.get<std::string>()))) : json(2 * smallBlind.get<int>());
    return { { "tableId", "t" }, { "name", "Table" }, { "numPlayers", 3 }, { "smallBlind", smallBlind }, { "bigBlind", bigBlind },
        { "minBuyIn", minBuyIn }, { "maxBuyIn", maxBuyIn }, { "vip", vip } };
}

// The four levels of most cases, sent out of order: min buy-ins 200, 1000, 1000, 5000.
json fourLevels()
{
    return json::array({ row(250, 5000, 50000), row(10, 200, 2000), row(50, 1000, 20000), row(50, 1000, 10000) });
}

// A chooser on the stage, as the lobby opens it, and what it shows.
struct Chooser {
    explicit Chooser(bool loggedIn = true)
    {
        s.lobby();
        page = std::make_shared<SliderPage>();
        s.stage->addChild(page);
        // The flag has to be set before reply() is called, since the preselection made when the
        // list arrives depends on it.
        s.server().setLoggedIn(loggedIn);
    }
    // The body runs before the members are destroyed, so the stage and the page still exist when
    // the flag drops.
    ~Chooser() { s.server().setLoggedIn(false); }

    void reply(json data) { s.server().dispatchEvent(TableEvent(TableEvent::RECEIVE_TABLE_DATA_HOLDEM, std::move(data))); }
    std::shared_ptr<platform::DisplayObject> child(const char* name) { return page->getChildByName(name); }
    platform::TextField& field(const char* name) { return *page->getChildByName<platform::TextField>(name); }
    // Drags the thumb from where it stands to a stage x, and lets go there.
    void drag(double toX)
    {
        // The pointer goes down at the middle of the thumb's height so that it hits the thumb. Its
        // x is read in page coordinates and used as a stage x, which relies on the page standing
        // at the stage's origin. toX may lie beyond either end of the track.
        auto handle = child("handle");
        double y = handle->getBounds(nullptr).y + handle->getBounds(nullptr).height / 2;
        s.stage->pointerMove(handle->x(), y);
        s.stage->pointerDown(handle->x(), y);
        s.stage->pointerMove(toX, y);
        s.stage->pointerUp(toX, y);
    }
    double trackX() { return child("runner")->x(); }
    // How far along the track the gold fill shows.
    double fillReach()
    {
        // A hidden fill counts as 0 and an unmasked one as its full width; otherwise the mask
        // decides how much gold can be seen, so the mask is measured.
        auto fill = child("runnerFill");
        if (!fill->visible())
            return 0;
        return fill->mask() ? fill->mask()->getBounds(page.get()).width : fill->width();
    }
    double trackWidth() { return child("runner")->width(); }
    // "blinds | buy-ins | colour of both | guide text | label shown"
    std::string shown()
    {
        // Six digits and the terminator fit the eight bytes; black comes out as "000000" because
        // of the zero padding.
        auto hex = [](std::uint32_t c) {
            char b[8];
            std::snprintf(b, sizeof b, "%06X", c);
            return std::string(b);
        };
        // Play is looked at first, so "spectate" also tells that the play label is hidden.
        std::string label = child("playText")->visible() ? "play" : child("spectateText")->visible() ? "spectate" : "none";
        return field("stakes").text() + " | " + field("minMaxTxt").text() + " | " + hex(field("stakes").textColor()) + "/" +
            hex(field("minMaxTxt").textColor()) + " | " + field("displayTxt").text() + " " + hex(field("displayTxt").textColor()) + " | " + label;
    }

    test::LobbyStage s;
    std::shared_ptr<SliderPage> page;
};

// dump() would put quotes around text, so the expected strings also show that amounts sent as text
// come back as numbers. The big blind is not printed.
std::string levels(const json& list)
{
    std::string out;
    for (auto& l : list)
        out += (out.empty() ? "" : " ") + l["smallBlind"].dump() + "/" + l["minBuyIn"].dump() + "/" + l["maxBuyIn"].dump() + (l["vip"].get<bool>() ? "v" : "");
    return out;
}

const std::string kGuide = "Set your Blinds and Buyin using the slider";
const std::string kShort = "You don't have enough funds to join this table";

}

// Ten entries go in and six come out: two repeats and two malformed entries drop out. 50/500/30000
// before 50/1000/5000 shows that the minimum weighs more than the maximum and that amounts compare
// as numbers, since as text "1000" would precede "500". The two equal entries at the end of the
// list differ in their big blinds, 100 and 150.
TEST(SliderPage, LevelsAreTheDistinctRowsInAscendingOrder)
{
    auto list = SliderPage::distinctLevels(json::array({
        row(50, 1000, 10000), row(10, 200, 2000), row(50, 1000, 10000), row("10", "200", "2000"), // the same five values
        row(50, 1000, 10000, true),                                                            // differs only in the VIP flag
        row(50, 500, 30000), row(50, 1000, 5000), row(50, 1000, 10000, false, 150),            // big blind differs
        json("junk"), { { "smallBlind", 5 } } }));
    EXPECT_EQ(levels(list), "10/200/2000 50/500/30000 50/1000/5000 50/1000/10000 50/1000/10000v 50/1000/10000");
    // A reply that is an object, such as an error, gives an empty array rather than a failure.
    EXPECT_EQ(SliderPage::distinctLevels({ { "code", 500 } }), json::array());
}

// With four levels each owns a quarter, and a boundary belongs to the level on its right: 0.249 is
// level 0, 0.25 is level 1. The far end stays level 3 instead of becoming a fifth, and drags to
// 1.5 or -1 stop at the ends.
TEST(SliderPage, EachLevelOwnsAnEqualStretchOfTheTrack)
{
    Chooser c;
    c.s.player().setBigChips(1000000);
    c.reply(fourLevels());
    ASSERT_EQ(c.page->getLevels().size(), 4u);
    double x = c.trackX(), w = c.trackWidth();
    struct Case {
        double at;
        int level;
    };
    // Each case starts where the last one left a different level.
    for (auto k : { Case { 1, 3 }, Case { 0, 0 }, Case { 1 - 1e-3, 3 }, Case { 0.25 - 1e-3, 0 }, Case { 1.5, 3 }, Case { 0.25, 1 },
             Case { 0.75 + 1e-3, 3 }, Case { -1, 0 } }) {
        c.drag(x + w * k.at);
        EXPECT_EQ(c.page->shownLevel(), k.level) << k.at;
        // The fill runs from the track's start to the thumb, not across the whole track.
        EXPECT_NEAR(c.fillReach(), std::clamp(k.at, 0.0, 1.0) * w, 1e-6) << k.at;
    }

    Chooser one;
    // A single level takes the whole track, so both ends and the middle give 0.
    one.reply(json::array({ row(10, 200, 2000) }));
    for (double at : { 0.0, 0.5, 1.0 }) {
        one.drag(one.trackX() + one.trackWidth() * at);
        EXPECT_EQ(one.page->shownLevel(), 0) << at;
    }
}

TEST(SliderPage, TheDefaultLevelIsTheHighestAffordableMinimumAndTheTextsSayWhetherFundsSuffice)
{
    struct Case {
        int chips;
        int level;
        std::string shown;
    };
    const std::string white = "FFFFFF/FFFFFF | ", red = "E01E1F/E01E1F | ";
    // The default needs a minimum strictly below the chips, but playing needs only a minimum no
    // higher than them. 1001 passes both levels with minimum 1000 and takes the first, the one up
    // to $10K. 200 passes none and falls back to level 0, yet can still play there; 199 cannot.
    for (const auto& k : {
             Case { 999999, 3, "$250 / $500 | $5K / $50K | " + white + kGuide + " 000000 | play" },
             Case { 1001, 1, "$50 / $100 | $1K / $10K | " + white + kGuide + " 000000 | play" },
             // Equal to a minimum: that level is not the default, the one below it is.
             Case { 1000, 0, "$10 / $20 | $200 / $2K | " + white + kGuide + " 000000 | play" },
             Case { 200, 0, "$10 / $20 | $200 / $2K | " + white + kGuide + " 000000 | play" },
             Case { 199, 0, "$10 / $20 | $200 / $2K | " + red + kShort + " E01E1F | spectate" },
             Case { 0, 0, "$10 / $20 | $200 / $2K | " + red + kShort + " E01E1F | spectate" } }) {
        Chooser c;
        c.s.player().setBigChips(k.chips);
        c.reply(fourLevels());
        EXPECT_EQ(c.page->shownLevel(), k.level) << k.chips;
        // The thumb rests at the start of its level's stretch: level 3 of 4 stands at three
        // quarters of the track.
        EXPECT_DOUBLE_EQ(c.child("handle")->x(), c.trackX() + c.trackWidth() * k.level / 4) << k.chips;
        EXPECT_NEAR(c.fillReach(), c.trackWidth() * k.level / 4, 1e-6) << k.chips;
        EXPECT_EQ(c.shown(), k.shown) << k.chips;
        // The button stays when funds are short; only its label changes.
        EXPECT_TRUE(c.child("playBtn")->visible());
        EXPECT_TRUE(c.child("closeBtn")->visible());
    }

    // Each move shows the level with the chips of the moment.
    Chooser c;
    c.s.player().setBigChips(1000);
    c.reply(fourLevels());
    c.drag(c.trackX() + c.trackWidth() * 0.3);
    EXPECT_EQ(c.shown(), "$50 / $100 | $1K / $10K | " + white + kGuide + " 000000 | play");
    // One chip below the minimum of 1000. The next drag ends where it began, at 0.3, so the red
    // texts can only come from reading the chips again.
    c.s.player().setBigChips(999);
    c.drag(c.trackX() + c.trackWidth() * 0.3);
    EXPECT_EQ(c.shown(), "$50 / $100 | $1K / $10K | " + red + kShort + " E01E1F | spectate");
}

TEST(SliderPage, WithoutLoginNothingIsPreselected)
{
    // A million chips would preselect level 3 after a login, so the -1 below is due to the login
    // alone. The later drag to 0.6 lands in the third quarter, level 2.
    Chooser c(false);
    c.s.player().setBigChips(1000000);
    c.reply(fourLevels());
    EXPECT_EQ(c.page->shownLevel(), -1);
    EXPECT_EQ(c.field("stakes").text(), "");
    EXPECT_TRUE(c.child("playBtn")->visible());
    c.drag(c.trackX() + c.trackWidth() * 0.6);
    EXPECT_EQ(c.page->shownLevel(), 2);
}

TEST(SliderPage, WithoutLevelsOnlyCloseIsOffered)
{
    struct Case {
        const char* what;
        json reply;
    };
    for (const auto& k : { Case { "error", { { "code", 500 }, { "error", "down" } } }, Case { "empty", json::array() } }) {
        Chooser c;
        // Until a reply comes neither button is offered.
        EXPECT_FALSE(c.child("closeBtn")->visible()) << k.what;
        EXPECT_FALSE(c.child("playBtn")->visible()) << k.what;
        c.reply(k.reply);
        EXPECT_TRUE(c.child("closeBtn")->visible()) << k.what;
        EXPECT_FALSE(c.child("playBtn")->visible()) << k.what;
        // With no levels the slider has nothing to index, so both ends must leave the shown level
        // at -1.
        c.page->onSliderValue(0);
        c.page->onSliderValue(1);
        EXPECT_EQ(c.page->shownLevel(), -1) << k.what;
        EXPECT_EQ(c.field("stakes").text(), "") << k.what;
        // Later lists are not the chooser's.
        c.reply(fourLevels());
        EXPECT_TRUE(c.page->getLevels().empty()) << k.what;
    }

    // A transport failure leaves the way back and waits on for a list.
    Chooser c;
    c.s.player().setBigChips(5000);
    // A null reply stands for the failed transport. Unlike an error object or an empty list it
    // does not end the wait, so the next list is taken.
    c.reply(nullptr);
    EXPECT_TRUE(c.child("closeBtn")->visible());
    EXPECT_FALSE(c.child("playBtn")->visible());
    c.reply(fourLevels());
    EXPECT_TRUE(c.child("playBtn")->visible());
    // 5000 equals the highest minimum and so does not select it; the first of the two levels with
    // minimum 1000 is shown.
    EXPECT_EQ(c.page->shownLevel(), 1);
}

TEST(SliderPage, PlayAsksForATableOfTheShownLevelAndCloseBringsTheLobbyBack)
{
    test::LobbyStage s;
    s.admin.reply("/management/tables/holdEm", fourLevels().dump());
    s.logIn();
    auto& lobby = s.lobby();
    s.settle();
    s.player().setBigChips(6000);
    // Settling lets the canned list arrive, and the page is then taken as the topmost child of the
    // stage. The cast gives null if something else lies on top.
    auto open = [&] {
        s.tap(*lobby.getChildByName("holdemBtn"));
        s.settle();
        auto page = std::dynamic_pointer_cast<SliderPage>(s.stage->getChildAt(s.stage->numChildren() - 1));
        EXPECT_NE(page, nullptr);
        return page;
    };
    auto page = open();
    EXPECT_EQ(page->shownLevel(), 3);
    // Empties the record of requests, so that the next reading holds only what Play sends.
    s.sentRequests();
    s.tap(*page->getChildByName("playBtn"));
    // min carries the small blind of level 3, which is 250, not its minimum buy-in of 5000.
    EXPECT_EQ(s.sentRequests(), std::vector<std::string> { "/management/table/findNearest?id=p1&min=250&notches=1" });
    EXPECT_EQ(page->parent(), nullptr);
    EXPECT_FALSE(lobby.visible()); // the table scene is to replace it

    // Play left the lobby hidden, and its button has to be showing before it can be tapped again.
    s.doc->setHomeScreenVisible(true);
    page = open();
    EXPECT_FALSE(lobby.visible());
    s.tap(*page->getChildByName("closeBtn"));
    EXPECT_EQ(page->parent(), nullptr);
    EXPECT_TRUE(lobby.visible());
    // The same home screen object returns; closing the chooser does not build a new one.
    EXPECT_EQ(s.doc->getHomeScreen(), &lobby);
}
