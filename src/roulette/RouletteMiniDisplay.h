#pragma once
#include "platform/display/MovieClip.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace pelorax {

// The close-up of the winning pocket: the winning number in mcSector2 between its two
// neighbours on the wheel, mcSector1 the next number of the wheel order and mcSector3 the
// one before, over the frame whose label spells the three pockets' colours ("r", "b",
// "g", in sector order: "bgr" for zero).
class RouletteMiniDisplay : public platform::MovieClip {
public:
    RouletteMiniDisplay();

    // Keeps the red and black numbers and the wheel order (the level's lists).
    void prepare(std::span<const unsigned> reds, std::span<const unsigned> blacks, std::span<const unsigned> cells);
    // Shows the number between its neighbours. False, and nothing changes, for a number
    // the wheel order does not hold.
    bool setNumber(unsigned number);
    // Writes the number into a sector (1 to 3) and returns its colour letter.
    char _setSector(int sector, unsigned number);

private:
    std::shared_ptr<platform::DisplayObjectContainer> m_sectors[3];
    std::vector<unsigned> m_reds;
    std::vector<unsigned> m_blacks;
    std::vector<unsigned> m_cells;
};

}
