#pragma once
#include "core/events/GameEvent.h"

#include <string>

namespace pelorax {

// A request of the server link that ended without the reply its caller waits for: no
// reply (a transport error, or a bound of the HTTP client), a reply that is not the API's
// JSON, or the server's failure reply. It fires on the server link beside whatever the
// call itself fires on a failure, so that a screen waiting on a reply learns of its
// failure the one way. `request` is the type of the event the reply would have fired;
// `data` is the failure reply, or none; `subject` what the request was about where a
// screen needs to tell its own (the player id of a profile's achievements), else none.
class RequestFailedEvent : public GameEvent {
public:
    static constexpr std::string_view REQUEST_FAILED = "gameevent_request_failed";

    RequestFailedEvent(std::string_view failedRequest, nlohmann::json reply, nlohmann::json about = nullptr)
        : GameEvent(REQUEST_FAILED, std::move(reply))
        , request(failedRequest)
        , subject(std::move(about))
    {
    }

    std::string request;
    nlohmann::json subject;
};

}
