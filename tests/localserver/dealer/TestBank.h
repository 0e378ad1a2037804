#pragma once
#include "localserver/dealer/Bank.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace test {

// The dealer's random source for tests: a fixed sequence of draws in [0, 1) from a seed,
// so every run deals the same cards and the bots decide the same way.
inline std::function<double()> fixedDraws(std::uint64_t seed)
{
    return [seed]() mutable {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(seed >> 11) / 9007199254740992.0;
    };
}

// A Bank over a few accounts in memory, for the dealer's tests: tokens are "token-" + the
// player id, and every chip movement is counted so a test can check that none is lost.
class TestBank : public localserver::Bank {
public:
    void addPlayer(const std::string& id, std::int64_t chips, const std::string& name = "")
    {
        m_players[id] = Player { id, name.empty() ? id : name, "", "US", 1, chips };
    }
    void addTable(Table table) { m_tables.push_back(std::move(table)); }
    static std::string tokenOf(const std::string& id) { return "token-" + id; }

    std::optional<Player> authenticate(const std::string& playerId, const std::string& authToken) override
    {
        auto it = m_players.find(playerId);
        if (it == m_players.end() || authToken != tokenOf(playerId))
            return std::nullopt;
        return it->second;
    }
    std::optional<Player> player(const std::string& playerId) override
    {
        auto it = m_players.find(playerId);
        return it == m_players.end() ? std::nullopt : std::optional<Player>(it->second);
    }
    std::vector<Table> tables() override { return m_tables; }
    bool buyIn(const std::string& playerId, std::int64_t amount) override
    {
        auto& p = m_players.at(playerId);
        if (p.chips < amount)
            return false;
        p.chips -= amount;
        atTable[playerId] += amount;
        return true;
    }
    void cashOut(const std::string& playerId, std::int64_t amount) override
    {
        m_players.at(playerId).chips += amount;
        atTable[playerId] -= amount;
        ++cashOuts[playerId];
    }
    bool charge(const std::string& playerId, std::int64_t amount) override
    {
        auto& p = m_players.at(playerId);
        if (p.chips < amount)
            return false;
        p.chips -= amount;
        return true;
    }
    void setSeated(const std::string& tableId, int count) override { seated[tableId] = count; }
    std::optional<std::int64_t> giftPrice(int giftId) override
    {
        auto it = giftPrices.find(giftId);
        return it == giftPrices.end() ? std::nullopt : std::optional<std::int64_t>(it->second);
    }

    std::vector<Player> botPlayers(const std::string&) override { return bots; }
    void seatedAt(const std::string&, const std::string& playerId, int seat, std::int64_t chips) override
    {
        seats[playerId] = { seat, chips };
    }
    void leftSeat(const std::string&, const std::string& playerId) override { seats.erase(playerId); }
    void wonHand(const std::string& playerId) override
    {
        wins.push_back(playerId);
        if (onWonHand)
            onWonHand(playerId);
    }

    std::int64_t chips(const std::string& id) const { return m_players.at(id).chips; }

    // The bots offered to every table; the seats and stacks told, by player; the wins told.
    std::vector<Player> bots;
    std::map<std::string, std::pair<int, std::int64_t>> seats;
    std::vector<std::string> wins;
    std::function<void(const std::string&)> onWonHand;

    // Bought in minus cashed out, per player: what is still on the table.
    std::map<std::string, std::int64_t> atTable;
    std::map<std::string, int> cashOuts;
    std::map<std::string, int> seated;
    std::map<int, std::int64_t> giftPrices;

private:
    std::map<std::string, Player> m_players;
    std::vector<Table> m_tables;
};

}
