// The program: command line, settings, window, loop.
#include "app/Pelorax.h"
#include "platform/device/InvokeServer.h"
#include "platform/device/NativeApplication.h"
#include "platform/device/Screen.h"
#include "platform/device/Settings.h"
#include "platform/device/SettingsError.h"
#include "platform/display/Stage.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/render/CommandLine.h"
#include "platform/render/Window.h"
#include "platform/time/Clock.h"
#include "platform/time/Loop.h"

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kFelt = 0x0B5D3B;

// The handler does no more than set this flag, since little else is allowed inside a signal
// handler; the loop's poller reads it and ends the program in the ordinary way.
volatile std::sig_atomic_t g_stopSignal = 0;
void onStopSignal(int) { g_stopSignal = 1; }

// Hands the code back so that a caller can print and return in one statement. Bad arguments or
// settings end with 2, a failed window or snapshot with 1.
int fail(const std::string& line, int code)
{
    std::fprintf(stderr, "pelorax: %s\n", line.c_str());
    return code;
}

}

int main(int argc, char** argv)
{
    using namespace platform;
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine options;
    try {
        options = CommandLine::parse(args);
    } catch (const CommandLine::Error& e) {
        return fail(e.what(), 2);
    }
    if (options.help) {
        std::fputs(CommandLine::usage().c_str(), stdout);
        return 0;
    }

    try {
        // The second argument tells whether the path was named on the command line or is the
        // default one.
        Settings::instance().loadFile(options.config.value_or(Settings::defaultFilePath()), options.config.has_value());
    } catch (const SettingsError& e) {
        return fail(e.what(), 2);
    }
    if (options.screen)
        Screen::mainScreen() = *options.screen;

    SystemClock clock;
    Loop loop(clock);
    NativeApplication application;
    // A CA trusted besides the system's, for local stand-ins of the game's HTTPS hosts.
    static const std::string& caFile = Settings::define("caFile", "", "a CA file trusted in addition to the system's");
    if (auto ca = Settings::instance().get(caFile); !ca.empty())
        HttpClient::shared().setCaFile(ca);

    // A windowed start hands its deep link to a client already running, if there is one.
    bool interactive = !options.headless && !options.snapshot;
    // Stays empty for headless and snapshot runs, which therefore never hand their arguments over
    // and run on their own.
    std::unique_ptr<InvokeServer> invokeServer;
    if (interactive) {
        invokeServer = std::make_unique<InvokeServer>(application);
        // Comes before the stage and window are made, so a start that hands over shows no window
        // of its own.
        if (invokeServer->start(options.arguments) == InvokeServer::Role::HandedOver)
            return 0;
    }

    auto stage = Stage::create();
    Window::Options windowOptions;
    windowOptions.width = options.window.first;
    windowOptions.height = options.window.second;
    windowOptions.headless = options.headless;
    windowOptions.background = kFelt;
    if (options.screen)
        windowOptions.screenSize = std::make_pair(options.screen->resolutionX(), options.screen->resolutionY());
    auto window = std::make_unique<Window>(stage, windowOptions);
    // Only a snapshot run falls back to headless, as it needs a picture and not a visible window.
    // Any other failure ends the program at the next test.
    if (!window->valid() && !options.headless && options.snapshot) {
        Log::warning("window: " + window->error() + "; drawing the snapshot headless");
        window.reset();
        windowOptions.headless = true;
        window = std::make_unique<Window>(stage, windowOptions);
    }
    if (!window->valid())
        return fail(window->error(), 1);

    // The callbacks hold the application by reference; it is declared before the window and so
    // outlives it.
    window->onActivate = [&application] { application.activate(); };
    window->onDeactivate = [&application] { application.deactivate(); };
    window->onClose = [&application] { application.exit(0); };
    window->onDeviceKey = [&application](unsigned keyCode, bool notPrevented) {
        // The default action of a key runs only if no listener prevented it.
        if (notPrevented)
            application.deviceKeyDefault(keyCode);
    };
    if (window->headless())
        application.activate(); // no focus changes without a window: it is always in front

    // The application: its document class on the stage, then the launch arguments.
    auto document = std::make_shared<pelorax::Pelorax>();
    stage->addChild(document);
    // Invoked after the document is on the stage, so that it exists when the launch arguments
    // arrive.
    application.invoke(options.arguments);

    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    // The handle is kept in a local until main returns, which spans the whole run of the loop.
    auto signals = loop.addPoller([&application] {
        if (g_stopSignal)
            application.exit(0);
    });

    // Declared outside the condition so that the pending call's handle lives through loop.run().
    Delay snapshot;
    bool snapshotFailed = false;
    if (options.snapshot)
        snapshot = loop.callLater(options.snapshotAfterMillis, [&] {
            if (!window->saveSnapshot(*options.snapshot))
                snapshotFailed = true;
            application.exit(snapshotFailed ? 1 : 0);
        });

    loop.run();
    // The document is taken off the stage and released while the window, application and loop
    // still exist, since locals are destroyed only after this.
    stage->removeChildren();
    document.reset();
    // The flag is set only inside the snapshot callback, so options.snapshot is known to hold a
    // path here.
    if (snapshotFailed)
        return fail("cannot write the snapshot " + *options.snapshot, 1);
    return application.exitCode();
}
