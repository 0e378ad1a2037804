#pragma once
#include "table/gifts/GiftPanel.h"

#include <string>

namespace pelorax {

// The gift shop's Player panel: the ten gifts at their current prices, each bought for
// one player ("GiftMessage").
class GiftPlayer : public GiftPanel {
public:
    explicit GiftPlayer(std::string playerId);
    ~GiftPlayer() override;

    const std::string& getPlayerId() const { return m_playerId; }

private:
    void onAddedToStage();
    void onBuy(int giftId) override;

    std::string m_playerId;
    platform::Subscription m_added;
};

}
