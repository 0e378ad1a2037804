#pragma once
#include "platform/device/Dialog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The runtime's native alert: a title, a text and its buttons, shown as an in-window
// dialog (see Dialog). Pressing a button closes the alert and then calls back with the
// button's index and label.
//
//     NativeAlert::show("Sorry!", "You have timed out of your game.", { "OK" },
//                       [this](std::size_t, const std::string&) { ... });
class NativeAlert {
public:
    using Callback = std::function<void(std::size_t index, const std::string& label)>;

    // What one alert can show on the screen: a title line and some twenty-five lines of
    // text. Longer texts (they may come from a server) are cut at a whole character
    // before anything is laid out or logged.
    static constexpr std::size_t kMaxTitleCharacters = 200;
    static constexpr std::size_t kMaxTextCharacters = 4000;

    static std::shared_ptr<Dialog> show(std::string title, std::string text, std::vector<std::string> buttons = { "OK" }, Callback onClose = {});
    // The open alerts, oldest first (the first is the one shown).
    static std::vector<std::shared_ptr<Dialog>> openAlerts();
};

}
