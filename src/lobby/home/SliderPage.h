#pragma once
#include "core/model/ChipAmount.h"
#include "core/ui/FailureNotice.h"
#include "lobby/widgets/LobbyPage.h"
#include "platform/display/TextField.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

namespace pelorax {

class SliderControl;
class TableEvent;

// The stake chooser: the player picks the stakes of a hold'em table on a slider and is
// sent to a table of those stakes. It asks for the hold'em table list itself, turns the
// first reply into a sorted list of distinct stake levels, one equal stretch of the track
// each, and shows the blinds and buy-ins of the level under the thumb, in red when the
// player's chips are below its minimum buy-in. Play asks for a table and closes the
// chooser; Close closes it and brings the lobby back. A reply without levels leaves only
// Close.
class SliderPage : public LobbyPage {
public:
    static constexpr std::uint32_t kShortColor = 0xE01E1F;
    static constexpr std::uint32_t kStakeColor = 0xFFFFFF;
    static constexpr std::uint32_t kGuideColor = 0x000000;
    // The table search of Play asks for a table this many notches from the stake.
    static constexpr int kPlayNotches = 1;

    SliderPage();
    ~SliderPage() override;

    // The rows with distinct small blind, big blind, buy-ins and VIP flag (as text), in
    // ascending order of small blind, then minimum buy-in, then maximum buy-in. Rows whose
    // amounts cannot be read are left out; a reply that is not a list gives none.
    static nlohmann::json distinctLevels(const nlohmann::json& reply);

    const nlohmann::json& getLevels() const { return m_levels; }
    // The level shown, or -1 while none is.
    int shownLevel() const { return m_shown; }
    // Shows the level that a slider value stands for, with the local player's chips.
    void onSliderValue(double value);

private:
    void onAddedToStage();
    void onTableData(TableEvent& e);
    void showLevel(int index, const ChipAmount& chips);
    // The level the thumb moves to first: the first whose minimum buy-in is the largest
    // one below the chips, else level 0.
    int defaultLevel(const ChipAmount& chips) const;
    void onPlay();
    void onClose() override;

    std::shared_ptr<platform::DisplayObject> m_runner;
    std::shared_ptr<platform::DisplayObject> m_handle;
    std::shared_ptr<platform::TextField> m_stakes;
    std::shared_ptr<platform::TextField> m_minMaxTxt;
    std::shared_ptr<platform::TextField> m_displayTxt;
    std::shared_ptr<platform::DisplayObject> m_playBtn;
    std::shared_ptr<platform::DisplayObject> m_playText;
    std::shared_ptr<platform::DisplayObject> m_spectateText;
    std::shared_ptr<platform::DisplayObject> m_closeBtn;
    double m_trackStart { 0 };
    double m_trackEnd { 0 };

    nlohmann::json m_levels = nlohmann::json::array();
    int m_shown { -1 };
    ChipAmount m_smallBlind { 0 };
    ChipAmount m_bigBlind { 0 };
    ChipAmount m_minBuyIn { 0 };
    ChipAmount m_maxBuyIn { 0 };
    bool m_vip { false };

    std::unique_ptr<SliderControl> m_slider;
    platform::Subscription m_tableData;
    // A table list that fails says so; Close is back, and a later list may still come.
    FailureNotice m_failure { "The table stakes" };
    std::vector<platform::Subscription> m_subscriptions;
};

}
