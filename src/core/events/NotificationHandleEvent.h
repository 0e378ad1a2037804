#pragma once
#include "core/events/GameEvent.h"

#include <string>

namespace pelorax {

// The answer to one acknowledgement (NOTIFICATION_HANDLE or NOTIFICATION_HANDLE_FAIL):
// the reply as data, and the id of the notification that the request acknowledged, so
// that the notification handler can tell its own notification's answer from a late or
// repeated one.
class NotificationHandleEvent : public GameEvent {
public:
    NotificationHandleEvent(std::string_view type, std::string id, nlohmann::json reply)
        : GameEvent(type, std::move(reply))
        , notificationId(std::move(id))
    {
    }

    std::string notificationId;
};

}
