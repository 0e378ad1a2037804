#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace localserver {

// What the dealer needs of the world the management API keeps: who a player is, the
// tables that exist, and chips moving between a player's account and a table. Every
// call may come from another thread than the HTTP servers'; implementations lock.
class Bank {
public:
    struct Player {
        std::string playerId;
        std::string name;
        std::string facebookId;
        std::string country;
        int level { 1 };
        std::int64_t chips { 0 }; // on the account, not at a table
    };

    struct Table {
        std::string tableId;
        std::string name;
        std::int64_t smallBlind { 0 };
        std::int64_t bigBlind { 0 };
        std::int64_t minBuyIn { 0 };
        std::int64_t maxBuyIn { 0 };
        int seats { 9 };
        bool vip { false };
        std::string password; // empty for a table anyone may sit at
    };

    virtual ~Bank() = default;

    // The player whose login session this token is, or nothing for an unknown player or
    // a token that is not (or no longer) theirs.
    virtual std::optional<Player> authenticate(const std::string& playerId, const std::string& authToken) = 0;
    virtual std::optional<Player> player(const std::string& playerId) = 0;
    virtual std::vector<Table> tables() = 0;

    // Moves `amount` from the account to a table; false (nothing moved) when the account
    // holds less.
    virtual bool buyIn(const std::string& playerId, std::int64_t amount) = 0;
    // Moves what the player had in front of him at a table back to the account.
    virtual void cashOut(const std::string& playerId, std::int64_t amount) = 0;
    // Charges a gift bought at a table: false (nothing charged) when the account holds less.
    virtual bool charge(const std::string& playerId, std::int64_t amount) = 0;
    // Tells the world how many players sit at a table now (the lobby's lists show it).
    virtual void setSeated(const std::string& /*tableId*/, int /*count*/) { }
    // The price in chips of a gift sent at a table, or nothing for a gift id the catalogue
    // does not hold (such a gift is not sent).
    virtual std::optional<std::int64_t> giftPrice(int /*giftId*/) { return std::nullopt; }
    // Players the world keeps for the dealer's bots, so that their profiles exist; with
    // none the dealer names its bots itself. Bots' chips never touch an account.
    virtual std::vector<Player> botPlayers() { return {}; }
};

}
