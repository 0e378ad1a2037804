/*
 * Turns gift announcements into pictures that fly between table slots. Server events, listened to
 * only while the clip is on the stage, are resolved from player ids to slot indexes and end in
 * sendGift, which starts three tweens and records them as one flight. When the flight's last tween
 * finishes, land puts the gift into the recipient's slot and drops the record. The fades, one per
 * slot, are shared between the two steps: sendGift starts them and land ends them.
 */
#include "table/gifts/GiftTableItems.h"

#include "core/Game.h"
#include "core/TweenManager.h"
#include "core/events/GiftEvent.h"
#include "core/events/HouseEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/ReplyFields.h"
#include "core/server/Server.h"
#include "platform/library/Library.h"
#include "table/TableLinks.h"

namespace pelorax {

using R = ReplyFields;

namespace {
// Anything but a JSON integer, a missing field or a number sent as text included, counts as 0. For
// a seat number that fails the 1 to 9 check, so the event is ignored.
int wholeNumber(const nlohmann::json& value) { return value.is_number_integer() ? value.get<int>() : 0; }
}

GiftTableItems::GiftTableItems()
    : MovieClip("GiftTableItems")
{
    stop();
    setMouseEnabled(false);
    setMouseChildren(false);
    for (std::size_t i = 0; i < m_giftObjects.size(); ++i) {
        // A slot whose child is not found stays null, so sendGift and onStandUp test the pointer
        // before using it.
        m_giftObjects[i] = getChildByName<platform::MovieClip>("giftItem" + std::to_string(i));
        if (m_giftObjects[i]) {
            m_giftObjects[i]->stop();
            m_giftObjects[i]->setVisible(false);
        }
    }
    m_lifecycle.push_back(addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event&) {
        // Old subscriptions go first, so that a clip put on the stage again does not handle each
        // gift twice.
        m_tableEvents.clear();
        auto* server = tableServer();
        if (!server)
            return;
        m_tableEvents.push_back(server->on<GiftEvent>(GiftEvent::GIFT_RECEIVED, [this](GiftEvent& e) { onGift(e); }));
        m_tableEvents.push_back(server->on<GiftEvent>(GiftEvent::GIFTALL_RECEIVED, [this](GiftEvent& e) { onGiftAll(e); }));
        m_tableEvents.push_back(server->on<HouseEvent>(HouseEvent::TABLE_STANDUP, [this](HouseEvent& e) { onStandUp(e); }));
    }));
    m_lifecycle.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event&) { m_tableEvents.clear(); }));
}

GiftTableItems::~GiftTableItems()
{
    // The finish callbacks capture this, and the tweens were handed to TweenManager, so they are
    // taken out here before the members they use are gone.
    for (auto& flight : m_flights)
        for (auto& tween : flight.tweens)
            TweenManager::removeTween(tween);
    for (auto& fade : m_fades)
        if (fade)
            TweenManager::removeTween(fade);
}

int GiftTableItems::slotOf(const std::string& playerId, bool create) const
{
    auto* game = Game::getInstance();
    if (!game || playerId.empty())
        return -1;
    auto player = game->getPlayerStore().getPlayerById(playerId, create);
    int seat = player ? player->getSeatNumber() : 0;
    // Seats count from 1 and slots from 0: seat 9 gives slot 8, while seat 0, also used for a
    // player not found, gives -1.
    return seat >= 1 && seat <= 9 ? seat - 1 : -1;
}

void GiftTableItems::onGift(GiftEvent& e)
{
    int from = slotOf(R::text(R::field(e.data, "playerId")));
    int to = slotOf(R::text(R::field(e.data, "recipientPlayerId")));
    if (from >= 0 && to >= 0)
        sendGift(from, to, wholeNumber(R::field(e.data, "giftId")));
}

