#pragma once
#include "platform/time/Loop.h"

#include <map>
#include <string>
#include <vector>

namespace platform {

class NativeApplication;

// Keeps one running instance per user. A start first tries to hand its arguments (a deep
// link) to a running instance over a Unix-domain socket in the user's runtime folder; when
// none answers, it listens there itself, and each later start's arguments arrive as an
// invoke of the NativeApplication, on the loop. The folder is the user's alone (0700,
// checked), and a connecting peer must run as the same user.
class InvokeServer {
public:
    enum class Role {
        Primary, // listening: this is the running instance
        HandedOver, // a running instance took the arguments: this start should end
        Alone, // neither worked (logged): run on without hand-over
    };

    // $XDG_RUNTIME_DIR/pelorax, or /tmp/pelorax-<uid>.
    static std::string defaultFolder();

    explicit InvokeServer(NativeApplication& application, std::string folder = defaultFolder());
    ~InvokeServer();
    InvokeServer(const InvokeServer&) = delete;
    InvokeServer& operator=(const InvokeServer&) = delete;

    Role start(const std::vector<std::string>& arguments);
    const std::string& socketPath() const { return m_socketPath; }

    // A message: each argument followed by a NUL byte, at most this long in all.
    static constexpr std::size_t kMaxMessage = 64 * 1024;

private:
    struct Connection {
        int fd { -1 };
        std::string received;
        FdWatch watch;
    };
    bool prepareFolder();
    bool handOver(const std::vector<std::string>& arguments);
    bool listen();
    void onAccept();
    void onReadable(int fd);
    void drop(int fd);

    NativeApplication& m_application;
    std::string m_folder;
    std::string m_socketPath;
    int m_listenFd { -1 };
    FdWatch m_listenWatch;
    std::map<int, Connection> m_connections;
};

}
