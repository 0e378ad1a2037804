#include "lobby/options/OptionsSound.h"

#include "core/Scenes.h"
#include "core/server/FacebookUtils.h"
#include "core/ui/OnOff.h"
#include "lobby/options/OptionsMenu.h"
#include "platform/device/SharedObject.h"
#include "platform/display/MouseEvent.h"

namespace pelorax {

OptionsSound::OptionsSound()
    : MovieClip("OptionsSound")
    , m_settings(platform::SharedObject::getLocal("pelorax"))
{
    stop();
    if (auto sound = getChildByName<OnOff>("soundOnOff")) {
        // The stored state is shown before the switch has its function, so opening writes
        // nothing; without a stored state the switch stays on.
        auto stored = m_settings->data.find("sound");
        if (stored != m_settings->data.end())
            sound->changeState(*stored == true);
        sound->setCallback([settings = m_settings](bool on) {
            settings->data["sound"] = on;
            settings->flush();
        });
    }
    if (auto button = getChildByName("logOutBtn"))
        m_logOut = button->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onLogOut(); });
}

void OptionsSound::onLogOut()
{
    // The options close first (showing the lobby), then the login page replaces all.
    auto* facebook = Scenes::current() ? Scenes::current()->getFacebook() : nullptr;
    if (auto* menu = dynamic_cast<OptionsMenu*>(parent()))
        menu->closeOptions();
    if (facebook)
        facebook->logoutFacebook();
}

}
