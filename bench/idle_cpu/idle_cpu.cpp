// What the client costs at still screens: processor seconds per wall second, from the
// process's own accounting (/proc/<pid>/stat), over 10 s at each screen, headless and in a
// window (under an X server of its own, Xvfb, when one can be started; without a graphics
// card, so OpenGL runs on a software rasterizer there).
//   login        the real pelorax program on its login page
//   table        at a table before its first hand, the local servers paused (SIGSTOP) so
//                that none starts
//   hand         at the table, watching the local dealer's bots play a hand
//   lobby        the lobby, back from the table
// and for each hold the frames drawn a second (none at a still screen).
// The lobby and the table are reached as the end-to-end walk reaches them: the client is
// the walk's, in this process, against the local servers and the broker of
// PELORAX_TEST_BROKER_* (skipped when unset); PELORAX_IDLE_SNAPSHOTS=<folder> shows a step
// that does not come. Targets: 0.02 at every still screen, 0.30 during a hand in the window.
// PELORAX_BENCH_SHORT=1 holds each screen for 1 s, to see that it runs; its figures are
// then rough. A walk that does not reach a screen fails the program. Every client started
// here has runtime and settings folders of its own, beside a client the user has open.
#include "e2e/ClientUnderTest.h"
#include "e2e/LocalStack.h"

#include "core/Game.h"
#include "app/Pelorax.h"
#include "core/events/HouseEvent.h"
#include "core/server/Server.h"
#include "platform/display/MouseEvent.h"
#include "support/BrokerFixture.h"
#include "support/ShortBenchmark.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

const double kHoldSeconds = test::shortBenchmark() ? 1 : 10;
bool g_failed = false;

// utime + stime of a process, in seconds.
double cpuSeconds(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    auto close = line.rfind(')'); // the command name may hold spaces
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(line.substr(close + 2));
    std::string skip;
    for (int i = 3; i <= 13; ++i)
        fields >> skip;
    double user = 0, system = 0;
    fields >> user >> system;
    return (user + system) / double(::sysconf(_SC_CLK_TCK));
}

// Processor seconds per wall second of `pid` while `wait(seconds)` runs.
template<typename Wait>
double share(pid_t pid, Wait&& wait)
{
    double cpu = cpuSeconds(pid);
    auto start = Steady::now();
    wait(kHoldSeconds);
    double wall = std::chrono::duration<double>(Steady::now() - start).count();
    return (cpuSeconds(pid) - cpu) / wall;
}

void sleepFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// Starts a program with more environment, its output to `log`; descriptors it is given
// stay open in it.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment, const std::string& log)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.insert(env.end(), extraEnvironment.begin(), extraEnvironment.end());
    pid_t child = ::fork();
    if (child != 0)
        return child;
    std::vector<char*> argv, envp;
    for (auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out >= 0) {
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
    }
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
}

void stop(pid_t& pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 100 && ::waitpid(pid, &status, WNOHANG) == 0; ++i)
        sleepFor(0.05);
    if (::waitpid(pid, &status, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    pid = -1;
}

std::string findProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && ::access((dir + "/" + name).c_str(), X_OK) == 0)
            return dir + "/" + name;
    return {};
}

// An X server of our own on a display number it picks itself.
struct XServer {
    pid_t pid { -1 };
    std::string display;

