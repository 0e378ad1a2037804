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
        // A bot that keeps its seat at one public table: that table and the chips it has
        // there. Such a bot stays seated while the table is idle.
        std::string homeTableId;
        std::int64_t tableChips { 0 };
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
        std::string password; // the seat password; empty for a table anyone may sit at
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
    // Players the world keeps for the dealer's bots at this table, so that their profiles
    // exist: those who keep their seat here first, then those seated nowhere. With none
    // the dealer names its bots itself. Bots' chips never touch an account.
    virtual std::vector<Player> botPlayers(const std::string& /*tableId*/) { return {}; }
    // A person or a bot sits in this seat with these chips; said again after every hand
    // with the chips then in front of him.
    virtual void seatedAt(const std::string& /*tableId*/, const std::string& /*playerId*/, int /*seat*/, std::int64_t /*chips*/) { }
    // A bot stood up (a person stands up through cashOut).
    virtual void leftSeat(const std::string& /*tableId*/, const std::string& /*playerId*/) { }
    // A person won a pot; said before the winners go out to the table.
    virtual void wonHand(const std::string& /*playerId*/) { }
};

}
