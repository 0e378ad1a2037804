#pragma once
#include "e2e/LocalStack.h"
#include "platform/device/NativeApplication.h"
#include "platform/display/Stage.h"
#include "platform/render/Window.h"
#include "platform/time/Clock.h"
#include "platform/time/Loop.h"
#include "support/DeviceSandbox.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pelorax {
class Pelorax;
}

namespace e2e {

// The real client, headless (or in a window), on the system clock, pointed at a
// LocalStack: set up as the program sets itself up (settings, trusted CA, stage, window,
// document class, launch arguments). The walk finds things by instance name among what is shown, taps
// them, and waits, on the real servers, for what it expects.
class ClientUnderTest {
public:
    // snapshots: a folder for a PNG of each step, or empty for none. windowed: a real
    // window on the display of $DISPLAY in place of the headless one. savedObjects: a
    // folder of local objects (the saved sign-in) that outlives this client, for a later
    // one; by default the client's own, removed with it. The client's runtime and settings
    // folders are its own, whatever a client the user has open uses.
    ClientUnderTest(const LocalStack& servers, std::string snapshots, bool windowed = false, std::string savedObjects = {});
    ~ClientUnderTest();

    platform::Loop& loop() { return m_loop; }
    platform::Stage& stage() { return *m_stage; }
    platform::Window& window() { return *m_window; }
    pelorax::Pelorax& document() { return *m_document; }

    // Turns the loop until done() holds or `seconds` of real time have passed. The step
    // `what` is announced on stdout; on a time out a snapshot named after it is written.
    // Says whether done() held.
    bool waitFor(const std::string& what, const std::function<bool()>& done, double seconds = 20);
    // What the walk last saw, for a failed step: the step, the table's last messages with
    // the time each came, the open dialogs, the table link and the last warnings.
    std::string report() const;
    // Turns the loop for a while (lets animations and replies run).
    void run(double seconds);

    // The first object of that name that is shown: on the stage, it and every parent
    // visible. Null when there is none.
    platform::DisplayObjectPtr shown(std::string_view name) const;
    // Taps the middle of the shown object of that name; false when none is shown or
    // something else covers its middle.
    bool tap(std::string_view name);
    // Taps the middle of that object, as tap(name) does.
    bool tap(const platform::DisplayObjectPtr& target);
    // The text of the shown text field of that name, or nothing.
    std::string text(std::string_view name) const;
    // Closes what the lobby offers after a login (daily bonus, buddy and news pop-ups,
    // alerts) until nothing of the kind has been shown for a second.
    void dismissLobbyOffers();
    // The way every walk but the main road starts: the login page, its login button, the
    // lobby with its offers closed, and the lobby's stake list, so that Play Now works.
    // False, with the step that timed out printed, when one does not come.
    bool logInToLobby();

    // A buddy request that the server sends while a walk goes its own way is put aside
    // unanswered (it stays waiting on the server), so that it covers nothing the walk
    // taps. A walk that answers buddy requests itself turns this off.
    void setAsideBuddyRequests(bool on) { m_setAsideBuddyRequests = on; }
    // An achievement announced while a walk goes its own way (the first won hand brings
    // one) is acknowledged with its OK, as a player would, so that it covers nothing.
    void acknowledgeAchievements(bool on) { m_acknowledgeAchievements = on; }

    // Publishes raw bodies to the client side of the table channel under a routing key, as
    // the game server would, with its broker account; true once sent.
    bool publishToClients(const std::string& routingKey, const std::vector<std::string>& bodies);

    // Draws a frame and writes it as <snapshots>/<nn>-<step>.png (nothing without a folder).
    void snapshot(const std::string& step);

private:
    struct Seen {
        double atMillis;
        std::string what;
    };
    void remember(std::deque<Seen>& into, std::string what, std::size_t keep);
    void turn();

    test::DeviceSandbox m_sandbox;
    // XDG_RUNTIME_DIR and XDG_CONFIG_HOME as they were before the client set its own.
    std::vector<std::pair<std::string, std::optional<std::string>>> m_environment;
    platform::SystemClock m_clock;
    platform::Loop m_loop { m_clock };
    platform::NativeApplication m_application;
    std::shared_ptr<platform::Stage> m_stage;
    std::unique_ptr<platform::Window> m_window;
    std::shared_ptr<pelorax::Pelorax> m_document;
    std::string m_snapshots;
    int m_step { 0 };
    std::string m_waitingFor;
    std::deque<Seen> m_messages;
    std::deque<Seen> m_warnings;
    std::vector<platform::Subscription> m_listening;
    int m_logSink { -1 };
    bool m_setAsideBuddyRequests { true };
    bool m_acknowledgeAchievements { true };
};

}
