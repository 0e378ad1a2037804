/*
 * Creates the tiles of one wealth page from library symbols, gives each its item id and current
 * price, and fits it to the matching mask in the art.
 */
#include "lobby/profile/BottomGrid.h"

#include "core/Game.h"
#include "core/stores/ItemStore.h"
#include "lobby/profile/ProfileStates.h"
#include "lobby/profile/WealthKinds.h"
#include "platform/library/Library.h"

namespace pelorax {

BottomGrid::BottomGrid(std::string playerId, int page)
    : MovieClip("BottomGrid")
    , m_playerId(std::move(playerId))
    , m_page(page)
{
    stop();
    setupImages();
}

void BottomGrid::setupImages()
{
    // Item ids run on from page to page: on page 2 the base is 20, so kind 3 is item 23.
    int base = m_page * 10;
    auto* game = Game::getInstance();
    for (int k : kWealthTileOrder) {
        const auto& kind = wealthKind(k);
        auto tile = platform::Library::instance().create<ProfileStates>(std::string(kind.name) + std::to_string(m_page));
        // A kind without a symbol for this page is left out and the others keep their places.
        if (!tile)
            continue;
        std::optional<ChipAmount> price;
        if (game)
            price = game->getItemStore().getPriceCurrent(base + k);
        tile->initialise(m_playerId, base + k, std::string(kind.name), price);
        if (auto mask = getChildByName(kind.mask)) {
            tile->setPosition(mask->x(), mask->y());
            tile->setMask(mask);
        }
        m_tiles.push_back(std::move(tile));
    }
    // Children added later lie on top, so the tile order also decides the stacking.
    for (auto& tile : m_tiles)
        addChild(tile);
}

}
