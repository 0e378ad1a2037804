/*
 * Ties the tile to the Facebook wrapper: one permission check when the tile is made, and one
 * request to the player for each tap on its button.
 */
#include "lobby/social/LeaderPosShowFriends.h"

#include "core/Scenes.h"
#include "core/server/FacebookUtils.h"
#include "platform/display/MouseEvent.h"

namespace pelorax {

namespace {

FacebookUtils* facebook()
{
    // Null without scenes or without a wrapper; both users then do nothing.
    auto* scenes = Scenes::current();
    return scenes ? scenes->getFacebook() : nullptr;
}

}

LeaderPosShowFriends::LeaderPosShowFriends()
    : MovieClip("LeaderPosShowFriends")
{
    stop();
    if (auto* wrapper = facebook())
        wrapper->checkFriendsPermission();
    if (auto button = getChildByName("viewProfile"))
        m_subscriptions.push_back(button->addEventListener(platform::MouseEvent::CLICK, [](platform::Event&) {
            if (auto* wrapper = facebook())
                wrapper->askForFriendPermission();
        }));
}

LeaderPosShowFriends::~LeaderPosShowFriends() = default;

}
