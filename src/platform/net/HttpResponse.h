#pragma once
#include <string>

namespace platform {

// What came back: a reply with its status and body (whatever the status), or a
// transport error (refused, reset, no reply, bad certificate, timed out).
struct HttpResponse {
    long status { 0 };
    std::string body;
    // Empty when a reply arrived.
    std::string error;

    bool transportError() const { return !error.empty(); }
};

}
