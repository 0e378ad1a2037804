#pragma once
#include "platform/display/MovieClip.h"

#include <memory>

namespace platform {
class SharedObject;
}

namespace pelorax {

// The options' settings page: the sound switch, kept under `sound` in the local settings
// object "pelorax" and written out at every change (opening the page writes nothing),
// and the log-out button, which closes the options and goes back to the login page.
class OptionsSound : public platform::MovieClip {
public:
    OptionsSound();

private:
    void onLogOut();

    std::shared_ptr<platform::SharedObject> m_settings;
    platform::Subscription m_logOut;
};

}
