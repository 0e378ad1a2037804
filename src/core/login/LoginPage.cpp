#include "core/login/LoginPage.h"

#include "app/Pelorax.h"
#include "core/server/FacebookUtils.h"
#include "platform/display/MouseEvent.h"

namespace pelorax {

LoginPage::LoginPage()
    : MovieClip("LoginPage")
{
    stop();
    if (auto login = getChildByName("loginBtn"))
        m_subscriptions.push_back(login->addEventListener(platform::MouseEvent::CLICK, [](platform::Event&) {
            auto* doc = Pelorax::getInstance();
            if (doc && doc->facebook)
                doc->facebook->loginFacebook();
        }));
}

}
