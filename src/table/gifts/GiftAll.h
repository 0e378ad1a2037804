#pragma once
#include "table/gifts/GiftPanel.h"

#include <vector>

namespace pelorax {

// The gift shop's Gift-All panel: the ten gifts, each priced for every other player
// seated at the table and bought for them all at once ("GiftAllMessage"; the server picks
// the recipients). With nobody to gift, every item shows "N/A" and takes no touches.
class GiftAll : public GiftPanel {
public:
    GiftAll();
    ~GiftAll() override;

    int getPlayersInRoom() const { return m_playersInRoom; }

private:
    void onAddedToStage();
    void onRemovedFromStage();
    void updatePrices();
    void onBuy(int giftId) override;

    int m_playersInRoom { 0 };
    std::vector<platform::Subscription> m_lifecycle;
    std::vector<platform::Subscription> m_seating;
};

}
