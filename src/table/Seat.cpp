/*
 * Keeps one seat in step with the server's table events. Handlers that concern a single seat match
 * the message against m_seatNumber or m_playerId, then change the occupant through seatPlayer and
 * unseatPlayer or the stack through setChips. update() derives visibility and dimming from
 * m_isSeated, m_isActive and the local player's seat. Name, flag and level take another path:
 * seatPlayer listens to the stored player, whose profile updates run onProfileUpdated. Touches
 * open dialogs or menus and never seat anyone themselves; the occupant changes when an event
 * arrives.
 */
#include "table/Seat.h"

#include "core/Constants.h"
#include "core/Game.h"
#include "core/Scenes.h"
#include "core/TweenManager.h"
#include "core/events/HouseEvent.h"
#include "core/events/ProfileEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/model/Table.h"
#include "core/server/ReplyFields.h"
#include "core/server/Server.h"
#include "core/ui/ButtonControl.h"
#include "core/ui/PlayerImages.h"
#include "core/ui/UIHelpers.h"
#include "platform/device/NativeAlert.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/net/HttpClient.h"
#include "platform/net/ImageLoader.h"
#include "table/BuyinMsgsBasic.h"
#include "table/BuyinMsgsWithPassword.h"
#include "table/GameUI.h"
#include "table/TableLinks.h"
#include "table/timerBar.h"

#include <algorithm>

namespace pelorax {

using R = ReplyFields;
using nlohmann::json;

namespace {

// An amount that cannot be read counts as 0, which setChips shows as an empty text.
ChipAmount amountOf(const json& value) { return chipAmountFromJson(value).value_or(0); }

// Entry s of a collection the announcement keeps by seat (entry 0 unused).
const json& bySeat(const json& collection, int seat)
{
    // The result is a reference, so the fallback must outlive the call. A missing array or a seat
    // outside it reads as this null, which the type check in onReceiveTable takes for an empty
    // seat.
    static const json none;
    if (!collection.is_array() || seat < 0 || static_cast<std::size_t>(seat) >= collection.size())
        return none;
    return collection[static_cast<std::size_t>(seat)];
}

}

// A number sent as text or as a fraction also gives 0. A new seat has number 0 as well, so
// setNumber must run before messages arrive, or one without a seat would match it.
int Seat::seatOf(const json& data, std::string_view key)
{
    auto& v = R::field(data, key);
    return v.is_number_integer() ? v.get<int>() : 0;
}

Seat::Seat()
    : MovieClip("Seat")
{
    stop();
    m_background = getChildByName("background");
    m_playerCircle = getChildByName("playerCircle");
    if (auto circle = getChildByName<platform::DisplayObjectContainer>("playerCircle"))
        m_playerImg = circle->getChildByName<PlayerImages>("playerImg");
    m_nameText = getChildByName<platform::TextField>("nameText");
    m_flags = getChildByName<platform::Sprite>("flags");
    m_playerLevel = getChildByName<platform::MovieClip>("playerLevel");
    m_inGameFund = getChildByName<platform::TextField>("inGameFund");
    m_states = getChildByName<platform::MovieClip>("states");
    m_winnerLight = getChildByName("winnerLight");
    m_sitBtn = getChildByName("sitBtn");
    m_profileClick = getChildByName("profileClick");
    m_seatAd = getChildByName("seatAd");
    m_reservedSeat = getChildByName("reservedSeat");
    m_inactiveFilter = { platform::ColorMatrixFilter::adjust(20, 20, -100, 0) };
    // The designed font sizes are read before setChips or a profile can shrink the texts; each
    // later fit starts again from these sizes.
    if (m_nameText)
        m_nameSize = m_nameText->fontSize();
    if (m_inGameFund)
        m_stackSize = m_inGameFund->fontSize();

    for (platform::DisplayObject* hidden : { static_cast<platform::DisplayObject*>(m_playerLevel.get()), static_cast<platform::DisplayObject*>(m_states.get()), m_playerCircle.get(), m_background.get(), m_winnerLight.get() })
        if (hidden)
            hidden->setVisible(false);
    if (m_playerLevel)
        m_playerLevel->stop();
    if (m_states)
        m_states->gotoAndStop("waiting");
    // m_chips starts at -1, so this blanks the stack text until a real amount comes.
    setChips(m_chips);
    resetSeat();

    auto click = [this](const std::shared_ptr<platform::DisplayObject>& button, void (Seat::*handler)()) {
        if (button)
            m_subscriptions.push_back(button->addEventListener(platform::MouseEvent::CLICK, [this, handler](platform::Event&) { (this->*handler)(); }));
    };
    click(m_sitBtn, &Seat::onSitDownClick);
    click(m_profileClick, &Seat::onViewProfileClick);
    click(m_seatAd, &Seat::buyChipsCall);

    // Without a server the seat is still built and can be displayed, but it follows no events. The
    // subscriptions are made in this constructor alone, so a seat taken off the stage does not
    // start listening again when it is put back.
    if (auto* server = tableServer()) {
        auto on = [this, server](std::string_view type, void (Seat::*handler)(HouseEvent&)) {
            m_subscriptions.push_back(server->on<HouseEvent>(type, [this, handler](HouseEvent& e) { (this->*handler)(e); }));
        };
        on(HouseEvent::TABLE_RECEIVED, &Seat::onReceiveTable);
        on(HouseEvent::TABLE_SITDOWN, &Seat::onReceiveSitDown);
        on(HouseEvent::TABLE_STANDUP, &Seat::onReceiveStandUp);
        on(HouseEvent::GAMEROUND_NEW, &Seat::onReceiveNewGameRound);
        on(HouseEvent::BETTINGROUND_NEW, &Seat::onReceiveNewBettingRound);
        on(HouseEvent::GAMEROUND_COMPLETED, &Seat::onReceiveCompletedGameRound);
        on(HouseEvent::GAMEROUND_WINNERS, &Seat::onReceiveGameRoundWinners);
        on(HouseEvent::PLAYER_WAITING, &Seat::onPlayerWaiting);
        on(HouseEvent::PLAYER_ACTION, &Seat::onPlayerAction);
        on(HouseEvent::GAMEROUND_WINNER, &Seat::onAnimateWinner);
    }
    // Leaving the table: the seat stops listening and its player no longer sits here.
    // Its running timers touch only its own markers.
    m_subscriptions.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event&) {
        stopFollowingPlayer();
        m_subscriptions.clear();
    }));
}

