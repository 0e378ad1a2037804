#pragma once
#include "core/billing/Command.h"
#include "platform/display/MovieClip.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>

namespace pelorax {

// A buy button: it holds one Command and takes extra named values from its owner (the
// chip store keeps the button's box position in "code"). A click runs the command and
// then fires DISABLE_PURCHASE_BUTTONS of ChipPackageEvent on the button (it bubbles).
class TheButton : public platform::MovieClip {
public:
    TheButton();
    ~TheButton() override;

    // Keeps the command and listens for clicks (a later call replaces both).
    void baseButton(Command command);
    // Stops listening for clicks.
    void dispose();

    void set(const std::string& name, nlohmann::json value) { m_values[name] = std::move(value); }
    // The named value, or null when none was set.
    const nlohmann::json& get(const std::string& name) const;

private:
    void onClick(platform::Event& click);

    std::optional<Command> m_command;
    std::map<std::string, nlohmann::json> m_values;
    platform::Subscription m_click;
};

}
