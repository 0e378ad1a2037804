#pragma once
#include "core/billing/ChipPack.h"
#include "core/billing/PurchasingData.h"
#include "platform/display/MovieClip.h"

#include <array>
#include <memory>
#include <vector>

namespace pelorax {

class GameEvent;
class TheButton;

// The chip store: five pack boxes with the captions of the table host's store list, the
// prices the billing service reports, and a buy button each. Opened and closed only by
// the document class (addBuyChipsMenu, removeBuyChipsMenu). The buy buttons are live
// only while the product details are there and no purchase waits for its validation.
//
// A box shows the pack at its position of the store list; a box without a pack (a list
// shorter than five, or a product the billing service did not report) is hidden.
class BuyChipsMenu : public platform::MovieClip {
public:
    static constexpr std::size_t kBoxes = 5;

    BuyChipsMenu();
    ~BuyChipsMenu() override;

    // The store list: one for the whole run, set by the first store-list reply.
    static std::vector<ChipPack>& mobilePacks();

    // The buy buttons' command: buys the pack at the pressed button's position.
    void purchaseOption(platform::Event& click);
    // Hands the product ids of the whole store list to the billing service.
    void loadItemDetails();
    // A purchase's validation got no usable answer: the buy buttons come back.
    void onValidationPending();

    const std::shared_ptr<platform::DisplayObjectContainer>& box(std::size_t index) const { return m_boxes.at(index); }
    bool buttonsEnabled() const { return m_enabled; }

private:
    void onAddedToStage();
    void onRemovedFromStage();
    void packsReceived(GameEvent& e);
    void updateInfos();
    void updatePackages();
    void setCaption(std::size_t index);
    void setButtonsEnabled(bool enabled);
    void updateLocalPlayer();
    void updateLocalPlayerOnDecline();
    void close();

    std::array<std::shared_ptr<platform::DisplayObjectContainer>, kBoxes> m_boxes;
    std::array<std::shared_ptr<TheButton>, kBoxes> m_buttons;
    bool m_enabled { false };
    PurchasingData m_purchasingData;
    std::vector<platform::Subscription> m_subscriptions;
    std::vector<platform::Subscription> m_onStage;
};

}
