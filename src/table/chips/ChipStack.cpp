/*
 * Keeps one stack's amount, its label and the list of chip pictures lying there, and piles those
 * pictures into a column. Flights hand pictures in through giveChip(), stackChips() then settles
 * them, and takeChips() passes them on for the next flight. Setting the amount to 0 removes the
 * listed pictures, so a caller that still wants them takes them first.
 */
#include "table/chips/ChipStack.h"

#include "core/Constants.h"
#include "core/ui/UIHelpers.h"
#include "table/chips/TableSound.h"

#include <memory>

namespace pelorax {

ChipStack::ChipStack()
    : MovieClip("ChipStack")
{
    stop();
    m_chipVal = getChildByName<platform::TextField>("chipVal");
    setMouseEnabled(false);
    setMouseChildren(false);
    setChipCount(0);
}

ChipStack::~ChipStack() = default;

void ChipStack::setChipCount(const ChipAmount& amount)
{
    if (m_chipVal)
        m_chipVal->setText(UIHelpers::numberToDollarString(toNumber(amount)));
    m_chipCount = amount;
    if (amount == 0)
        clearChips();
}

std::vector<platform::DisplayObjectPtr> ChipStack::takeChips()
{
    auto taken = std::move(m_chipStack);
    // A moved-from vector has no promised content; clearing it makes sure the next giveChip()
    // starts an empty list.
    m_chipStack.clear();
    return taken;
}

// Null is dropped here, so clearChips() and stackChips() can use the entries unchecked.
void ChipStack::giveChip(platform::DisplayObjectPtr chip)
{
    if (chip)
        m_chipStack.push_back(std::move(chip));
}

void ChipStack::clearChips()
{
    for (auto& chip : m_chipStack)
        if (auto* p = chip->parent())
            p->removeChild(chip.get());
    m_chipStack.clear();
}

void ChipStack::stackChips(std::function<void()> onFinished)
{
    if (auto* sound = tableSound())
        sound->onStackChips(static_cast<int>(m_chipStack.size()));
    const std::size_t n = m_chipStack.size();
    if (n == 0) {
        if (onFinished)
            onFinished();
        return;
    }
    // Only the last picture's tween ends the stacking: for a column of ten or fewer that is
    // its move, for more the fade of the last one above the column.
    auto done = std::make_shared<std::function<void()>>(std::move(onFinished));
    auto last = [done] {
        if (*done)
            (*done)();
    };
    const double dn = static_cast<double>(n);
    for (std::size_t i = 0; i < n; ++i) {
        auto& chip = m_chipStack[i];
        const bool isLast = i + 1 == n;
        if (i < kColumn) {
            // Later pictures take longer: of four, the first needs a quarter of chipStackSpeed and
            // the fourth all of it.
            double seconds = Constants::chipStackSpeed * static_cast<double>(i + 1) / dn;
            m_tweens.add(chip, "x", &platform::Easing::linear, chip->x(), x(), seconds);
            m_tweens.add(chip, "y", &platform::Easing::linear, chip->y(), y() - kChipRise * static_cast<double>(i), seconds,
                isLast ? std::function<void()>(last) : std::function<void()>());
        } else {
            double seconds = Constants::chipStackSpeed * static_cast<double>(kColumn) / dn;
            // With the stack at y 100 the tenth picture rests at 73, while the surplus ones fade
            // out at 67.
            double top = y() - kChipRise * static_cast<double>(kColumn + 1);
            m_tweens.add(chip, "x", &platform::Easing::linear, chip->x(), x(), seconds);
            m_tweens.add(chip, "y", &platform::Easing::linear, chip->y(), top, seconds);
            std::weak_ptr<platform::DisplayObject> weak = chip;
            m_tweens.add(chip, "alpha", &platform::Easing::linear, 1, 0, seconds, [weak, isLast, last] {
                if (auto c = weak.lock())
                    if (auto* p = c->parent())
                        p->removeChild(c.get());
                if (isLast)
                    last();
            });
        }
    }
    // Cut only when longer, since resize() would pad a shorter list with null pictures. It follows
    // the loop because the surplus needs its tweens first.
    if (n > kColumn)
        m_chipStack.resize(kColumn);
}

}
