/*
 * Checks two moving parts of the lobby on a stage whose clock the tests advance by hand: a line of
 * messages scrolling as two copies, and a carousel sliding between two game tiles. The ticker is
 * tested from its text building through the request to its motion, where a new reply has to
 * restart the scroll from the layout position. The carousel test replaces the program that opens
 * links, so that taps can be counted without leaving the test.
 */
#include "support/LobbyStage.h"

#include "core/Constants.h"
#include "core/events/GameEvent.h"
#include "core/server/Server.h"
#include "lobby/home/OtherPokerGames.h"
#include "lobby/home/TickerMsgBoard.h"
#include "platform/device/UrlOpener.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

using namespace pelorax;
using nlohmann::json;

namespace {

// Each message is followed by a separator, the last one included. An empty list, a missing key and
// a value that is no list all give the welcome line.
TEST(TickerMsgBoard, TextJoinsMessagesWithTheSeparator)
{
    const std::string sep = "     *****     ";
    // The separator is spelled out here so that a change to the constant shows up as a failure.
    EXPECT_EQ(sep, TickerMsgBoard::kSeparator);
    struct Case {
        json reply;
        std::string text;
    };
    for (const Case& c : std::vector<Case> {
             { json::parse(R"({"MobileTickerMessages":[{"msg":"A"},{"msg":"B"}]})"), "A" + sep + "B" + sep },
             { json::parse(R"({"MobileTickerMessages":[]})"), "Welcome to Pelorax Mobile Poker!" + sep },
             { json::parse(R"({})"), "Welcome to Pelorax Mobile Poker!" + sep },
             { json::parse(R"({"MobileTickerMessages":"x"})"), "Welcome to Pelorax Mobile Poker!" + sep },
         })
        EXPECT_EQ(TickerMsgBoard::tickerText(c.reply), c.text) << c.reply.dump();
}

struct Ticker {
    Ticker()
    {
        s.lobby();
        s.logIn("p1");
        ticker = std::make_shared<TickerMsgBoard>();
        s.stage->addChild(ticker);
        // Read before setTickerData, because scrolling moves the text away from its layout
        // position.
        x1 = ticker->getChildByName("tickerText1")->x();
        ticker->setTickerData();
        EXPECT_FALSE(ticker->visible());
        // The stand-in answers without messages: the welcome line scrolls.
        EXPECT_TRUE(s.settle());
        EXPECT_TRUE(ticker->visible());
        // Drops the requests made so far from the record.
        s.sentRequests();
    }
    // Delivers a reply at a moment the test chooses, without a request. The text has to be valid
    // JSON, or parse throws.
    void reply(const char* text) { s.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_TICKERDATA, json::parse(text))); }
    platform::TextField& field(const char* name) { return *ticker->getChildByName<platform::TextField>(name); }

    test::LobbyStage s;
    std::shared_ptr<TickerMsgBoard> ticker;
    double x1 { 0 };
};

TEST(TickerMsgBoard, ScrollsTwoCopiesFiftyApartAndRestartsOnASecondReply)
{
    Ticker t;
    double x1 = t.x1;
    EXPECT_EQ(t.field("tickerText1").text(), "     *****     Welcome to Pelorax Mobile Poker!     *****     ");
    // The welcome line has moved by now, so finding the first copy at x1 below shows that a reply
    // puts it back.
    t.s.advance(700);
    t.reply(R"({"MobileTickerMessages":[{"msg":"A"},{"msg":"B"}]})");
    auto& one = t.field("tickerText1");
    auto& two = t.field("tickerText2");
    EXPECT_EQ(one.text(), "     *****     A     *****     B     *****     ");
    EXPECT_EQ(two.text(), one.text());
    double w = one.width();
    // With x1 0 and a width of 350 the stops are 0, -400 and 400: the first copy leaves to the
    // left while the second arrives at the start, which lets the restart pass unseen.
    EXPECT_EQ(t.ticker->startStop(), x1);
    EXPECT_EQ(t.ticker->leftStop(), x1 - w - 50);
    EXPECT_EQ(t.ticker->rightStop(), x1 + w + 50);
    EXPECT_EQ(one.x(), x1);
    EXPECT_EQ(two.x(), x1 + w + 50);

    // Halfway through a pass of width / 70 seconds, both have moved half a stop.
    double pass = w / Constants::tickerSpd * 1000;
    // A pass covers width + 50 in width / 70 seconds: a width of 350 moves 400 units in 5 seconds.
    // The time steps blur the position a little, but the gap hardly at all since both copies move
    // together.
    t.s.advance(pass / 2);
    EXPECT_NEAR(one.x(), x1 - (w + 50) / 2, 2);
    EXPECT_NEAR(two.x() - one.x(), w + 50, 0.01);
    // After a full pass both start again.
    t.s.advance(pass / 2 + 40);
    // The extra 40 ms carry the clock past the end of the pass; the copies have then moved about 3
    // units into the next one, within the tolerance of 5.
    EXPECT_NEAR(one.x(), x1, 5);
    EXPECT_NEAR(two.x(), x1 + w + 50, 5);

    // A second reply mid-scroll: the stops come from the layout again and one scroll runs.
    t.s.advance(pass / 3);
    t.reply(R"({"MobileTickerMessages":[{"msg":"A much longer message than before"}]})");
    double w2 = one.width();
    EXPECT_GT(w2, w);
    EXPECT_EQ(t.ticker->startStop(), x1);
    EXPECT_EQ(one.x(), x1);
    EXPECT_EQ(two.x(), x1 + w2 + 50);
    double pass2 = w2 / Constants::tickerSpd * 1000;
    // Had the earlier scroll gone on as well, with its shorter stops, the copies would not be
    // found halfway along the new ones.
    t.s.advance(pass2 / 2);
    EXPECT_NEAR(one.x(), x1 - (w2 + 50) / 2, 2);
    EXPECT_NEAR(two.x() - one.x(), w2 + 50, 0.01);
}

