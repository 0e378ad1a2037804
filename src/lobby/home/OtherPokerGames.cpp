/*
 * Shows one of two game tiles at a time and swaps them with a linear slide; a click on a tile
 * opens its link. At rest the tile in view stands at x 0 and the other kStop to one side, with
 * masks set where the art has them. While a slide runs, m_sliding and the disabled controls keep
 * clicks out, and its end flips m_inView.
 */
#include "lobby/home/OtherPokerGames.h"

#include "core/Constants.h"
#include "core/TweenManager.h"
#include "core/ui/LinkOpener.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"

namespace pelorax {

OtherPokerGames::OtherPokerGames()
    : MovieClip("OtherPokerGames")
{
    stop();
    slideLeft = getChildByName("slideLeft");
    slideRight = getChildByName("slideRight");
    tiles[0] = getChildByName("firstGameBtn");
    tiles[1] = getChildByName("secondGameBtn");
    auto onClick = [this](const std::shared_ptr<platform::DisplayObject>& button, auto handler) {
        if (button)
            m_buttons.push_back(button->addEventListener(platform::MouseEvent::CLICK, [handler](platform::Event&) { handler(); }));
    };
    onClick(slideLeft, [this] { onSlideLeft(); });
    onClick(slideRight, [this] { onSlideRight(); });
    onClick(tiles[0], [this] { openGame(0); });
    onClick(tiles[1], [this] { openGame(1); });
    const char* masks[] = { "firstMask", "secondMask" };
    for (int i = 0; i < 2; ++i)
        if (tiles[i]) {
            tiles[i]->setX(i * kStop);
            if (auto mask = getChildByName(masks[i]))
                tiles[i]->setMask(mask);
        }
    setControlsEnabled(true);
}

OtherPokerGames::~OtherPokerGames()
{
    // A slide may still be running; its tweens move the tiles and must not go on after this
    // object.
    for (auto& tween : m_slides)
        TweenManager::removeTween(tween);
}

void OtherPokerGames::onSlideLeft()
{
    if (!m_sliding)
        slide(+1);
}

void OtherPokerGames::onSlideRight()
{
    if (!m_sliding)
        slide(-1);
}

// With direction +1 the tile in view goes from 0 to kStop and the other comes from -kStop to 0; -1
// mirrors this.
void OtherPokerGames::slide(int direction)
{
    if (!tiles[0] || !tiles[1])
        return;
    auto& leaving = tiles[m_inView];
    auto& entering = tiles[1 - m_inView];
    // The entering tile stands at the stop on the side it comes from.
    double enterFrom = -direction * kStop;
    entering->setX(enterFrom);
    for (auto& tween : m_slides)
        TweenManager::removeTween(tween);
    m_slides = {
        TweenManager::addTween(std::make_shared<platform::Tween>(leaving, "x", &platform::Easing::linear, 0, direction * kStop, Constants::gridSpd)),
        TweenManager::addTween(std::make_shared<platform::Tween>(entering, "x", &platform::Easing::linear, enterFrom, 0, Constants::gridSpd)),
    };
    m_sliding = true;
    setControlsEnabled(false);
    // Both tweens have the same duration, so the end of the entering one stands for both;
    // listening to both would flip m_inView twice, back to the old tile.
    m_slideEnd = m_slides.back()->addEventListener(platform::TweenEvent::MOTION_FINISH, [this](platform::Event&) {
        m_sliding = false;
        m_inView = 1 - m_inView;
        setControlsEnabled(true);
    });
}

void OtherPokerGames::setControlsEnabled(bool enabled)
{
    for (auto* control : { slideLeft.get(), slideRight.get(), tiles[0].get(), tiles[1].get() })
        if (control) {
            control->setMouseEnabled(enabled);
            // A container's own mouse flag does not cover its children, so they are switched as
            // well.
            if (auto* group = dynamic_cast<platform::DisplayObjectContainer*>(control))
                group->setMouseChildren(enabled);
        }
}

void OtherPokerGames::openGame(int tile)
{
    if (m_sliding)
        return;
    LinkOpener::open(tile == 0 ? Constants::firstGameLink() : Constants::secondGameLink());
}

}
