#include "roulette/RouletteModel.h"

#include <gtest/gtest.h>

using namespace pelorax;
using nlohmann::json;

namespace {

// An enter reply in the shapes the table host sends, with the variations a reply may
// carry: amounts as texts and as numbers, a huge amount, values of 0 and below, a null,
// a second level that shares the first one's id, and missing keys.
const json kEnterReply = json::parse(R"({
  "bets": ["100", 500, "1000", "123456789012345678901234567890", 0, "-5", null, "2500"],
  "themes": [
    { "id": 1, "name": "Single Zero", "icon": "single-zero", "level_id": 3, "items": 37, "resources": "res",
      "combos": [
        { "id": 17, "paytable_id": 1, "description": "35 to 1", "table_ids": "17" },
        { "id": 41, "paytable_id": 4, "description": "8 to 1", "table_ids": "1,2,3,37" },
        { "id": 42, "paytable_id": 2, "description": "17 to 1", "table_ids": "16,17" },
        { "id": 43, "paytable_id": 2, "description": "first of two", "table_ids": "2,5" },
        { "id": 44, "paytable_id": 2, "description": "same numbers", "table_ids": "2,5" },
        { "id": 45, "paytable_id": 2, "description": "listed out of order", "table_ids": "37,1" },
        { "id": 60, "paytable_id": 9, "description": "odd",
          "table_ids": "1,3,5,7,9,11,13,15,17,19,21,23,25,27,29,31,33,35" }
      ],
      "cells": { "17": [17, 42, 60], "37": [41, 45], "3": ["41", "x", -1] } },
    { "id": 1, "name": "Shadow", "combos": [] },
    { "id": 2 }
  ]
})");

}

TEST(RouletteModelTest, EnterReplyReadsChipValuesAndLevels)
{
    RouletteModel model;
    model.updateData(kEnterReply);

    // Texts and numbers read alike and exactly; 0, negative and null values are dropped.
    std::vector<ChipAmount> chips { 100, 500, 1000, ChipAmount("123456789012345678901234567890"), 2500 };
    EXPECT_EQ(model.bets(), chips);

    ASSERT_EQ(model.themes().size(), 3u);
    auto level = model.getLevel(1);
    ASSERT_TRUE(level);
    EXPECT_EQ(level, model.themes()[0]) << "the first level of an id wins";
    EXPECT_EQ(level->name, "Single Zero");
    EXPECT_EQ(level->icon, "single-zero");
    EXPECT_EQ(level->level, 3u);
    EXPECT_EQ(level->places, 37u);
    EXPECT_EQ(level->resources, "res");
    EXPECT_FALSE(level->isLoaded);
    ASSERT_EQ(level->combos.size(), 7u);
    EXPECT_EQ(level->combos[1].id, 41u);
    EXPECT_EQ(level->combos[1].pid, 4u);
    EXPECT_EQ(level->combos[1].description, "8 to 1");
    EXPECT_EQ(level->combos[1].ids, "1,2,3,37");
    // The cells are kept as they came.
    EXPECT_EQ(level->cells.at("3"), json::parse(R"(["41", "x", -1])"));

    // A level with nothing but an id reads as defaults.
    auto bare = model.getLevel(2);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->name, "");
    EXPECT_EQ(bare->places, 0u);
    EXPECT_FALSE(bare->resources);
    EXPECT_TRUE(bare->combos.empty());
    EXPECT_TRUE(bare->cells.empty());
    EXPECT_FALSE(model.getLevel(9));

    EXPECT_FALSE(model.activeLevel);
    model.selectLevel(9);
    EXPECT_FALSE(model.activeLevel);
    model.selectLevel(1);
    EXPECT_EQ(model.activeLevel, level);
    model.selectLevel(9);
    EXPECT_EQ(model.activeLevel, level);
}

TEST(RouletteModelTest, ASecondEnterReplyReplacesBothLists)
{
    RouletteModel model;
    model.updateData(kEnterReply);
    auto first = model.getLevel(1);
    model.updateData(json::parse(R"({"themes": [{"id": 1, "combos": [{"id": 5, "table_ids": "5"}]}]})"));
    EXPECT_TRUE(model.bets().empty());
    ASSERT_EQ(model.themes().size(), 1u);
    EXPECT_NE(model.getLevel(1), first);
    // A caller that held the old level still reads it.
    EXPECT_EQ(first->combos.size(), 7u);

    // Replies of the wrong shape read as empty, never as an error.
    for (auto reply : { json(nullptr), json::array(), json::parse(R"({"bets": {}, "themes": "x"})") }) {
        model.updateData(reply);
        EXPECT_TRUE(model.bets().empty());
        EXPECT_TRUE(model.themes().empty());
    }
}

