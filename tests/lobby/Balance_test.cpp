#include "support/LobbyStage.h"

#include "core/events/GameEvent.h"
#include "core/model/PlayerObject.h"
#include "core/server/Server.h"
#include "core/ui/UIHelpers.h"
#include "lobby/home/HomeScreen.h"
#include "lobby/home/UserArea.h"
#include "lobby/profile/userProfile.h"
#include "lobby/social/LeaderBoard.h"
#include "lobby/social/LeaderBoardMask.h"
#include "lobby/social/LeaderPos.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

using namespace pelorax;
using json = nlohmann::json;

namespace {

// Signed in through the lobby's own hook-up, with the strip, the world leaderboard (the
// local player's row among others) and the player's own profile open at once.
struct Balance {
    Balance()
    {
        json profile = { { "playerId", "p1" }, { "playerName", "Sam" }, { "chips", "2500000" }, { "statusLevel", 3 } };
        json login = profile;
        login["authToken"] = "auth-token-0001";
        s.admin.reply("/management/mobile/login", login.dump());
        s.admin.reply("/management/profile/p1", profile.dump());
        s.doc->hookUpLobby();
        s.settle();
        s.tap(*s.lobby().getChildByName("leaderboardsBtn"));
        board = s.lobby().getLeaderboard();
        s.tap(*board->getChildByName("worldTab"));
        // The ranking was taken before the player's last change of balance.
        s.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_LEADERBOARD_GLOBAL,
            json::array({ { { "id", "p7" }, { "name", "Ada" }, { "chips", "9000000" }, { "rank", 1 } },
                { { "id", "p1" }, { "name", "Sam" }, { "chips", "2400000" }, { "rank", 2 } } })));
        strip()->popUpPro("p1");
        s.settle();
    }
    UserArea* strip() { return s.doc->getUserArea(); }
    static std::string text(const platform::DisplayObjectContainer& clip, const char* name)
    {
        auto field = std::dynamic_pointer_cast<platform::TextField>(clip.findDescendant(name));
        return field ? field->text() : "<none>";
    }
    // "strip | profile | own leaderboard row"
    std::string shown()
    {
        std::string row = "<no row>";
        for (auto& item : board->getCurrentLeaderboard()->getItems())
            if (auto entry = std::dynamic_pointer_cast<LeaderPos>(item); entry && entry->getPlayerId() == "p1")
                row = text(*entry, "userTotal");
        return text(*strip(), "userCredits") + " | " + text(*strip()->getProfile(), "playerValue") + " | " + row;
    }

    test::LobbyStage s;
    LeaderBoard* board { nullptr };
};

}

// Wherever a reply carries the player's chips, or an action changes them, the strip, the
// profile and the player's own leaderboard row show the same number at once.
TEST(Balance, EveryPlaceShowsTheNewBalanceAtOnce)
{
    Balance b;
    ASSERT_NE(b.board, nullptr);
    ASSERT_NE(b.strip()->getProfile(), nullptr);
    EXPECT_EQ(b.shown(), "$2.5M | $2,500,000 | $2.5M");

    struct Case {
        const char* action;
        std::function<void(test::LobbyStage&)> happen;
        const char* shown;
    };
    const Case cases[] = {
        { "install reward", [](test::LobbyStage& s) {
             s.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_MOBILEINSTALLREWARD, { { "reward", true }, { "chips", "200000" } }));
         },
            "$2.7M | $2,700,000 | $2.7M" },
        { "wealth item bought", [](test::LobbyStage& s) {
             s.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_PLAYERPURCHASE,
                 { { "data", { { "success", true }, { "itemId", 3 }, { "chips", "2650000" } } }, { "itemId", 3 } }));
         },
            "$2.65M | $2,650,000 | $2.65M" },
        { "hourly bonus", [](test::LobbyStage& s) {
             s.server().dispatchEvent(GameEvent(GameEvent::LOTTERY_CLAIM, { { "chips", "30000" } }));
         },
            "$2.68M | $2,680,000 | $2.68M" },
        // The server link sets the balance from the spin reply's player.
        { "roulette spin", [](test::LobbyStage& s) { s.server().hooks().setLocalPlayerChips(ChipAmount(2880000)); }, "$2.88M | $2,880,000 | $2.88M" },
    };
    for (const auto& c : cases) {
        c.happen(b.s);
        EXPECT_EQ(b.shown(), c.shown) << c.action;
    }
    // The install reward pop-up still tells the player of the reward.
    EXPECT_NE(b.s.doc->getMobileInstallReward(), nullptr);
}