Seat::~Seat()
{
    // Leaving the stage does not stop the winner light's turn, so a turn still running is taken
    // out of the manager here.
    TweenManager::removeTween(m_winnerTurn);
}

// The marker's visibility is itself the record of the reservation; there is no separate flag, so
// hiding the marker ends the reservation.
bool Seat::isReserved() const { return m_reservedSeat && m_reservedSeat->visible(); }

bool Seat::isAdvertShown() const { return m_seatAd && m_seatAd->visible(); }

// Ask this before unseatPlayer, which clears both the id and the flag it depends on.
bool Seat::occupantIsLocalPlayer() const
{
    auto local = localPlayer();
    return local && m_isSeated && m_playerId && !m_playerId->empty() && *m_playerId == local->getId();
}

void Seat::updateSeats()
{
    if (auto* screen = dynamic_cast<GameUI*>(parent()))
        screen->updateSeats();
}

void Seat::startBustOffer()
{
    if (auto* screen = dynamic_cast<GameUI*>(parent()))
        screen->activateLostChips();
}

// ---- Occupying and freeing -------------------------------------------------------------

void Seat::seatPlayer(const std::string& playerId, const ChipAmount& stack)
{
    // The previous occupant is let go first, while m_player still points to him; otherwise he
    // would keep this seat's number.
    stopFollowingPlayer();
    m_playerId = playerId;
    if (m_playerImg)
        m_playerImg->setPlayer(playerId);
    if (auto* game = Game::getInstance())
        m_player = game->getPlayerStore().getPlayerById(playerId);
    if (m_player) {
        // The listener is in place before update() asks for a fresh profile, so its answer cannot
        // be missed.
        m_profileUpdated = m_player->addEventListener(ProfileEvent::PROFILE_UPDATED, [this](platform::Event&) { onProfileUpdated(); });
        // For the local player this number is what localSeatNumber() reports to the other seats,
        // which hide their sit controls by it.
        m_player->setSeatNumber(m_seatNumber);
        // A profile the store already holds is shown at once; the fresh one follows.
        if (!m_player->getFirstName().empty())
            onProfileUpdated();
        m_player->update();
    }
    setChips(stack);
    m_isSeated = true;
    // A new occupant starts outside the hand. onReceiveTable and onReceiveNewGameRound set the
    // flag after this call, because a value set earlier would be lost here.
    m_isActive = false;
    if (isAdvertShown() || isReserved())
        resetSeat();
    updateSeats();
}

