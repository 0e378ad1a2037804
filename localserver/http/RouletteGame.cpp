/*
 * Builds the table of roulette bets once, describes it to the client, checks the bets of a spin
 * and works out what they return. A combo's id is its position in the table plus one, and the
 * reply, the check and the payout all rely on that. Bets go through readBets() before settle(),
 * which looks combos up without checking ids. The winning number is passed in, and no balance is
 * touched here.
 */
#include "localserver/http/RouletteGame.h"

#include "localserver/http/HttpReply.h"

#include <algorithm>

namespace localserver {

using nlohmann::json;

// The order of these calls fixes the ids, so a bet inserted in the middle renumbers those after
// it. Single numbers get 1 to 37, pairs 38 to 97, rows of three 98 to 109, trios with zero 110 and
// 111, squares 112 to 133, the first four 134, double rows 135 to 145 and the outside bets 146 to
// 157.
RouletteGame::RouletteGame()
{
    for (int n = 1; n <= 37; ++n)
        add({ n });
    // Multiples of 3 end a row, so they have no right-hand neighbour.
    for (int n = 1; n <= 35; ++n)
        if (n % 3 != 0)
            add({ n, n + 1 });
    for (int n = 1; n <= 33; ++n)
        add({ n, n + 3 });
    for (int n = 1; n <= 3; ++n)
        add({ n, 37 });
    for (int n = 1; n <= 34; n += 3)
        add({ n, n + 1, n + 2 });
    add({ 1, 2, 37 });
    add({ 2, 3, 37 });
    for (int n = 1; n <= 32; ++n)
        if (n % 3 != 0)
            add({ n, n + 1, n + 3, n + 4 });
    add({ 1, 2, 3, 37 });
    for (int n = 1; n <= 31; n += 3)
        add({ n, n + 1, n + 2, n + 3, n + 4, n + 5 });
    auto range = [](int from, int to, int step) {
        std::vector<int> out;
        for (int n = from; n <= to; n += step)
            out.push_back(n);
        return out;
    };
    // None of the outside bets contains 37, so they all lose on zero.
    add(range(1, 12, 1));
    add(range(13, 24, 1));
    add(range(25, 36, 1));
    add(range(1, 34, 3));
    add(range(2, 35, 3));
    add(range(3, 36, 3));
    add(range(1, 18, 1));
    add(range(19, 36, 1));
    add(range(1, 35, 2));
    add(range(2, 36, 2));
    add({ 1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36 });
    add({ 2, 4, 6, 8, 10, 11, 13, 15, 17, 20, 22, 24, 26, 28, 29, 31, 33, 35 });
}

void RouletteGame::add(std::vector<int> numbers)
{
    m_combos.push_back({ static_cast<int>(m_combos.size()) + 1, std::move(numbers) });
}

json RouletteGame::enterReply() const
{
    json combos = json::array();
    json cells = json::object();
    // Every number gets its list first; the loop below then fills in the ids of the combos
    // covering it.
    for (int n = 1; n <= 37; ++n)
        cells[std::to_string(n)] = json::array();
    for (auto& c : m_combos) {
        std::string ids;
        for (auto n : c.numbers) {
            ids += (ids.empty() ? "" : ",") + std::to_string(n);
            cells[std::to_string(n)].push_back(c.id);
        }
        // The odds leave out the returned stake: one number gives 35 to 1, eighteen give 1 to 1.
        // Every combo size divides 36, so the division is exact.
        combos.push_back({ { "id", c.id }, { "paytable_id", static_cast<int>(c.numbers.size()) },
            { "description", std::to_string(36 / static_cast<int>(c.numbers.size()) - 1) + " to 1" }, { "table_ids", ids } });
    }
    json level = { { "id", kLevelId }, { "name", "Single Zero" }, { "icon", "single-zero" }, { "level_id", 1 }, { "items", 37 },
        { "resources", "" }, { "combos", combos }, { "cells", cells } };
    return { { "bets", json::array({ "100", "500", "1000", "5000", "25000", "100000" }) }, { "themes", json::array({ level }) } };
}

// Returns an empty text on success. Bets are appended as they pass, so after an error the vector
// may hold the earlier ones.
std::string RouletteGame::readBets(const json& body, std::vector<std::pair<int, std::int64_t>>& bets) const
{
    if (!body.is_object() || !body.contains("id") || !body["id"].is_number_integer() || body["id"].get<int>() != kLevelId)
        return "The spin names no roulette level";
    if (!body.contains("bets") || !body["bets"].is_object() || body["bets"].empty())
        return "The spin carries no bets";
    std::int64_t total = 0;
    for (auto& [key, value] : body["bets"].items()) {
        // Keys are combo ids in plain decimal, so that no two keys name one combo; stakes
        // are decimal texts.
        auto id = HttpReply::amount(key);
        if (!id || *id < 1 || *id > static_cast<std::int64_t>(m_combos.size()) || std::to_string(*id) != key)
            return "There is no bet " + key;
        auto stake = value.is_string() ? HttpReply::amount(value) : std::nullopt;
        if (!stake || *stake == 0 || *stake > 1'000'000'000'000'000LL)
            return "The stake on bet " + key + " is not a chip amount";
        // Both limits are 10^15, so this sum cannot overflow, nor can the payout of 36 times the
        // stake.
        total += *stake;
        if (total > 1'000'000'000'000'000LL)
            return "The stake is too large";
        bets.emplace_back(static_cast<int>(*id), *stake);
    }
    return {};
}

RouletteGame::Outcome RouletteGame::settle(const std::vector<std::pair<int, std::int64_t>>& bets, int lucky) const
{
    Outcome out;
    out.played = json::object();
    for (auto& [id, stake] : bets) {
        auto& combo = m_combos[static_cast<std::size_t>(id - 1)];
        bool won = std::find(combo.numbers.begin(), combo.numbers.end(), lucky) != combo.numbers.end();
        // The stake is included: 100 on combo 38 (1 and 2) returns 1800 when 2 comes up. Losing
        // bets stay in played with nothing back.
        auto back = won ? stake * (36 / static_cast<std::int64_t>(combo.numbers.size())) : 0;
        out.stake += stake;
        out.win += back;
        out.played[std::to_string(id)] = HttpReply::decimal(back);
    }
    return out;
}

}
