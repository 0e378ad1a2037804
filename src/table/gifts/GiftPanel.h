#pragma once
#include "platform/display/MovieClip.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace pelorax {

class Table;

// What the two panels of the gift shop share: the ten gift items, each an editor clip
// with its price text `defaultPrice` and its buy button `buy`, and the sending of a gift
// on the link of the table visit the panel was opened in.
class GiftPanel : public platform::MovieClip {
public:
    static constexpr std::array<const char*, 10> kItems { "cupcake", "cherries", "clover", "rat", "heart", "badluck",
        "premLager", "cosmo", "screaming", "importedLager" };
    static constexpr std::array<int, 10> kGiftIds { 37, 38, 34, 28, 23, 32, 3, 9, 7, 4 };

    const std::vector<std::shared_ptr<platform::DisplayObjectContainer>>& items() const { return m_items; }
    const std::vector<int>& giftIds() const { return m_giftIds; }

protected:
    explicit GiftPanel(const char* symbol);

    // Lists the items, makes the price texts let touches through and wires the buttons;
    // the first call only.
    void buildItems();
    // The gift id of the item whose buy button was pressed, or 0.
    int giftIdOf(platform::Event& press) const;
    // Sets an item's price text.
    void showPrice(std::size_t index, const std::string& text);
    // Whether the table visit the panel was opened in is still the current one: a panel
    // that outlived its visit sends nothing.
    bool visitGoesOn() const;
    // After a purchase: the shop closes, any profile too, and the table is shown.
    void leaveToTable();
    virtual void onBuy(int giftId) = 0;

private:
    std::vector<std::shared_ptr<platform::DisplayObjectContainer>> m_items;
    std::vector<int> m_giftIds;
    std::weak_ptr<Table> m_visit;
    bool m_built { false };
    std::vector<platform::Subscription> m_buttons;
};

}
