#include "support/HostileReplies.h"

#include "platform/device/Settings.h"

#include <poll.h>

#include <chrono>

namespace test {

HostileReplies::~HostileReplies() { release(); }

const std::vector<HostileReplies::Kind>& HostileReplies::all()
{
    static const std::vector<Kind> kinds { Kind::Silent, Kind::Trickle, Kind::NotJson, Kind::Empty, Kind::TooDeep,
        Kind::Unauthorized, Kind::ServerError, Kind::AnnouncedTooLarge, Kind::GrowsTooLarge };
    return kinds;
}

std::string HostileReplies::name(Kind kind)
{
    switch (kind) {
    case Kind::Silent:
        return "a host that never answers";
    case Kind::Trickle:
        return "a reply that trickles";
    case Kind::NotJson:
        return "a reply that is not JSON";
    case Kind::Empty:
        return "an empty reply";
    case Kind::TooDeep:
        return "JSON nested too deeply";
    case Kind::Unauthorized:
        return "a 401 with a text body";
    case Kind::ServerError:
        return "a 500 with a text body";
    case Kind::AnnouncedTooLarge:
        return "a body announced over the bound";
    case Kind::GrowsTooLarge:
        return "a body that grows over the bound";
    }
    return "?";
}

void HostileReplies::shortLimits()
{
    auto& s = platform::Settings::instance();
    s.setOverride("httpTimeLimit", std::to_string(int(kTimeLimit)));
    s.setOverride("httpLowSpeedLimit", "1000");
    s.setOverride("httpLowSpeedTime", std::to_string(int(kLowSpeedTime)));
    s.setOverride("httpMaxReplyBytes", std::to_string(kMaxReplyBytes));
}

bool HostileReplies::runUntil(platform::Loop& loop, const std::function<bool()>& done)
{
    constexpr double step = 50;
    for (double moved = 0; moved < 3 * kTimeLimit && !done(); moved += step) {
        loop.advance(step);
        ::poll(nullptr, 0, 1);
    }
    return done();
}

bool HostileReplies::Gate::wait(int ms)
{
    std::unique_lock lock(mutex);
    return released.wait_for(lock, std::chrono::milliseconds(ms), [this] { return done; });
}

void HostileReplies::release()
{
    {
        std::lock_guard lock(m_gate->mutex);
        m_gate->done = true;
    }
    m_gate->released.notify_all();
}

ManagementServer::Handler HostileReplies::handler(Kind kind)
{
    auto text = [](std::string body, int status) {
        return [body = std::move(body), status](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "text/plain");
        };
    };
    switch (kind) {
    case Kind::Silent:
        return [gate = m_gate](const httplib::Request&, httplib::Response& res) {
            gate->wait(30000);
            res.set_content("{}", "application/json");
        };
    case Kind::Trickle:
        return [gate = m_gate](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/json", [gate](std::size_t, httplib::DataSink& sink) {
                if (gate->wait(20))
                    return false;
                return sink.write(" ", 1);
            });
        };
    case Kind::NotJson:
        return text("<html><body>Bad gateway</body></html>", 200);
    case Kind::Empty:
        return text("", 200);
    case Kind::TooDeep:
        return text(std::string(1000, '[') + std::string(1000, ']'), 200);
    case Kind::Unauthorized:
        return text("Unauthorized", 401);
    case Kind::ServerError:
        return text("Internal Server Error", 500);
    case Kind::AnnouncedTooLarge:
        return [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(kMaxReplyBytes + 1, "application/json", [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                std::string block(std::min<std::size_t>(length, 4096), ' ');
                (void)offset;
                return sink.write(block.data(), block.size());
            });
        };
    case Kind::GrowsTooLarge:
        return [](const httplib::Request&, httplib::Response& res) {
            auto sent = std::make_shared<std::size_t>(0);
            res.set_chunked_content_provider("application/json", [sent](std::size_t, httplib::DataSink& sink) {
                // Never more than four times the bound, should the client not stop it.
                if (*sent > 4 * kMaxReplyBytes) {
                    sink.done();
                    return true;
                }
                std::string block(4096, ' ');
                *sent += block.size();
                return sink.write(block.data(), block.size());
            });
        };
    }
    return text("{}", 200);
}

}
