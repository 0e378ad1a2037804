/*
 * Acts as the root of the display: it builds the registry once it is on the stage, swaps the
 * lobby, the poker table and the roulette game as its own children, and puts pop-ups and the user
 * area on the stage above them. Device events (keys, activation, launch arguments) come in here
 * and may send the player back to the lobby. A second strand follows the search for a table:
 * server events move one wait pop-up through its texts, m_findingTable says whether a search is
 * on, and one timer ends a search that stalls.
 */
#include "core/Pelorax.h"

#include "core/Game.h"
#include "core/LibraryClasses.h"
#include "core/events/GameEvent.h"
#include "core/events/HouseEvent.h"
#include "core/server/FacebookUtils.h"
#include "core/server/ReplyFields.h"
#include "core/server/Server.h"
#include "core/stores/PrivateTableStore.h"
#include "core/ui/MessagePopUpFilled.h"
#include "core/ui/UIHelpers.h"
#include "lobby/BuyChipsMenu.h"
#include "lobby/HomeScreen.h"
#include "lobby/UserArea.h"
#include "platform/device/InvokeEvent.h"
#include "platform/device/NativeAlert.h"
#include "platform/device/NativeApplication.h"
#include "platform/device/Screen.h"
#include "platform/device/Settings.h"
#include "platform/display/TextField.h"
#include "platform/events/UncaughtError.h"
#include "platform/log/Log.h"
#include "platform/net/NetworkProbe.h"
#include "roulette/RouletteGameUI.h"
#include "table/GameUI.h"

#include <algorithm>
#include <cmath>

namespace pelorax {

namespace {
Pelorax* g_instance = nullptr;

// Takes a screen off its parent and forgets it. Returns whether there was one.
template<typename T>
bool detach(std::shared_ptr<T>& slot)
{
    if (!slot)
        return false;
    // The slot is emptied before the screen leaves its parent, so code that runs during the
    // removal already finds no screen there, while the local pointer keeps the object alive until
    // the removal is done.
    auto screen = std::move(slot);
    if (auto* p = screen->parent())
        p->removeChild(screen.get());
    return true;
}
const std::string& probeUrlSetting()
{
    static const std::string& name = platform::Settings::define(
        "networkProbeUrl", "http://example.com/", "the public web address the network probe tries on a quick return");
    return name;
}
}

namespace {
// The document clip's symbol, with the system's clip classes bound before it is laid out.
const char* documentSymbol()
{
    // Runs as the argument of the base class constructor. The constructor's body would be too
    // late, because the base is complete by then.
    registerLibraryClasses();
    return "Pelorax";
}
}

Pelorax::Pelorax()
    : MovieClip(documentSymbol())
{
    g_instance = this;
    stop();
    m_debugText = getChildByName<platform::TextField>("debugText");
    if (m_debugText) {
        m_debugText->setMouseEnabled(false);
        m_debugText->setVisible(false);
    }
    // Sound plays as ambient audio and the settings stay out of device backups: the
    // desktop has neither notion, so there is nothing to set for them.
    placeForScreen();
    m_subscriptions.push_back(addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event&) { onAddedToStage(); }));
    platform::UncaughtError::setHandler([this](const std::string& message) { writeToDebug("Uncaught error: " + message); });
}

Pelorax::~Pelorax()
{
    // The handler captures this object, so it is dropped before any part of the object is taken
    // down.
    platform::UncaughtError::setHandler(nullptr);
    // The scenes and pop-ups go before the registry they listen to.
    removeAllStagedChildren();
    removeBuyChipsMenu();
    removeWaitScreenForLogin();
    m_subscriptions.clear();
    m_game.reset();
    if (g_instance == this)
        g_instance = nullptr;
}

Pelorax* Pelorax::getInstance() { return g_instance; }

std::int64_t Pelorax::now() const { return platform::Loop::current().wallMillis(); }

void Pelorax::placeForScreen()
{
    auto narrow = getChildByName("iPhone4BG");
    auto wide = getChildByName("iPhone5BG");
    bool isWide = isWideScreen();
    if (wide)
        wide->setVisible(isWide);
    if (narrow)
        narrow->setVisible(!isWide);
    // On a wide screen the logo moves right only once the margin passes 107: a margin of 88 gives
    // max(682, 663) = 682, a margin of 120 gives 695.
    if (auto logo = getChildByName("peloraxLogo"))
        logo->setX(isWide ? std::max(682.0, 575.0 + getStageMargin()) : 682.0);
}

