/*
 * Shows one player's name and chips and opens that player's card through the current lobby when
 * tapped. The row keeps only the player id, which the tap handler hands on.
 */
#include "lobby/tables/NameStrip.h"

#include "core/ui/UIHelpers.h"
#include "lobby/LobbyHome.h"
#include "lobby/widgets/LobbyPage.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace pelorax {

NameStrip::NameStrip(const std::string& name, const ChipAmount& chips, std::string playerId)
    : MovieClip("NameStrip")
    , m_playerId(std::move(playerId))
{
    stop();
    auto set = [this](const char* child, const std::string& text) {
        if (auto field = getChildByName<platform::TextField>(child)) {
            UIHelpers::fitTextOrCut(*field, text);
            LobbyPage::passTaps(field.get());
        }
    };
    set("nameTxt", name);
    set("chipTxt", UIHelpers::numberToDollarString(chips));
    // The handler captures this row, so its subscription is kept in a member of the row.
    if (auto button = getChildByName("launchMiniProfile"))
        m_subscriptions.push_back(button->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onLaunchMiniProfile(); }));
}

NameStrip::~NameStrip() = default;

void NameStrip::onLaunchMiniProfile()
{
    // The lobby is looked up at each tap, and without a current one the tap does nothing.
    if (auto* lobby = LobbyHome::current())
        lobby->addMiniProfile(m_playerId);
}

}
