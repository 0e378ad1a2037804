#pragma once
#include "core/model/ChipAmount.h"
#include "roulette/RouletteLevelVO.h"
#include "roulette/SpinDataVO.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace pelorax {

// What the roulette endpoints answered: the chip values and levels of the enter reply,
// and the last spin reply. Replies are read without trusting their shape: a missing or
// malformed value reads as 0 or empty, never as an error.
class RouletteModel {
public:
    // Reads an enter reply: `bets` into the chip values (reply order; a value of 0 or below
    // is dropped, as a chip must stake something) and `themes` into the levels. Both
    // lists are replaced; levels that callers hold from an earlier reply stay valid but
    // are no longer the model's.
    void updateData(const nlohmann::json& reply);
    // Fills resources, combos and cells of a level from a theme object.
    static void updateLevel(RouletteLevelVO& level, const nlohmann::json& theme);

    // The first level in reply order with that id, or none.
    std::shared_ptr<RouletteLevelVO> getLevel(unsigned id) const;
    // Makes the first level with that id the active one; no change when there is none.
    void selectLevel(unsigned id);

    // Reads a spin reply into a new record, keeps it as spinResult and returns it.
    const SpinDataVO& setSpinResult(const nlohmann::json& reply);

    const std::vector<ChipAmount>& bets() const { return m_bets; }
    const std::vector<std::shared_ptr<RouletteLevelVO>>& themes() const { return m_themes; }

    std::shared_ptr<RouletteLevelVO> activeLevel;
    std::optional<SpinDataVO> spinResult;

private:
    std::vector<ChipAmount> m_bets;
    std::vector<std::shared_ptr<RouletteLevelVO>> m_themes;
};

}
