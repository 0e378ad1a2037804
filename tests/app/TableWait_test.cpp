/*
 * Drives the wait for a table by firing the server's steps on the link and moving a headless clock
 * by hand. The steps run finding, found, joining, first pong, table state, and what the player
 * sees is checked after each one. Two clocks compete: the pop-up's own 20 s, counted from its
 * appearance, and a 15 s table time-out that further steps push back. The wait ends with the table
 * state, an error reply, a failed link or whichever clock runs out first. Whatever ends it must
 * also silence the other clock, so many tests advance well past both limits at the end.
 */
#include "app/Pelorax.h"
#include "core/Game.h"
#include "core/channel/TableChannel.h"
#include "core/events/GameEvent.h"
#include "core/events/HouseEvent.h"
#include "core/model/Table.h"
#include "core/server/Server.h"
#include "core/ui/MessagePopUpFilled.h"
#include "platform/display/TextField.h"
#include "support/BillingStartAlert.h"
#include "support/ChannelEventLog.h"
#include "support/DeviceAlertRecorder.h"
#include "support/DeviceSandbox.h"
#include "support/HeadlessStage.h"
#include "support/NetClosedPort.h"
#include "table/GameUI.h"

#include <gtest/gtest.h>

#include <poll.h>

using namespace pelorax;
using json = nlohmann::json;

namespace {

// The document class on a headless stage, hooked up to its server link's table steps as
// the login hook-up does it; the steps are fired on the link by the test.
struct Wait : test::HeadlessStage {
    // Declared before the document, so it is in place when the document is built and goes only
    // after it.
    test::DeviceSandbox sandbox;
    std::shared_ptr<Pelorax> doc;
    // Built on the server reached through doc, so it is declared after doc and destroyed before
    // it.
    std::unique_ptr<test::ChannelEventLog> link;
    test::DeviceAlertRecorder alerts;

    Wait()
    {
        doc = std::make_shared<Pelorax>();
        stage->addChild(doc);
        test::closeBillingStartAlert();
        doc->createTableTimeOut();
        doc->subscribeTableSteps(server());
        doc->subscribeTableSteps(server()); // once however often
        doc->setModeLobby();
        // The log starts last, so disconnects() counts only what happens after the set-up.
        link = std::make_unique<test::ChannelEventLog>(server());
    }
    // The wait pop-up is a child of the stage, not of the document, so all children are removed
    // here. This also gives up the stage's share of the document before the members are destroyed.
    ~Wait() { stage->removeChildren(); }

    Server& server() { return doc->getGame()->getServer(); }
    void finding() { server().dispatchEvent(GameEvent(GameEvent::TABLE_FINDING)); }
    // The data decides the kind of reply: JSON null for a join by id, a "minBlind" for quick play,
    // "code" and "error" for a failure.
    void found(json data = nullptr) { server().dispatchEvent(GameEvent(GameEvent::TABLE_FOUND, std::move(data))); }
    void joining() { server().dispatchEvent(HouseEvent(HouseEvent::TABLE_JOINING)); }
    // The joined step as it comes: the keep-alive hears the first pong of the visit.
    void joined() { server().dispatchEvent(HouseEvent(HouseEvent::PONG, { { "eventName", "Pong" }, { "seqNum", 1 } })); }
    // Wraps the seat list the way the table announcement carries it, under gameTable.players.
    void received(json players)
    {
        server().dispatchEvent(HouseEvent(HouseEvent::TABLE_RECEIVED, { { "eventName", "GameTableAnnounce" }, { "gameTable", { { "players", players } } } }));
    }

    MessagePopUpFilled* popUp() const { return doc->getWaitScreen(); }
    // Title / first line / second line, "-" for a line that is hidden.
    std::string texts() const
    {
        auto* p = popUp();
        if (!p)
            return "none";
        // A field that is null reads as "-" too, while a visible line without text reads as an
        // empty string, so the two can be told apart.
        auto line = [](platform::TextField* t) { return t && t->visible() ? t->text() : std::string("-"); };
        return line(p->getTitleTxt()) + " / " + line(p->getDetailsTxt1()) + " / " + line(p->getDetailsTxt2());
    }
    std::size_t disconnects() const { return link->count(HouseEvent::DISCONNECTED); }
};

// Builds the ten-entry player list, where the index is the seat number: entry 0 is null and seats
// 1 to 9 are empty strings until taken. seats({ 3, 7 }) puts "player-3" at index 3 and "player-7"
// at index 7. Pass numbers from 1 to 9; a higher one would lengthen the array.
json seats(std::initializer_list<int> taken)
{
    json players = json::array({ nullptr, "", "", "", "", "", "", "", "", "" });
    for (int s : taken)
        players[static_cast<std::size_t>(s)] = "player-" + std::to_string(s);
    return players;
}

}

