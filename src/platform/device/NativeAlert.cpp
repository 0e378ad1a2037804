/*
 * Cuts the title and text to their limits before they are logged or laid out, then lets Dialog
 * keep the alert; nothing is stored here, so the open alerts are filtered from Dialog's own list.
 */
#include "platform/device/NativeAlert.h"

#include "platform/log/Log.h"
#include "platform/text/Utf8.h"

namespace platform {

std::shared_ptr<Dialog> NativeAlert::show(std::string title, std::string text, std::vector<std::string> buttons, Callback onClose)
{
    Utf8::cut(title, kMaxTitleCharacters);
    Utf8::cut(text, kMaxTextCharacters);
    Log::info("alert: " + title + " / " + text);
    return Dialog::open(Dialog::Kind::Alert, std::move(title), std::move(text), std::move(buttons),
        [onClose = std::move(onClose)](Dialog& alert, std::size_t index) {
            // Copied before close(), so the callback's label does not depend on the closed dialog.
            auto label = alert.buttons()[index];
            alert.close();
            if (onClose)
                onClose(index, label);
        });
}

std::vector<std::shared_ptr<Dialog>> NativeAlert::openAlerts()
{
    std::vector<std::shared_ptr<Dialog>> alerts;
    for (auto& dialog : Dialog::openDialogs())
        if (dialog->kind() == Dialog::Kind::Alert)
            alerts.push_back(dialog);
    return alerts;
}

}
