/*
 * Drives the real client through its stage as a player would, for walks against a local set of
 * servers. The constructor prepares a private environment, the settings, the window and the
 * document; after that everything advances through turn(), which waitFor() and run() call until a
 * condition or a deadline is met. Taps go through the stage's pointer input and reach only what is
 * visible and uncovered. Server events and log warnings are kept in short journals, from which
 * report() tells where a walk stopped. The destructor leaves the table, takes the client down and
 * restores the environment.
 */
#include "e2e/ClientUnderTest.h"

#include "app/Pelorax.h"
#include "core/Game.h"
#include "core/Scenes.h"
#include "core/TableScreen.h"
#include "core/channel/TableChannel.h"
#include "core/events/ChatEvent.h"
#include "core/events/GameEvent.h"
#include "core/events/GiftEvent.h"
#include "core/events/HouseEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/Server.h"
#include "lobby/profile/AchievementMsgs.h"
#include "lobby/social/BuddiesRequest.h"
#include "platform/device/Dialog.h"
#include "platform/device/Settings.h"
#include "platform/device/SharedObject.h"
#include "platform/display/TextField.h"
#include "platform/log/Log.h"
#include "platform/net/AmqpChannel.h"
#include "platform/net/AmqpConnection.h"
#include "platform/net/HttpClient.h"
#include "support/BrokerFixture.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <typeinfo>

#include <cxxabi.h>

namespace e2e {

namespace {

// An object counts as shown when it is on a stage and neither it nor an ancestor is hidden or
// fully transparent. An object's own visible flag is not enough, since a hidden parent hides it
// too.
bool isShown(const platform::DisplayObject& object)
{
    if (!object.stage())
        return false;
    for (const platform::DisplayObject* o = &object; o; o = o->parent())
        if (!o->visible() || o->alpha() <= 0)
            return false;
    return true;
}

// A display object as the report names it: its class, its instance name, and whether it is hidden.
std::string shownName(const platform::DisplayObject& object)
{
    int status = 0;
    // The demangled name is allocated with malloc, so it is released with free. If demangling
    // fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(object).name();
    if (auto colons = name.rfind("::"); colons != std::string::npos)
        name = name.substr(colons + 2);
    if (!object.name().empty())
        name += "(" + object.name() + ")";
    return object.visible() ? name : name + "[hidden]";
}

// Searches depth first from the last child to the first, so of several objects with one name the
// one drawn on top is found. Hidden branches are skipped whole, and a child's own name is tried
// before its descendants.
platform::DisplayObjectPtr findShown(const platform::DisplayObjectContainer& parent, std::string_view name)
{
    for (int i = parent.numChildren() - 1; i >= 0; --i) {
        auto child = parent.getChildAt(i);
        if (!child->visible())
            continue;
        if (child->name() == name && isShown(*child))
            return child;
        if (auto container = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child))
            if (auto found = findShown(*container, name))
                return found;
    }
    return nullptr;
}

}