TEST(TableWait, AJoinByIdShowsEachStepAndTheTableStateEndsTheWait)
{
    Wait w;
    w.finding();
    EXPECT_TRUE(w.doc->findingTable());
    EXPECT_EQ(w.texts(), "Loading... / Finding Table... / -");
    ASSERT_NE(w.popUp(), nullptr);
    EXPECT_EQ(w.popUp()->parent(), w.stage.get());
    EXPECT_FALSE(w.popUp()->getOkBtn()->visible());
    EXPECT_TRUE(w.popUp()->getFaceMC()->visible());
    EXPECT_TRUE(w.popUp()->timerRunning());

    // Counted from the finding step alone, the 15 s time-out would strike during the next stretch.
    // The found step at 10 s moves it to 25 s at the earliest, which leaves the pop-up's 20 s as
    // the first limit to be reached.
    w.advance(10000);
    w.found();
    EXPECT_EQ(w.texts(), "Table Found... / Connecting... / -");
    // Brings the clock to 19,999 ms, so the joining step arrives with 1 ms left and has to change
    // the texts without lengthening the pop-up's time.
    w.advance(10000 - 1);
    w.joining();
    EXPECT_EQ(w.texts(), "Joining Table... / Please wait... / -");
    w.advance(1);
    // 20 s since the pop-up appeared: its own time-out, whatever the steps.
    EXPECT_EQ(w.alerts.open(), (std::vector<std::string> { "Sorry! / The connection to the table timed out, please try again. [OK]" }));
    EXPECT_FALSE(w.doc->findingTable());
    EXPECT_EQ(w.popUp(), nullptr);
    EXPECT_EQ(w.disconnects(), 1u);
    // The table time-out finds the finding over and does nothing.
    w.advance(30000);
    EXPECT_EQ(w.alerts.count(), 1u);
    EXPECT_EQ(w.disconnects(), 1u);
}

TEST(TableWait, QuickPlayBuildsTheTableOnJoiningAndEndsOnItsState)
{
    Wait w;
    w.finding();
    // A reply with a blind leaves the finding texts as they are; "Table Found..." belongs to the
    // join by id.
    w.found({ { "minBlind", "50" } });
    EXPECT_EQ(w.texts(), "Loading... / Finding Table... / -");
    w.advance(5000);
    w.joining();
    w.advance(5000);
    w.joined();
    // By the first pong the table scene has taken the place of the home screen, although the wait
    // is not over yet.
    ASSERT_NE(w.doc->getGameUI(), nullptr);
    EXPECT_EQ(w.doc->getHomeScreen(), nullptr);
    // The wait pop-up lies above the table scene until the state arrives.
    EXPECT_NE(w.popUp(), nullptr);
    // This reaches 15 s since the finding step. No alert may come here, because the steps in
    // between have moved the table time-out, and the pop-up still has 5 s left.
    w.advance(5000);
    w.received(seats({ 3, 7 }));
    EXPECT_EQ(w.popUp(), nullptr);
    EXPECT_FALSE(w.doc->findingTable());
    EXPECT_FALSE(w.doc->tableTimeOutRunning());
    // Long enough for both clocks to run out, had either survived the table state.
    w.advance(60000);
    EXPECT_EQ(w.alerts.count(), 0u);
    EXPECT_NE(w.doc->getGameUI(), nullptr);
}

TEST(TableWait, AnEmptyTableIsPointedOut)
{
    Wait w;
    w.finding();
    w.joining();
    w.joined();
    // Each seat is an empty string and entry 0 is null; neither counts as a player. With one seat
    // taken the alert does not appear.
    w.received(seats({}));
    EXPECT_EQ(w.alerts.open(),
        (std::vector<std::string> { "Empty Table: / You have have entered an empty table. \nPlease sit down and someone will join you shortly. [OK]" }));
}

TEST(TableWait, AFoundStepWithAnErrorEndsTheWaitWithTheServersText)
{
    struct Case {
        json reply;
        std::string alert;
    };
    // The code may be a number or a string: 404 and "404" both give the "Information" title, while
    // 500 gives "Error". Each case gets a new Wait, so the alert list holds that case's alert
    // alone.
    for (auto& c : { Case { { { "code", 404 }, { "error", "No table at this stake" } }, "Information / No table at this stake [OK]" },
             Case { { { "code", "404" }, { "error", "Gone" } }, "Information / Gone [OK]" },
             Case { { { "code", 500 }, { "error", "Internal error" } }, "Error / Internal error [OK]" } }) {
        Wait w;
        w.finding();
        w.found(c.reply);
        EXPECT_EQ(w.alerts.open(), (std::vector<std::string> { c.alert }));
        EXPECT_FALSE(w.doc->findingTable());
        EXPECT_EQ(w.popUp(), nullptr);
        EXPECT_FALSE(w.doc->tableTimeOutRunning());
        EXPECT_NE(w.doc->getHomeScreen(), nullptr);
    }
}