    explicit XServer(const std::string& log)
    {
        auto program = findProgram("Xvfb");
        int fds[2];
        if (program.empty() || ::pipe(fds) != 0)
            return;
        pid = spawn({ program, "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp", "-screen", "0", "1280x720x24" }, {}, log);
        ::close(fds[1]);
        pollfd ready { fds[0], POLLIN, 0 };
        std::string number;
        char c;
        while (::poll(&ready, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (number.empty())
            stop(pid);
        else
            display = ":" + number;
    }
    ~XServer() { stop(pid); }
};

// The local servers' process, a child of this one.
pid_t localServerProcess()
{
    for (auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "stat");
        std::string line;
        if (!std::getline(in, line) || line.find("(localserver)") == std::string::npos)
            continue;
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string state;
        pid_t parent = 0;
        fields >> state >> parent;
        if (parent == ::getpid())
            return pid_t(std::stoi(entry.path().filename().string()));
    }
    return -1;
}

// The login page of the real program, headless or on `display`.
double loginPage(const e2e::LocalStack& stack, const std::string& display)
{
    auto state = fs::path(stack.state());
    auto config = (state / "idle-client.json").string();
    std::ofstream(config) << stack.clientSettings().dump();
    auto home = state / "idle-home", runtime = state / "idle-runtime";
    fs::create_directories(home);
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    std::vector<std::string> args { PELORAX_BIN, "--config", config };
    // A windowed client hands its start to one already running in its runtime folder: its
    // own folder keeps it from the user's.
    std::vector<std::string> env { "XDG_CONFIG_HOME=" + home.string(), "XDG_RUNTIME_DIR=" + runtime.string(), "SDL_AUDIODRIVER=dummy" };
    if (display.empty())
        args.push_back("--headless");
    else
        env.push_back("DISPLAY=" + display);
    pid_t client = spawn(args, env, (state / "idle-client.log").string());
    sleepFor(3); // started, and the page come in
    double cost = share(client, sleepFor);
    int status = 0;
    bool ended = ::waitpid(client, &status, WNOHANG) == client;
    if (ended)
        client = -1;
    stop(client);
    if (ended)
        throw std::runtime_error("the client ended on its login page (see idle-client.log)");
    return cost;
}

void require(bool done, const char* what)
{
    if (!done)
        throw std::runtime_error(std::string("the client did not reach ") + what);
}

using Figures = std::map<std::string, double>;

Figures walk(bool windowed)
{
    Figures figures;
    e2e::LocalStack servers;
    std::unique_ptr<XServer> x;
    if (windowed) {
        x = std::make_unique<XServer>((fs::path(servers.state()) / "xvfb.log").string());
        if (x->display.empty())
            throw std::runtime_error("no X server: Xvfb (Debian's xvfb) did not start");
        ::setenv("DISPLAY", x->display.c_str(), 1);
    }
    figures["login"] = loginPage(servers, windowed ? x->display : "");

    const char* shots = std::getenv("PELORAX_IDLE_SNAPSHOTS");
    e2e::ClientUnderTest client(servers, shots ? shots : "", windowed);
    auto self = ::getpid();
    // A hold at a screen: its processor share, and the frames drawn a second (a still
    // screen draws none).
    auto hold = [&](const std::string& name) {
        auto frames = client.window().framesDrawn();
        figures[name] = share(self, [&](double s) { client.run(s); });
        figures[name + "_fps"] = double(client.window().framesDrawn() - frames) / kHoldSeconds;
    };
    require(client.waitFor("login-page", [&] { return client.shown("loginBtn") != nullptr; }), "the login page");
    require(client.tap("loginBtn"), "the login button");
    require(client.waitFor("lobby", [&] { return client.shown("playNow") != nullptr; }, 30), "the lobby");
    // Quick Play as soon as the lobby has its stake list; the lobby is held on the way back.
    client.dismissLobbyOffers();
    require(client.waitFor("stake-list", [&] { return !client.document().getTables().empty(); }, 30), "the stake list");
    auto& server = pelorax::Game::getInstance()->getServer();
    bool started = false;
    auto onNew = server.addEventListener(pelorax::HouseEvent::GAMEROUND_NEW, [&](platform::Event&) { started = true; });
    require(client.tap("playNow"), "Quick Play");
    require(client.waitFor("table", [&] { return client.document().getGameUI() && client.shown("sitBtn"); }, 30), "a table");
    // The table before its first hand: the local servers are paused so that none starts.
    if (pid_t paused = localServerProcess(); paused > 0) {
        ::kill(paused, SIGSTOP);
        client.run(2);
        hold("table");
        ::kill(paused, SIGCONT);
    }
    started = false;
    require(client.waitFor("hand", [&] { return started; }, 60), "a hand");
    hold("hand");

    // Back to the lobby: the back key closes what is open over the table first.
    for (int press = 0; press < 5 && client.document().getGameUI(); ++press)
        client.stage().keyDown(platform::Keyboard::BACK);
    require(client.waitFor("the lobby again", [&] { return !client.document().getGameUI() && client.shown("playNow"); }, 30), "the lobby again");
    client.dismissLobbyOffers();
    client.run(2);
    hold("lobby");
    figures["software_drawing"] = client.window().softwareDrawing() ? 1 : 0;
    return figures;
}

// Each walk runs in a process of its own, as a client runs (the process-wide HTTP client
// keeps to the loop of the first client), and sends its figures back as lines of text.
Figures walkApart(bool windowed)
{
    int fds[2];
    if (::pipe(fds) != 0)
        throw std::runtime_error("no pipe");
    pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("cannot fork");
    if (child == 0) {
        ::close(fds[0]);
        std::string out;
        try {
            for (auto& [name, value] : walk(windowed))
                out += name + " " + std::to_string(value) + "\n";
        } catch (const std::exception& e) {
            out = std::string("error ") + e.what() + "\n";
        }
        for (std::size_t sent = 0; sent < out.size();) {
            auto n = ::write(fds[1], out.data() + sent, out.size() - sent);
            if (n <= 0)
                break;
            sent += std::size_t(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    Figures figures;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        auto space = line.find(' ');
        if (line.rfind("error ", 0) == 0)
            throw std::runtime_error(line.substr(6));
        if (space != std::string::npos)
            figures[line.substr(0, space)] = std::atof(line.c_str() + space + 1);
    }
    if (figures.empty())
        throw std::runtime_error("the walk ended without figures");
    return figures;
}

void measure(benchmark::State& state, bool windowed)
{
    if (!test::BrokerFixture::brokerParams()) {
        state.SkipWithError("no broker: PELORAX_TEST_BROKER_* is not set (source scripts/broker; broker_start)");
        return;
    }
    for (auto _ : state) {
        try {
            for (auto& [name, value] : walkApart(windowed))
                state.counters[name] = value;
        } catch (const std::exception& e) {
            g_failed = true;
            state.SkipWithError(e.what());
        }
    }
}

void BM_IdleHeadless(benchmark::State& state) { measure(state, false); }
void BM_IdleWindow(benchmark::State& state) { measure(state, true); }
BENCHMARK(BM_IdleHeadless)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_IdleWindow)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return g_failed ? 1 : 0;
}
