/*
 * Brings up the whole app on a headless stage and drives its table screen with made-up server
 * events. The constructor takes the app past the login page and sets the broker's connection
 * parameters; join then opens a table. From there announce, newRound, sitDown and standUp each
 * build the JSON of one event and pass it through fire to the server link, where the app's own
 * listeners pick it up. Tests look at the outcome through screen, seat, store and left.
 */
#include "support/BillingStartAlert.h"
#include "support/TableApp.h"

#include "core/channel/TableChannel.h"

#include "platform/device/NativeAlert.h"
#include "platform/device/Screen.h"

#include <gtest/gtest.h>

namespace test {

using nlohmann::json;
using namespace pelorax;

TableApp::TableApp(std::optional<platform::AmqpConnection::Params> broker, int screenW, int screenH)
{
    // The screen's size is set before the document class is built, so that whatever reads it while
    // being built finds the test's values.
    platform::Screen::mainScreen().set(screenW, screenH, 160);
    platform::Screen::mainScreen().setVisibleBounds({ 0, 0, double(screenW), double(screenH) });
    stage->setFullScreenSize(screenW, screenH);
    // The probe is replaced by one that never calls back, so no result arrives during a test; the
    // shared int is only a handle to return.
    Pelorax::setProbeStarter([](const std::string&, std::function<void(bool)>) { return std::make_shared<int>(0); });
    doc = std::make_shared<Pelorax>();
    stage->addChild(doc);
    test::closeBillingStartAlert();
    // The Facebook extension reports ready on the next turn and the login page comes up.
    // The player has signed in by the time he sits at a table: the page is gone, and
    // leaving the table returns to the lobby as after the lobby's hook-up.
    advance(0);
    // Both steps need the turn made by advance(0) above, as the login page is not up before it.
    doc->removeLoginPage();
    doc->subscribeTableSteps(server());
    // The listener captures this and counts in left; the subscription is kept so that the
    // destructor can end it.
    subscriptions.push_back(server().addEventListener(HouseEvent::TABLE_LEFT, [this](platform::Event&) { ++left; }));
    auto params = broker ? *broker : TableChannel::makeConnectParams("127.0.0.1", "/", "guest", "guest");
    // Only the fallback is sent to the silent port; parameters given by a broker test are used as
    // they are.
    if (!broker)
        params.port = silentBroker.port();
    server().getTableChannel().setConnectParams(params);
}

TableApp::~TableApp()
{
    for (auto& a : platform::NativeAlert::openAlerts())
        a->close();
    // Ends the TABLE_LEFT listener before the stage is emptied, so that taking the table down no
    // longer reaches this object.
    subscriptions.clear();
    stage->removeChildren();
    // The starter is set on the class, not on doc, and would carry over into the next test.
    Pelorax::setProbeStarter(nullptr);
}

std::shared_ptr<Table> TableApp::makeTable(const std::string& smallBlind, const std::string& minBuyIn, const std::string& maxBuyIn,
    bool sitPassword)
{
    auto table = std::make_shared<Table>();
    // The maximum buy-in is passed before the minimum, the reverse of makeTable's own order.
    table->initCompleteTable("t1", "20", maxBuyIn, minBuyIn, "Table 1", 0, smallBlind, false, false, sitPassword, false);
    return table;
}

// The order matters: the room type is set first, the table channel begins the visit, the pong
// answers it, and only then is the screen built. The reference returned belongs to doc and is good
// only while that screen exists.
GameUI& TableApp::join(std::shared_ptr<Table> table, const std::string& roomType)
{
    game().setRoomType(roomType);
    server().getTableChannel().connectToTable(table);
    // The first answer of the keep-alive: it pings slowly from now on.
    fire(HouseEvent::PONG, json { { "eventName", "Pong" }, { "seqNum", 1 << 30 } });
    HouseEvent joined(HouseEvent::TABLE_JOINED, nullptr, table);
    doc->setModeTable(joined);
    return *screen();
}

Seat& TableApp::seat(int number) const
{
    auto s = screen()->seat(number);
    EXPECT_TRUE(s) << "no seat " << number;
    return *s;
}

void TableApp::setLocal(const std::string& id, const std::string& chips)
{
    local().setId(id);
    // The text must be a valid chip amount, as the parsed result is used without a check.
    local().setBigChips(*parseChipAmount(chips));
}

void TableApp::profile(const std::string& id, const std::string& name, const std::string& image, int level, int country,
    const std::string& facebookId)
{
    auto player = store().getPlayerById(id);
    json p { { "playerId", id }, { "playerName", name }, { "image", image }, { "statusLevel", level }, { "country", country },
        { "facebookId", facebookId } };
    // The local player's profile repeats the chips he has now, so a balance given to setLocal
    // before is kept. Other players' profiles come without chips.
    if (player == store().getLocalPlayer())
        p["chips"] = toDecimalString(player->getBigChips());
    player->onReceivePlayer(p);
}

void TableApp::fire(std::string_view type, json data)
{
    // The event lives only for this call, so a listener that needs its data later has to copy it.
    HouseEvent e(type, std::move(data));
    server().dispatchEvent(e);
}

// Builds lists indexed by seat number, with ten entries so that seats 1 to 9 can be used directly
// and entry 0 stays null. With { 3, "p1", "500" }, players[3] is "p1" and chips[3] is "500"; the
// other seats have "" and null. Seat numbers above 9 are out of range.
void TableApp::announce(const std::vector<std::tuple<int, std::string, std::string>>& players, const std::vector<int>& active,
    int reservedSeat, int reservedTime)
{
    json ids = json::array(), chips = json::array();
    for (int s = 0; s <= 9; ++s) {
        ids.push_back(s == 0 ? json() : json(""));
        chips.push_back(nullptr);
    }
    for (auto& [s, id, c] : players) {
        ids[static_cast<std::size_t>(s)] = id;
        chips[static_cast<std::size_t>(s)] = c;
    }
    json table { { "players", ids }, { "chips", chips } };
    // Zero means not given: the key is left out altogether, not sent as 0.
    if (reservedSeat)
        table["reservedseats"] = reservedSeat;
    if (reservedTime)
        table["reservedtime"] = reservedTime;
    // A round is added only when somebody is in the hand; without one the announcement has no
    // gameRound key.
    if (!active.empty()) {
        json flags = json::array();
        json inGame = json::array();
        for (int s = 0; s <= 9; ++s) {
            flags.push_back(s == 0 ? json() : json(false));
            inGame.push_back(s == 0 ? json() : json(""));
        }
        for (int s : active) {
            flags[static_cast<std::size_t>(s)] = true;
            // The id is copied from the seats filled above, so an active seat should also be
            // listed in players. For p1 at seat 3, active { 3 } sets playerActive[3] to true and
            // inGamePlayers[3] to "p1".
            inGame[static_cast<std::size_t>(s)] = ids[static_cast<std::size_t>(s)];
        }
        table["gameRound"] = json { { "pot", "0" }, { "playerBets", json::array() }, { "playerActive", flags },
            { "inGamePlayers", inGame }, { "communityCards", json::array() } };
    }
    fire(HouseEvent::TABLE_RECEIVED, json { { "eventName", "GameTableAnnounce" }, { "gameTable", table } });
}

void TableApp::sitDown(int seatNumber, const std::string& id, const std::string& chips)
{
    fire(HouseEvent::TABLE_SITDOWN, json { { "eventName", "PlayerSeated" }, { "seatNumber", seatNumber }, { "playerId", id }, { "chips", chips } });
}

void TableApp::standUp(const std::string& id, int seatNumber, const std::string& reason)
{
    fire(HouseEvent::TABLE_STANDUP, json { { "eventName", "PlayerUnseated" }, { "seatNumber", seatNumber }, { "playerId", id }, { "reason", reason } });
}

void TableApp::newRound(const std::vector<std::tuple<int, std::string, std::string>>& players, int dealer)
{
    json list = json::array();
    // Here the players are a plain list of objects that carry their seat, unlike the seat-indexed
    // lists of announce.
    for (auto& [s, id, c] : players)
        list.push_back(json { { "seat", s }, { "id", id }, { "chips", c } });
    // Dealer 0 stands for the first player listed: seats 4 and 7 give dealer 4. With no players it
    // stays 0.
    if (!dealer && !players.empty())
        dealer = std::get<0>(players.front());
    // The blinds are fixed at 10 and 20, whatever stakes makeTable was given.
    fire(HouseEvent::GAMEROUND_NEW, json { { "eventName", "NewGameRound" }, { "players", list }, { "dealer", dealer },
                                         { "blinds", { { "small", "10" }, { "big", "20" } } } });
}

void TableApp::clickOn(const platform::DisplayObject& object)
{
    auto box = object.getBounds(nullptr);
    // A box at x 100 with width 40 is clicked at x 120.
    clickAt(box.x + box.width / 2, box.y + box.height / 2);
}

}