// The order matters: environment, saved objects, settings and certificate file are in place before
// the window and document are made, so the client starts with them.
ClientUnderTest::ClientUnderTest(const LocalStack& servers, std::string snapshots, bool windowed, std::string savedObjects)
    : m_snapshots(std::move(snapshots))
{
    // No sound card is needed to walk the client.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // A runtime and a settings folder of its own: nothing the walk does reaches a client
    // the user has open, nor the user's settings.
    for (auto [name, folder] : { std::pair { "XDG_RUNTIME_DIR", "/runtime" }, std::pair { "XDG_CONFIG_HOME", "/config" } }) {
        const char* before = std::getenv(name);
        // An unset variable is kept as nullopt, apart from an empty one, so that the destructor
        // can unset it again.
        m_environment.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
        auto path = m_sandbox.path() + folder;
        std::filesystem::create_directories(path);
        // The XDG rules require the runtime folder to be accessible to its owner alone.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        ::setenv(name, path.c_str(), 1);
    }
    if (!savedObjects.empty())
        platform::SharedObject::setFolder(savedObjects);
    auto& settings = platform::Settings::instance();
    // Texts are passed as they are, because dump() would put quotes around them. Other values take
    // their JSON form, so a number 5672 becomes "5672".
    for (auto& [name, value] : servers.clientSettings().items())
        settings.setOverride(name, value.is_string() ? value.get<std::string>() : value.dump());
    if (!servers.caFile().empty())
        platform::HttpClient::shared().setCaFile(servers.caFile());
    if (!m_snapshots.empty())
        std::filesystem::create_directories(m_snapshots);

    m_stage = platform::Stage::create();
    platform::Window::Options options;
    options.headless = !windowed;
    m_window = std::make_unique<platform::Window>(m_stage, options);
    m_application.activate();
    m_document = std::make_shared<pelorax::Pelorax>();
    m_stage->addChild(m_document);

    // The journal of the walk: every table step and message the server link fires.
    using pelorax::GameEvent;
    using pelorax::HouseEvent;
    auto& server = pelorax::Game::getInstance()->getServer();
    auto heard = [this](const platform::Event& e, const nlohmann::json& data) {
        // Bytes that are not valid UTF-8 are replaced; the default handling would throw from
        // inside an event listener.
        auto text = data.is_null() ? std::string() : data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (text.size() > 160)
            text = text.substr(0, 160) + "...";
        remember(m_messages, e.type() + (text.empty() ? "" : " " + text), 80);
    };
    for (auto type : { HouseEvent::TABLE_JOINING, HouseEvent::TABLE_JOINED, HouseEvent::TABLE_RECEIVED, HouseEvent::TABLE_LEFT,
             HouseEvent::TABLE_DESTROYED, HouseEvent::DISCONNECTED, HouseEvent::TABLE_SITDOWN, HouseEvent::TABLE_UNABLETOSIT,
             HouseEvent::TABLE_STANDUP, HouseEvent::GAMEROUND_NEW, HouseEvent::GAMEROUND_COMPLETED, HouseEvent::GAMEROUND_WINNERS,
             HouseEvent::BETTINGROUND_NEW, HouseEvent::BETTINGROUND_COMPLETED, HouseEvent::GAMEROUND_HAND_DEALT,
             HouseEvent::GAMEROUND_FLOP_DEALT, HouseEvent::GAMEROUND_TURN_DEALT, HouseEvent::GAMEROUND_RIVER_DEALT,
             HouseEvent::GAMEROUND_HAND_SHOWN, HouseEvent::PLAYER_WAITING, HouseEvent::PLAYER_ACTION })
        m_listening.push_back(server.on<HouseEvent>(type, [heard](HouseEvent& e) { heard(e, e.data); }));
    for (auto type : { GameEvent::TABLE_FINDING, GameEvent::TABLE_FOUND, GameEvent::TABLE_NO_LONGER_EXISTS })
        m_listening.push_back(server.on<GameEvent>(type, [heard](GameEvent& e) { heard(e, e.data); }));
    m_listening.push_back(server.on<pelorax::ChatEvent>(pelorax::ChatEvent::CHAT, [heard](pelorax::ChatEvent& e) { heard(e, e.data); }));
    m_listening.push_back(
        server.on<pelorax::GiftEvent>(pelorax::GiftEvent::GIFTALL_RECEIVED, [heard](pelorax::GiftEvent& e) { heard(e, e.data); }));
    m_logSink = platform::Log::addSink([this](platform::LogLevel level, const std::string& line) {
        if (level >= platform::LogLevel::Warning)
            remember(m_warnings, line, 12);
    });
    // Comes after the listeners and the log sink are attached, so that whatever it sets off is
    // already journalled.
    m_application.invoke({});
}

ClientUnderTest::~ClientUnderTest()
{
    // A walk that ends at a table leaves it as a player would, so that the dealer does not
    // keep the player seated for the next walk on the same servers (scripts/run).
    if (auto* scenes = pelorax::Scenes::current(); scenes && scenes->getGameUI()) {
        scenes->getGameUI()->backToLobby();
        // The scenes are looked up anew on each check, because they may change or go while the
        // loop turns.
        waitFor("left the table", [] {
            auto* now = pelorax::Scenes::current();
            return !now || !now->getGameUI();
        }, 10);
    }
    // The sink and the listeners hold a pointer to this object, so they are detached before the
    // client is taken down.
    platform::Log::removeSink(m_logSink);
    m_listening.clear();
    platform::Dialog::closeAll();
    m_stage->removeChildren();
    m_document.reset();
    // Let the closing table link and requests wind down on the loop.
    run(0.3);
    for (auto& [name, value] : m_environment)
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
}

