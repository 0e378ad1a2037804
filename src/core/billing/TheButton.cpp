#include "core/billing/TheButton.h"

#include "core/events/ChipPackageEvent.h"
#include "platform/display/MouseEvent.h"

namespace pelorax {

TheButton::TheButton()
    : MovieClip("TheButton")
{
    stop();
    setButtonMode(true);
    // The caption and the face are parts of the button, not targets of their own.
    setMouseChildren(false);
}

TheButton::~TheButton() = default;

void TheButton::baseButton(Command command)
{
    m_command = std::move(command);
    m_click = addEventListener(platform::MouseEvent::CLICK, [this](platform::Event& e) { onClick(e); });
}

void TheButton::dispose() { m_click.reset(); }

const nlohmann::json& TheButton::get(const std::string& name) const
{
    static const nlohmann::json none;
    auto it = m_values.find(name);
    return it == m_values.end() ? none : it->second;
}

void TheButton::onClick(platform::Event& click)
{
    // The command may close the page that holds this button: keep it alive to the end.
    auto keep = self();
    if (m_command)
        m_command->execute(click);
    ChipPackageEvent disable(ChipPackageEvent::DISABLE_PURCHASE_BUTTONS);
    dispatchEvent(disable);
}

}
