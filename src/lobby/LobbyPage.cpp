#include "lobby/LobbyPage.h"

#include "core/Scenes.h"
#include "platform/display/MouseEvent.h"

namespace pelorax {

LobbyPage::LobbyPage(std::string_view symbol, std::string_view closeButton)
    : MovieClip(symbol)
{
    stop();
    if (auto close = getChildByName(closeButton))
        m_close.push_back(close->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onClose(); }));
}

LobbyPage::~LobbyPage() = default;

void LobbyPage::onClose()
{
    if (auto* scenes = Scenes::current())
        scenes->setHomeScreenVisible(true);
    detach(*this);
}

void LobbyPage::detach(platform::DisplayObject& object)
{
    if (auto* p = object.parent())
        p->removeChild(&object);
}

void LobbyPage::passTaps(platform::DisplayObject* object)
{
    if (!object)
        return;
    object->setMouseEnabled(false);
    if (auto* c = object->asContainer())
        c->setMouseChildren(false);
}

}
