/*
 * Draws the achievements, friends and leaderboard screens at two screen widths and saves a picture
 * of each. The fixture fills a signed-in lobby with made-up texts and players, so that the screens
 * have realistic content without a real server. Each group of pictures builds its own fixture in
 * its own block, which ends before the next one starts, so no screen or list carries over.
 */
#include "support/LookStage.h"

#include "core/Game.h"
#include "core/events/GameEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/Server.h"
#include "lobby/home/HomeScreen.h"
#include "lobby/profile/Achievement.h"
#include "lobby/profile/AchievementMsgs.h"
#include "lobby/profile/Achievements.h"
#include "lobby/social/FriendsOnline.h"
#include "lobby/social/LeaderBoard.h"
#include "platform/device/Settings.h"
#include "platform/display/Stage.h"
#include "platform/render/Window.h"
#include "support/RenderHeadless.h"
#include "support/SnapshotPath.h"

#include <gtest/gtest.h>

using namespace pelorax;
using json = nlohmann::json;

namespace {

// The paged player screens of a signed-in player as a screen of this width shows them.
struct Look : test::LookStage {
    explicit Look(int width)
        : LookStage(width, "player-screens")
    {
        auto& settings = platform::Settings::instance();
        // All three hosts lead to the same local HTTP server, so texts, graph calls and pictures
        // stay on this machine. They are set before the lobby opens and starts asking.
        settings.setOverride("achievementTextsHost", "127.0.0.1:" + std::to_string(s.tableHttp.port()));
        settings.setOverride("graphHost", s.tableHttp.base());
        settings.setOverride("facebookImageRoot", s.tableHttp.base() + "/images/");
        json titles = json::object(), texts = json::object();
        const char* names[] = { "First Hand", "Big Blind", "Pocket Aces", "Royal Flush", "Bluff Master", "High Roller" };
        for (int i = 0; i < Achievements::kTotal; ++i) {
            titles[std::to_string(i)] = names[i % 6];
            // Titles repeat every six ids while the sentence counts on: id 7 is titled "Big Blind"
            // and reads "Win 8 hands", so tiles that share a title still differ.
            texts[std::to_string(i)] = "Win " + std::to_string(i + 1) + " hands at any table in one day.";
        }
        s.tableHttp.reply(Achievement::kTextsPath.data(), json { { "title", titles }, { "achiev", texts } }.dump());
        s.doc->addUserArea();
        s.lobby();
        s.logIn("p1");
        s.profile({ { "playerId", "p1" }, { "playerName", "Ada Lovelace" }, { "chips", "1234567890" }, { "statusLevel", 5 } });
        const char* people[] = { "Maya", "Diego", "Lena", "Aiko", "Tom", "Noor" };
        // Chips grow with the square of the position, from 25000 for f0 to 900000 for f5, and the
        // six players share three pictures, as f0 and f3 both use "female0".
        for (int i = 0; i < 6; ++i)
            s.doc->getGame()->getPlayerStore().getPlayerById("f" + std::to_string(i))->onReceivePlayer(
                { { "playerId", "f" + std::to_string(i) }, { "playerName", people[i] }, { "chips", std::to_string(25000 * (i + 1) * (i + 1)) },
                    { "image", "female" + std::to_string(i % 3) } });
    }
    void save(const std::string& name)
    {
        // Settling lets outstanding replies arrive, and the two frames after it draw what they
        // changed before the picture is taken.
        s.settle();
        s.frames(2);
        saveSnapshot(name);
    }
};

}

TEST(PlayerScreensLook, AchievementsFriendsAndLeaderboardsDrawFinishedAtBothWidths)
{
    for (int width : { 960, 1136 }) {
        std::string w = std::to_string(width);
        {
            Look look(width);
            look.s.admin.reply("/management/profile/p1/achievements", json { { "achievements", { 0, 2, 3, 9 } } }.dump());
            auto screen = std::make_shared<Achievements>("p1");
            look.s.stage->addChild(screen);
            look.save("achievements-" + w);
            // The list goes in before the pop-up is built, because the pop-up looks up its name
            // and description there by id 9.
            look.s.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_ACHIEVEMENTLIST,
                { { "Achievements", { { { "achievementID", 9 }, { "name", "Pocket Rockets" }, { "description", "Win a hand holding two aces." } } } } }));
            look.s.stage->addChild(std::make_shared<AchievementMsgs>(json { { "id", 7 }, { "type", 3 }, { "message", { { "achievementId", 9 } } } }));
            look.save("achievement-unlocked-" + w);
        }
        {
            Look look(width);
            auto& p = look.s.player();
            // Two buddies and four friends, with f0 and f3 online, give the screen both kinds of
            // entry in both states.
            p.onReceiveBuddies({ { "buddies", { "f0", "f1" } } });
            p.onReceiveOnlineBuddies({ { "buddies", { "f0" } } });
            p.onReceiveFriends({ { "friends", { "f2", "f3", "f4", "f5" } } });
            p.onReceiveOnlineFriends({ { "friends", { "f3" } } });
            look.s.stage->addChild(std::make_shared<FriendsOnline>("p1"));
            look.save("friends-" + w);
        }
        {
            Look look(width);
            json rows = json::array();
            // Dividing by the rank keeps the rows in falling order: 900000000, 450000000,
            // 300000000 and so on down to 150000000.
            for (int i = 0; i < 6; ++i)
                rows.push_back({ { "id", "f" + std::to_string(i) }, { "name", look.s.doc->getGame()->getPlayerStore().getPlayerById("f" + std::to_string(i))->getFirstName() + " Carter" },
                    { "chips", std::to_string(900000000 / (i + 1)) }, { "rank", i + 1 }, { "country", 59 } });
            look.s.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_LEADERBOARD_GLOBAL, rows));
            look.s.tap(*look.s.lobby().getChildByName("leaderboardsBtn"));
            look.s.settle();
            // json::array makes sure that the single row arrives as a list of one. The friends'
            // rows are sent after the board has opened, and the world rows before.
            look.s.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_LEADERBOARD_FRIENDS, json::array({ rows[0] })));
            look.save("leaderboards-friends-" + w);
            look.s.tap(*look.s.lobby().getLeaderboard()->getChildByName("worldTab"));
            look.save("leaderboards-world-" + w);
        }
    }
}