void Pelorax::onAddedToStage()
{
    auto* s = stage();
    // Being added to the stage a second time must not build a second registry or subscribe the
    // handlers below twice.
    if (!s || m_game)
        return;
    // The stage may be sized after construction: place the logo for the screen it shows.
    placeForScreen();
    m_subscriptions.push_back(s->on<platform::KeyboardEvent>(platform::KeyboardEvent::KEY_DOWN, [this](platform::KeyboardEvent& e) { onKeyDown(e); }));
    auto& app = platform::NativeApplication::instance();
    app.setExecuteInBackground(true);
    m_subscriptions.push_back(app.addEventListener(platform::Events::ACTIVATE, [this](platform::Event&) { onActivate(); }));
    m_subscriptions.push_back(app.addEventListener(platform::Events::DEACTIVATE, [this](platform::Event&) { onDeactivate(); }));
    m_subscriptions.push_back(app.on<platform::InvokeEvent>(platform::InvokeEvent::INVOKE, [this](platform::InvokeEvent& e) { onInvoke(e.arguments); }));
    m_game = std::make_unique<Game>();
    // Billing support, the Facebook wrapper and the sale flag join here with the server link.
}

void Pelorax::onKeyDown(platform::KeyboardEvent& e)
{
    using platform::Keyboard;
    if (e.keyCode == Keyboard::BACK) {
        e.preventDefault();
        // Back leaves a running game for the lobby first; only with no game on screen does it quit
        // the application.
        if (m_gameUI || m_rouletteGameUI)
            setModeLobby();
        else
            platform::NativeApplication::instance().exit();
    } else if (e.keyCode == Keyboard::MENU || e.keyCode == Keyboard::SEARCH) {
        e.preventDefault();
    }
}

void Pelorax::onDeactivate()
{
    // Only a departure from a poker table is stamped. Elsewhere the old stamp stays, and
    // onActivate then does nothing about a time-out because there is no table to leave.
    if (m_gameUI)
        m_lastDeactivateTimestamp = now();
}

void Pelorax::onActivate()
{
    // More than 15 s away ends the table visit. Left at 100000 and back at 116000, 101000 > 100000
    // holds and the player goes to the lobby; back at 110000, 95000 does not pass it, so the table
    // stays and only the connection is probed. Exactly 15 s still counts as a short absence.
    if (now() - 15000 > m_lastDeactivateTimestamp) {
        if (m_gameUI) {
            m_gameUI->backToLobby();
            onTimeOutMsg("Sorry!", "You have timed out of your game.");
        }
    } else {
        startProbe();
    }
    platform::NativeApplication::instance().setSystemIdleMode(platform::NativeApplication::SystemIdleMode::KEEP_AWAKE);
}

namespace {
Pelorax::ProbeStarter& probeStarter()
{
    // A function-local static is built at its first use, so the starter exists whenever
    // setProbeStarter or startProbe asks for it.
    static Pelorax::ProbeStarter starter = [](const std::string& url, std::function<void(bool)> done) -> std::shared_ptr<void> {
        return std::make_shared<platform::NetworkProbe>(url, std::move(done));
    };
    return starter;
}
}

void Pelorax::setProbeStarter(ProbeStarter starter)
{
    // Copied on the first call, before anything has replaced the starter, so it holds the built-in
    // one. Passing an empty starter later puts that one back.
    static const ProbeStarter standard = probeStarter();
    probeStarter() = starter ? std::move(starter) : standard;
}

void Pelorax::startProbe()
{
    auto& starter = probeStarter();
    if (!starter) {
        platform::Log::warning("no network probe available");
        return;
    }
    // A probe that answers after a newer one started, or after this object went, is ignored.
    auto token = std::make_shared<int>(0);
    // Once this function returns, only m_probeToken owns the token. Replacing it for a newer
    // probe, or destroying this object, makes lock() fail in the older callback, which then never
    // touches the captured pointer.
    std::weak_ptr<int> current = token;
    m_probeToken = token;
    m_probe = starter(platform::Settings::instance().get(probeUrlSetting()), [this, current](bool available) {
        if (current.lock())
            onProbeResult(available);
    });
}

void Pelorax::onProbeResult(bool available)
{
    // A failed probe matters only at a poker table; in the lobby or at roulette the result is
    // dropped.
    if (available || !m_gameUI)
        return;
    m_gameUI->backToLobby();
    onTimeOutMsg("Network!", "You seem to have lost your internet connection. Please check your connection and retry.");
}