TEST(TableWait, FifteenSecondsWithoutAStepCloseTheLinkAndTimeOut)
{
    Wait w;
    w.finding();
    // A second finding step (a table that no longer exists, asked for anew) restarts the
    // 15 s and leaves the pop-up's texts and its 20 s alone.
    w.advance(1000);
    w.joining();
    w.advance(1000);
    w.finding();
    EXPECT_EQ(w.texts(), "Joining Table... / Please wait... / -");
    // The second finding step came at 2,000 ms, so the table time-out is due at 17,000 ms. This
    // stops at 16,999 ms, already past the 15,000 and 16,000 ms that the two earlier steps would
    // have given.
    w.advance(15000 - 1);
    EXPECT_EQ(w.alerts.count(), 0u);
    w.advance(1);
    EXPECT_EQ(w.alerts.open(), (std::vector<std::string> { "Error / Connection timed out [OK]" }));
    EXPECT_EQ(w.disconnects(), 1u);
    EXPECT_FALSE(w.doc->findingTable());
    EXPECT_EQ(w.popUp(), nullptr);
    // The pop-up went with its timer: nothing more comes.
    w.advance(30000);
    // The pop-up's 20 s would have ended 3 s after the time-out, well within this stretch, and
    // would have added a second alert.
    EXPECT_EQ(w.alerts.count(), 1u);
}

TEST(TableWait, ALinkThatFailsWhileFindingEndsTheWaitAtOnceAsTheTimeOutWould)
{
    Wait w;
    auto params = TableChannel::makeConnectParams("127.0.0.1", "/", "guest", "guest");
    // Nothing listens on this local port, so the connection attempt is refused instead of hanging.
    params.port = test::closedPort();
    w.server().getTableChannel().setConnectParams(params);
    w.finding();
    auto table = std::make_shared<Table>();
    table->initCompleteTable("t1", "20", "1000", "100", "Table 1", 0, "10", false, false, false, false);
    w.server().getTableChannel().connectToTable(table);
    // The refusal comes at once; the clock does not move.
    for (int i = 0; i < 2000 && w.alerts.count() == 0; ++i) {
        // Advancing by zero runs pending work without bringing either time-out closer, so the
        // alert can only come from the failed link. The empty poll sleeps 1 ms of real time to let
        // the socket's result arrive, and the 2,000 rounds keep a missing alert from hanging the
        // test.
        w.advance(0);
        ::poll(nullptr, 0, 1);
    }
    EXPECT_EQ(w.alerts.open(), (std::vector<std::string> { "Error / Connection timed out [OK]" }));
    EXPECT_EQ(w.disconnects(), 1u);
    EXPECT_FALSE(w.doc->findingTable());
    EXPECT_EQ(w.popUp(), nullptr);
    // The failure also clears the table the link was connecting to.
    EXPECT_FALSE(w.server().getCurrentTable());
    w.advance(30000);
    EXPECT_EQ(w.alerts.count(), 1u);
}

TEST(TableWait, StepsWhileNotFindingChangeNothing)
{
    Wait w;
    // finding() is never called here, so each step meets a document that is not waiting and has to
    // be ignored, the empty table list included.
    w.found();
    w.joining();
    w.server().dispatchEvent(HouseEvent(HouseEvent::TABLE_JOINED, nullptr, std::make_shared<Table>()));
    w.received(seats({}));
    EXPECT_EQ(w.popUp(), nullptr);
    EXPECT_EQ(w.doc->getGameUI(), nullptr);
    EXPECT_EQ(w.alerts.count(), 0u);
    // Past both the 15 s and the 20 s: none of the ignored steps may have started a clock.
    w.advance(60000);
    EXPECT_EQ(w.alerts.count(), 0u);
}

TEST(TableWait, LeavingOrLosingTheTableGoesBackToTheLobby)
{
    Wait w;
    w.finding();
    w.joining();
    w.joined();
    // One taken seat keeps the empty-table alert out of the way.
    w.received(seats({ 1 }));
    ASSERT_NE(w.doc->getGameUI(), nullptr);
    w.server().dispatchEvent(HouseEvent(HouseEvent::TABLE_LEFT));
    EXPECT_EQ(w.doc->getGameUI(), nullptr);
    EXPECT_NE(w.doc->getHomeScreen(), nullptr);

    // Destroyed with a table scene, and without one: the lobby and the reason.
    for (bool atTable : { true, false }) {
        // The first pass enters the table directly, without the finding steps. The second starts
        // from the lobby that the first one left, so the event must also cope with having no scene
        // to take down.
        if (atTable) {
            HouseEvent joined(HouseEvent::TABLE_JOINED);
            w.doc->setModeTable(joined);
        }
        w.server().dispatchEvent(HouseEvent(HouseEvent::TABLE_DESTROYED, { { "eventName", "TableDestroyed" }, { "reason", "Maintenance" } }));
        EXPECT_EQ(w.doc->getGameUI(), nullptr);
        EXPECT_NE(w.doc->getHomeScreen(), nullptr);
        EXPECT_EQ(w.alerts.open().back(), "Table Closed / Maintenance [OK]");
    }
}
