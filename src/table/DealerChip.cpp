/*
 * Moves the dealer button from seat to seat. A new-round event from the table server names the
 * dealer's seat, and two linear tweens, one for each axis, carry the button to that seat's place.
 * The last target is kept in whole numbers as the start of the next glide.
 */
#include "table/DealerChip.h"

#include "core/Constants.h"
#include "core/TweenManager.h"
#include "core/events/HouseEvent.h"
#include "core/server/Server.h"
#include "table/TableLinks.h"

namespace pelorax {

DealerChip::DealerChip()
    : MovieClip("DealerChip")
    , m_dealerXPos(static_cast<int>(startPos.x))
    , m_dealerYPos(static_cast<int>(startPos.y))
{
    stop();
    setPosition(startPos.x, startPos.y);
    setVisible(false);
    setMouseEnabled(false);
    setMouseChildren(false);
    // The round handler is taken up on entering the stage and dropped on leaving it. Without a
    // table server at that moment the button follows no rounds until it enters again.
    m_lifecycle.push_back(addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event&) {
        if (auto* server = tableServer())
            m_newRound = server->on<HouseEvent>(HouseEvent::GAMEROUND_NEW, [this](HouseEvent& e) { onReceiveNewGameRound(e); });
    }));
    m_lifecycle.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event&) { m_newRound.reset(); }));
}

DealerChip::~DealerChip() = default;

void DealerChip::onReceiveNewGameRound(HouseEvent& e)
{
    auto dealer = e.data.find("dealer");
    if (dealer == e.data.end() || !dealer->is_number_integer())
        return;
    moveDealer(dealer->get<int>());
}

void DealerChip::moveDealer(int seat)
{
    // There are places for seats 1 to 9 only: another seat leaves the button where it is.
    if (seat < 1 || seat > static_cast<int>(dealChipPos.size()))
        return;
    // Seats count from 1 and places from 0: seat 3 takes entry 2, at (816.15, 394.05).
    auto target = dealChipPos[static_cast<std::size_t>(seat - 1)];
    setVisible(true);
    // A glide still under way gives way to the new one.
    TweenManager::removeTween(m_moveDealerChip);
    TweenManager::removeTween(m_moveDealerChipY);
    m_moveDealerChip = TweenManager::addTween(std::make_shared<platform::Tween>(
        self(), "x", &platform::Easing::linear, m_dealerXPos, target.x, Constants::dealerChipSpeed));
    m_moveDealerChipY = TweenManager::addTween(std::make_shared<platform::Tween>(
        self(), "y", &platform::Easing::linear, m_dealerYPos, target.y, Constants::dealerChipSpeed));
    // The fraction is cut off: after a glide to seat 1, at x 572.05, the next one starts from 572.
    m_dealerXPos = static_cast<int>(target.x);
    m_dealerYPos = static_cast<int>(target.y);
}

}
