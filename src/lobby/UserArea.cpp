#include "lobby/UserArea.h"

#include "core/Pelorax.h"
#include "platform/display/MouseEvent.h"

namespace pelorax {

UserArea::UserArea()
    : MovieClip("UserArea")
{
    stop();
    buyChipsBtn = getChildByName("buyChipsBtn");
    // Dimmed until the sale flag says billing can be used.
    if (buyChipsBtn)
        buyChipsBtn->setAlpha(0.75);
    m_hint = getChildByName("profileHint");
    auto* doc = Pelorax::getInstance();
    bool tapped = doc ? doc->getTapped() : false;
    if (m_hint) {
        m_hint->setVisible(tapped);
        if (tapped) {
            m_subscriptions.push_back(m_hint->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { clearHint(); }));
            m_hintTimeout = platform::Loop::current().callLater(kHintMillis, [this] { clearHint(); });
        }
    }
}

UserArea::~UserArea() = default;

void UserArea::clearHint()
{
    m_hintTimeout.cancel();
    if (m_hint)
        m_hint->setVisible(false);
    if (auto* doc = Pelorax::getInstance())
        doc->setTapped(false);
}

void UserArea::bindServer()
{
    // The local player's profile updates arrive with the player model.
}

void UserArea::updateChipsValue()
{
}

}
