/*
 * Stops the clip and wires its loginBtn child, so that a click starts the Facebook login; without
 * scenes or a Facebook wrapper the click does nothing.
 */
#include "core/login/LoginPage.h"

#include "core/Scenes.h"
#include "core/server/FacebookUtils.h"
#include "platform/display/MouseEvent.h"

namespace pelorax {

LoginPage::LoginPage()
    : MovieClip("LoginPage")
{
    stop();
    if (auto login = getChildByName("loginBtn"))
        m_subscriptions.push_back(login->addEventListener(platform::MouseEvent::CLICK, [](platform::Event&) {
            auto* scenes = Scenes::current();
            if (auto* wrapper = scenes ? scenes->getFacebook() : nullptr)
                wrapper->loginFacebook();
        }));
}

}