void Seat::stopFollowingPlayer()
{
    m_profileUpdated.reset();
    // The number is cleared only if it is still this seat's. If a player moves from seat 3 to seat
    // 5 and seat 5 takes him first, seat 3 must leave the 5 alone.
    if (m_player && m_player->getSeatNumber() == m_seatNumber)
        m_player->setSeatNumber(0);
    m_player.reset();
}

void Seat::unseatPlayer()
{
    // An empty seat returns at once, so a reservation or advert already showing on it is left as
    // it is.
    if (!m_isSeated)
        return;
    // This is read now because the lines below erase the occupant.
    bool wasLocal = occupantIsLocalPlayer();
    stopFollowingPlayer();
    if (m_playerImg)
        m_playerImg->setPlayer("");
    setChips(0);
    m_playerId = std::string();
    if (m_nameText)
        m_nameText->setVisible(false);
    m_isSeated = false;
    m_isActive = false;
    // The local seat number is read after stopFollowingPlayer, which may just have set it to 0. If
    // another player leaves seat 7 while the local player sits in seat 4, seat 7 shows the advert;
    // if the local player is standing, it is held for 10 s. A seat the local player left himself
    // is free again at once.
    if (localSeatNumber() > 0)
        showAdvert();
    else if (!wasLocal)
        setReserved(kFreedSeatMillis);
    else
        resetSeat();
    updateSeats();
}

void Seat::showAdvert()
{
    if (!m_seatAd)
        return;
    m_seatAd->setVisible(true);
    // Finished timers are dropped before one is added, so the list does not grow with each
    // showing.
    std::erase_if(m_advertTimers, [](const platform::Delay& d) { return !d.pending(); });
    m_advertTimers.push_back(platform::Loop::current().callLater(kFreedSeatMillis, [this] {
        if (m_seatAd)
            m_seatAd->setVisible(false);
    }));
}

void Seat::setReserved(double millis)
{
    std::erase_if(m_reservedTimers, [](const platform::Delay& d) { return !d.pending(); });
    m_reservedTimers.push_back(platform::Loop::current().callLater(millis, [this] {
        // A player who sat down meanwhile has already cleared the marker through seatPlayer.
        // Without this check the late timer would hide the background behind him.
        if (isReserved())
            resetSeat();
    }));
    if (m_reservedSeat)
        m_reservedSeat->setVisible(true);
    setTouchable(m_sitBtn.get(), false);
    if (m_background)
        m_background->setVisible(false);
}

void Seat::resetSeat()
{
    if (m_reservedSeat)
        m_reservedSeat->setVisible(false);
    if (m_seatAd)
        m_seatAd->setVisible(false);
    setTouchable(m_sitBtn.get(), true);
    if (m_background)
        m_background->setVisible(false);
}

// ---- Display ---------------------------------------------------------------------------

void Seat::setChips(const ChipAmount& amount)
{
    m_chips = amount;
    if (!m_inGameFund)
        return;
    // The previous amount may have left a smaller font, so the fit begins again from the designed
    // size.
    m_inGameFund->setFontSize(m_stackSize);
    if (amount <= 0) {
        m_inGameFund->setText("");
        return;
    }
    auto text = UIHelpers::numberToDollarString(amount);
    // When the text cannot be fitted, it is still written, at the fixed fallback size, so that a
    // large stack is never left blank.
    if (!UIHelpers::fitText(*m_inGameFund, text, false, 0, kStackFitFloor)) {
        m_inGameFund->setFontSize(kStackFallbackSize);
        m_inGameFund->setText(text);
    }
}

