/*
 * Plays a gift banner as a timed sequence. The constructor fills in the texts and pictures, hides
 * what is to appear later and schedules the way in; onAccept then starts the way out, which
 * closeStep completes. Both ways are built from two helpers: tween animates a named child, and at
 * runs a step after a delay. The delays and lengths are tied together by hand, so changing one
 * means checking the steps that follow it.
 */
#include "table/gifts/Gifted.h"

#include "core/Game.h"
#include "core/TweenManager.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/sound/SoundManager.h"
#include "core/stores/GiftStore.h"
#include "core/ui/ButtonControl.h"
#include "core/ui/PlayerImages.h"
#include "core/ui/UIHelpers.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "table/GameUI.h"

namespace pelorax {

namespace {
// Where the waitress stands in, and where she waits outside the banner.
constexpr double kWaitressIn = 120, kWaitressOut = -260;
}

Gifted::Gifted(const std::string& senderId, int giftId)
    : MovieClip("Gifted")
{
    stop();
    auto* game = Game::getInstance();
    if (game)
        game->getSoundManager().onPlayerGift();
    // Each child is looked up and skipped if absent; a gift the store has no name for leaves the
    // text empty.
    if (auto name = std::dynamic_pointer_cast<platform::TextField>(findDescendant("giftName")))
        UIHelpers::fitTextOrCut(*name, game ? game->getGiftStore().getName(giftId).value_or("") : "");
    auto sender = game ? game->getPlayerStore().getPlayerById(senderId) : nullptr;
    if (auto by = std::dynamic_pointer_cast<platform::TextField>(findDescendant("giftedBy")))
        UIHelpers::fitTextOrCut(*by, "Gifted by " + (sender ? sender->getFirstName() : std::string()));
    if (auto avatar = getChildByName<PlayerImages>("avatar"))
        avatar->setPlayer(senderId);
    if (auto waitress = getChildByName<platform::DisplayObjectContainer>("waitress"))
        if (auto gift = waitress->getChildByName<platform::MovieClip>("gift"))
            gift->gotoAndStop(giftId);

    if (auto skid = getChildByName("skid"))
        skid->setMask(getChildByName("skidMask"));
    // The texts are uncovered by fading them in where a masked group would not draw.
    if (auto texts = getChildByName("texts"))
        texts->setAlpha(0);
    m_btns = getChildByName<platform::DisplayObjectContainer>("btns");
    m_accept = m_btns ? m_btns->getChildByName("accept") : nullptr;
    if (m_btns)
        m_btns->setAlpha(0);
    // Accept stays disabled until the buttons have fully faded in, about 1.38 s after the start
    // (1.1832 + 0.2).
    setCommandEnabled(m_accept.get(), false);
    if (m_accept)
        m_acceptClick = m_accept->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onAccept(); });

    // The way in, all linear.
    tween("waitress", "x", kWaitressOut, kWaitressIn, 1);
    tween("floor", "alpha", 0, 0.6, 0.2);
    // Times count from the constructor. The skid opens from 0.4166 s to 1.0416 s, the texts fade
    // in from 0.8332 s, and the buttons follow at 1.1832 s, just as the texts are done (0.8332 +
    // 0.35).
    at(0.4166, [this] { tween("skidMask", "scaleX", 0, 1, 0.625); });
    at(0.8332, [this] { tween("texts", "alpha", 0, 1, 0.35); });
    at(1.1832, [this] {
        tween("btns", "alpha", 0, 1, 0.2);
        at(0.2, [this] { setCommandEnabled(m_accept.get(), true); });
    });
}

Gifted::~Gifted()
{
    // TweenManager was given these tweens too, so they are removed from it when the banner goes.
    for (auto& t : m_tweens)
        TweenManager::removeTween(t);
}

void Gifted::tween(const char* child, const char* property, double from, double to, double seconds)
{
    // A missing child means no tween, yet the steps scheduled by at still run, so the sequence
    // reaches its end regardless.
    if (auto target = getChildByName(child))
        m_tweens.push_back(TweenManager::addTween(
            std::make_shared<platform::Tween>(target, property, &platform::Easing::linear, from, to, seconds)));
}

void Gifted::at(double seconds, std::function<void()> step)
{
    // The loop takes milliseconds, the callers give seconds. The returned delay is kept in m_steps
    // along with the earlier ones.
    m_steps.push_back(platform::Loop::current().callLater(seconds * 1000, std::move(step)));
}

void Gifted::onAccept()
{
    // onAccept is public and can be called again while the way out is running; a second run would
    // schedule the closing twice.
    if (m_closing)
        return;
    m_closing = true;
    setCommandEnabled(m_accept.get(), false);
    tween("btns", "alpha", 1, 0, 0.2);
    at(0.2, [this] { closeStep(); });
}

void Gifted::closeStep()
{
    tween("waitress", "x", kWaitressIn, kWaitressOut, 1);
    tween("texts", "alpha", 1, 0, 0.35);
    // The skid closes once the texts are gone and ends at 0.975 s (0.35 + 0.625). The waitress and
    // the floor both end at 1 s, the moment the banner is closed.
    at(0.35, [this] { tween("skidMask", "scaleX", 1, 0, 0.625); });
    at(0.8, [this] { tween("floor", "alpha", 0.5, 0, 0.2); });
    // The banner's end: the last of the way out.
    // The banner's end, the last of the way out; taken away after this step, which runs
    // inside the banner.
    at(1.0, [] {
        platform::Loop::current().defer([] {
            if (auto* table = GameUI::current())
                table->closeGifted();
        });
    });
}

}
