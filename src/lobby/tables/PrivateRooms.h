#pragma once
#include "core/model/ChipAmount.h"
#include "core/model/StakeRow.h"
#include "core/ui/SliderControl.h"
#include "platform/display/MovieClip.h"

#include <memory>
#include <optional>
#include <vector>

namespace pelorax {

// The dialog that creates a private table: a name, an optional password (masked) and the
// stakes picked on a slider of 101 notches over the lobby's stake list. Create sends the
// request and takes the dialog away at once; the table-finding wait takes it from there.
class PrivateRooms : public platform::MovieClip {
public:
    // The small blind created with while no stake was shown.
    static constexpr int kStartingBlind = 1000;
    static constexpr int kNotches = 100;

    PrivateRooms();
    ~PrivateRooms() override;

    // The stake level a notch shows among n levels: (notch + 1) x n / 110, rounded down.
    static std::size_t stakeIndex(int notch, std::size_t levels);

    // Shows the stake of a notch (0 to 100); nothing while the stake list is empty.
    void showNotch(int notch);
    void onCreate();
    void onClose();

    const ChipAmount& getMinStakes() const { return minStakes; }
    const ChipAmount& getMaxStakes() const { return maxStakes; }

private:
    void onAddedToStage();

    std::shared_ptr<platform::DisplayObjectContainer> m_container;
    std::vector<StakeRow> stakesMinMax;
    ChipAmount minStakes { kStartingBlind };
    ChipAmount maxStakes { 0 };
    ChipAmount minBuyIn { 0 };
    ChipAmount maxBuyIn { 0 };
    std::unique_ptr<SliderControl> handleVar;
    std::vector<platform::Subscription> m_subscriptions;
};

}
