#pragma once
#include "platform/display/MovieClip.h"
#include "platform/tween/Tween.h"

#include <array>
#include <list>
#include <memory>
#include <vector>

namespace pelorax {

class GiftEvent;
class HouseEvent;

// The table's gift layer: a slot beside each of the nine seats (giftItem0 to giftItem8,
// seat n at n - 1). When the server announces a gift, its picture flies from the
// sender's slot to the recipient's in 1.5 s, fading in, and lands there; a gift showing
// in the recipient's slot fades out over the first second. A landed gift stays until the
// seat's player stands up or another gift lands on that seat.
class GiftTableItems : public platform::MovieClip {
public:
    static constexpr double kFlightSeconds = 1.5;
    static constexpr double kFadeOutSeconds = 1.0;
    static constexpr double kFlightScale = 0.33;

    GiftTableItems();
    ~GiftTableItems() override;

    const std::array<std::shared_ptr<platform::MovieClip>, 9>& giftObjects() const { return m_giftObjects; }
    // Flies the gift from one slot to another (slot indexes 0 to 8).
    void sendGift(int fromSlot, int toSlot, int giftId);
    // The pictures in flight, oldest first.
    std::vector<std::shared_ptr<platform::MovieClip>> flying() const;

private:
    struct Flight {
        std::shared_ptr<platform::MovieClip> clip;
        std::vector<std::shared_ptr<platform::Tween>> tweens;
        platform::Subscription landed;
    };

    void onGift(GiftEvent& e);
    void onGiftAll(GiftEvent& e);
    void onStandUp(HouseEvent& e);
    // The slot of the player's seat, or -1; `create` lets the store make an unknown player.
    int slotOf(const std::string& playerId, bool create = true) const;
    void land(std::list<Flight>::iterator flight, int toSlot, int giftId);

    std::array<std::shared_ptr<platform::MovieClip>, 9> m_giftObjects;
    std::array<std::shared_ptr<platform::Tween>, 9> m_fades;
    std::list<Flight> m_flights;
    std::vector<platform::Subscription> m_lifecycle;
    std::vector<platform::Subscription> m_tableEvents;
};

}
