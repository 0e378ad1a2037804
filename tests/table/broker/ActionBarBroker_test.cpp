#include "support/DealerTable.h"
#include "support/RenderHeadless.h"
#include "support/TableBrokerTest.h"

#include "platform/display/Stage.h"
#include "table/actions/InPlayButtons.h"
#include "table/messaging/MessageArea.h"

#include <gtest/gtest.h>


using namespace pelorax;
using nlohmann::json;

namespace {

// A whole hand played from the action bar, the game server's side of the table played by
// the test on the private RabbitMQ: the local player sits in seat 4 against p1 in seat 1.
class ActionBarBroker : public test::TableBrokerTest {
protected:
    void SetUp() override
    {
        test::renderWithoutDisplay(); // the turn and click sounds play into no sound card
        TableBrokerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        auto table = test::TableApp::makeTable();
        table->tableId = ownTableId("actionbar");
        dealer = std::make_unique<test::DealerTable>(app->loop, m_dealer, table->tableId);
        ASSERT_TRUE(waitFor([&] { return dealer->ready(); }));
        app->setLocal("me", "5000");
        app->join(table);
        ASSERT_TRUE(waitFor([&] { return !dealer->heardNamed("GameTableDiscovery").empty(); }));
        // The first table messages may go out before the client's queue is bound: the
        // seat-down is told until it is heard.
        ASSERT_TRUE(waitFor([&] {
            dealer->tell({ { "eventName", "PlayerSeated" }, { "seatNumber", 4 }, { "playerId", "me" }, { "chips", "1000" } });
            return waitFor([&] { return app->local().getSeatNumber() == 4; }, 50);
        }, 40));
        bar = app->screen()->getChildByName<InPlayButtons>("inPlayBtns");
        ASSERT_TRUE(bar);
    }
    void TearDown() override
    {
        dealer.reset();
        TableBrokerTest::TearDown();
    }
    bool shown(const char* name) const { return bar->getChildByName(name)->visible(); }
    // The dealer asks seat 4 and the client's bar shows the place or the slider.
    void ask(const json& actions, const char* control, const char* raiseMin = "40", const char* raiseMax = "980")
    {
        dealer->tell({ { "eventName", "GameActionRequired" }, { "seatNumber", 4 }, { "actions", actions }, { "raiseMin", raiseMin },
            { "raiseMax", raiseMax } });
        ASSERT_TRUE(waitFor([&] { return shown(control); })) << control;
    }
    // The decision the dealer heard last, once it has heard `count` of them.
    json decision(std::size_t count)
    {
        EXPECT_TRUE(waitFor([&] { return dealer->heardNamed("GameRoundAction").size() == count; }));
        auto heard = dealer->heardNamed("GameRoundAction");
        return heard.size() >= count && count ? heard[count - 1] : json();
    }
    void completed(int seat, const char* action, const char* bet, const char* total)
    {
        dealer->tell({ { "eventName", "GameRoundActionCompleted" }, { "seatNumber", seat }, { "action", action }, { "bet", bet },
            { "betTotal", total } });
    }

    std::unique_ptr<test::DealerTable> dealer;
    std::shared_ptr<InPlayButtons> bar;
};

}