void Pelorax::onInvoke(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return;
    const std::string& first = arguments.front();
    std::string query;
    // The query is what lies between the first question mark and the second, or the end.
    // "x?a=1?b=2" gives "a=1", and an argument with no question mark gives an empty query, which
    // replaces the one kept before.
    if (auto q = first.find('?'); q != std::string::npos) {
        auto end = first.find('?', q + 1);
        query = first.substr(q + 1, end == std::string::npos ? std::string::npos : end - q - 1);
    }
    // Logged in, the fan bonus is claimed at once with the query; until then the next
    // login pop-up carries it.
    m_deepLinkQuery = query;
}

bool Pelorax::isWideScreen() const
{
    auto* s = stage();
    double w = s ? s->fullScreenWidth() : platform::Screen::mainScreen().resolutionX();
    double h = s ? s->fullScreenHeight() : platform::Screen::mainScreen().resolutionY();
    // Both the width and the shape must fit: 1136 by 640 is wide (1.775), 1280 by 800 is not
    // (1.6). The height is tested first so that the division never meets zero.
    return w >= 1136 && h > 0 && w / h >= 1.7;
}

double Pelorax::getStageMargin() const
{
    auto& screen = platform::Screen::mainScreen();
    double rx = screen.resolutionX(), ry = screen.resolutionY();
    auto visible = screen.visibleBounds();
    // The larger of the left and right insets is taken off both sides, so the usable width stays
    // centred.
    double longSide = std::max(rx, ry) - 2 * std::max(visible.x, rx - visible.right());
    double shortSide = std::min(rx, ry);
    if (shortSide <= 0)
        return 0;
    double stageW = stage() ? stage()->stageWidth() : platform::Stage::kWidth;
    double stageH = stage() ? stage()->stageHeight() : platform::Stage::kHeight;
    double scale = stageH / shortSide;
    // The width left over on each side once the screen's short side is scaled to the stage height,
    // rounded to the nearest unit. A 1136 by 640 screen on a 960 by 640 stage gives (1136 - 960) /
    // 2 = 88. A screen squarer than the stage gives a negative value: 1024 by 768 gives -53.
    // Callers in this class put a lower limit on the result.
    return std::floor((longSide * scale - stageW) / 2 + 0.5);
}

double Pelorax::getLogoX() const
{
    auto logo = getChildByName("peloraxLogo");
    return logo ? logo->x() : 682.0;
}

double Pelorax::getScreenSize() const
{
    auto* s = stage();
    auto& screen = platform::Screen::mainScreen();
    double w = s ? s->fullScreenWidth() : screen.resolutionX();
    double h = s ? s->fullScreenHeight() : screen.resolutionY();
    // The diagonal in inches: 1136 by 640 pixels at 326 dpi is about 1304 / 326 = 4. An unknown
    // density gives 0.
    return screen.dpi() > 0 ? std::sqrt(w * w + h * h) / screen.dpi() : 0;
}

void Pelorax::setHomeScreenVisible(bool visible)
{
    if (m_homeScreen)
        m_homeScreen->setVisible(visible);
}

void Pelorax::setGameScreenVisible(bool visible)
{
    if (m_gameUI)
        m_gameUI->setVisible(visible);
}

void Pelorax::setModeLobby()
{
    // Works from any mode: a lobby already there is reused, and removing a game that does not
    // exist does nothing.
    addHomeScreen();
    removeGameUI();
}

void Pelorax::setModeTable(HouseEvent& joined)
{
    // With a table scene already standing, addGameUI keeps it and this event's data is not used.
    addGameUI(joined);
    removeHomeScreen();
}

void Pelorax::setModeGame(const nlohmann::json& request)
{
    addSingleGameUI(request);
    removeHomeScreen();
}

void Pelorax::addHomeScreen()
{
    if (!m_homeScreen) {
        m_homeScreen = std::make_shared<HomeScreen>();
        addChild(m_homeScreen);
    }
    // Also undoes the hiding done while the chip menu was open.
    m_homeScreen->setVisible(true);
}

void Pelorax::removeHomeScreen() { detach(m_homeScreen); }

