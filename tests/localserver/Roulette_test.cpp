/*
 * Checks the local server's roulette replies twice: first as raw JSON, field by field, then
 * through the client's own RouletteModel, which has to accept the same reply. The fixture logs one
 * player in and sends that player's token with its requests. The enter test holds the reply's
 * combos against its cells and against a list of bet cells built here independently. The spin test
 * takes its stakes from RouletteStateVO, fixes the number that wins and compares the payouts, then
 * sends malformed bodies that must be refused.
 */
#include "LocalWorld.h"
#include "roulette/RouletteModel.h"
#include "roulette/RouletteStateVO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

using nlohmann::json;
using test::LocalWorld;
using Host = LocalWorld::Host;

namespace {

// The member order matters: token is filled by logging in through w, so w has to be declared, and
// so constructed, before it.
struct RouletteHostTest : ::testing::Test {
    LocalWorld w;
    std::string token = w.login("fb-ann");

    LocalWorld::Reply table(const std::string& path, const std::string& body = "{}")
    {
        // Both headers go with each call, so a test that needs another player or no login at all
        // cannot use this helper.
        return w.post(Host::Table, path, body, "application/json", { { "X-HTTP-Method-Override", "POST" }, { "X-Auth-Token", token } });
    }
};

bool isChipAmount(const json& v) { return pelorax::chipAmountFromJson(v).has_value(); }

// The numbers of a table_ids text, or nothing when it is not plain decimals joined by ",".
std::vector<int> numbersOf(const std::string& ids)
{
    std::vector<int> out;
    std::stringstream in(ids);
    for (std::string part; std::getline(in, part, ',');) {
        // A part that is empty or holds a sign, space or letter makes the whole text count as
        // unreadable. The caller sees an empty list, the same as for an empty text, and fails on
        // that.
        if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos)
            return {};
        out.push_back(std::stoi(part));
    }
    return out;
}

// The 157 bet cells of the betting field, by name.
std::vector<std::string> fieldCells()
{
    // Joins the numbers in the order given: { 1, 2, 37 } becomes "combo1_2_37". The lookup is by
    // text, so callers have to pass numbers in ascending order.
    auto name = [](std::vector<int> numbers) {
        std::string out = "combo";
        for (std::size_t i = 0; i < numbers.size(); ++i)
            out += (i ? "_" : "") + std::to_string(numbers[i]);
        return out;
    };
    std::vector<std::string> cells;
    // The single numbers, 37 cells.
    for (int n = 1; n <= 37; ++n)
        cells.push_back(name({ n }));
    // Neighbours within a row of three. A multiple of 3 ends its row, so 3 is not paired with 4;
    // that leaves 35 - 11 = 24 cells.
    for (int n = 1; n <= 35; ++n)
        if (n % 3)
            cells.push_back(name({ n, n + 1 }));
    // Neighbours three apart, from 1_4 to 33_36: 33 cells.
    for (int n = 1; n <= 33; ++n)
        cells.push_back(name({ n, n + 3 }));
    // 37 lies beside the first row, so it pairs with 1, 2 and 3 and comes last in the name.
    for (int n = 1; n <= 3; ++n)
        cells.push_back(name({ n, 37 }));
    // Whole rows, from 1_2_3 to 34_35_36: 12 cells.
    for (int n = 1; n <= 34; n += 3)
        cells.push_back(name({ n, n + 1, n + 2 }));
    cells.push_back("combo1_2_37");
    cells.push_back("combo2_3_37");
    // Squares of four over two rows. n = 1 gives 1_2_4_5, while n = 3 is skipped because 4 is not
    // beside it; 32 - 10 = 22 cells.
    for (int n = 1; n <= 32; ++n)
        if (n % 3)
            cells.push_back(name({ n, n + 1, n + 3, n + 4 }));
    cells.push_back("combo1_2_3_37");
    // Two rows together, from 1 to 6 up to 31 to 36: 11 cells.
    for (int n = 1; n <= 31; n += 3)
        cells.push_back(name({ n, n + 1, n + 2, n + 3, n + 4, n + 5 }));
    // Twelve outside bets, none of which covers 37. They bring the sum to 37 + 24 + 33 + 3 + 12 +
    // 2 + 22 + 1 + 11 + 12 = 157.
    for (auto outside : { "combo1_2_3_4_5_6_7_8_9_10_11_12", "combo13_14_15_16_17_18_19_20_21_22_23_24",
             "combo25_26_27_28_29_30_31_32_33_34_35_36", "combo1_4_7_10_13_16_19_22_25_28_31_34",
             "combo2_5_8_11_14_17_20_23_26_29_32_35", "combo3_6_9_12_15_18_21_24_27_30_33_36",
             "combo1_2_3_4_5_6_7_8_9_10_11_12_13_14_15_16_17_18", "combo19_20_21_22_23_24_25_26_27_28_29_30_31_32_33_34_35_36",
             "combo1_3_5_7_9_11_13_15_17_19_21_23_25_27_29_31_33_35", "combo2_4_6_8_10_12_14_16_18_20_22_24_26_28_30_32_34_36",
             "combo1_3_5_7_9_12_14_16_18_19_21_23_25_27_30_32_34_36", "combo2_4_6_8_10_11_13_15_17_20_22_24_26_28_29_31_33_35" })
        cells.push_back(outside);
    return cells;
}

}

