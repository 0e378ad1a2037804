#pragma once
#include "localserver/dealer/Bank.h"
#include "localserver/world/WorldState.h"

#include <nlohmann/json.hpp>

#include <mutex>
#include <stdexcept>
#include <string>

namespace localserver {

// The one world of the stand-in servers: seeded from a JSON document (world.json), kept in
// memory, shared by the HTTP servers' threads and the dealer's loop under one lock.
class World : public Bank {
public:
    struct SeedError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Throws SeedError naming what is wrong with the seed.
    explicit World(const nlohmann::json& seed);
    // Reads and seeds from a file; throws SeedError.
    static nlohmann::json readSeed(const std::string& path);

    // Runs fn(WorldState&) under the world's lock and returns what it returns.
    template <class Fn>
    decltype(auto) with(Fn&& fn)
    {
        std::lock_guard lock(m_mutex);
        return fn(m_state);
    }

    std::optional<Player> authenticate(const std::string& playerId, const std::string& authToken) override;
    std::optional<Player> player(const std::string& playerId) override;
    std::vector<Table> tables() override;
    bool buyIn(const std::string& playerId, std::int64_t amount) override;
    void cashOut(const std::string& playerId, std::int64_t amount) override;
    bool charge(const std::string& playerId, std::int64_t amount) override;
    void setSeated(const std::string& tableId, int count) override;
    std::optional<std::int64_t> giftPrice(int giftId) override;
    std::vector<Player> botPlayers(const std::string& tableId) override;
    void seatedAt(const std::string& tableId, const std::string& playerId, int seat, std::int64_t chips) override;
    void leftSeat(const std::string& tableId, const std::string& playerId) override;
    void wonHand(const std::string& playerId) override;

private:
    std::mutex m_mutex;
    WorldState m_state;
};

}