void GiftTableItems::onGiftAll(GiftEvent& e)
{
    int from = slotOf(R::text(R::field(e.data, "playerId")));
    const auto& recipients = R::field(e.data, "recipientPlayerIds");
    if (from < 0 || !recipients.is_array())
        return;
    int giftId = wholeNumber(R::field(e.data, "giftId"));
    // A gift to all reaches at most the seated players, each once: an id the store does
    // not hold is nobody at the table, and looking it up must not fetch a profile.
    std::array<bool, 9> reached {};
    // Counts flights started, not ids read: repeated and unseated ids do not use up the nine, and
    // the loop stops early once every slot has been reached.
    std::size_t flights = 0;
    for (const auto& id : recipients) {
        int to = slotOf(R::text(id), false);
        if (to < 0 || reached[static_cast<std::size_t>(to)])
            continue;
        reached[static_cast<std::size_t>(to)] = true;
        sendGift(from, to, giftId);
        if (++flights == reached.size())
            break;
    }
}

void GiftTableItems::onStandUp(HouseEvent& e)
{
    int seat = wholeNumber(R::field(e.data, "seatNumber"));
    if (seat >= 1 && seat <= 9)
        if (auto& slot = m_giftObjects[static_cast<std::size_t>(seat - 1)])
            slot->setVisible(false);
}

void GiftTableItems::sendGift(int fromSlot, int toSlot, int giftId)
{
    if (fromSlot < 0 || fromSlot > 8 || toSlot < 0 || toSlot > 8)
        return;
    auto& from = m_giftObjects[static_cast<std::size_t>(fromSlot)];
    auto& to = m_giftObjects[static_cast<std::size_t>(toSlot)];
    auto clip = platform::Library::instance().create<platform::MovieClip>("Gifts");
    if (!from || !to || !clip)
        return;
    clip->gotoAndStop(giftId);
    clip->setAlpha(0);
    clip->setScaleX(kFlightScale);
    clip->setScaleY(kFlightScale);
    // The picture starts exactly on the sender's slot and fully transparent, so nothing shows at
    // full strength before the tweens take over.
    clip->setPosition(from->x(), from->y());
    addChild(clip);

    auto& fade = m_fades[static_cast<std::size_t>(toSlot)];
    // Only a gift that is showing needs a fade. A fade already running on this slot is removed
    // first, or two tweens would drive the same alpha.
    if (to->visible()) {
        TweenManager::removeTween(fade);
        fade = TweenManager::addTween(std::make_shared<platform::Tween>(to, "alpha", &platform::Easing::linear, 1, 0, kFadeOutSeconds));
    }
    auto tween = [&](const char* property, double a, double b) {
        return TweenManager::addTween(std::make_shared<platform::Tween>(clip, property, &platform::Easing::linear, a, b, kFlightSeconds));
    };
    // Braced lists are evaluated left to right, so the alpha tween is the last in the vector. All
    // three last kFlightSeconds, and listening to the last one alone is enough to know the flight
    // is over.
    m_flights.push_back(Flight { clip, { tween("x", from->x(), to->x()), tween("y", from->y(), to->y()), tween("alpha", 0, 1) }, {} });
    // The record must be in the list before the callback is made, since the callback carries its
    // iterator. List iterators stay valid while other flights are added or erased, so flights may
    // overlap.
    auto flight = std::prev(m_flights.end());
    flight->landed = flight->tweens.back()->addEventListener(platform::TweenEvent::MOTION_FINISH,
        [this, flight, toSlot, giftId](platform::Event&) { land(flight, toSlot, giftId); });
}

void GiftTableItems::land(std::list<Flight>::iterator flight, int toSlot, int giftId)
{
    auto& slot = m_giftObjects[static_cast<std::size_t>(toSlot)];
    // A fade of the gift that was there ends with this landing.
    TweenManager::removeTween(m_fades[static_cast<std::size_t>(toSlot)]);
    // With the old fade gone, alpha can be set to 1 below; a fade still running would pull the new
    // gift back towards 0.
    m_fades[static_cast<std::size_t>(toSlot)].reset();
    slot->gotoAndStop(giftId);
    slot->setAlpha(1);
    slot->setVisible(true);
    removeChild(flight->clip.get());
    // The tweens are let go by their keeper after this update; the flight goes now.
    m_flights.erase(flight);
}

std::vector<std::shared_ptr<platform::MovieClip>> GiftTableItems::flying() const
{
    std::vector<std::shared_ptr<platform::MovieClip>> out;
    for (auto& f : m_flights)
        out.push_back(f.clip);
    return out;
}

}