TEST(TickerMsgBoard, AsksForTheMessagesAndRunsTheWelcomeLineWhenTheyCannotCome)
{
    // Hidden while it waits; a request that fails, however, leaves nothing to wait for.
    for (std::string body : { R"({"code":500,"error":"down"})", "Internal Server Error" }) {
        test::LobbyStage s;
        s.lobby();
        s.logIn("p1");
        // Both bodies come with status 500, one as a JSON error and one as plain text that cannot
        // be parsed; each has to end the wait.
        s.admin.reply("/management/admin/mobileTickerMessages", body, 500);
        auto ticker = std::make_shared<TickerMsgBoard>();
        s.sentRequests();
        ticker->setTickerData();
        EXPECT_FALSE(ticker->visible());
        EXPECT_EQ(s.sentRequests(), (std::vector<std::string> { "/management/admin/mobileTickerMessages" }));
        EXPECT_TRUE(s.settle());
        EXPECT_TRUE(ticker->visible()) << body;
        EXPECT_NE(ticker->getChildByName<platform::TextField>("tickerText1")->text().find(TickerMsgBoard::kWelcome), std::string::npos);
    }
}

TEST(OtherPokerGames, SlidesOneStopAndIgnoresTapsWhileSliding)
{
    test::LobbyStage s;
    std::vector<std::string> opened;
    // Records the last argument as the link and reports success at once, so nothing is really
    // opened.
    platform::UrlOpener::setLauncher([&](const std::vector<std::string>& argv, platform::UrlOpener::Done done) {
        opened.push_back(argv.back());
        done(true);
        return true;
    });
    auto carousel = std::make_shared<OtherPokerGames>();
    carousel->setX(260);
    carousel->setY(200);
    s.stage->addChild(carousel);
    auto first = carousel->getChildByName("firstGameBtn");
    auto second = carousel->getChildByName("secondGameBtn");
    auto left = carousel->getChildByName("slideLeft");
    auto right = carousel->getChildByName("slideRight");
    EXPECT_EQ(first->x(), 0);
    EXPECT_EQ(carousel->tileInView(), 0);

    s.tap(*right);
    // The incoming tile is placed one stop, 496, to the right as soon as the arrow is tapped.
    // Positions are relative to the carousel, so its place at 260 does not enter.
    EXPECT_EQ(second->x(), 496);
    EXPECT_TRUE(carousel->sliding());
    s.tap(*right); // controls are dead during the slide
    s.tap(*first);
    EXPECT_TRUE(opened.empty());
    s.advance(175);
    // About halfway through the slide: 248 is half of 496.
    EXPECT_NEAR(first->x(), -248, 20);
    EXPECT_NEAR(second->x(), 248, 20);
    s.advance(200);
    EXPECT_FALSE(carousel->sliding());
    EXPECT_EQ(first->x(), -496);
    EXPECT_EQ(second->x(), 0);
    EXPECT_EQ(carousel->tileInView(), 1);

    // A second slideRight brings the first tile back, entering from the right.
    s.tap(*right);
    // The first tile had left to the left, at -496, so it is moved across before it slides in.
    EXPECT_EQ(first->x(), 496);
    s.advance(400);
    EXPECT_EQ(first->x(), 0);
    EXPECT_EQ(second->x(), -496);

    s.tap(*left);
    // Sliding left brings the other tile in from the left, where the last slide had already put
    // it.
    EXPECT_EQ(second->x(), -496);
    s.advance(400);
    EXPECT_EQ(first->x(), 496);
    EXPECT_EQ(second->x(), 0);
    s.tap(*second);
    // A single entry also shows that no arrow tap and no tap during a slide opened a link.
    EXPECT_EQ(opened, (std::vector<std::string> { Constants::secondGameLink() }));
    // The launcher outlives the test and refers to the local list, so it has to be cleared before
    // that list goes.
    platform::UrlOpener::setLauncher({});
}

}