void Pelorax::addUserArea()
{
    if (!m_userArea) {
        m_userArea = std::make_shared<UserArea>();
        if (isWideScreen())
            m_userArea->setX(-std::max(88.0, getStageMargin()));
        // The area goes on the stage, not into this object, so it stays above the screens added
        // here and lasts through the changes between lobby and table.
        if (auto* s = stage())
            s->addChild(m_userArea);
        m_userArea->bindServer();
    }
}

void Pelorax::removeUserArea() { detach(m_userArea); }

void Pelorax::addGameUI(HouseEvent& joined)
{
    if (m_gameUI)
        return;
    m_gameUI = std::make_shared<GameUI>(m_game ? m_game->getRoomType() : std::string("holdem"), joined);
    addChild(m_gameUI);
    m_gameUI->setScale(0.938);
    m_gameUI->setY(-52);
}

void Pelorax::addSingleGameUI(const nlohmann::json&)
{
    if (m_rouletteGameUI)
        return;
    m_rouletteGameUI = std::make_shared<RouletteGameUI>();
    addChild(m_rouletteGameUI);
    // Only roulette hides the user area; removeGameUI shows it again.
    if (m_userArea)
        m_userArea->setVisible(false);
}

void Pelorax::removeGameUI()
{
    detach(m_gameUI);
    // The detach has to come first in the condition: the roulette scene must go even when there is
    // no user area, and the area is shown again only if roulette was really up.
    if (detach(m_rouletteGameUI) && m_userArea)
        m_userArea->setVisible(true);
}

void Pelorax::removeAllStagedChildren()
{
    removeGameUI();
    removeHomeScreen();
    removeUserArea();
}

void Pelorax::addBuyChipsMenu()
{
    if (m_buyChipsMenu)
        return;
    m_buyChipsMenu = std::make_shared<BuyChipsMenu>();
    if (auto* s = stage()) {
        s->addChild(m_buyChipsMenu);
        s->setStageFocusRect(false);
    }
    // The screens are hidden, not removed, so the lobby or table keeps its state under the menu.
    // Whichever of the two does not exist is skipped.
    setHomeScreenVisible(false);
    setGameScreenVisible(false);
}

void Pelorax::removeBuyChipsMenu()
{
    // Without an open menu nothing is shown again, so a stray call cannot reveal a screen that was
    // hidden for another reason.
    if (!detach(m_buyChipsMenu))
        return;
    if (auto* s = stage())
        s->setStageFocusRect(false);
    setHomeScreenVisible(true);
    setGameScreenVisible(true);
}

void Pelorax::writeToDebug(const std::string& text)
{
    // Newest first; only the first characters are kept.
    std::string next = platform::Log::redact(text);
    next += '\n';
    next += m_debug;
    // Keep whole characters: cut at the boundary after the last one kept.
    std::size_t chars = 0, cut = 0;
    while (cut < next.size() && chars < kDebugTextLimit) {
        ++cut;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so they are taken along with its
        // first byte: a two-byte letter such as "é" moves the cut by 2 but counts as one
        // character.
        while (cut < next.size() && (static_cast<unsigned char>(next[cut]) & 0xC0) == 0x80)
            ++cut;
        ++chars;
    }
    next.resize(cut);
    m_debug = std::move(next);
    if (m_debugText)
        m_debugText->setText(m_debug);
}

const std::string& Pelorax::debugText() const { return m_debug; }

void Pelorax::onTimeOutMsg(const std::string& title, const std::string& text)
{
    // The player may answer after this object has gone. The captured pointer is therefore compared
    // with the recorded instance before it is used.
    platform::NativeAlert::show(title, text, { "OK" }, [this, text](std::size_t, const std::string&) {
        if (g_instance == this)
            writeToDebug(text);
    });
}

// ---- The table-finding wait ---------------------------------------------------------------

void Pelorax::createTableTimeOut()
{
    // The old subscription belongs to the old timer, so it is released before that timer is
    // replaced. The new timer fires once and does not run until a table step starts it.
    m_tableTimeOutTick.reset();
    m_tableTimeOut = std::make_unique<platform::Timer>(kTableTimeOut, 1);
    m_tableTimeOutTick = m_tableTimeOut->addEventListener(platform::TimerEvent::TIMER, [this](platform::Event&) { onTableTimeOut(); });
    m_findingTable = false;
}

