/*
 * Checks the event classes from two sides: the texts that name event types, and the event objects
 * built with them. The first test compares chosen constants with literal texts, then counts the
 * distinct texts in a list of GameEvent constants and in one of HouseEvent constants. The second
 * builds events with and without a payload and sends one through a dispatcher, where the type text
 * alone decides which listener is called.
 */
#include "core/events/ButtonEvent.h"
#include "core/events/ChatEvent.h"
#include "core/events/ChipPackageEvent.h"
#include "core/events/DebugEvent.h"
#include "core/events/GameEvent.h"
#include "core/events/GiftEvent.h"
#include "core/events/HouseEvent.h"
#include "core/events/ItemEvent.h"
#include "core/events/LeaderboardEvent.h"
#include "core/events/ProfileEvent.h"
#include "core/events/SimpleMouseEvent.h"
#include "core/events/TableEvent.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace pelorax;

TEST(Events, TypeTextsAreTheSystemsOwnAndDistinctWithinEachClass)
{
    // Spot checks of texts the servers and screens agree on, including the swapped pair.
    EXPECT_EQ(GameEvent::LOGIN_SUCCESS, "gameevent_loginsuccess");
    // The spelling is part of the check. Listeners are matched by text, so changing a letter here
    // without changing it for everyone who uses the raw text would leave the event unheard.
    EXPECT_EQ(GameEvent::TABLE_NO_LONGER_EXISTS, "gameevent_no_longer_exsits");
    EXPECT_EQ(GameEvent::GAMES_READY, "GAMES_READY");
    EXPECT_EQ(HouseEvent::TABLE_UNABLETOSIT, "table_unablesitdown");
    EXPECT_EQ(ProfileEvent::PROFILE_UPDATED, "profileevent_messagesupdated");
    EXPECT_EQ(ProfileEvent::MESSAGES_UPDATED, "profileevent_profileupdated");
    EXPECT_EQ(DebugEvent::DEBUG_MESSAGE, "DebugEvent.DEBUG_MESSAGE");
    EXPECT_EQ(SimpleMouseEvent::RELEASE_OUTSIDE, "onReleaseOutside");
    EXPECT_EQ(ButtonEvent::STATE_CHANGED, "buttonevent_statechanged");

    // A set keeps equal texts once, so its size matches the number of constants listed only if no
    // two of them share a text. string_view compares characters and not addresses, so equal texts
    // held in different constants would still collapse into one.
    std::set<std::string_view> game {
        GameEvent::LOGIN_ATTEMPT, GameEvent::LOGIN_SUCCESS, GameEvent::LOGIN_FAILURE, GameEvent::LOGOUT, GameEvent::ONLINE_USERS,
        GameEvent::ONLINE_STATE, GameEvent::TABLE_FINDING, GameEvent::TABLE_FOUND, GameEvent::TABLE_NO_LONGER_EXISTS,
        GameEvent::NOTIFICATION_GET, GameEvent::NOTIFICATION_HANDLE, GameEvent::NOTIFICATION_HANDLE_FAIL, GameEvent::BONUS_UPDATED,
        GameEvent::BONUS_DROPPED, GameEvent::BONUS_CASHIN, GameEvent::PROGRESSIVE_UPDATE, GameEvent::FANBONUS_CLAIM,
        GameEvent::LOTTERY_CLAIM, GameEvent::LOTTERY_UPDATE, GameEvent::LOTTERY_RESET, GameEvent::RECEIVE_BUYCHIPSBANNER,
        GameEvent::RECEIVE_ISSALEON, GameEvent::RECEIVE_ISGIFTSALEON, GameEvent::RECEIVE_TICKERDATA,
        GameEvent::RECEIVE_MOBILEINSTALLREWARD, GameEvent::GAMES_READY, GameEvent::RECEIVE_PLAYER, GameEvent::RECEIVE_ACHIEVEMENTS,
        GameEvent::RECEIVE_BUDDIES, GameEvent::RECEIVE_ONLINEBUDDIES, GameEvent::RECEIVE_FRIENDS, GameEvent::RECEIVE_ONLINEFRIENDS,
        GameEvent::RECEIVE_PRIVATETABLES, GameEvent::RECEIVE_PLAYERPURCHASE, GameEvent::RECEIVE_NEWMESSAGES,
        GameEvent::RECEIVE_MESSAGES, GameEvent::RECEIVE_TABLEINFO_PRIVATE, GameEvent::RECEIVE_TABLEINFO_PUBLIC,
        GameEvent::RECEIVE_STOREITEMS, GameEvent::RECEIVE_ITEMSTORE, GameEvent::RECEIVE_GIFTSTORE, GameEvent::RECEIVE_ACHIEVEMENTLIST,
        GameEvent::RECEIVE_CHIPPACKAGES, GameEvent::RECEIVE_MOBILECHIPPACKAGES, GameEvent::RECEIVE_STOREPACKS,
        GameEvent::RECEIVE_LEADERBOARD_FRIENDS, GameEvent::RECEIVE_LEADERBOARD_GLOBAL, GameEvent::RECEIVE_LEADERBOARD_COUNTRY,
        GameEvent::ROULETTE_READY, GameEvent::ROULETTE_DISABLED, GameEvent::ROULETTE_SPIN_RESULT
    };
    // The list names 51 constants, and one shared text would leave 50. A constant added to the
    // list needs this number raised with it; one left out of the list is not checked for
    // duplicates.
    EXPECT_EQ(game.size(), 51u);
    std::set<std::string_view> house {
        HouseEvent::PONG, HouseEvent::DISCONNECTED, HouseEvent::TABLE_JOINING, HouseEvent::TABLE_JOINED, HouseEvent::TABLE_RECEIVED,
        HouseEvent::TABLE_LEFT, HouseEvent::TABLE_DESTROYED, HouseEvent::TABLE_SITDOWN, HouseEvent::TABLE_UNABLETOSIT,
        HouseEvent::TABLE_STANDUP, HouseEvent::GAMEROUND_NEW, HouseEvent::GAMEROUND_COMPLETED, HouseEvent::GAMEROUND_WINNERS,
        HouseEvent::GAMEROUND_WINNER, HouseEvent::BETTINGROUND_NEW, HouseEvent::BETTINGROUND_COMPLETED,
        HouseEvent::GAMEROUND_HAND_DEALT, HouseEvent::GAMEROUND_FLOP_DEALT, HouseEvent::GAMEROUND_TURN_DEALT,
        HouseEvent::GAMEROUND_RIVER_DEALT, HouseEvent::GAMEROUND_HAND_SHOWN, HouseEvent::PLAYER_WAITING, HouseEvent::PLAYER_ACTION
    };
    EXPECT_EQ(house.size(), 23u);
}

