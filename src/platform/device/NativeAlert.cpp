#include "platform/device/NativeAlert.h"

#include "platform/log/Log.h"

namespace platform {

std::shared_ptr<Dialog> NativeAlert::show(std::string title, std::string text, std::vector<std::string> buttons, Callback onClose)
{
    Log::info("alert: " + title + " / " + text);
    auto dialog = std::make_shared<std::weak_ptr<Dialog>>();
    auto shown = Dialog::open(Dialog::Kind::Alert, std::move(title), std::move(text), std::move(buttons),
        [dialog, onClose = std::move(onClose)](std::size_t index) {
            auto self = dialog->lock();
            if (!self)
                return;
            auto label = self->buttons()[index];
            self->close();
            if (onClose)
                onClose(index, label);
        });
    *dialog = shown;
    return shown;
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