// Adds an entry stamped with the loop's time and drops the oldest beyond the limit: with 12 to
// keep, the thirteenth warning pushes out the first.
void ClientUnderTest::remember(std::deque<Seen>& into, std::string what, std::size_t keep)
{
    into.push_back({ m_loop.nowMillis(), std::move(what) });
    while (into.size() > keep)
        into.pop_front();
}

std::string ClientUnderTest::report() const
{
    std::ostringstream out;
    // Turns milliseconds into seconds with one decimal, padded so that the columns line up: 12345
    // gives 12.3 s.
    auto at = [](double ms) {
        char text[32];
        std::snprintf(text, sizeof text, "%9.1f s  ", ms / 1000);
        return std::string(text);
    };
    out << "\nthe walk stopped at the step \"" << m_waitingFor << "\" (" << at(m_loop.nowMillis()) << "into the walk)\n";
    out << "the table's last messages:\n";
    for (auto& m : m_messages)
        out << "  " << at(m.atMillis) << m.what << "\n";
    out << "open dialogs:";
    for (auto& d : platform::Dialog::openDialogs())
        out << " [" << d->title() << ": " << d->text() << "]";
    out << "\non the stage, bottom first:";
    for (auto& child : m_stage->children())
        out << " " << shownName(*child);
    out << "\nscenes:";
    // Layers without children are left out, so the line names just the scenes that hold something.
    for (auto& child : m_document->children())
        if (child->asContainer() && child->asContainer()->numChildren() > 0)
            out << " " << shownName(*child);
    auto& game = *pelorax::Game::getInstance();
    auto& channel = game.getServer().getTableChannel();
    out << "\ntable link: " << (channel.getCurrentTable() ? "visit open" : "no visit") << ", local seat "
        << game.getPlayerStore().getLocalPlayer()->getSeatNumber() << "\nlast warnings:\n";
    for (auto& w : m_warnings)
        out << "  " << at(w.atMillis) << w.what << "\n";
    return out.str();
}

// Turns the loop until the condition holds, or returns false at the deadline after taking a
// snapshot. The step's name stays in m_waitingFor, which is how report() knows where the walk
// stopped.
bool ClientUnderTest::waitFor(const std::string& what, const std::function<bool()>& done, double seconds)
{
    // Repeated waits for the same step are printed once.
    if (what != m_waitingFor) {
        m_waitingFor = what;
        std::printf("walk: %s\n", what.c_str());
        std::fflush(stdout);
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the deadline, so one that already holds succeeds without a
    // turn of the loop.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            snapshot("timeout-" + what);
            return false;
        }
        turn();
    }
    return true;
}

void ClientUnderTest::run(double seconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline)
        turn();
}

// Runs the loop once, then clears away the pop-ups that may turn up at any moment of a walk, as
// far as the two flags ask for it.
void ClientUnderTest::turn()
{
    m_loop.runOnce();
    if (!m_setAsideBuddyRequests && !m_acknowledgeAchievements)
        return;
    // Iterates over a copy, because removing a child or tapping a button can change the stage's
    // own list.
    for (auto& child : std::vector<platform::DisplayObjectPtr>(m_stage->children())) {
        if (m_setAsideBuddyRequests && std::dynamic_pointer_cast<pelorax::BuddiesRequest>(child)) {
            std::printf("walk: a buddy request put aside\n");
            m_stage->removeChild(child.get());
        } else if (auto unlocked = std::dynamic_pointer_cast<pelorax::AchievementMsgs>(child); unlocked && m_acknowledgeAchievements) {
            // The tap fails while something covers the button; the pop-up then stays and is tried
            // again on the next turn.
            if (auto ok = unlocked->getChildByName("okBtn"); ok && tap(ok))
                std::printf("walk: an achievement acknowledged\n");
        }
    }
}

platform::DisplayObjectPtr ClientUnderTest::shown(std::string_view name) const { return findShown(*m_stage, name); }

bool ClientUnderTest::tap(std::string_view name) { return tap(shown(name)); }

