#pragma once
#include "localserver/dealer/Bank.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace localserver {

// Everything the stand-in servers know, as plain data. Only reached through World::with,
// which holds the world's lock for the length of the call.
struct WorldState {
    struct Notification {
        std::int64_t id { 0 };
        int type { 0 };
        nlohmann::json message = nlohmann::json::object();
    };

    struct PlayerRecord {
        Bank::Player profile;
        std::string image;
        std::string joined;
        std::vector<int> storeItems;
        std::vector<int> achievements;
        std::vector<std::string> friends; // player ids of Facebook friends who play
        std::vector<std::string> buddies; // player ids
        std::vector<std::string> blocked;
        bool alwaysOnline { false };      // seeded players shown online without a session
        bool bot { false };               // the dealer may seat this player as a bot
        bool acceptsBuddies { true };     // a bot's answer to a buddy request
        std::string homeTableId;          // a bot that keeps its seat at this public table
        std::string tableId;              // public table the player joined last
        std::string privateTableId;
        std::string seatedTableId;        // the table where the player has a seat, if any
        int seatNumber { 0 };
        std::int64_t atTable { 0 };       // chips in front of the player at a table
        bool wonAHand { false };
        nlohmann::json messages = nlohmann::json::array();
        std::deque<Notification> notifications;
        bool everLoggedIn { false };
        std::int64_t lastDailyDay { -1 };
        int dailyStreak { 0 };
        std::int64_t nextDrawMillis { 0 };
        bool installRewarded { false };
        bool fanBonusClaimed { false };
    };

    struct TableRecord {
        Bank::Table table;                // its `password` is the seat password
        bool locked { false };            // the lists show a lock (its seats need the password)
        bool isPrivate { false };
        std::string owner; // player id of a private table's maker
        int seated { 0 };
    };

    struct DeviceCode {
        std::string facebookId;
        std::int64_t issuedMillis { 0 };
        std::vector<std::string> scope;
        bool used { false };
    };

    struct FacebookToken {
        std::string facebookId;
        std::vector<std::string> permissions;
        std::int64_t issuedMillis { 0 };
    };

    struct Rules {
        std::int64_t newPlayerChips { 100000 };
        std::int64_t dailyBonusChips { 50000 };   // times the day of the streak, up to 5
        std::int64_t lotteryChips { 25000 };
        std::int64_t lotteryPeriodMillis { 3600000 };
        std::int64_t installRewardChips { 200000 };
        std::int64_t fanBonusChips { 100000 };
        std::int64_t deviceLoginDelayMillis { 3000 };
        std::string loginAs; // the Facebook id the Graph device login approves
        std::string chipBannerURL;
        bool isSaleOn { false };
        bool isGiftSaleOn { false };
        std::int64_t botBuddyAnswerMillis { 4000 }; // how long a bot takes to answer a buddy request
        int firstWinAchievementId { 1 };            // unlocked by a player's first won hand
        bool achievementTextsAsList { false };      // the texts file by position instead of by key
        bool rouletteClosed { false };              // the roulette's enter is refused
    };

    // A bot's answer to a buddy request, given once its time has come.
    struct BuddyAnswer {
        std::string askerId, botId;
        std::int64_t dueMillis { 0 };
    };

    Rules rules;
    std::map<std::string, PlayerRecord> players; // by player id
    std::map<std::string, TableRecord> tables;   // by table id
    nlohmann::json chipPackages = nlohmann::json::array(); // {code, caption, chips, price, currency, title}
    nlohmann::json gifts = nlohmann::json::array();        // {giftID, name, default_price, price}
    nlohmann::json items = nlohmann::json::array();        // {itemID, price, unlockLevel, name}
    nlohmann::json achievements = nlohmann::json::array(); // {achievementID, name, description}
    nlohmann::json ticker = nlohmann::json::array();       // texts
    nlohmann::json games = nlohmann::json::array();        // mini-game names

    std::map<std::string, std::string> sessions;       // auth token -> player id
    // Graph access tokens issued, by the digest of the token (tokenDigest): the tokens
    // themselves are kept nowhere.
    std::map<std::string, FacebookToken> facebookTokens;
    std::map<std::string, DeviceCode> deviceCodes;     // Graph device login code -> state
    std::set<std::string> orders;                      // purchase order ids already credited
    std::vector<BuddyAnswer> buddyAnswers;
    std::vector<nlohmann::json> tickets;
    std::vector<nlohmann::json> reports;
    std::int64_t nextNotificationId { 1 };
    int nextTableNumber { 1 };

    // Wall-clock milliseconds since 1970 (a test sets its own).
    std::function<std::int64_t()> now;
    // A roulette number, 1 to 37 (37 is zero).
    std::function<int()> drawRouletteNumber;
    // A fresh unguessable token.
    std::function<std::string()> newToken;
    // Called whenever a Graph access token is issued, under the world's lock (the state
    // folder keeps them, so that a saved sign-in outlives a restart).
    std::function<void()> onFacebookTokensChanged;

    // SHA-256 of a token, in hexadecimal.
    static std::string tokenDigest(const std::string& token);
    // The Graph access token's record, or null.
    FacebookToken* facebookToken(const std::string& token);
    // Keeps the newest tokens only, dropping the oldest beyond a few hundred.
    void issueFacebookToken(const std::string& token, FacebookToken record);

    PlayerRecord* findPlayer(const std::string& playerId);
    PlayerRecord* findPlayerByFacebookId(const std::string& facebookId);
    TableRecord* findTable(const std::string& tableId);
    // The player of a session token, or null.
    PlayerRecord* playerOfSession(const std::string& authToken);
    void endSessions(const std::string& playerId);
    void notify(PlayerRecord& player, int type, nlohmann::json message);
    bool online(const PlayerRecord& player) const;
    // Gives the bots' buddy answers whose time has come: 11 (accepted, buddies both ways)
    // or 12 (declined) to the player who asked.
    void answerBuddyRequests();
    // The seat is given up: the table's id leaves the profile and the stack the table.
    void standUp(PlayerRecord& player);
};

}
