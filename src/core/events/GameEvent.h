/*
 * Pairs one of these type strings with a JSON payload for the listeners of the server link. The
 * type says which reply came and `data` carries it, null when the sender gives none.
 * NotificationHandleEvent and RequestFailedEvent derive from it and add fields beside `data`, so
 * code that takes a GameEvent can read their payload as well.
 */
#pragma once
#include "platform/events/Event.h"
#include <nlohmann/json.hpp>
#include <memory>
#include <string_view>

namespace pelorax {

// Management replies, on the server link.
class GameEvent : public platform::Event {
public:
    // LoginPopup starts its 30 s time-out on the first of these, not when it is shown.
    static constexpr std::string_view LOGIN_ATTEMPT = "gameevent_loginattempt";
    // Makes LoginPopup close and give the lobby back.
    static constexpr std::string_view LOGIN_SUCCESS = "gameevent_loginsuccess";
    // LoginPopup answers it by going back to the login page with an alert.
    static constexpr std::string_view LOGIN_FAILURE = "gameevent_loginfailure";
    static constexpr std::string_view LOGOUT = "gameevent_logout";
    static constexpr std::string_view ONLINE_USERS = "gameevent_onlineusers";
    static constexpr std::string_view ONLINE_STATE = "gameevent_online_state";
    static constexpr std::string_view TABLE_FINDING = "gameevent_findingtable";
    static constexpr std::string_view TABLE_FOUND = "gameevent_tablefound";
    static constexpr std::string_view TABLE_NO_LONGER_EXISTS = "gameevent_no_longer_exsits";
    static constexpr std::string_view NOTIFICATION_GET = "gameevent_notificationget";
    // Fired as a NotificationHandleEvent, as is the failure type below; its notificationId says
    // which acknowledgement was answered, which `data` alone need not tell.
    static constexpr std::string_view NOTIFICATION_HANDLE = "gameevent_notificationhandle";
    static constexpr std::string_view NOTIFICATION_HANDLE_FAIL = "gameevent_notificationhandle_fail";
    static constexpr std::string_view BONUS_UPDATED = "gameevent_bonus_updated";
    static constexpr std::string_view BONUS_DROPPED = "gameevent_bonus_dropped";
    static constexpr std::string_view BONUS_CASHIN = "gameevent_bonus_cashin";
    static constexpr std::string_view PROGRESSIVE_UPDATE = "gameevent_progressive_update";
    static constexpr std::string_view FANBONUS_CLAIM = "gameevent_fanbonus_claim";
    static constexpr std::string_view LOTTERY_CLAIM = "gameevent_lottery_claim";
    static constexpr std::string_view LOTTERY_UPDATE = "gameevent_lottery_update";
    static constexpr std::string_view LOTTERY_RESET = "gameevent_lottery_reset";
    static constexpr std::string_view RECEIVE_BUYCHIPSBANNER = "gameevent_buy_chips_banner";
    static constexpr std::string_view RECEIVE_ISSALEON = "gameevent_is_sale_on";
    static constexpr std::string_view RECEIVE_ISGIFTSALEON = "gameevent_is_gift_sale_on";
    static constexpr std::string_view RECEIVE_TICKERDATA = "gameevent_ticker_data";
    static constexpr std::string_view RECEIVE_MOBILEINSTALLREWARD = "gameevent_mobileinstallreward";
    // The value lacks the usual gameevent_ prefix, so use the constant and don't build the text
    // from a pattern; the ROULETTE_ types are the same.
    static constexpr std::string_view GAMES_READY = "GAMES_READY";
    // If a reply fails, its type turns up as `request` in a RequestFailedEvent: a screen waiting
    // for this one compares `request` with this constant.
    static constexpr std::string_view RECEIVE_PLAYER = "gameevent_player_received";
    // For a profile's achievements the RequestFailedEvent also has the player id as `subject`, so
    // a screen can tell its own failure from another player's.
    static constexpr std::string_view RECEIVE_ACHIEVEMENTS = "gameevent_achievements_received";
    // Buddies and friends each have a full list and an online list. PlayerObject has a handler for
    // each of the four and merges again after each, so their order does not matter.
    static constexpr std::string_view RECEIVE_BUDDIES = "gameevent_buddies_received";
    static constexpr std::string_view RECEIVE_ONLINEBUDDIES = "gameevent_onlinebuddies_received";
    static constexpr std::string_view RECEIVE_FRIENDS = "gameevent_friends_received";
    static constexpr std::string_view RECEIVE_ONLINEFRIENDS = "gameevent_onlinefriends_received";
    static constexpr std::string_view RECEIVE_PRIVATETABLES = "gameevent_privatetables_received";
    static constexpr std::string_view RECEIVE_PLAYERPURCHASE = "gameevent_playerpurchase_received";
    static constexpr std::string_view RECEIVE_NEWMESSAGES = "gameevent_newmessages_received";
    static constexpr std::string_view RECEIVE_MESSAGES = "gameevent_messages_received";
    static constexpr std::string_view RECEIVE_TABLEINFO_PRIVATE = "gameevent_tableinfo_private";
    static constexpr std::string_view RECEIVE_TABLEINFO_PUBLIC = "gameevent_tableinfo_public";
    static constexpr std::string_view RECEIVE_STOREITEMS = "gameevent_storeitems_received";
    static constexpr std::string_view RECEIVE_ITEMSTORE = "gameevent_itemstore_received";
    static constexpr std::string_view RECEIVE_GIFTSTORE = "gameevent_giftstore_received";
    static constexpr std::string_view RECEIVE_ACHIEVEMENTLIST = "gameevent_achievementlist_received";
    static constexpr std::string_view RECEIVE_CHIPPACKAGES = "gameevent_chippackages_received";
    static constexpr std::string_view RECEIVE_MOBILECHIPPACKAGES = "gameevent_mobilechippackages_received";
    static constexpr std::string_view RECEIVE_STOREPACKS = "gameevent_storepacks_received";
    // LeaderboardEvent has three matching types, fired by the leaderboard store once it has stored
    // the data; code that reads the store should wait for those.
    static constexpr std::string_view RECEIVE_LEADERBOARD_FRIENDS = "gameevent_leaderboard_friends";
    static constexpr std::string_view RECEIVE_LEADERBOARD_GLOBAL = "gameevent_leaderboard_global";
    static constexpr std::string_view RECEIVE_LEADERBOARD_COUNTRY = "gameevent_leaderboard_country";
    static constexpr std::string_view ROULETTE_READY = "ROULETTE_READY";
    static constexpr std::string_view ROULETTE_DISABLED = "ROULETTE_DISABLED";
    static constexpr std::string_view ROULETTE_SPIN_RESULT = "ROULETTE_SPIN_RESULT";

    // The parentheses around the payload matter: with braces, nlohmann JSON can wrap it in an
    // array of one element. A payload left out is JSON null, so a listener checks before reading
    // keys.
    GameEvent(std::string_view type, nlohmann::json payload = nullptr, bool bubbles = true)
        : Event(std::string(type), bubbles)
        , data(std::move(payload))
    {
    }

    nlohmann::json data;
};

}
