#pragma once
#include "core/model/ChipAmount.h"
#include "platform/display/Filters.h"
#include "platform/display/MovieClip.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pelorax {

class PlayerObject;

// One wealth item tile of one player: owned (in colour, the kind name), locked (another
// player's item he lacks: grey, the lock, "Locked") or buyable (the local player's item he
// lacks: grey, the invitation to buy, the price; a tap opens the confirmation). A tile
// whose price is not known cannot be bought and shows no price. The art of each kind is
// its own library symbol; this class drives them all.
class ProfileStates : public platform::MovieClip {
public:
    explicit ProfileStates(std::string_view symbol);
    ~ProfileStates() override;

    // The grey look of an item the player lacks.
    static platform::ColorMatrixFilter unpurchasedFilter();

    void initialise(std::string playerId, int itemId, std::string wealthType, std::optional<ChipAmount> price);

    int getItemId() const { return m_itemId; }
    bool getIsPurchased() const { return m_isPurchased; }
    bool getIsYou() const { return m_isYou; }
    // Whether a tap opens the confirmation.
    bool isBuyable() const { return m_isYou && !m_isPurchased && m_itemValue.has_value(); }

private:
    void setIsPurchased(bool purchased);
    void onAddedToStage();
    void onRemovedFromStage();
    void onClick();
    void onItemPurchased(int itemId);
    void showInvitation(bool shown);
    void setVal(const std::string& text);
    std::optional<ChipAmount> currentPrice() const;

    std::string m_playerId;
    std::shared_ptr<PlayerObject> m_player;
    int m_itemId { 0 };
    bool m_isYou { false };
    std::string m_wealthType;
    std::optional<ChipAmount> m_itemValue;
    bool m_isPurchased { false };
    std::shared_ptr<platform::DisplayObject> m_clickToBuy;
    std::shared_ptr<platform::DisplayObject> m_lockedOb;
    std::shared_ptr<platform::DisplayObjectContainer> m_txtMC;
    platform::Subscription m_purchased;
    platform::Subscription m_click;
    std::vector<platform::Subscription> m_pointer;
    std::vector<platform::Subscription> m_stageEvents;
};

}
