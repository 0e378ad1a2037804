#pragma once
#include "core/model/ChipAmount.h"
#include "platform/display/MovieClip.h"

#include <memory>
#include <string>
#include <vector>

namespace pelorax {

class PlayerObject;

// The confirmation before a wealth item is bought: its kind and price, Buy and Cancel.
// Buy opens the purchase pop-up, then sends the purchase for that player.
class BuyItemAlert : public platform::MovieClip {
public:
    BuyItemAlert(std::shared_ptr<PlayerObject> player, int itemId, const std::string& wealthType, const ChipAmount& price);
    ~BuyItemAlert() override;

    int getItemId() const { return m_itemId; }

private:
    void onBuy();
    void close();

    std::shared_ptr<PlayerObject> m_player;
    int m_itemId;
    std::vector<platform::Subscription> m_buttons;
};

}