// Presses the centre of the target's bounds: a box at x 100 with width 40 is pressed at 120.
// Returns false, with no input sent, when the target is null, not shown or covered at that point.
bool ClientUnderTest::tap(const platform::DisplayObjectPtr& target)
{
    if (!target || !isShown(*target))
        return false;
    auto box = target->getBounds(nullptr);
    double x = box.x + box.width / 2, y = box.y + box.height / 2;
    // Only what a finger would reach there: the target itself or something inside it.
    auto* under = m_stage->objectUnder(x, y);
    // The object hit may be a part of the target, so its ancestors are followed up. Reaching the
    // top without meeting the target means something else lies over it.
    while (under && under != target.get())
        under = under->parent();
    if (!under)
        return false;
    m_stage->pointerMove(x, y);
    m_stage->pointerDown(x, y);
    m_stage->pointerUp(x, y);
    return true;
}

// An empty result can mean an empty field, a name that is not shown, or an object that is not a
// text field.
std::string ClientUnderTest::text(std::string_view name) const
{
    auto field = std::dynamic_pointer_cast<platform::TextField>(shown(name));
    return field ? field->text() : std::string();
}

// Closes dialogs and pop-ups until a full second passes with nothing to close, since one offer may
// follow another. Each round runs the loop for 0.25 s, so four quiet rounds end it and 60 rounds,
// about 15 s, are the limit.
void ClientUnderTest::dismissLobbyOffers()
{
    double quiet = 0;
    for (int round = 0; round < 60 && quiet < 1.0; ++round) {
        bool closed = false;
        for (auto& dialog : platform::Dialog::openDialogs()) {
            // Presses the last of the dialog's buttons.
            dialog->press(dialog->buttons().size() - 1);
            closed = true;
        }
        // The order counts when a pop-up has several of these: skipping is tried before accepting.
        for (auto name : { "skipBtn", "okBtn", "closeBtn", "cancelBtn" })
            if (tap(name))
                closed = true;
        run(0.25);
        quiet = closed ? 0 : quiet + 0.25;
    }
}

// Presses the login button, waits for the lobby, clears its offers and succeeds once the document
// has tables to list. A false result leaves the failed wait's name for report().
bool ClientUnderTest::logInToLobby()
{
    if (!waitFor("login-page", [&] { return shown("loginBtn") != nullptr; }) || !tap("loginBtn"))
        return false;
    if (!waitFor("lobby", [&] { return shown("playNow") != nullptr; }, 30))
        return false;
    // Gives the first offers time to appear before they are dismissed.
    run(1);
    dismissLobbyOffers();
    return waitFor("stake-list", [&] { return !document().getTables().empty(); }, 30);
}

bool ClientUnderTest::publishToClients(const std::string& routingKey, const std::vector<std::string>& bodies)
{
    // The players' account may not publish there: this is the game server's side.
    auto dealer = test::BrokerFixture::dealerParams();
    if (!dealer)
        return false;
    auto& settings = platform::Settings::instance();
    // Same host, port and virtual host as the client's settings, but with the dealer's account.
    platform::AmqpConnection::Params params { settings.get("TABLE_HOST_OVERRIDE"), std::atoi(settings.get("tablePort").c_str()),
        settings.get("TABLE_VHOST_OVERRIDE"), dealer->login, dealer->password };
    auto connection = platform::AmqpConnection::create(params, m_loop);
    auto channel = connection->openChannel();
    connection->connect();
    // A closed channel ends the wait as well, so a refused connection does not use up the ten
    // seconds; the second test then tells the two outcomes apart.
    if (!waitFor("broker", [&] { return channel->isOpen() || channel->isClosed(); }, 10) || !channel->isOpen())
        return false;
    // Stops at the first body that cannot be published; those before it have already been handed
    // over.
    for (auto& body : bodies)
        if (!channel->publish(std::string(pelorax::TableChannel::kClientExchange), routingKey, {}, body))
            return false;
    // Turns the loop before closing, so that the published messages can go out and the client can
    // react.
    run(0.3);
    connection->close();
    return true;
}

// Does nothing without a snapshot folder, so callers need not check for one.
void ClientUnderTest::snapshot(const std::string& step)
{
    if (m_snapshots.empty())
        return;
    m_window->render();
    ++m_step;
    // Padded to two digits, so step 7 becomes "07" and the files sort in walk order up to 99.
    auto number = (m_step < 10 ? "0" : "") + std::to_string(m_step);
    m_window->saveSnapshot(m_snapshots + "/" + number + "-" + step + ".png");
}

}
