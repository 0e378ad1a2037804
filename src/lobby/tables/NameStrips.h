#pragma once
#include "platform/display/Sprite.h"

#include <memory>
#include <vector>

namespace pelorax {

class NameStrip;
class TableEvent;

// The player rows of the table preview, 41 units apart, rebuilt from every players reply
// it hears from its creation until it leaves the stage; after each rebuild its preview
// updates the scroll bar.
class NameStrips : public platform::Sprite {
public:
    static constexpr double kRowSpacing = 41;

    NameStrips();
    ~NameStrips() override;

    const std::vector<std::shared_ptr<NameStrip>>& rows() const { return m_rows; }

private:
    void onPlayers(TableEvent& e);

    std::vector<std::shared_ptr<NameStrip>> m_rows;
    platform::Subscription m_players;
    std::vector<platform::Subscription> m_removed;
};

}
