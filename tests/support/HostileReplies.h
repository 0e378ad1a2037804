#pragma once
#include "support/ManagementServer.h"

#include "platform/time/Loop.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace test {

// What a broken or hostile server answers, played on a stand-in's path: silence, a
// trickle, bytes that are not JSON, nothing, JSON nested too deeply, an error status with
// a text body, and a body over the client's bound, announced or not. shortLimits() sets
// the client's bounds (settings, put back by DeviceSandbox) so that a test gets there
// soon: the silent and trickling replies end when the test moves the loop's clock past
// them (runUntil), the others at once. The stalling ones hold a thread of the stand-in
// until the client gives up or this object goes, which lets them all go.
class HostileReplies {
public:
    enum class Kind {
        Silent,
        Trickle,
        NotJson,
        Empty,
        TooDeep,
        Unauthorized,
        ServerError,
        AnnouncedTooLarge,
        GrowsTooLarge,
    };
    static constexpr double kTimeLimit = 2000;
    static constexpr double kLowSpeedTime = 500;
    static constexpr std::size_t kMaxReplyBytes = 64 * 1024;

    HostileReplies() = default;
    ~HostileReplies();
    HostileReplies(const HostileReplies&) = delete;
    HostileReplies& operator=(const HostileReplies&) = delete;

    static const std::vector<Kind>& all();
    static std::string name(Kind kind);
    static void shortLimits();
    // Moves the loop's clock on in small steps, letting the stand-ins' bytes in between
    // them, until done(); at most three time limits' worth. Whatever the machine's load,
    // a reply that stalls or trickles has then met its bound.
    static bool runUntil(platform::Loop& loop, const std::function<bool()>& done);

    ManagementServer::Handler handler(Kind kind);
    void release();

private:
    // Shared with the handlers, which may still be winding down on the stand-in's
    // threads when this object goes.
    struct Gate {
        std::mutex mutex;
        std::condition_variable released;
        bool done { false };
        // Waits up to `ms` real milliseconds, or until release; true when released.
        bool wait(int ms);
    };
    std::shared_ptr<Gate> m_gate { std::make_shared<Gate>() };
};

}
