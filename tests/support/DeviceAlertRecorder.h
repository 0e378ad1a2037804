#pragma once
#include "platform/device/Dialog.h"

#include <memory>
#include <string>
#include <vector>

namespace test {

// Reads the open alerts as a player sees them and answers them. Closes whatever is
// still open when it goes, so that no test leaves a dialog to the next.
class DeviceAlertRecorder {
public:
    ~DeviceAlertRecorder();

    // "Title / Text [Button, Button]" for each open alert, oldest first.
    std::vector<std::string> open() const;
    std::size_t count() const;
    // The oldest open alert with that title, or nothing.
    std::shared_ptr<platform::Dialog> find(const std::string& title) const;
    // Presses the button on the oldest alert with that title; false when there is none.
    bool press(const std::string& title, const std::string& button) const;
    // The open dialog of a kind (login, share, request, purchase), or nothing.
    static std::shared_ptr<platform::Dialog> dialog(platform::Dialog::Kind kind);
};

}
