/*
 * Shows who is asking and turns each of the three buttons into one answer sent to the server,
 * after which the pop-up closes.
 */
#include "lobby/social/BuddiesRequest.h"

#include "core/model/PlayerObject.h"
#include "core/server/Server.h"
#include "core/ui/PlayerImages.h"
#include "core/ui/UIHelpers.h"
#include "platform/display/TextField.h"

namespace pelorax {

BuddiesRequest::BuddiesRequest(nlohmann::json notification)
    : BuddyPopUp("BuddiesRequest", std::move(notification))
{
    if (auto img = getChildByName<PlayerImages>("playerImg1"))
        img->setPlayer(buddyId());
    // The base constructor only subscribes to later updates, so the first name has to be written
    // here.
    updateProfile();
    wire("acceptBtn", [this] { onAccept(); });
    wire("rejectBtn", [this] { onReject(); });
    wire("blockBtn", [this] { onBlock(); });
}

void BuddiesRequest::updateProfile()
{
    if (auto text = getChildByName<platform::TextField>("requestFrom"))
        UIHelpers::cutText(*text, std::string(kRequestFrom) + (m_buddy ? m_buddy->getFirstName() : std::string()));
}

void BuddiesRequest::answer(const char* action)
{
    // With no game there is no server to tell, and the pop-up still closes.
    if (auto* link = server())
        link->handleBuddyNotification(notificationId(), action);
    close();
}

}
