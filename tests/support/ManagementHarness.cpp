/*
 * Connects a game's server link to three recording servers and keeps a copy of the events it
 * fires. A test makes a call on server(), turns the loop with settle(), then reads fired, directly
 * or through types() and last(). Settings and the HTTP client are shared by the process, and both
 * constructor and destructor reset the settings, so two harnesses must not be alive at the same
 * time.
 */
#include "support/ManagementHarness.h"
#include "support/LocalServerSettings.h"

#include "core/events/ChipPackageEvent.h"
#include "core/events/GameEvent.h"
#include "core/events/HouseEvent.h"
#include "core/events/TableEvent.h"
#include "core/server/Server.h"
#include "platform/device/Settings.h"
#include "platform/net/HttpClient.h"
#include "support/NetLoopWait.h"

namespace test {

using namespace pelorax;

namespace {

// The event types that the constructor subscribes to. An event of a type not listed here leaves no
// record, so a new type must be added before a test can expect it.
const std::vector<std::string_view>& recordedTypes()
{
    static const std::vector<std::string_view> types {
        GameEvent::LOGIN_ATTEMPT, GameEvent::LOGIN_SUCCESS, GameEvent::LOGIN_FAILURE, GameEvent::LOGOUT,
        GameEvent::ONLINE_USERS, GameEvent::ONLINE_STATE, GameEvent::TABLE_FINDING, GameEvent::TABLE_FOUND,
        GameEvent::TABLE_NO_LONGER_EXISTS, GameEvent::NOTIFICATION_GET, GameEvent::NOTIFICATION_HANDLE,
        GameEvent::NOTIFICATION_HANDLE_FAIL, GameEvent::FANBONUS_CLAIM, GameEvent::LOTTERY_CLAIM,
        GameEvent::LOTTERY_UPDATE, GameEvent::LOTTERY_RESET, GameEvent::RECEIVE_BUYCHIPSBANNER,
        GameEvent::RECEIVE_ISSALEON, GameEvent::RECEIVE_ISGIFTSALEON, GameEvent::RECEIVE_TICKERDATA,
        GameEvent::RECEIVE_MOBILEINSTALLREWARD, GameEvent::GAMES_READY, GameEvent::RECEIVE_PLAYER,
        GameEvent::RECEIVE_ACHIEVEMENTS, GameEvent::RECEIVE_BUDDIES, GameEvent::RECEIVE_ONLINEBUDDIES,
        GameEvent::RECEIVE_FRIENDS, GameEvent::RECEIVE_ONLINEFRIENDS, GameEvent::RECEIVE_PRIVATETABLES,
        GameEvent::RECEIVE_PLAYERPURCHASE, GameEvent::RECEIVE_NEWMESSAGES, GameEvent::RECEIVE_MESSAGES,
        GameEvent::RECEIVE_TABLEINFO_PRIVATE, GameEvent::RECEIVE_TABLEINFO_PUBLIC, GameEvent::RECEIVE_STOREITEMS,
        GameEvent::RECEIVE_ITEMSTORE, GameEvent::RECEIVE_GIFTSTORE, GameEvent::RECEIVE_ACHIEVEMENTLIST,
        GameEvent::RECEIVE_CHIPPACKAGES, GameEvent::RECEIVE_STOREPACKS, GameEvent::RECEIVE_LEADERBOARD_FRIENDS,
        GameEvent::RECEIVE_LEADERBOARD_GLOBAL, GameEvent::RECEIVE_LEADERBOARD_COUNTRY, GameEvent::ROULETTE_READY,
        GameEvent::ROULETTE_DISABLED, GameEvent::ROULETTE_SPIN_RESULT, TableEvent::RECEIVE_TABLE_DATA_HOLDEM,
        TableEvent::RECEIVE_TABLE_DATA_VIP, TableEvent::RECEIVE_TABLE_PLAYERS,
        ChipPackageEvent::IN_APP_PURCHASE_ACCEPTED, ChipPackageEvent::IN_APP_PURCHASE_DECLINED,
        HouseEvent::TABLE_JOINING,
    };
    return types;
}

}

ManagementHarness::ManagementHarness()
    : cert(HttpTestCertificate::shared())
    , tableHttps(cert.certFile(), cert.keyFile())
{
    // Clears overrides left by earlier code before setting its own; the other order would wipe the
    // local addresses.
    platform::Settings::instance().reset();
    pointAtLocalServers(admin.base(), tableHttps.port(), tableHttp.port(), cert.certFile());

    // Made after the settings, so that the link never starts out with other hosts.
    m_game = std::make_unique<Game>();
    for (auto type : recordedTypes()) {
        // The listener captures this, and its subscription is kept so that the destructor can end
        // it before the game goes.
        m_subscriptions.push_back(server().addEventListener(type, [this](platform::Event& e) {
            // Data and table start out null. A HouseEvent fills both, a GameEvent or TableEvent
            // only the data, and an event of none of these classes is recorded by its type alone.
            Fired f { e.type(), nullptr, nullptr };
            if (auto* g = dynamic_cast<GameEvent*>(&e))
                f.data = g->data;
            else if (auto* t = dynamic_cast<TableEvent*>(&e))
                f.data = t->data;
            else if (auto* h = dynamic_cast<HouseEvent*>(&e)) {
                f.data = h->data;
                f.table = h->table;
            }
            fired.push_back(std::move(f));
        }));
    }
}

ManagementHarness::~ManagementHarness()
{
    // The listeners sit on the game's server link, so they go first; the game then goes while its
    // settings still stand.
    m_subscriptions.clear();
    m_game.reset();
    platform::HttpClient::shared().setCaFile({});
    platform::Settings::instance().reset();
}

bool ManagementHarness::settle()
{
    return runUntil(loop, [] { return platform::HttpClient::shared().pending() == 0; });
}

void ManagementHarness::login(const std::string& playerId, const std::string& authToken)
{
    // Scripted before the login is sent, as an unscripted path is answered with "{}", which holds
    // no token.
    admin.reply("/management/mobile/login",
        nlohmann::json { { "authToken", authToken }, { "playerId", playerId } }.dump());
    server().login("fb-user", "fb-token-0001");
    settle();
    // Also drops the login reply scripted above, along with anything the test had scripted before
    // calling login().
    forget();
}

void ManagementHarness::forget()
{
    admin.clear();
    tableHttps.clear();
    tableHttp.clear();
    fired.clear();
}

std::vector<std::string> ManagementHarness::types() const
{
    std::vector<std::string> out;
    for (auto& f : fired)
        out.push_back(f.type);
    return out;
}

// Searches from the newest back. The pointer leads into fired, so it is good only until the next
// event is recorded or forget() is called.
const ManagementHarness::Fired* ManagementHarness::last(std::string_view type) const
{
    for (auto it = fired.rbegin(); it != fired.rend(); ++it)
        if (it->type == type)
            return &*it;
    return nullptr;
}

}
