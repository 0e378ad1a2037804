#include "platform/device/InvokeServer.h"

#include "platform/device/NativeApplication.h"
#include "platform/log/Log.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

constexpr std::size_t kMostConnections = 8;

std::string errorText() { return std::strerror(errno); }

bool fillAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool sameUser(int fd)
{
    ucred peer {};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

bool sendAll(int fd, const std::string& data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        auto n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            // The running instance has not read yet: wait a little for room.
            pollfd p { fd, POLLOUT, 0 };
            if (::poll(&p, 1, 2000) <= 0)
                return false;
            continue;
        }
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}

std::string InvokeServer::defaultFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return std::string(runtime) + "/pelorax";
    return "/tmp/pelorax-" + std::to_string(::geteuid());
}

InvokeServer::InvokeServer(NativeApplication& application, std::string folder)
    : m_application(application)
    , m_folder(std::move(folder))
    , m_socketPath(m_folder + "/invoke.sock")
{
}

InvokeServer::~InvokeServer()
{
    for (auto& [fd, connection] : m_connections)
        ::close(fd);
    m_connections.clear();
    m_listenWatch.cancel();
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
        ::unlink(m_socketPath.c_str());
    }
}

InvokeServer::Role InvokeServer::start(const std::vector<std::string>& arguments)
{
    if (!prepareFolder())
        return Role::Alone;
    if (handOver(arguments))
        return Role::HandedOver;
    return listen() ? Role::Primary : Role::Alone;
}

// The folder must be a real folder of this user that nobody else can enter, or another
// user could stand in for the running instance.
bool InvokeServer::prepareFolder()
{
    if (::mkdir(m_folder.c_str(), 0700) != 0 && errno != EEXIST) {
        Log::warning("invoke: cannot make " + m_folder + ": " + errorText());
        return false;
    }
    struct stat info {};
    if (::lstat(m_folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) {
        Log::warning("invoke: " + m_folder + " is not a private folder of this user; not sharing deep links");
        return false;
    }
    return true;
}

bool InvokeServer::handOver(const std::vector<std::string>& arguments)
{
    sockaddr_un address {};
    if (!fillAddress(m_socketPath, address))
        return false;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return false; // nobody listens (or a stale socket file)
    }
    if (!sameUser(fd)) {
        Log::warning("invoke: the instance at " + m_socketPath + " is another user's; not handing over");
        ::close(fd);
        return false;
    }
    std::string message;
    for (auto& argument : arguments)
        message += argument + '\0';
    bool sent = message.size() <= kMaxMessage && sendAll(fd, message);
    ::close(fd);
    if (sent)
        Log::info("invoke: handed the arguments to the running instance");
    return sent;
}

bool InvokeServer::listen()
{
    sockaddr_un address {};
    if (!fillAddress(m_socketPath, address)) {
        Log::warning("invoke: the socket path " + m_socketPath + " is too long");
        return false;
    }
    ::unlink(m_socketPath.c_str()); // a socket left by an instance that died
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0) {
        Log::warning("invoke: cannot listen at " + m_socketPath + ": " + errorText());
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::chmod(m_socketPath.c_str(), 0600);
    m_listenFd = fd;
    m_listenWatch = Loop::current().watchFd(fd, POLLIN, [this](short) { onAccept(); });
    return true;
}

void InvokeServer::onAccept()
{
    for (;;) {
        int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        if (!sameUser(fd) || m_connections.size() >= kMostConnections) {
            Log::warning("invoke: refused a connection (another user, or too many at once)");
            ::close(fd);
            continue;
        }
        auto& connection = m_connections[fd];
        connection.fd = fd;
        connection.watch = Loop::current().watchFd(fd, POLLIN, [this, fd](short) { onReadable(fd); });
    }
}

void InvokeServer::onReadable(int fd)
{
    auto it = m_connections.find(fd);
    if (it == m_connections.end())
        return;
    auto& connection = it->second;
    char buffer[4096];
    for (;;) {
        auto n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            connection.received.append(buffer, static_cast<std::size_t>(n));
            if (connection.received.size() > kMaxMessage) {
                Log::warning("invoke: dropped an over-long message");
                drop(fd);
                return;
            }
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return; // more to come
        if (n < 0) {
            drop(fd);
            return;
        }
        break; // the sender closed: the message is complete
    }
    auto message = std::move(connection.received);
    drop(fd);
    if (!message.empty() && message.back() != '\0') {
        Log::warning("invoke: dropped a cut-off message");
        return;
    }
    std::vector<std::string> arguments;
    for (std::size_t start = 0; start < message.size();) {
        auto end = message.find('\0', start);
        arguments.push_back(message.substr(start, end - start));
        start = end + 1;
    }
    m_application.invoke(std::move(arguments));
}

void InvokeServer::drop(int fd)
{
    m_connections.erase(fd);
    ::close(fd);
}

}