void Seat::setState(std::string_view label)
{
    if (m_states)
        m_states->gotoAndStop(std::string(label));
}

void Seat::update()
{
    int localSeat = localSeatNumber();
    auto local = localPlayer();
    // True for an occupant who is not the local player, and also when there is no local player at
    // all. Only such an occupant's profile can be opened from the seat.
    bool other = m_isSeated && !(local && m_playerId && *m_playerId == local->getId());
    if (m_background)
        m_background->setVisible(m_isSeated);
    if (m_playerCircle)
        m_playerCircle->setVisible(m_isSeated);
    if (m_sitBtn) {
        // The sit control shows only on an empty seat while the local player stands; a reservation
        // leaves it visible but untouchable.
        m_sitBtn->setVisible(!m_isSeated && localSeat == 0);
        setTouchable(m_sitBtn.get(), !isReserved());
    }
    if (m_profileClick) {
        m_profileClick->setVisible(other);
        setTouchable(m_profileClick.get(), other);
    }
    if (m_playerLevel) {
        m_playerLevel->setVisible(m_isSeated);
        // The level picks a frame and is clamped to those that exist: level 0 shows frame 1, and a
        // level beyond the last frame shows the last.
        if (m_isSeated && m_player)
            m_playerLevel->gotoAndStop(std::clamp(m_player->getStatusLevel(), 1, m_playerLevel->totalFrames()));
    }
    if (!m_isSeated && m_nameText) {
        if (localSeat > 0) {
            m_nameText->setText("");
            m_nameText->setVisible(true);
        } else {
            m_nameText->setVisible(false);
        }
    }
    // An occupant outside the hand, after a fold for example, is dimmed and filtered. An empty
    // seat keeps full strength, so its controls stay clear.
    if (m_isSeated && !m_isActive) {
        setAlpha(0.5);
        setFilters(m_inactiveFilter);
    } else {
        setAlpha(1);
        setFilters({});
    }
    if (!m_isSeated)
        clearFlag();
    if (m_states)
        m_states->setVisible(m_isActive);
}

void Seat::onProfileUpdated()
{
    if (!m_player)
        return;
    if (m_nameText) {
        m_nameText->setVisible(true);
        m_nameText->setFontSize(m_nameSize);
        UIHelpers::fitTextOrCut(*m_nameText, m_player->getFirstName());
    }
    showFlag(m_player->getCountry());
    if (m_playerLevel && m_isSeated) {
        m_playerLevel->setVisible(true);
        m_playerLevel->gotoAndStop(std::clamp(m_player->getStatusLevel(), 1, m_playerLevel->totalFrames()));
    }
}

void Seat::showFlag(int country)
{
    if (!m_flags)
        return;
    auto url = Constants::facebookImageRoot() + "flags/" + platform::HttpClient::urlEncode(std::to_string(country)) + ".png";
    // A stored profile and the fresh one that follows usually name the same country; the second
    // call ends here and keeps the picture or the load in progress.
    if (url == m_flagUrl)
        return;
    // clearFlag also forgets m_flagUrl, so the new address is stored after it, and before the
    // load, whose callback compares against it.
    clearFlag();
    m_flagUrl = url;
    m_flagLoad = platform::ImageLoader::load(url, [this](const std::string& loaded, platform::BitmapDataPtr picture) {
        // A flag asked for before the occupant changed is dropped.
        if (!m_flags || loaded != m_flagUrl || !picture || picture->width <= 0 || picture->height <= 0)
            return;
        m_flags->removeChildren();
        auto bitmap = std::make_shared<platform::Bitmap>(picture);
        // The flag fills the width of its place, keeping its shape.
        auto box = m_flags->contentBounds();
        // In a place 24 wide, a picture 48 wide gets scale 0.5. A place without width leaves the
        // picture at its own size.
        if (box.width > 0)
            bitmap->setScale(box.width / picture->width);
        m_flags->addChild(bitmap);
    });
}

// Forgetting the address backs up the cancel: a picture that still arrives no longer matches and
// is dropped.
void Seat::clearFlag()
{
    m_flagLoad.cancel();
    m_flagUrl.reset();
    if (m_flags)
        m_flags->removeChildren();
}