TEST_F(ActionBarBroker, AHandIsPlayedFromTheActionBar)
{
    dealer->tell({ { "eventName", "NewGameRound" }, { "dealer", 1 }, { "blinds", { { "small", "10" }, { "big", "20" } } },
        { "players", { { { "seat", 1 }, { "id", "p1" }, { "chips", "1000" } }, { { "seat", 4 }, { "id", "me" }, { "chips", "1000" } } } } });
    ASSERT_TRUE(waitFor([&] { return shown("chkBtn0"); }));

    // Pre-flop: the call.
    ask({ "FOLD", "CALL", "RAISE" }, "ytBtn4");
    app->clickOn(bar->getChildByName("ytBtn4"));
    auto call = decision(1);
    EXPECT_EQ(call["action"], "CALL");
    EXPECT_EQ(call["seatNumber"], 4);
    EXPECT_FALSE(call.contains("bet"));
    EXPECT_FALSE(shown("ytBtn4"));
    completed(4, "CALL", "10", "20");
    dealer->tell({ { "eventName", "BettingRoundCompleted" }, { "potValue", "40" } });

    // The flop: a raise from the slider, three notches up.
    ask({ "FOLD", "CHECK", "RAISE" }, "raiseSlider");
    auto slider = bar->getChildByName<platform::MovieClip>("raiseSlider");
    auto track = slider->getChildByName("runner")->getBounds(nullptr);
    auto thumb = slider->getChildByName("handle")->getBounds(nullptr);
    double y = thumb.y + thumb.height / 2;
    double x = track.x + track.width * 3.5 / double(bar->numNotches() + 1);
    app->stage->pointerDown(thumb.x + thumb.width / 2, y);
    app->stage->pointerMove(x, y);
    app->stage->pointerUp(x, y);
    app->clickOn(slider->getChildByName("raiseBtn"));
    auto raise = decision(2);
    EXPECT_EQ(raise["action"], "RAISE");
    EXPECT_EQ(raise["bet"], "160");
    completed(4, "RAISE", "160", "160");
    completed(1, "CALL", "160", "160");
    dealer->tell({ { "eventName", "BettingRoundCompleted" }, { "potValue", "360" } });

    // The turn: all in through the slider's end; p1 folds and the pot is ours uncontested.
    ask({ "FOLD", "CHECK", "RAISE" }, "raiseSlider", "40", "820");
    app->stage->pointerDown(thumb.x + thumb.width / 2, y);
    app->stage->pointerMove(track.x + track.width + 40, y);
    app->stage->pointerUp(track.x + track.width + 40, y);
    app->clickOn(slider->getChildByName("raiseAllInBtn"));
    auto allIn = decision(3);
    EXPECT_EQ(allIn["action"], "ALLIN");
    EXPECT_FALSE(allIn.contains("bet"));
    completed(4, "ALLIN", "820", "820");
    completed(1, "FOLD", "0", "0");
    dealer->tell({ { "eventName", "GameRoundWinners" }, { "pots", { { { "winners", { 4 } }, { "value", "1180" }, { "winningText", "" } } } } });
    ASSERT_TRUE(waitFor([&] { return shown("showCardsBtn"); }));
    app->clickOn(bar->getChildByName("showCardsBtn"));
    ASSERT_TRUE(waitFor([&] { return dealer->heardNamed("ShowHand").size() == 1; }));
    EXPECT_EQ(dealer->heardNamed("ShowHand")[0]["seatNumber"], 4);
    dealer->tell({ { "eventName", "GameRoundCompleted" } });
    EXPECT_TRUE(waitFor([&] { return !shown("showCardsBtn"); }));
}

TEST_F(ActionBarBroker, ChatGoesOutAndComesBackAsALine)
{
    app->click("chatBtn");
    auto panel = std::dynamic_pointer_cast<MessageArea>(app->screen()->getMessageArea());
    ASSERT_TRUE(panel);
    auto input = panel->getChildByName<platform::TextField>("inputText");
    app->clickOn(input);
    app->stage->setFocus(input.get());
    app->stage->textInput("nice hand <3");
    app->stage->keyDown(13, 13);
    ASSERT_TRUE(waitFor([&] { return dealer->heardNamed("ChatMessage").size() == 1; }));
    EXPECT_EQ(dealer->heardNamed("ChatMessage")[0]["message"], "nice hand <3");

    app->profile("me", "Mia");
    dealer->tell({ { "eventName", "ChatMessage" }, { "message", "nice hand <3" }, { "playerId", "me" } });
    auto out = panel->getChildByName<platform::TextField>("outputText");
    EXPECT_TRUE(waitFor([&] { return out->text() == "[Mia] nice hand <3"; }));
}
