#include "roulette/RouletteGameUI.h"

#include "core/Scenes.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"

namespace pelorax {

RouletteGameUI::RouletteGameUI()
    : MovieClip("RouletteGameUI")
{
    stop();
    m_subscriptions.push_back(addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event&) { onAddedToStage(); }));
    m_subscriptions.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event&) { onRemovedFromStage(); }));
    if (auto lobby = getChildByName("lobbyBtn"))
        m_subscriptions.push_back(lobby->addEventListener(platform::MouseEvent::CLICK, [](platform::Event&) {
            if (auto* scenes = Scenes::current())
                scenes->setModeLobby();
        }));
}

RouletteGameUI::~RouletteGameUI() = default;

void RouletteGameUI::onAddedToStage()
{
    if (auto* s = stage()) {
        m_previousFrameRate = s->frameRate();
        s->setFrameRate(kFrameRate);
    }
}

void RouletteGameUI::onRemovedFromStage()
{
    if (auto* s = stage(); s && m_previousFrameRate > 0)
        s->setFrameRate(m_previousFrameRate);
}

}
