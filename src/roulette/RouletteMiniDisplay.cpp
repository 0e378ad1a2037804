/*
 * Looks a winning number up in the kept wheel order, writes it and its two neighbours into the
 * sectors, and joins the returned colour letters into a frame label. prepare has to come before
 * setNumber, which refuses every number while the order is empty.
 */
#include "roulette/RouletteMiniDisplay.h"

#include "platform/display/TextField.h"
#include "roulette/RouletteNumberText.h"

#include <algorithm>

namespace pelorax {

RouletteMiniDisplay::RouletteMiniDisplay()
    : MovieClip("RouletteMiniDisplay")
{
    stop();
    for (int i = 0; i < 3; ++i)
        m_sectors[i] = getChildByName<platform::DisplayObjectContainer>("mcSector" + std::to_string(i + 1));
}

void RouletteMiniDisplay::prepare(std::span<const unsigned> reds, std::span<const unsigned> blacks, std::span<const unsigned> cells)
{
    m_reds.assign(reds.begin(), reds.end());
    m_blacks.assign(blacks.begin(), blacks.end());
    m_cells.assign(cells.begin(), cells.end());
}

bool RouletteMiniDisplay::setNumber(unsigned number)
{
    auto it = std::find(m_cells.begin(), m_cells.end(), number);
    if (it == m_cells.end())
        return false;
    auto at = static_cast<std::size_t>(it - m_cells.begin());
    auto n = m_cells.size();
    std::string label;
    // The remainder closes the wheel. In an order of 37 that starts 8, 30 and ends in 23, the
    // number 8 is at 0: sector 1 takes index 1 (30), sector 3 index 36 (23), and the label is
    // "rbr". Adding n before taking 1 off keeps the unsigned index from wrapping below 0.
    label += _setSector(1, m_cells[(at + 1) % n]);
    label += _setSector(2, number);
    label += _setSector(3, m_cells[(at + n - 1) % n]);
    gotoAndStop(label);
    return true;
}

char RouletteMiniDisplay::_setSector(int sector, unsigned number)
{
    if (auto& holder = m_sectors[sector - 1])
        if (auto field = holder->getChildByName<platform::TextField>("txtNumber"))
            field->setText(RouletteNumberText::text(number));
    // The letter is returned even when the sector or its text field is missing, so the label still
    // gets its three letters.
    return RouletteNumberText::colour(number, m_reds, m_blacks);
}

}
