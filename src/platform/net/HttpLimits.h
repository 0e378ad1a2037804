#pragma once
#include <cstddef>

namespace platform {

// The bounds every HTTP request of the client keeps, whoever sends it: no request waits
// for ever and no reply takes more than a bounded share of memory. Each is a setting, so
// that a test can make them short; current() reads them as they stand.
//
// The time limit is longer than any caller's own timer (the login waits 30 s, a table
// step 15 s, the table wait pop-up 20 s), so those still fire first. The low-speed limit
// counts from the first byte of the reply: a host that says nothing is the time limit's.
struct HttpLimits {
    static constexpr double kTimeMillis = 45000;
    static constexpr double kConnectMillis = 10000;
    static constexpr double kLowSpeedBytesPerSecond = 100;
    static constexpr double kLowSpeedMillis = 10000;
    static constexpr std::size_t kMaxReplyBytes = 4 << 20;

    // The whole exchange, queue wait included (ms).
    double timeMillis { kTimeMillis };
    // Until the connection (and its TLS) is up (ms).
    double connectMillis { kConnectMillis };
    // Once the reply has begun, each window of lowSpeedMillis must bring at least
    // lowSpeedBytesPerSecond × the window's seconds.
    double lowSpeedBytesPerSecond { kLowSpeedBytesPerSecond };
    double lowSpeedMillis { kLowSpeedMillis };
    // The reply's body: one that announces more, or brings more, ends there.
    std::size_t maxReplyBytes { kMaxReplyBytes };

    // The settings httpTimeLimit, httpConnectLimit, httpLowSpeedLimit, httpLowSpeedTime
    // and httpMaxReplyBytes; a value that is not a positive number keeps the default.
    static HttpLimits current();
};

}
