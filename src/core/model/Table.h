#pragma once
#include "core/model/ChipAmount.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/Liveness.h"
#include "platform/events/Subscription.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace pelorax {

class GameEvent;

// One poker table as the client knows it from a table list, a find or join reply, a
// private-tables reply or a table-info reply: id, name, privacy, player count, stakes
// (kept as decimal texts) and password flags. It is also the way to join that table.
// Held by std::shared_ptr, so that TABLEINFO_RECEIVED can carry the table itself.
class Table : public platform::EventDispatcher, public std::enable_shared_from_this<Table> {
public:
    static constexpr int kMaxPlayers = 9;

    Table() = default;

    // Every field from a reply whose stakes are known; numPlayers above 9 is stored as 9.
    void initCompleteTable(std::string tableId, std::string bigBlind, std::string maxBuyIn, std::string minBuyIn,
        std::string name, double numPlayers, std::string smallBlind, bool isPrivate, bool hasPassword,
        bool hasSitPassword, bool vip);
    // Every field from one entry of a table list reply, the id given: its texts cut to
    // ReplyLimits::kTextCharacters.
    void initListedTable(std::string tableId, const nlohmann::json& entry, bool isPrivate, bool hasPassword,
        bool hasSitPassword, bool vip);
    // A table known only by its id: zero stakes until a table-info reply for its id
    // arrives; it follows every later one for as long as it exists.
    void initIncompleteTable(std::string tableId, bool isPrivate);
    // Asks for the table's current stakes.
    void update();
    // A private table: the validation request without a password. A public table without
    // an id: a new public table at this small blind. Otherwise the join request, falling
    // back to a new public table at this small blind when the server no longer has it.
    void join();

    bool getIsVIP() const { return m_vip; }

    // The stakes as plain numbers, for display. minBlind is the small blind and maxBlind
    // the big blind.
    double minBlind() const;
    double maxBlind() const;
    double minBuyIn() const;
    double maxBuyIn() const;
    // The same as chip amounts, for arithmetic and comparison (0 for an unreadable text).
    ChipAmount minBlindBI() const;
    ChipAmount maxBlindBI() const;
    ChipAmount minBuyInBI() const;
    ChipAmount maxBuyInBI() const;

    // Empty for a table still to be created.
    std::string tableId;
    std::string name;
    bool isPrivate { false };
    int numPlayers { 0 };
    std::string minBlindS { "0" };
    std::string maxBlindS { "0" };
    std::string minBuyInS { "0" };
    std::string maxBuyInS { "0" };
    // Joining needs a password.
    bool hasPassword { false };
    // Taking a seat needs a password.
    bool hasSitPassword { false };

private:
    void onTableInfo(GameEvent& event);
    void endJoin();

    bool m_vip { false };
    std::vector<platform::Subscription> m_infoSubscriptions;
    platform::Subscription m_joinSubscription;
    // Holds while this table waits for the answer to its own join request.
    platform::Liveness m_joinPending;
};

}