TEST(RouletteModelTest, CellNamesAndCombosMapOntoEachOther)
{
    RouletteModel model;
    model.updateData(kEnterReply);
    auto& level = *model.getLevel(1);

    struct Case {
        const char* cell;
        unsigned combo;
    } cases[] = {
        { "combo17", 17 },
        { "combo1_2_3_37", 41 },
        { "combo16_17", 42 },
        { "combo2_5", 43 },                // two combos with the same numbers: the first
        { "combo1_37", 0 },                // the level lists these numbers in another order
        { "combo17_16", 0 },               // the whole text is compared
        { "combo1_3_5_7_9_11_13_15_17_19_21_23_25_27_29_31_33_35", 60 },
        { "combo18", 0 },                  // no such combo
        { "combo", 0 },
        { "", 0 },
        { "multi17", 17 },                 // only the first five characters are cut
    };
    for (auto& c : cases)
        EXPECT_EQ(level.getBetByCode(c.cell), c.combo) << c.cell;

    EXPECT_EQ(level.getBetId("1,2,3,37"), 41u);
    EXPECT_EQ(level.getBetId("1,2,3"), 0u);

    EXPECT_EQ(level.getBetCode(41), "combo1_2_3_37");
    EXPECT_EQ(level.getBetCode(45), "combo37_1");
    EXPECT_EQ(level.getBetCode(17), "combo17");
    for (auto& combo : level.combos)
        if (combo.id != 44 && combo.id != 45) {
            EXPECT_EQ(level.getBetByCode(*level.getBetCode(combo.id)), combo.id) << combo.ids;
        }

    // Ids the level does not hold answer none.
    EXPECT_FALSE(level.getBetCode(999));
    EXPECT_FALSE(level.getBetCode(0));
    EXPECT_EQ(level.getComboById(999), nullptr);
    ASSERT_NE(level.getComboById(44), nullptr);
    EXPECT_EQ(level.getComboById(44)->description, "same numbers");

    // The combos that win on a number: zero is 37; entries that are no id are skipped.
    EXPECT_EQ(level.getPlayedCombos(17), (std::vector<unsigned> { 17, 42, 60 }));
    EXPECT_EQ(level.getPlayedCombos(37), (std::vector<unsigned> { 41, 45 }));
    EXPECT_EQ(level.getPlayedCombos(3), (std::vector<unsigned> { 41 }));
    EXPECT_TRUE(level.getPlayedCombos(5).empty());
}

TEST(RouletteModelTest, SpinReplyReadsAmountsAsTextsOrNumbers)
{
    RouletteModel model;
    auto& spin = model.setSpinResult(json::parse(R"({
        "lucky": 37, "k": 2.5, "occupation": "12", "stake": 300, "win": "99999999999999999999999",
        "played": { "17": "0", "41": 0, "45": "1800", "60": 250, "61": null },
        "player": { "balance": "1" } })"));
    EXPECT_EQ(spin.lucky, 37u);
    EXPECT_DOUBLE_EQ(spin.k, 2.5);
    EXPECT_EQ(spin.occupation, 12u);
    EXPECT_EQ(spin.stake, 300);
    EXPECT_EQ(spin.win, ChipAmount("99999999999999999999999"));
    std::map<std::string, ChipAmount> played { { "17", 0 }, { "41", 0 }, { "45", 1800 }, { "60", 250 }, { "61", 0 } };
    EXPECT_EQ(spin.played, played);
    ASSERT_TRUE(model.spinResult);
    EXPECT_EQ(&*model.spinResult, &spin);

    // Missing keys read as 0 and the next reply replaces the record.
    auto& lost = model.setSpinResult(json::parse(R"({"lucky": 5, "played": {"17": "0"}})"));
    EXPECT_EQ(lost.lucky, 5u);
    EXPECT_EQ(lost.stake, 0);
    EXPECT_EQ(lost.win, 0);
    EXPECT_EQ(lost.played.size(), 1u);
    EXPECT_EQ(model.spinResult->lucky, 5u);

    auto& junk = model.setSpinResult(json::parse(R"({"lucky": -3, "k": "x", "win": {}, "played": []})"));
    EXPECT_EQ(junk.lucky, 0u);
    EXPECT_EQ(junk.k, 0);
    EXPECT_EQ(junk.win, 0);
    EXPECT_TRUE(junk.played.empty());
}
