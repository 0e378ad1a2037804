#pragma once
#include "core/ui/MessagePopUp.h"
#include "platform/net/HttpRequestHandle.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pelorax {

class GameEvent;

// The wait for a wealth item purchase and its outcome: "Purchasing Item..." until the
// answer for its own item arrives, then "Success" with the item's picture, or "Error"
// with the server's reason, and a close button.
class BuyItemPopUp : public MessagePopUp {
public:
    static constexpr int kItems = 100;
    // The side of the square the item picture is fitted into.
    static constexpr double kPictureSize = 90;
    // What the pop-up says when the purchase got no answer at all.
    static constexpr std::string_view kNoAnswer = "The purchase could not be completed. Please try again.";

    explicit BuyItemPopUp(int itemId);
    ~BuyItemPopUp() override;

    // The picture names of the item ids 1 to 100, in id order.
    static const std::array<std::string, kItems>& wealthItem();
    // The address of an item's picture; empty for an id outside 1 to 100.
    static std::string pictureUrl(int itemId);

    int getItemId() const { return m_itemId; }

private:
    void onReceivePlayerPurchase(GameEvent& e);
    void showPicture();

    int m_itemId;
    platform::Subscription m_answer;
    platform::Subscription m_removed;
    platform::HttpRequestHandle m_pictureLoad;
};

}