TEST_F(RouletteHostTest, TheEnterReplyHasTheShapeTheClientReads)
{
    auto reply = table("/roulette/enter").body;
    ASSERT_TRUE(reply["bets"].is_array());
    for (auto& chip : reply["bets"])
        EXPECT_TRUE(isChipAmount(chip) && pelorax::chipAmountFromJson(chip) > 0) << chip;
    ASSERT_TRUE(reply["themes"].is_array());
    ASSERT_EQ(reply["themes"].size(), 1u);
    auto& theme = reply["themes"][0];
    EXPECT_TRUE(theme["id"].is_number_integer());
    EXPECT_TRUE(theme["name"].is_string());
    EXPECT_TRUE(theme["icon"].is_string());
    EXPECT_TRUE(theme["level_id"].is_number_integer());
    EXPECT_TRUE(theme["items"].is_number_integer());
    EXPECT_TRUE(theme["resources"].is_string());
    ASSERT_TRUE(theme["combos"].is_array());
    ASSERT_TRUE(theme["cells"].is_object());

    std::map<int, std::set<int>> winsOn; // number -> combos covering it
    for (auto& combo : theme["combos"]) {
        EXPECT_TRUE(combo["id"].is_number_integer());
        EXPECT_TRUE(combo["paytable_id"].is_number_integer());
        EXPECT_TRUE(combo["description"].is_string());
        ASSERT_TRUE(combo["table_ids"].is_string());
        auto numbers = numbersOf(combo["table_ids"]);
        EXPECT_FALSE(numbers.empty()) << combo["table_ids"];
        EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end())) << combo["table_ids"];
        // Turns the combos round into number to combo ids, so that the reply's own cells can be
        // compared with what its combos say.
        for (auto n : numbers)
            winsOn[n].insert(combo["id"].get<int>());
    }
    EXPECT_EQ(theme["cells"].size(), 37u);
    for (auto& [key, ids] : theme["cells"].items()) {
        ASSERT_TRUE(ids.is_array()) << key;
        std::set<int> listed;
        for (auto& id : ids) {
            ASSERT_TRUE(id.is_number_integer());
            listed.insert(id.get<int>());
        }
        // Both sides are sets, so the order of ids within a cell does not matter, but a missing or
        // extra id fails.
        EXPECT_EQ(listed, winsOn[std::stoi(key)]) << "cell " << key;
    }

    // Read as the client reads it, every cell of the field finds its own combo.
    pelorax::RouletteModel model;
    model.updateData(reply);
    EXPECT_EQ(model.bets().size(), reply["bets"].size());
    auto level = model.getLevel(1);
    ASSERT_TRUE(level);
    std::set<unsigned> found;
    for (auto& cell : fieldCells()) {
        // An id of 0 stands for a code that was not found. Going back from id to code shows that
        // the lookup did not land on another combo.
        auto id = level->getBetByCode(cell);
        EXPECT_NE(id, 0u) << cell;
        EXPECT_EQ(level->getBetCode(id), cell);
        found.insert(id);
    }
    // 157 different ids mean no two cells share a combo; with exactly 157 combos in the level,
    // none is left without a cell either.
    EXPECT_EQ(found.size(), 157u);
    EXPECT_EQ(level->combos.size(), 157u);
}

TEST_F(RouletteHostTest, TheSpinReplyAnswersEachStakedComboAndTheRequestShapeIsChecked)
{
    pelorax::RouletteModel model;
    model.updateData(table("/roulette/enter").body);
    auto level = model.getLevel(1);
    ASSERT_TRUE(level);
    pelorax::RouletteStateVO state;
    auto seven = level->getBetByCode("combo7");
    auto eight = level->getBetByCode("combo8");
    auto red = level->getBetByCode("combo1_3_5_7_9_12_14_16_18_19_21_23_25_27_30_32_34_36");
    state.incBet(seven, 100);
    state.incBet(eight, 50);
    state.incBet(red, 200);
    auto request = state.spinRequest(level->id);

    // Set before the spin is sent, so the outcome is fixed: 7 wins for its single number and for
    // the combo held in red, and 8 loses.
    w.lucky = 7;
    auto reply = table("/roulette/spin", request.dump()).body;
    EXPECT_TRUE(reply["lucky"].is_number_integer());
    EXPECT_TRUE(reply["k"].is_number());
    EXPECT_TRUE(reply["occupation"].is_number_integer());
    EXPECT_TRUE(isChipAmount(reply["stake"]));
    EXPECT_TRUE(isChipAmount(reply["win"]));
    ASSERT_TRUE(reply["played"].is_object());
    ASSERT_TRUE(reply["player"].is_object());
    EXPECT_TRUE(isChipAmount(reply["player"]["balance"]));

    auto& spin = model.setSpinResult(reply);
    EXPECT_EQ(spin.lucky, 7u);
    EXPECT_EQ(spin.stake, 350);
    // A win includes the stake: 100 on a single number returns 36 times as much, 3600, and 200 on
    // eighteen numbers returns double, 400.
    EXPECT_EQ(spin.win, 3600 + 400);
    // The losing combo must be present with 0 rather than left out, since the whole map is
    // compared.
    std::map<std::string, pelorax::ChipAmount> played { { std::to_string(seven), 3600 }, { std::to_string(eight), 0 },
        { std::to_string(red), 400 } };
    EXPECT_EQ(spin.played, played);

    // The request keys combos in plain decimal and stakes as decimal texts.
    for (auto body : { R"({"id":1,"bets":{"7":100}})", R"({"id":1,"bets":{"07":"100"}})", R"({"id":1,"bets":{"+7":"100"}})",
             R"({"id":"1","bets":{"7":"100"}})" })
        EXPECT_EQ(table("/roulette/spin", body).status, 400) << body;
}
