#pragma once
#include "platform/display/MovieClip.h"

#include <memory>
#include <string>
#include <vector>

namespace pelorax {

class ProfileStates;

// One page of a player's wealth items: the ten tiles, each placed on and clipped by its
// kind's mask clip of the art.
class BottomGrid : public platform::MovieClip {
public:
    BottomGrid(std::string playerId, int page);

    const std::vector<std::shared_ptr<ProfileStates>>& tiles() const { return m_tiles; }

private:
    void setupImages();

    std::string m_playerId;
    int m_page;
    std::vector<std::shared_ptr<ProfileStates>> m_tiles;
};

}
