#pragma once
#include "core/model/ChipAmount.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "table/chips/TweenSet.h"

#include <functional>
#include <memory>
#include <vector>

namespace pelorax {

// One place on the table where chips lie: a seat's bet, a seat's share of a side pot while
// it is collected, the main pot or a side pot. It shows its amount as a money label and
// lists the chip pictures that belong to it. The pictures are children of the chip layer
// that holds the stack, not of the stack, so hiding the stack hides only its label; the
// stack never changes its own visibility.
class ChipStack : public platform::MovieClip {
public:
    static constexpr std::size_t kColumn = 10;
    static constexpr double kChipRise = 3;

    ChipStack();
    ~ChipStack() override;

    const ChipAmount& getChipCount() const { return m_chipCount; }
    // Shows the amount as money; an amount of 0 also clears the pictures.
    void setChipCount(const ChipAmount& amount);
    // Hands the pictures over and starts an empty list; they stay where they are.
    std::vector<platform::DisplayObjectPtr> takeChips();
    void giveChip(platform::DisplayObjectPtr chip);
    // Takes every listed picture off the display and empties the list.
    void clearChips();
    // Piles the pictures into a column rising kChipRise a chip from the stack's place; the
    // first kColumn stay, the rest fade out above the column and leave the display.
    // onFinished runs once the last picture has settled (at once for an empty list).
    void stackChips(std::function<void()> onFinished = {});

    const std::vector<platform::DisplayObjectPtr>& chipStack() const { return m_chipStack; }

private:
    ChipAmount m_chipCount { 0 };
    std::vector<platform::DisplayObjectPtr> m_chipStack;
    std::shared_ptr<platform::TextField> m_chipVal;
    TweenSet m_tweens;
};

}
