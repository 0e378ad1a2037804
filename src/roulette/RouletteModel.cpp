/*
 * Turns replies into typed records: an enter reply becomes chip values and a list of levels, a
 * spin reply becomes one SpinDataVO. Both paths read each value through RouletteReply, and lists
 * through arrayField, so a field of the wrong type is passed over instead of stopping the read.
 * The active level is shared with the list it was picked from, and is chosen separately by
 * selectLevel.
 */
#include "roulette/RouletteModel.h"

#include "core/server/ReplyFields.h"
#include "roulette/RouletteReply.h"

#include <algorithm>

namespace pelorax {

namespace {

const nlohmann::json& field(const nlohmann::json& object, std::string_view key) { return ReplyFields::field(object, key); }

const nlohmann::json& arrayField(const nlohmann::json& object, std::string_view key)
{
    // Static because a reference to it is returned and must outlive the call.
    static const nlohmann::json empty = nlohmann::json::array();
    const auto& value = field(object, key);
    return value.is_array() ? value : empty;
}

}

void RouletteModel::updateData(const nlohmann::json& reply)
{
    m_bets.clear();
    for (const auto& value : arrayField(reply, "bets"))
        if (auto amount = RouletteReply::toChipAmount(value); amount > 0)
            m_bets.push_back(std::move(amount));

    // New level objects are built instead of refilling the old ones, so a holder of an old level
    // sees no change. activeLevel is not touched here: it stays on the earlier level until
    // selectLevel runs again.
    m_themes.clear();
    for (const auto& theme : arrayField(reply, "themes")) {
        auto level = std::make_shared<RouletteLevelVO>(RouletteReply::toUnsigned(field(theme, "id")),
            RouletteReply::toText(field(theme, "name")), RouletteReply::toText(field(theme, "icon")),
            RouletteReply::toUnsigned(field(theme, "level_id")), RouletteReply::toUnsigned(field(theme, "items")));
        updateLevel(*level, theme);
        m_themes.push_back(std::move(level));
    }
}

void RouletteModel::updateLevel(RouletteLevelVO& level, const nlohmann::json& theme)
{
    // A null value leaves `resources` as it was, while combos and cells are emptied first, so a
    // second fill of the same level does not pile up entries.
    if (const auto& resources = field(theme, "resources"); !resources.is_null())
        level.resources = RouletteReply::toText(resources);
    level.combos.clear();
    for (const auto& combo : arrayField(theme, "combos"))
        level.combos.emplace_back(RouletteReply::toUnsigned(field(combo, "id")), RouletteReply::toUnsigned(field(combo, "paytable_id")),
            RouletteReply::toText(field(combo, "description")), RouletteReply::toText(field(combo, "table_ids")));
    level.cells.clear();
    // Anything but an object leaves `cells` empty, and getPlayedCombos then answers with an empty
    // list for every number.
    if (const auto& cells = field(theme, "cells"); cells.is_object())
        for (const auto& [key, value] : cells.items())
            level.cells.emplace(key, value);
}

std::shared_ptr<RouletteLevelVO> RouletteModel::getLevel(unsigned id) const
{
    auto it = std::find_if(m_themes.begin(), m_themes.end(), [&](const auto& level) { return level->id == id; });
    return it == m_themes.end() ? nullptr : *it;
}

void RouletteModel::selectLevel(unsigned id)
{
    if (auto level = getLevel(id))
        activeLevel = std::move(level);
}

const SpinDataVO& RouletteModel::setSpinResult(const nlohmann::json& reply)
{
    SpinDataVO data;
    data.lucky = RouletteReply::toUnsigned(field(reply, "lucky"));
    data.k = RouletteReply::toReal(field(reply, "k"));
    data.occupation = RouletteReply::toUnsigned(field(reply, "occupation"));
    data.stake = RouletteReply::toChipAmount(field(reply, "stake"));
    data.win = RouletteReply::toChipAmount(field(reply, "win"));
    if (const auto& played = field(reply, "played"); played.is_object())
        for (const auto& [key, value] : played.items())
            data.played.emplace(key, RouletteReply::toChipAmount(value));
    // The record is built aside and replaces the last one whole, so no `played` entry of an
    // earlier spin survives. The returned reference is to spinResult itself: the next call
    // overwrites what it shows.
    spinResult = std::move(data);
    return *spinResult;
}

}
