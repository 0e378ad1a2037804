#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace localserver {

// The single-zero roulette of the table host: one level whose combos are the 157 bets of
// the betting field (numbers written 1 to 36, zero as 37), each paying 36 / n times the
// stake back when one of its n numbers comes up.
class RouletteGame {
public:
    struct Combo {
        int id { 0 };
        std::vector<int> numbers;
    };
    struct Outcome {
        std::int64_t stake { 0 };
        std::int64_t win { 0 };
        nlohmann::json played; // combo id -> what came back, as decimal text
    };

    static constexpr int kLevelId = 1;

    RouletteGame();
    const std::vector<Combo>& combos() const { return m_combos; }
    // The enter reply: chip values and the one level.
    nlohmann::json enterReply() const;
    // Checks a spin body ({id, bets: {comboId: "amount"}}: the level id a number, each key
    // a combo id in decimal, each stake a decimal text above 0); an error text when it is
    // not one.
    std::string readBets(const nlohmann::json& body, std::vector<std::pair<int, std::int64_t>>& bets) const;
    Outcome settle(const std::vector<std::pair<int, std::int64_t>>& bets, int lucky) const;

private:
    void add(std::vector<int> numbers);
    std::vector<Combo> m_combos;
};

}
