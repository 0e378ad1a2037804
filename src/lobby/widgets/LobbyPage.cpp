/*
 * Gives pages a common way to close, from a click on the art's button to the virtual onClose,
 * along with static helpers that work on any display object. Listeners live only as long as their
 * subscriptions, so a caller of followStage has to keep what it returns.
 */
#include "lobby/widgets/LobbyPage.h"

#include "core/Scenes.h"
#include "platform/display/MouseEvent.h"

namespace pelorax {

LobbyPage::LobbyPage(std::string_view symbol, std::string_view closeButton)
    : MovieClip(symbol)
{
    stop();
    // If the art has no such button, nothing is wired and the page must be closed by other code.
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
    // If the parent held the last reference, the object is gone after this, so a caller that goes
    // on using it needs its own.
    if (auto* p = object.parent())
        p->removeChild(&object);
}

void LobbyPage::passTaps(platform::DisplayObject* object)
{
    if (!object)
        return;
    // This flag covers the object alone; a container needs the second one to silence its children
    // too.
    object->setMouseEnabled(false);
    if (auto* c = object->asContainer())
        c->setMouseChildren(false);
}

std::vector<platform::Subscription> LobbyPage::followStage(platform::DisplayObject& object, std::function<void()> added,
    std::function<void()> removed)
{
    std::vector<platform::Subscription> out;
    auto follow = [&](std::string_view type, std::function<void()> call) {
        // An empty function adds no listener, so the result holds from zero to two subscriptions.
        if (call)
            out.push_back(object.addEventListener(type, [&object, call = std::move(call)](platform::Event& e) {
                if (e.target() == &object)
                    call();
            }));
    };
    follow(platform::Events::ADDED_TO_STAGE, std::move(added));
    follow(platform::Events::REMOVED_FROM_STAGE, std::move(removed));
    return out;
}

void LobbyPage::followStage(platform::DisplayObject& object, std::vector<platform::Subscription>& into,
    std::function<void()> added, std::function<void()> removed)
{
    for (auto& subscription : followStage(object, std::move(added), std::move(removed)))
        into.push_back(std::move(subscription));
}

}
