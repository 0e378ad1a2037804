#include "platform/device/UrlOpener.h"

#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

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

// Starts the program detached (a double fork, so no child is left to reap), with its
// standard streams on /dev/null. Only async-signal-safe calls run after fork.
bool spawnDetached(const std::vector<std::string>& argv)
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
    int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);

    pid_t child = ::fork();
    if (child < 0) {
        if (devNull >= 0)
            ::close(devNull);
        return false;
    }
    if (child == 0) {
        if (::fork() != 0)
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
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    return true;
}

UrlOpener::Launcher& launcher()
{
    static UrlOpener::Launcher l = spawnDetached;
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

bool UrlOpener::navigateToURL(std::string_view url)
{
    if (!allowed(url)) {
        Log::warning("links: refused to open \"" + std::string(url) + "\" (only http, https and mailto links open)");
        return false;
    }
    Log::info("links: opening " + std::string(url));
    return launcher()({ "xdg-open", std::string(url) });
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

void UrlOpener::setLauncher(Launcher l) { launcher() = l ? std::move(l) : Launcher(spawnDetached); }

}