// ---- Table events ----------------------------------------------------------------------

void Seat::onReceiveTable(HouseEvent& e)
{
    auto& table = R::field(e.data, "gameTable");
    // A table without a reserved seat reads as 0, which must not match a seat that has no number
    // yet.
    if (seatOf(table, "reservedseats") == m_seatNumber && m_seatNumber > 0) {
        auto& time = R::field(table, "reservedtime");
        setReserved(time.is_number() ? std::max(0.0, time.get<double>()) : 0.0);
    }
    // The snapshot replaces whatever was here, even the same player. Any reservation or advert
    // that unseatPlayer puts up is cleared again by seatPlayer when the table names an occupant.
    unseatPlayer();
    auto& id = bySeat(R::field(table, "players"), m_seatNumber);
    m_playerId = id.is_string() ? id.get<std::string>() : std::string();
    if (!m_playerId->empty())
        seatPlayer(*m_playerId, amountOf(bySeat(R::field(table, "chips"), m_seatNumber)));
    auto& round = R::field(table, "gameRound");
    // This follows seatPlayer, which resets the flag. A missing entry is null, which does not
    // equal true.
    if (round.is_object() && bySeat(R::field(round, "playerActive"), m_seatNumber) == true)
        m_isActive = true;
    update();
}

void Seat::onReceiveSitDown(HouseEvent& e)
{
    if (seatOf(e.data, "seatNumber") != m_seatNumber)
        return;
    auto id = R::text(R::field(e.data, "playerId"));
    if (!id.empty())
        seatPlayer(id, amountOf(R::field(e.data, "chips")));
}

void Seat::onReceiveStandUp(HouseEvent& e)
{
    auto id = R::text(R::field(e.data, "playerId"));
    // A stand-up is matched by player id, not by seat number, so a late one for an earlier
    // occupant leaves the present one seated.
    if (!m_isSeated || id.empty() || !m_playerId || id != *m_playerId)
        return;
    // The bust is checked before unseatPlayer, which would make the occupant unrecognisable.
    if (occupantIsLocalPlayer() && R::text(R::field(e.data, "reason")) == "Player Bust")
        startBustOffer();
    unseatPlayer();
}

void Seat::onReceiveNewGameRound(HouseEvent& e)
{
    setState("waiting");
    if (m_winnerLight)
        m_winnerLight->setVisible(false);
    // The round's player list decides who sits here. The pointer refers into the event's data and
    // is used only within this call.
    const json* match = nullptr;
    auto& players = R::field(e.data, "players");
    if (players.is_array())
        for (auto& entry : players)
            if (seatOf(entry, "seat") == m_seatNumber) {
                match = &entry;
                break;
            }
    if (match) {
        auto id = R::text(R::field(*match, "id"));
        auto stack = amountOf(R::field(*match, "chips"));
        // The same player again needs only his stack corrected; seating him anew would fetch his
        // profile and flag once more.
        if (!m_isSeated || !m_playerId || id != *m_playerId) {
            if (occupantIsLocalPlayer())
                startBustOffer();
            unseatPlayer();
            seatPlayer(id, stack);
        } else {
            setChips(stack);
        }
        m_isActive = true;
    } else {
        m_isActive = false;
        // The local player missing from a new round is taken as bust. If his stand-up already
        // emptied the seat, this is false and the offer does not start twice.
        if (occupantIsLocalPlayer())
            startBustOffer();
        unseatPlayer();
    }
    update();
}

void Seat::onReceiveNewBettingRound(HouseEvent&) { setState("waiting"); }

void Seat::onReceiveCompletedGameRound(HouseEvent&)
{
    setState("waiting");
    if (m_winnerLight)
        m_winnerLight->setVisible(false);
}

void Seat::onReceiveGameRoundWinners(HouseEvent& e)
{
    auto& pots = R::field(e.data, "pots");
    if (pots.is_array())
        for (auto& pot : pots) {
            auto& winners = R::field(pot, "winners");
            if (!winners.is_array())
                continue;
            // A seat listed in several pots gains each of them: a stack of 500 with pots of 300
            // and 200 becomes 1000.
            for (auto& winner : winners)
                if (winner.is_number_integer() && winner.get<int>() == m_seatNumber)
                    setChips(m_chips + amountOf(R::field(pot, "value")));
        }
    update();
}