void Pelorax::subscribeTableSteps(platform::EventDispatcher& link)
{
    // Calling this again must not add a second set of handlers, or every step would be handled
    // twice.
    if (!m_tableSteps.empty())
        return;
    m_tableSteps.push_back(link.on<GameEvent>(GameEvent::TABLE_FINDING, [this](GameEvent&) { onTableFinding(); }));
    m_tableSteps.push_back(link.on<GameEvent>(GameEvent::TABLE_FOUND, [this](GameEvent& e) { onTableFound(e); }));
    m_tableSteps.push_back(link.on<HouseEvent>(HouseEvent::TABLE_JOINING, [this](HouseEvent&) { onTableJoining(); }));
    m_tableSteps.push_back(link.on<HouseEvent>(HouseEvent::TABLE_JOINED, [this](HouseEvent& e) { onTableJoined(e); }));
    m_tableSteps.push_back(link.on<HouseEvent>(HouseEvent::TABLE_RECEIVED, [this](HouseEvent& e) { onTableReceived(e); }));
    m_tableSteps.push_back(link.on<HouseEvent>(HouseEvent::TABLE_LEFT, [this](HouseEvent&) { onTableLeft(); }));
    m_tableSteps.push_back(link.on<HouseEvent>(HouseEvent::TABLE_DESTROYED, [this](HouseEvent& e) { onTableDestroyed(e); }));
}

void Pelorax::addWaitScreenForLogin(const std::string& title, const std::string& text)
{
    // One wait pop-up at a time: a second call leaves the first one's texts as they are, and the
    // later steps rewrite them in place.
    if (m_waitScreen)
        return;
    m_waitScreen = std::make_shared<MessagePopUpFilled>();
    m_waitScreen->startTimer();
    if (auto* t = m_waitScreen->getTitleTxt())
        t->setText(title);
    if (auto* t = m_waitScreen->getDetailsTxt1())
        t->setText(text);
    if (auto* ok = m_waitScreen->getOkBtn())
        ok->setVisible(false);
    if (auto* s = stage())
        s->addChild(m_waitScreen);
    showFirstDetails();
    if (auto* face = m_waitScreen->getFaceMC())
        face->setVisible(true);
}

void Pelorax::removeWaitScreenForLogin()
{
    if (!m_waitScreen)
        return;
    m_waitScreen->stopEvents();
    // The pop-up may be closing from inside its own timer's tick: it goes after the tick.
    auto screen = std::move(m_waitScreen);
    if (auto* p = screen->parent())
        p->removeChild(screen.get());
    // The empty task exists only to hold the pop-up: its copy of the pointer is released when the
    // loop drops the task. With no loop, as may be the case at shutdown, the pop-up goes when this
    // function returns.
    if (auto* loop = platform::Loop::currentOrNull())
        loop->defer([screen] {});
}

void Pelorax::showFirstDetails()
{
    if (!m_waitScreen)
        return;
    // The cast gives both entries one pointer type, which the braced list needs. A part the pop-up
    // lacks comes as null and is skipped.
    for (platform::DisplayObject* shown : { static_cast<platform::DisplayObject*>(m_waitScreen->getDetailsTxt1()), m_waitScreen->getDeatilsBG1() })
        if (shown)
            shown->setVisible(true);
    for (platform::DisplayObject* hidden : { static_cast<platform::DisplayObject*>(m_waitScreen->getDetailsTxt2()), m_waitScreen->getDeatilsBG2() })
        if (hidden)
            hidden->setVisible(false);
}

void Pelorax::restartTableTimeOut()
{
    if (!m_tableTimeOut)
        return;
    // The reset makes the next start count from zero, so a step that calls this gives the search a
    // whole kTableTimeOut again. Before createTableTimeOut there is no timer and no limit.
    m_tableTimeOut->reset();
    m_tableTimeOut->start();
}

void Pelorax::onTableFinding()
{
    // This is the one step that opens a search. The found, joining, joined and received handlers
    // return at once without this flag, so events that arrive after an error or a time-out cannot
    // bring up a table.
    m_findingTable = true;
    restartTableTimeOut();
    addWaitScreenForLogin("Loading...", "Finding Table...");
}

