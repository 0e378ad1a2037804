/*
 * Gives lobby pages a common close, plus static helpers that also serve display objects which
 * aren't pages. The click handler calls the virtual onClose(), so a subclass can add steps before
 * the common ones.
 */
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
    // Comes last, as the parent may hold the last reference to this page.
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
    // This stops taps on the object itself; a container's children need their own switch.
    object->setMouseEnabled(false);
    if (auto* c = object->asContainer())
        c->setMouseChildren(false);
}

void LobbyPage::followStage(platform::DisplayObject& object, std::vector<platform::Subscription>& into,
    std::function<void()> added, std::function<void()> removed)
{
    // Both functions must be set, since calling an empty std::function throws. The caller's vector
    // owns the listeners.
    auto* self = &object;
    into.push_back(object.addEventListener(platform::Events::ADDED_TO_STAGE, [self, added = std::move(added)](platform::Event& e) {
        // Skips events whose target is another object, such as a child.
        if (e.target() == self)
            added();
    }));
    into.push_back(object.addEventListener(platform::Events::REMOVED_FROM_STAGE, [self, removed = std::move(removed)](platform::Event& e) {
        if (e.target() == self)
            removed();
    }));
}

}
