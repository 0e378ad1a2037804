/*
 * Shows the last winning numbers in a row of text fields, newest first, with colour and alignment
 * telling red, black and other numbers apart. The red and black lists have to be set before the
 * first number comes in, since each slot's look is worked out from them.
 */
#include "roulette/RouletteHistory.h"

#include "roulette/RouletteNumberText.h"

namespace pelorax {

RouletteHistory::RouletteHistory()
    : MovieClip("RouletteHistory")
{
    stop();
    // The art counts from 1, so slot 0 is txtBet1. A field may be null, and later code skips it.
    for (std::size_t i = 0; i < kSlots; ++i)
        m_txtDisplays[i] = getChildByName<platform::TextField>("txtBet" + std::to_string(i + 1));
}

void RouletteHistory::prepare(std::span<const unsigned> reds, std::span<const unsigned> blacks)
{
    m_reds.assign(reds.begin(), reds.end());
    m_blacks.assign(blacks.begin(), blacks.end());
    for (auto& field : m_txtDisplays)
        if (field) {
            field->setText("");
            field->setBackground(false);
        }
}

void RouletteHistory::setNumber(unsigned number)
{
    m_numbers.insert(m_numbers.begin(), number);
    // Keeps every index within the slots, so the at() in _setNumber can't throw.
    if (m_numbers.size() > kSlots)
        m_numbers.resize(kSlots);
    // Each number moves one slot on, so all are redrawn.
    for (std::size_t i = 0; i < m_numbers.size(); ++i)
        _setNumber(i, m_numbers[i]);
}

void RouletteHistory::_setNumber(std::size_t slot, unsigned number)
{
    auto& field = m_txtDisplays.at(slot);
    if (!field)
        return;
    using Align = platform::TextFormat::Align;
    auto format = field->defaultTextFormat();
    auto colour = RouletteNumberText::colour(number, m_reds, m_blacks);
    // Set both ways, because a slot that had a background may now take a red or black number.
    field->setBackground(colour != 'r' && colour != 'b');
    field->setBackgroundColor(kZeroSlotColour);
    switch (colour) {
    case 'r':
        format.color = kRedColour;
        format.align = Align::Left;
        break;
    case 'b':
        format.color = kBlackColour;
        format.align = Align::Right;
        break;
    default:
        format.color = kZeroColour;
        format.align = Align::Center;
    }
    field->setDefaultTextFormat(format);
    field->setText(RouletteNumberText::text(number));
}

}