void Pelorax::onTableFound(GameEvent& found)
{
    if (!m_findingTable)
        return;
    showFirstDetails();
    if (m_waitScreen)
        if (auto* face = m_waitScreen->getFaceMC())
            face->setVisible(true);
    // An error ends the search: the flag, the timer and the pop-up are all cleared before the
    // alert is shown. Code 404 is titled as information, any other code as an error.
    if (found.data.is_object() && found.data.contains("error")) {
        m_findingTable = false;
        if (m_tableTimeOut)
            m_tableTimeOut->stop();
        removeWaitScreenForLogin();
        platform::NativeAlert::show(ReplyFields::codeIs(found.data, 404) ? "Information" : "Error",
            ReplyFields::text(found.data["error"]), { "OK" });
        return;
    }
    if (!found.data.is_null())
        return; // a table was found: the time-out runs on from the finding step
    // Only an event with null data gets this far; it restarts the time-out and moves the pop-up on
    // to its next texts.
    restartTableTimeOut();
    if (!m_waitScreen)
        return;
    if (auto* t = m_waitScreen->getTitleTxt())
        t->setText("Table Found...");
    if (auto* t = m_waitScreen->getDetailsTxt2())
        UIHelpers::fitText(*t, "");
    if (auto* t = m_waitScreen->getDetailsTxt1())
        UIHelpers::fitText(*t, "Connecting...");
}

void Pelorax::onTableJoining()
{
    if (!m_findingTable)
        return;
    showFirstDetails();
    restartTableTimeOut();
    if (!m_waitScreen)
        return;
    if (auto* t = m_waitScreen->getTitleTxt())
        t->setText("Joining Table...");
    if (auto* t = m_waitScreen->getDetailsTxt1())
        UIHelpers::fitText(*t, "Please wait...");
    if (auto* t = m_waitScreen->getDetailsTxt2())
        UIHelpers::fitText(*t, "");
    if (auto* face = m_waitScreen->getFaceMC())
        face->setVisible(true);
}

void Pelorax::onTableJoined(HouseEvent& joined)
{
    // The search is not over here: the flag, the timer and the pop-up stay until onTableReceived,
    // so a table that is joined but never announced still times out.
    if (!m_findingTable)
        return;
    restartTableTimeOut();
    // The wait pop-up lies on the stage, above the table scene built here.
    setModeTable(joined);
}

void Pelorax::onTableReceived(HouseEvent& received)
{
    if (!m_findingTable)
        return;
    removeWaitScreenForLogin();
    m_findingTable = false;
    if (m_tableTimeOut)
        m_tableTimeOut->stop();
    // The announcement's players come kept by seat, entry s for seat s.
    int seated = 0;
    // Data that is not an object yields end(), which the next test reads as no table, and the
    // count stays 0.
    auto table = received.data.is_object() ? received.data.find("gameTable") : received.data.end();
    if (table != received.data.end() && table->is_object()) {
        // Entry 0 is no seat and is skipped, and at most seats 1 to 9 are read. A seat counts when
        // its entry is a non-empty string: ["", "a", "", "b"] gives 2.
        auto players = table->find("players");
        if (players != table->end() && players->is_array())
            for (std::size_t s = 1; s < players->size() && s <= 9; ++s)
                seated += (*players)[s].is_string() && !(*players)[s].get_ref<const std::string&>().empty();
    }
    if (seated == 0)
        platform::NativeAlert::show("Empty Table:", "You have have entered an empty table. \nPlease sit down and someone will join you shortly.", { "OK" });
    else if (m_game)
        m_game->getPrivateTableStore().update();
}

// Leaving and closing are not tied to a search: they come during play, when m_findingTable is
// already false.
void Pelorax::onTableLeft() { setModeLobby(); }

void Pelorax::onTableDestroyed(HouseEvent& destroyed)
{
    // The table scene closes its profile and gift pop-ups as it goes, once it has them.
    setModeLobby();
    // A missing reason, or one that is not text, leaves the alert's body empty.
    auto reason = destroyed.data.is_object() ? destroyed.data.find("reason") : destroyed.data.end();
    platform::NativeAlert::show("Table Closed", reason != destroyed.data.end() && reason->is_string() ? reason->get<std::string>() : std::string(), { "OK" });
}

void Pelorax::onTableTimeOut()
{
    if (!m_findingTable)
        return;
    if (m_game)
        m_game->getServer().disconnect();
    m_findingTable = false;
    // The timer exists here, since this handler runs from its own tick. The reset leaves it ready
    // for the next search.
    m_tableTimeOut->reset();
    removeWaitScreenForLogin();
    // Out of Facebook, which brings up the login page.
    if (m_game)
        if (auto* wrapper = m_game->getServer().getFacebook())
            wrapper->logoutFacebook();
    platform::NativeAlert::show("Error", "Connection timed out", { "OK" });
}

}