TEST(Events, PayloadsAndBubbling)
{
    GameEvent e(GameEvent::LOGIN_SUCCESS, nlohmann::json { { "authToken", "t" } });
    EXPECT_TRUE(e.bubbles());
    EXPECT_FALSE(e.cancelable());
    EXPECT_EQ(e.data["authToken"], "t");
    // With no payload argument, data is JSON null and not an empty object, so a handler that looks
    // up keys has to allow for null.
    EXPECT_TRUE(GameEvent(GameEvent::LOGIN_FAILURE).data.is_null());

    // A chip package event keeps no payload.
    ChipPackageEvent c(ChipPackageEvent::IS_SALE_ON, nlohmann::json { { "x", 1 } });
    EXPECT_EQ(c.type(), "chippackageevent_issaleon");

    // A listener for one of the swapped profile texts never hears the other.
    platform::EventDispatcher hub;
    int heard = 0;
    auto s = hub.addEventListener(ProfileEvent::PROFILE_UPDATED, [&](platform::Event&) { ++heard; });
    // Its text is profileevent_profileupdated, while the listener above waits for
    // profileevent_messagesupdated. The dispatcher finds no match and heard stays 0.
    ProfileEvent messages(ProfileEvent::MESSAGES_UPDATED, nullptr);
    hub.dispatchEvent(messages);
    EXPECT_EQ(heard, 0);
}
