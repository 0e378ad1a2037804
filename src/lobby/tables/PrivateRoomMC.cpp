/*
 * Mirrors the private-table store as a column of rows. Both the store's announcement and the
 * list's arrival on the stage lead to the same full rebuild, which ends by telling the page.
 */
#include "lobby/tables/PrivateRoomMC.h"

#include "core/Game.h"
#include "core/events/TableEvent.h"
#include "core/stores/PrivateTableStore.h"
#include "lobby/tables/GradientBG.h"
#include "lobby/tables/PrivatePage.h"

namespace pelorax {

PrivateRoomMC::PrivateRoomMC()
    : MovieClip("PrivateRoomMC")
{
    stop();
    if (auto* game = Game::getInstance())
        m_store = game->getPrivateTableStore().addEventListener(TableEvent::PRIVATETABLES_UPDATED, [this](platform::Event&) { fill(); });
    // The store may have been filled long before this list existed, so arriving on the stage reads
    // it once without waiting for an announcement.
    m_lifecycle.push_back(addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event& e) {
        if (e.target() == this)
            fill();
    }));
    m_lifecycle.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        // The store subscription is made only in the constructor, so dropping it here ends it for
        // good.
        if (e.target() == this)
            m_store.reset();
    }));
}

PrivateRoomMC::~PrivateRoomMC() = default;

void PrivateRoomMC::fill()
{
    for (auto& row : privateTables)
        removeChild(row.get());
    privateTables.clear();
    if (auto* game = Game::getInstance())
        for (auto& table : game->getPrivateTableStore().getPrivateTables()) {
            auto row = std::make_shared<GradientBG>(table);
            row->setY(kRowSpacing * double(privateTables.size()));
            privateTables.push_back(row);
            addChild(row);
        }
    // This runs after an empty rebuild too, because the page shows its empty mark from the row
    // count.
    if (auto* page = dynamic_cast<PrivatePage*>(parent()))
        page->updateScrollBar();
}

}
