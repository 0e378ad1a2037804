#pragma once
#include "roulette/RouletteComboVO.h"
#include "roulette/RouletteNumbers.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelorax {

// One roulette level of the enter reply: its combos, and which combos win on each number.
// Links a betting-field cell ("combo" and its numbers joined by "_") to its combo (the same
// numbers joined by "," in `ids`). A combo id the level does not hold answers "none" from
// every lookup, so that a caller shows nothing for it.
class RouletteLevelVO {
public:
    RouletteLevelVO() = default;
    RouletteLevelVO(unsigned id_, std::string name_, std::string icon_, unsigned level_, unsigned places_)
        : id(id_)
        , name(std::move(name_))
        , icon(std::move(icon_))
        , level(level_)
        , places(places_)
    {
    }

    // The 37 numbers in wheel order starting at 8, and the red and black numbers: fixed
    // lists, not from the reply.
    static const RouletteNumbers::Order& getOrderedCells() { return RouletteNumbers::levelOrder; }
    static const std::array<unsigned, 18>& getReds() { return RouletteNumbers::reds; }
    static const std::array<unsigned, 18>& getBlacks() { return RouletteNumbers::blacks; }

    // The first combo with that id, or none.
    const RouletteComboVO* getComboById(unsigned comboId) const;
    // The ids of the combos that win on that number (37 for zero), as `cells` lists them;
    // empty when the reply gave no entry. Entries that read as no id are skipped.
    std::vector<unsigned> getPlayedCombos(unsigned number) const;
    // The cell name of a combo: "combo" followed by its ids with "," turned into "_";
    // none when the level holds no such combo.
    std::optional<std::string> getBetCode(unsigned comboId) const;
    // The combo id of a cell name: the name without its first five characters (the word
    // "combo"), "_" turned into ",", looked up with getBetId.
    unsigned getBetByCode(std::string_view cellName) const;
    // The id of the first combo whose ids equal the text exactly; 0 when none does.
    unsigned getBetId(std::string_view ids) const;

    unsigned id { 0 };
    std::string name;
    std::string icon;
    unsigned level { 0 };
    unsigned places { 0 };
    std::optional<std::string> resources;
    // Nothing sets it.
    bool isLoaded { false };
    std::vector<RouletteComboVO> combos;
    // The reply's `cells` as it came: a winning number in decimal to its combo ids.
    std::map<std::string, nlohmann::json, std::less<>> cells;
};

}
