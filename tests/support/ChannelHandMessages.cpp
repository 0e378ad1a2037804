#include "support/ChannelHandMessages.h"

#include <nlohmann/json.hpp>

namespace test {

namespace {

using json = nlohmann::json;

json card(const char* value, const char* suit) { return { { "value", value }, { "suit", suit } }; }

}

std::vector<std::string> busyHandMessages()
{
    std::vector<json> m;
    json players = json::array({ "" });
    json chips = json::array({ nullptr });
    for (int s = 1; s <= 9; ++s) {
        players.push_back("player-" + std::to_string(s));
        chips.push_back(std::to_string(150000 + s * 1000));
    }
    m.push_back({ { "eventName", "GameTableAnnounce" },
        { "gameTable",
            { { "players", players }, { "chips", chips }, { "reservedseats", 0 }, { "reservedtime", 0 },
                { "gameRound",
                    { { "pot", "4500" }, { "playerBets", { "0", "500", "1000", "0", "0", "0", "0", "0", "0" } },
                        { "playerActive", { { "1", true }, { "2", true }, { "3", true }, { "4", false }, { "5", true }, { "6", true }, { "7", true }, { "8", true }, { "9", true } } },
                        { "inGamePlayers", json::array({ nullptr, "player-1", "player-2", "player-3", "", "player-5", "player-6", "player-7", "player-8", "player-9" }) },
                        { "communityCards", { "aS", "10H", "QD" } } } } } } });
    m.push_back({ { "eventName", "Pong" }, { "seqNum", 17 } });
    m.push_back({ { "eventName", "PlayerSeated" }, { "playerId", "player-4" }, { "seatNumber", 4 }, { "chips", 200000 } });
    json round = json::array();
    for (int s = 1; s <= 9; ++s)
        round.push_back({ { "seat", s }, { "id", "player-" + std::to_string(s) }, { "chips", std::to_string(150000 + s * 1000) } });
    m.push_back({ { "eventName", "NewGameRound" }, { "players", round }, { "dealer", 3 }, { "blinds", { { "small", "500" }, { "big", 1000 } } } });
    m.push_back({ { "eventName", "PrivateHandDealt" }, { "hand", { { "cards", { card("ACE", "SPADE"), card("KING", "HEART") } } } } });
    const char* names[] = { "CALL", "RAISE", "CALL", "FOLD", "CALL", "CALL", "ALLIN", "FOLD", "CALL" };
    auto bettingRound = [&](int street) {
        m.push_back({ { "eventName", "NewBettingRound" } });
        for (int i = 0; i < 9; ++i) {
            int seat = (i + 5) % 9 + 1;
            m.push_back({ { "eventName", "GameActionRequired" }, { "seatNumber", seat }, { "actions", { "FOLD", "CALL", "RAISE", "ALLIN" } },
                { "raiseMin", "2000" }, { "raiseMax", std::to_string(150000 + seat * 1000) } });
            json action = { { "eventName", "GameRoundActionCompleted" }, { "seatNumber", seat }, { "action", names[i] } };
            if (std::string(names[i]) != "FOLD") {
                action["bet"] = std::to_string(1000 * (street + 1));
                action["betTotal"] = 1000 * (street + 1) * (i % 3 + 1);
            }
            m.push_back(action);
            if (i == 4)
                m.push_back({ { "eventName", "ChatMessage" }, { "playerId", "player-2" }, { "message", "nice hand, Zoë ♠" } });
        }
        json split = json::array();
        for (int p = 0; p <= street && p < 2; ++p) {
            json inPot = json::array();
            for (int s = 1; s <= 9; s += 2)
                inPot.push_back({ { "seat", { { "number", s } } } });
            split.push_back({ { "total", std::to_string(20000 * (p + 1)) }, { "playersInPot", inPot } });
        }
        m.push_back({ { "eventName", "BettingRoundCompleted" }, { "splitPots", split }, { "potValue", std::to_string(45000 * (street + 1)) } });
    };
    bettingRound(0);
    m.push_back({ { "eventName", "CommunityFlopDealt" }, { "cardCollection", { { "cards", { card("TWO", "CLUB"), card("TEN", "DIAMOND"), card("QUEEN", "SPADE") } } } } });
    bettingRound(1);
    m.push_back({ { "eventName", "CommunityTurnDealt" }, { "cardCollection", { { "cards", { card("SEVEN", "HEART") } } } } });
    m.push_back({ { "eventName", "GiftAllSent" }, { "playerId", "player-6" }, { "recipientPlayerIds", { "player-1", "player-2", "player-3" } }, { "giftId", 12 } });
    bettingRound(2);
    m.push_back({ { "eventName", "CommunityRiverDealt" }, { "cardCollection", { { "cards", { card("JACK", "CLUB") } } } } });
    bettingRound(3);
    json hands = json::object();
    for (int s = 1; s <= 9; s += 2)
        hands[std::to_string(s)] = { { "cards", { card("NINE", "HEART"), card("EIGHT", "HEART") } } };
    m.push_back({ { "eventName", "GameRoundShowHands" }, { "hands", hands } });
    m.push_back({ { "eventName", "GameRoundWinners" },
        { "pots", { { { "value", "90000" }, { "winners", { 3 } }, { "winningText", "with a straight" } }, { { "value", 45000 }, { "winners", { 5, 7 } }, { "winningText", "split" } } } } });
    m.push_back({ { "eventName", "GiftMessage" }, { "playerId", "player-1" }, { "recipientPlayerId", "player-3" }, { "giftId", 4 } });
    m.push_back({ { "eventName", "PlayerUnseated" }, { "playerId", "player-8" }, { "seatNumber", 8 }, { "reason", "Player Bust" } });
    m.push_back({ { "eventName", "GameRoundCompleted" } });
    m.push_back({ { "eventName", "Pong" }, { "seqNum", 18 } });

    std::vector<std::string> out;
    for (auto& j : m)
        out.push_back(j.dump());
    return out;
}

std::vector<std::string> recordedStream(std::size_t n)
{
    auto hand = busyHandMessages();
    std::vector<std::string> out;
    out.reserve(n);
    while (out.size() < n)
        out.push_back(hand[out.size() % hand.size()]);
    return out;
}

}
