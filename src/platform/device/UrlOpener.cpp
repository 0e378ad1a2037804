#include "platform/device/UrlOpener.h"

#include "platform/events/Subscription.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/time/Loop.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <utility>

namespace platform {

namespace {

std::string findInPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string_view rest = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!rest.empty()) {
        auto colon = rest.find(':');
        auto dir = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (dir.empty())
            continue;
        auto candidate = std::string(dir) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

// An opener started on the loop's watch, and who hears how it ended.
struct Started {
    pid_t pid;
    UrlOpener::Done done;
};

std::vector<Started>& started()
{
    static std::vector<Started> list;
    return list;
}

Subscription& watch()
{
    static Subscription poller;
    return poller;
}

// Each turn of the loop reaps the openers that have ended and reports each one's outcome:
// xdg-open exits with 0 once the link is handed on, with another status when it could not.
void checkStarted()
{
    auto& list = started();
    std::vector<std::pair<UrlOpener::Done, bool>> ended;
    for (auto it = list.begin(); it != list.end();) {
        int status = 0;
        pid_t got = ::waitpid(it->pid, &status, WNOHANG);
        if (got == 0 || (got < 0 && errno == EINTR)) {
            ++it;
            continue;
        }
        // A child that something else reaped ended unseen: nothing is reported against it.
        bool opened = got != it->pid || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
        if (!opened)
            Log::warning("links: the opener could not open the link");
        ended.emplace_back(std::move(it->done), opened);
        it = list.erase(it);
    }
    // With no opener left the loop stops asking.
    if (list.empty())
        watch().reset();
    for (auto& [done, opened] : ended)
        if (done)
            done(opened);
}

// Starts the program with its standard streams on /dev/null, in a session of its own.
// With a loop the program stays its child, reaped by the loop's watch, so that how it
// ended comes back; without one it is started detached (a double fork, no child to reap)
// and counts as opened. Only async-signal-safe calls run after fork.
bool spawnOpener(const std::vector<std::string>& argv, UrlOpener::Done done)
{
    auto program = findInPath(argv.at(0));
    if (program.empty()) {
        Log::warning("links: " + argv[0] + " was not found; cannot open the link");
        return false;
    }
    std::vector<char*> args;
    for (auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    auto* loop = Loop::currentOrNull();
    int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);

    pid_t child = ::fork();
    if (child < 0) {
        if (devNull >= 0)
            ::close(devNull);
        return false;
    }
    if (child == 0) {
        if (!loop && ::fork() != 0)
            ::_exit(0);
        ::setsid();
        if (devNull >= 0) {
            ::dup2(devNull, 0);
            ::dup2(devNull, 1);
            ::dup2(devNull, 2);
        }
        ::execv(program.c_str(), args.data());
        ::_exit(127);
    }
    if (devNull >= 0)
        ::close(devNull);
    if (!loop) {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
        if (done)
            done(true);
        return true;
    }
    started().push_back({ child, std::move(done) });
    if (!watch().active())
        watch() = loop->addPoller(checkStarted);
    return true;
}

UrlOpener::Launcher& launcher()
{
    static UrlOpener::Launcher l = spawnOpener;
    return l;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
    });
}

}

bool UrlOpener::allowed(std::string_view url)
{
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; }))
        return false;
    for (auto scheme : { "http://", "https://" })
        if (startsWithNoCase(url, scheme))
            return url.size() > std::string_view(scheme).size() && url[std::string_view(scheme).size()] != '/';
    return startsWithNoCase(url, "mailto:") && url.size() > 7;
}

bool UrlOpener::navigateToURL(std::string_view url, OnFailure onFailure)
{
    if (!allowed(url)) {
        Log::warning("links: refused to open \"" + std::string(url) + "\" (only http, https and mailto links open)");
        if (onFailure)
            onFailure();
        return false;
    }
    Log::info("links: opening " + std::string(url));
    auto failed = std::make_shared<OnFailure>(std::move(onFailure));
    bool launched = launcher()({ "xdg-open", std::string(url) }, [failed](bool opened) {
        if (!opened && *failed)
            std::exchange(*failed, nullptr)();
    });
    if (!launched && *failed)
        std::exchange(*failed, nullptr)();
    return launched;
}

std::string UrlOpener::mailtoLink(std::string_view address, std::string_view subject, std::string_view body)
{
    // The address keeps its '@'; everything else that is not plain is encoded too.
    std::string encodedAddress;
    for (auto at = address.find('@'); !address.empty(); at = address.find('@')) {
        encodedAddress += HttpClient::urlEncode(address.substr(0, at));
        if (at == std::string_view::npos)
            break;
        encodedAddress += '@';
        address.remove_prefix(at + 1);
    }
    return "mailto:" + encodedAddress + "?subject=" + HttpClient::urlEncode(subject) + "&body=" + HttpClient::urlEncode(body);
}

void UrlOpener::setLauncher(Launcher l) { launcher() = l ? std::move(l) : Launcher(spawnOpener); }

}
