#pragma once
#include "platform/net/HttpLimits.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/time/Loop.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

// The engine under HttpClient: one curl multi handle whose sockets and timer are
// watched by the Loop. Loop handles exist only while transfers are in flight, so an
// idle engine holds nothing of any loop. Queued requests wait for their turn per host
// before they become transfers. Every transfer keeps the HttpLimits in force when it
// started: its time limit and low-speed checks run on the loop's clock.
class HttpMulti : public std::enable_shared_from_this<HttpMulti> {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    explicit HttpMulti(Loop* loop);
    ~HttpMulti();
    HttpMulti(const HttpMulti&) = delete;
    HttpMulti& operator=(const HttpMulti&) = delete;

    std::uint64_t start(HttpRequest request, Callback done);
    void cancel(std::uint64_t id);
    bool isPending(std::uint64_t id) const;
    std::size_t pending() const { return m_transfers.size(); }
    // Drops every transfer without calling back.
    void shutdown();

    std::string caFile;

private:
    struct Transfer;
    struct CaStore;
    struct HostQueue {
        std::size_t active { 0 };
        std::deque<std::uint64_t> waiting;
        bool refusalLogged { false };
    };
    static int onSocket(void* easy, int fd, int what, void* self, void* socketData);
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* transfer);
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* transfer);
    static int onTimer(void* multi, long timeoutMillis, void* self);
    Loop& loop();
    void onSocketReady(int fd, short revents);
    void onTimeout();
    void deliverFinished();
    void releaseLoopIfIdle();
    void fail(std::uint64_t id, std::string error);
    // A bound the transfer broke: it ends now as a transport error, logged.
    void expire(std::uint64_t id, const std::string& reason);
    // Bytes of the reply arrived: the first ones start the low-speed windows.
    void onReceived(Transfer& t, std::size_t bytes);
    void armLowSpeed(Transfer& t);
    void checkLowSpeed(std::uint64_t id);
    // Hands the transfer to curl.
    void begin(Transfer& t);
    // A queued transfer of the host ended: the next one waiting takes its turn.
    void release(const std::string& host);
    std::shared_ptr<CaStore> caStore();

    void* m_multi { nullptr };
    Loop* m_fixedLoop;
    Loop* m_loop { nullptr };
    std::map<std::uint64_t, std::unique_ptr<Transfer>> m_transfers;
    std::map<int, FdWatch> m_sockets;
    Delay m_timer;
    std::uint64_t m_nextId { 1 };
    std::map<std::string, HostQueue> m_hosts;
    std::shared_ptr<CaStore> m_caStore;
};

}
