/*
 * Finds combos by id or by number list, and turns a comma list into a betting-field cell name and
 * back. For a combo with ids "1,2", getBetCode gives "combo1_2", and getBetByCode strips the
 * prefix and restores the commas before it searches.
 */
#include "roulette/RouletteLevelVO.h"

#include "roulette/RouletteReply.h"

#include <algorithm>

namespace pelorax {

const RouletteComboVO* RouletteLevelVO::getComboById(unsigned comboId) const
{
    auto it = std::find_if(combos.begin(), combos.end(), [&](const RouletteComboVO& c) { return c.id == comboId; });
    // The pointer aims into `combos`, so it holds only until that vector is changed or the level
    // goes.
    return it == combos.end() ? nullptr : &*it;
}

std::vector<unsigned> RouletteLevelVO::getPlayedCombos(unsigned number) const
{
    std::vector<unsigned> out;
    auto it = cells.find(std::to_string(number));
    if (it == cells.end() || !it->second.is_array())
        return out;
    for (auto& entry : it->second)
        if (auto comboId = RouletteReply::unsignedNumber(entry))
            out.push_back(*comboId);
    return out;
}

std::optional<std::string> RouletteLevelVO::getBetCode(unsigned comboId) const
{
    auto* combo = getComboById(comboId);
    if (!combo)
        return std::nullopt;
    std::string code = "combo" + combo->ids;
    std::replace(code.begin(), code.end(), ',', '_');
    return code;
}

unsigned RouletteLevelVO::getBetByCode(std::string_view cellName) const
{
    constexpr std::size_t kPrefix = 5; // "combo"
    // substr throws when it starts past the end, so the start is capped at the name's length: a
    // name shorter than five characters leaves an empty list to look up.
    std::string ids(cellName.substr(std::min(kPrefix, cellName.size())));
    std::replace(ids.begin(), ids.end(), '_', ',');
    return getBetId(ids);
}

unsigned RouletteLevelVO::getBetId(std::string_view ids) const
{
    auto it = std::find_if(combos.begin(), combos.end(), [&](const RouletteComboVO& c) { return c.ids == ids; });
    return it == combos.end() ? 0 : it->id;
}

}
