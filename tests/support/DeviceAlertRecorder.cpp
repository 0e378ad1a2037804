#include "support/DeviceAlertRecorder.h"

#include "platform/device/NativeAlert.h"

namespace test {

DeviceAlertRecorder::~DeviceAlertRecorder() { platform::Dialog::closeAll(); }

std::vector<std::string> DeviceAlertRecorder::open() const
{
    std::vector<std::string> lines;
    for (auto& alert : platform::NativeAlert::openAlerts()) {
        std::string buttons;
        for (auto& b : alert->buttons())
            buttons += (buttons.empty() ? "" : ", ") + b;
        lines.push_back(alert->title() + " / " + alert->text() + " [" + buttons + "]");
    }
    return lines;
}

std::size_t DeviceAlertRecorder::count() const { return platform::NativeAlert::openAlerts().size(); }

std::shared_ptr<platform::Dialog> DeviceAlertRecorder::find(const std::string& title) const
{
    for (auto& alert : platform::NativeAlert::openAlerts())
        if (alert->title() == title)
            return alert;
    return nullptr;
}

bool DeviceAlertRecorder::press(const std::string& title, const std::string& button) const
{
    auto alert = find(title);
    return alert && alert->press(button);
}

std::shared_ptr<platform::Dialog> DeviceAlertRecorder::dialog(platform::Dialog::Kind kind)
{
    for (auto& d : platform::Dialog::openDialogs())
        if (d->kind() == kind)
            return d;
    return nullptr;
}

}