void Seat::onPlayerWaiting(HouseEvent& e)
{
    if (seatOf(e.data, "seatNumber") != m_seatNumber)
        return;
    // The state changes first, because the bar is looked up among the children of the timer state.
    setState("timer");
    // A bar already running in the timer state runs on; a new one learns its seat.
    if (auto bar = m_states ? m_states->getChildByName<timerBar>("timerBar") : nullptr)
        bar->setSeat(std::static_pointer_cast<Seat>(self()));
}

void Seat::onPlayerAction(HouseEvent& e)
{
    if (seatOf(e.data, "seatNumber") != m_seatNumber)
        return;
    auto action = R::text(R::field(e.data, "action"));
    auto bet = amountOf(R::field(e.data, "bet"));
    // A bet is taken off the shown stack, so 1000 after a raise of 150 reads 850, while ALLIN sets
    // 0 whatever the bet says. The next round's list overwrites these running sums. An unknown
    // action changes nothing.
    if (action == "FOLD") {
        m_isActive = false;
        setState("fold");
        updateSeats();
    } else if (action == "CALL") {
        setChips(m_chips - bet);
        setState("call");
    } else if (action == "RAISE" || action == "RERAISE") {
        setChips(m_chips - bet);
        setState("raise");
    } else if (action == "CHECK") {
        setState("check");
    } else if (action == "ALLIN") {
        setChips(0);
        setState("allin");
    }
}

void Seat::onAnimateWinner(HouseEvent& e)
{
    // A light already on means the win is being shown, so a second announcement does not restart
    // it. The light goes out when the round completes or a new one begins.
    if (seatOf(e.data, "seat") != m_seatNumber || !m_winnerLight || m_winnerLight->visible())
        return;
    setState("winner");
    m_winnerLight->setVisible(true);
    // A turn from an earlier win may still be running; two tweens would fight over the same
    // rotation.
    TweenManager::removeTween(m_winnerTurn);
    m_winnerTurn = TweenManager::addTween(std::make_shared<platform::Tween>(
        m_winnerLight, "rotation", &platform::Easing::linear, 0, kWinnerLightTurn, kWinnerLightSeconds));
}

// ---- Touches ---------------------------------------------------------------------------

void Seat::onSitDownClick()
{
    auto* server = tableServer();
    auto local = localPlayer();
    auto table = server ? server->getCurrentTable() : nullptr;
    if (!local || !table)
        return;
    const ChipAmount& chips = local->getBigChips();
    ChipAmount minBuyIn = table->minBuyInBI();
    if (minBuyIn <= chips) {
        // The upper limit is capped by what the player owns: with a table range of 200 to 1000 and
        // 600 chips, the dialog offers 200 to 600. Owning exactly the minimum is enough.
        ChipAmount maxBuyIn = std::min(table->maxBuyInBI(), chips);
        std::shared_ptr<BuyinMsgs> dialog;
        if (table->hasSitPassword)
            dialog = std::make_shared<BuyinMsgsWithPassword>(m_seatNumber, minBuyIn, maxBuyIn, table->minBlindBI());
        else
            dialog = std::make_shared<BuyinMsgsBasic>(m_seatNumber, minBuyIn, maxBuyIn, table->minBlindBI());
        if (auto* s = stage())
            s->addChild(dialog);
        return;
    }
    platform::NativeAlert::show("Chips", "You don't have enough chips to join a table", { "OK", "Buy Chips" },
        [](std::size_t, const std::string& label) {
            if (label == "Buy Chips")
                if (auto* scenes = Scenes::current())
                    scenes->addBuyChipsMenu();
        });
}

void Seat::onViewProfileClick()
{
    if (!m_playerId || m_playerId->empty())
        return;
    if (auto* screen = dynamic_cast<GameUI*>(parent()))
        screen->addProfileToStage(*m_playerId);
}

void Seat::buyChipsCall()
{
    if (auto* scenes = Scenes::current())
        scenes->addBuyChipsMenu();
}

}
