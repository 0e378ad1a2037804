/*
 * Runs the client's shell: it starts the services once the clip reaches the stage, switches
 * between lobby, table and roulette, and puts the login, store and reward screens over them.
 * Scenes are children of this clip, while the player strip and pop-ups go straight onto the stage.
 * Each screen sits in a shared pointer whose null state means "not shown"; the add methods test it
 * and the remove methods clear it through detach, so repeated calls do no harm. Server replies
 * arrive through handlers that hookUpLobby attaches once, and their chips reach the player through
 * addToLocalChips.
 */
#include "app/Pelorax.h"

#include "app/LibraryClasses.h"
#include "app/LotteryTicker.h"
#include "app/TableWait.h"
#include "core/Constants.h"
#include "core/Game.h"
#include "core/billing/BillingGlue.h"
#include "core/debug/Utils.h"
#include "core/events/GameEvent.h"
#include "core/events/HouseEvent.h"
#include "core/login/LoginPage.h"
#include "core/login/LoginPopup.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/model/Table.h"
#include "core/server/FacebookUtils.h"
#include "core/server/ReplyFields.h"
#include "core/server/Server.h"
#include "core/ui/FanMsg.h"
#include "core/ui/MessagePopUpFilled.h"
#include "core/ui/MobileInstallReward.h"
#include "core/ui/UIHelpers.h"
#include "core/ui/Welcome.h"
#include "lobby/bonus/DailyChip.h"
#include "lobby/home/UserArea.h"
#include "lobby/profile/PlayerProfileMini.h"
#include "lobby/profile/userProfile.h"
#include "lobby/store/BuyChipsMenu.h"
#include "lobby/tables/TablesPage.h"
#include "platform/device/InvokeEvent.h"
#include "platform/device/NativeAlert.h"
#include "platform/device/NativeApplication.h"
#include "platform/device/Screen.h"
#include "platform/display/TextField.h"
#include "platform/events/UncaughtError.h"
#include "platform/log/Log.h"
#include "roulette/RouletteGameUI.h"

#include <algorithm>
#include <cmath>

namespace pelorax {

namespace {
// Set by the constructor and cleared by the destructor. Callbacks that may run late compare it
// with their own pointer before they touch the document.
Pelorax* g_instance = nullptr;

// Takes a screen off its parent and forgets it. Returns whether there was one.
template<typename T>
bool detach(std::shared_ptr<T>& slot)
{
    if (!slot)
        return false;
    // The slot is emptied before the removal, so code that runs during removeChild already sees
    // the screen as gone, while the local pointer keeps the object alive until the function
    // returns.
    auto screen = std::move(slot);
    if (auto* p = screen->parent())
        p->removeChild(screen.get());
    return true;
}

// The document clip's symbol, with the system's clip classes bound before it is laid out.
const char* documentSymbol()
{
    // This runs inside the base class initialiser, ahead of the constructor's body, which is the
    // last moment before the clip's children are built from their symbols.
    registerLibraryClasses();
    return "Pelorax";
}
}

Pelorax::Pelorax()
    : MovieClip(documentSymbol())
{
    g_instance = this;
    m_tableWait = std::make_unique<TableWait>(*this);
    m_lottery = std::make_unique<LotteryTicker>(*this);
    m_returnProbe = std::make_unique<ReturnProbe>(*this);
    stop();
    m_debugText = getChildByName<platform::TextField>("debugText");
    if (m_debugText) {
        m_debugText->setMouseEnabled(false);
        m_debugText->setVisible(false);
    }
    // Sound plays as ambient audio and the settings stay out of device backups: the
    // desktop has neither notion, so there is nothing to set for them.
    placeForScreen();
    m_billingGlue = std::make_unique<BillingGlue>([this](const std::string& line) { writeToDebug(line); });
    // The menu is looked up when the callback fires, not when it is set, because the store opens
    // and closes many times during the life of the billing object.
    m_billingGlue->onValidationPending = [this] {
        if (m_buyChipsMenu)
            m_buyChipsMenu->onValidationPending();
    };
    m_subscriptions.push_back(addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event&) { onAddedToStage(); }));
    platform::UncaughtError::setHandler([this](const std::string& message) {
        Utils::debugError("Uncaught error:", message);
        writeToDebug("Uncaught error: " + message);
    });
}

Pelorax::~Pelorax()
{
    // The handler captures this document, so it goes first: an error raised during the teardown
    // below must not write to a half-destroyed object.
    platform::UncaughtError::setHandler(nullptr);
    // The scenes and pop-ups go before the registry they listen to.
    removeAllStagedChildren();
    removeBuyChipsMenu();
    removeWaitScreenForLogin();
    removeLoginPage();
    removeLoginPopup();
    removeMobileInstallReward();
    m_lottery.reset();
    facebook.reset();
    // These subscriptions include handlers on the server that the registry owns, so they are
    // released before m_game.
    m_subscriptions.clear();
    m_game.reset();
    if (g_instance == this)
        g_instance = nullptr;
}

Pelorax* Pelorax::getInstance() { return g_instance; }

void Pelorax::placeForScreen()
{
    auto narrow = getChildByName("iPhone4BG");
    auto wide = getChildByName("iPhone5BG");
    bool isWide = isWideScreen();
    if (wide)
        wide->setVisible(isWide);
    if (narrow)
        narrow->setVisible(!isWide);
    // On a wide screen the logo moves right only when the margin exceeds 107: a margin of 150
    // gives 575 + 150 = 725, while one of 88 gives 663 and the floor of 682 holds.
    if (auto logo = getChildByName("peloraxLogo"))
        logo->setX(isWide ? std::max(682.0, 575.0 + getStageMargin()) : 682.0);
}

void Pelorax::onStageResize()
{
    placeForScreen();
    placeUserArea();
    if (m_homeScreen)
        m_homeScreen->layOut();
    if (m_gameUI)
        m_gameUI->placeForWideScreen();
    if (m_rouletteGameUI)
        m_rouletteGameUI->placeEdgeControls();
}

void Pelorax::placeUserArea()
{
    // Wide screens shift the strip left by the margin, but by at least 88; other screens keep it
    // at 0. It is a no-op before the strip exists, so addUserArea calls it again after building
    // one.
    if (m_userArea)
        m_userArea->setX(isWideScreen() ? -std::max(88.0, getStageMargin()) : 0);
}

void Pelorax::onAddedToStage()
{
    auto* s = stage();
    // An existing registry means the start-up has run. Without this test, adding the document to a
    // stage again would build a second Game and double every handler below.
    if (!s || m_game)
        return;
    // The stage may be sized after construction: place the logo for the screen it shows.
    placeForScreen();
    m_subscriptions.push_back(s->on<platform::KeyboardEvent>(platform::KeyboardEvent::KEY_DOWN, [this](platform::KeyboardEvent& e) { onKeyDown(e); }));
    m_subscriptions.push_back(s->addEventListener(platform::Events::RESIZE, [this](platform::Event&) { onStageResize(); }));
    auto& app = platform::NativeApplication::instance();
    app.setExecuteInBackground(true);
    m_subscriptions.push_back(app.addEventListener(platform::Events::ACTIVATE, [this](platform::Event&) { onActivate(); }));
    m_subscriptions.push_back(app.addEventListener(platform::Events::DEACTIVATE, [this](platform::Event&) { m_returnProbe->onDeactivate(); }));
    m_subscriptions.push_back(app.on<platform::InvokeEvent>(platform::InvokeEvent::INVOKE, [this](platform::InvokeEvent& e) { onInvoke(e.arguments); }));
    // The registry comes first: the pop-up hook-up takes it as an argument and the sale request at
    // the end goes through its server.
    m_game = std::make_unique<Game>(this);
    hookUpLibraryPopUps(*m_game);
    initInAppPurchasesAndroid();
    facebook = std::make_unique<FacebookUtils>(Constants::facebookAppId(), *this);
    facebook->initFacebok();
    // Nobody is logged in yet, so the server link drops this request.
    m_game->getServer().updateIsSaleOn();
}

void Pelorax::onKeyDown(platform::KeyboardEvent& e)
{
    using platform::Keyboard;
    if (e.keyCode == Keyboard::BACK) {
        // The default action is suppressed before anything else, so that the platform does not act
        // on the key as well, even when a pop-up consumed it or there is nothing to close.
        e.preventDefault();
        // On the desktop the back key is Escape, which closes what is open first: only a
        // bare scene does what the device's back key does, and never under a pop-up.
        if (closeTopPopUp() != TopPopUp::Outcome::None)
            return;
        if (m_gameUI || m_rouletteGameUI)
            setModeLobby();
        else
            platform::NativeApplication::instance().exit();
    } else if (e.keyCode == Keyboard::MENU || e.keyCode == Keyboard::SEARCH) {
        e.preventDefault();
    }
}

TopPopUp::Outcome Pelorax::closeTopPopUp()
{
    auto* s = stage();
    if (!s)
        return TopPopUp::Outcome::None;
    // These pop-ups live inside a scene and are not direct children of the stage, so they are
    // handed over separately. A hidden scene contributes none, and entries may be null when a page
    // is not open.
    std::vector<platform::DisplayObject*> inScene;
    if (m_homeScreen && m_homeScreen->visible())
        inScene = { m_homeScreen->getMiniProfile(), m_homeScreen->getTablesPage() };
    else if (m_gameUI && m_gameUI->visible())
        inScene = m_gameUI->openPopUps();
    auto outcome = TopPopUp::close(*s, { this, m_userArea.get(), m_loginPage.get() }, inScene);
    // The in-table menu, open, closes before the table is left.
    if (outcome == TopPopUp::Outcome::None && m_gameUI && m_gameUI->visible() && m_gameUI->closeMenu())
        return TopPopUp::Outcome::Closed;
    return outcome;
}

void Pelorax::onActivate()
{
    m_returnProbe->onActivate();
    platform::NativeApplication::instance().setSystemIdleMode(platform::NativeApplication::SystemIdleMode::KEEP_AWAKE);
}

void Pelorax::onInvoke(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return;
    const std::string& first = arguments.front();
    std::string query;
    // The query is the text between the first and the second question mark: "app?ref=5?x=1" gives
    // "ref=5". Without a question mark it stays empty, and the empty text is still passed on or
    // stored below.
    if (auto q = first.find('?'); q != std::string::npos) {
        auto end = first.find('?', q + 1);
        query = first.substr(q + 1, end == std::string::npos ? std::string::npos : end - q - 1);
    }
    // Logged in, the fan bonus is claimed at once with the query; until then the next
    // login pop-up carries it.
    if (m_game && m_game->getServer().isLoggedIn())
        m_game->getServer().claimFanBonusChips(query);
    else
        m_deepLinkQuery = query;
}

bool Pelorax::isWideScreen() const
{
    auto* s = stage();
    double w = s ? s->fullScreenWidth() : platform::Screen::mainScreen().resolutionX();
    double h = s ? s->fullScreenHeight() : platform::Screen::mainScreen().resolutionY();
    // Both tests must hold: 1136 by 640 has a ratio of 1.775 and is wide, 1920 by 1200 has 1.6 and
    // is not, and 960 by 540 is too small despite its 1.78. Testing the height first avoids a
    // division by zero.
    return w >= 1136 && h > 0 && w / h >= 1.7;
}

// Returns how far the usable screen reaches past each side of the stage, in stage units, once the
// stage height is scaled to the screen's short side. The result is negative when the screen is
// narrower than the stage.
double Pelorax::getStageMargin() const
{
    auto& screen = platform::Screen::mainScreen();
    double rx = screen.resolutionX(), ry = screen.resolutionY();
    auto visible = screen.visibleBounds();
    // The larger of the left and right insets is taken off both sides, which keeps the usable area
    // centred.
    double longSide = std::max(rx, ry) - 2 * std::max(visible.x, rx - visible.right());
    double shortSide = std::min(rx, ry);
    if (shortSide <= 0)
        return 0;
    double stageW = stage() ? stage()->stageWidth() : platform::Stage::kWidth;
    double stageH = stage() ? stage()->stageHeight() : platform::Stage::kHeight;
    double scale = stageH / shortSide;
    // Worked through for a 960 by 640 stage on a 2340 by 1080 screen with one inset of 60: the
    // long side is 2340 - 120 = 2220, the scale 640 / 1080, the scaled width about 1315.6, and
    // half the surplus 177.8, rounded to 178.
    return std::floor((longSide * scale - stageW) / 2 + 0.5);
}

double Pelorax::getLogoX() const
{
    auto logo = getChildByName("peloraxLogo");
    return logo ? logo->x() : 682.0;
}

// The screen's diagonal in inches: 1920 by 1080 pixels at 96 dpi gives about 22.9. An unknown
// density yields 0.
double Pelorax::getScreenSize() const
{
    auto* s = stage();
    auto& screen = platform::Screen::mainScreen();
    double w = s ? s->fullScreenWidth() : screen.resolutionX();
    double h = s ? s->fullScreenHeight() : screen.resolutionY();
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

void Pelorax::forgetProfile(const platform::DisplayObject& profile)
{
    // The holders are compared by address, so a profile that closes late does not clear a newer
    // one that has taken its place.
    if (m_userArea && m_userArea->getProfile() == &profile)
        m_userArea->setProfile();
    if (m_gameUI && m_gameUI->getProfile().get() == &profile)
        m_gameUI->setProfile();
}

void Pelorax::joinTable(const std::shared_ptr<Table>& table)
{
    if (!table)
        return;
    // With no table open the join goes out immediately. Otherwise the table is parked, a later
    // request replacing an earlier one, and removeGameUI sends it after the current table has been
    // taken down.
    if (!m_gameUI) {
        table->join();
        return;
    }
    m_joinAfterLeaving = table;
    m_gameUI->backToLobby();
}

void Pelorax::setModeLobby()
{
    // As in the other two switches, the new scene is added before the old one is removed.
    // removeGameUI also takes down roulette, so this one call leaves either game.
    addHomeScreen();
    removeGameUI();
}

void Pelorax::setModeTable(HouseEvent& joined)
{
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
    // A lobby that already exists is only made visible again, so its claim button is attached once
    // per lobby, while the lottery step below runs on every call.
    if (!m_homeScreen) {
        m_homeScreen = std::make_shared<HomeScreen>();
        addChild(m_homeScreen);
        // The lobby picked its wide or narrow claim button as it was added.
        m_lottery->attach(*m_homeScreen);
    }
    m_homeScreen->setVisible(true);
    m_lottery->lotteryStep();
}

void Pelorax::removeHomeScreen() { detach(m_homeScreen); }

void Pelorax::addUserArea()
{
    if (!m_userArea) {
        m_userArea = std::make_shared<UserArea>();
        placeUserArea();
        // The strip is added to the stage rather than to this clip, so changing scenes neither
        // removes nor covers it. It binds to the server only after it has been placed and added.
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
    m_gameUI = std::make_shared<GameUI>(m_game ? m_game->getRoomType() : std::string(Constants::holdemRoom), joined);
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
    // The strip is hidden, not removed, while roulette is open; removeGameUI shows it again when
    // it detaches the roulette scene.
    if (m_userArea)
        m_userArea->setVisible(false);
}

void Pelorax::removeGameUI()
{
    // A join waiting for this table to be left goes out on the next turn, once the visit
    // has closed.
    if (detach(m_gameUI) && m_joinAfterLeaving)
        m_joinLater = platform::Loop::current().callLater(0, [table = std::move(m_joinAfterLeaving)] { table->join(); });
    // Drops a parked table when no table screen was there to leave; after the move above the
    // pointer is already empty.
    m_joinAfterLeaving.reset();
    if (detach(m_rouletteGameUI) && m_userArea)
        m_userArea->setVisible(true);
}

void Pelorax::removeAllStagedChildren()
{
    // The way back to the login page joins nothing.
    m_joinAfterLeaving.reset();
    m_joinLater.cancel();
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
    // The scenes stay alive but hidden under the store, so closing it brings them back as they
    // were.
    setHomeScreenVisible(false);
    setGameScreenVisible(false);
}

void Pelorax::removeBuyChipsMenu()
{
    // Cleanup code calls this whether or not the store is open. Returning early keeps such a call
    // from revealing scenes that the login pop-up has hidden.
    if (!detach(m_buyChipsMenu))
        return;
    if (auto* s = stage())
        s->setStageFocusRect(false);
    setHomeScreenVisible(true);
    setGameScreenVisible(true);
}

void Pelorax::initInAppPurchasesAndroid() { m_billingGlue->initInAppPurchasesAndroid(); }

void Pelorax::initBilling(std::vector<std::string> codes) { m_billingGlue->initBilling(std::move(codes)); }

void Pelorax::doPayment(const std::string& code) { m_billingGlue->doPayment(code); }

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
        // UTF-8 continuation bytes have the form 10xxxxxx and are taken along with their lead
        // byte: "é" is C3 A9, and A9 & C0 is 80, so its two bytes count as one character.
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
    platform::NativeAlert::show(title, text, { "OK" }, [this, text](std::size_t, const std::string&) {
        // The alert can be answered after the document has been destroyed. The static pointer is
        // compared first, and the text is captured by value because the caller's string may be
        // gone by then.
        if (g_instance == this)
            writeToDebug(text);
    });
}

// ---- The table-finding wait ---------------------------------------------------------------

void Pelorax::createTableTimeOut() { m_tableWait->createTableTimeOut(); }

void Pelorax::subscribeTableSteps(platform::EventDispatcher& link) { m_tableWait->subscribeTableSteps(link); }

void Pelorax::addWaitScreenForLogin(const std::string& title, const std::string& text) { m_tableWait->addWaitScreenForLogin(title, text); }

void Pelorax::removeWaitScreenForLogin() { m_tableWait->removeWaitScreenForLogin(); }

MessagePopUpFilled* Pelorax::getWaitScreen() const { return m_tableWait->getWaitScreen(); }

bool Pelorax::findingTable() const { return m_tableWait->findingTable(); }

void Pelorax::setFindingTable(bool finding) { m_tableWait->setFindingTable(finding); }

bool Pelorax::tableTimeOutRunning() const { return m_tableWait->tableTimeOutRunning(); }

// ---- Login ----------------------------------------------------------------------------------

void Pelorax::loadLoginPage()
{
    if (m_loginPage)
        return;
    // The session is marked as logged out before its scenes are torn down, so anything that asks
    // the server link during the removal sees no login.
    if (m_game)
        m_game->getServer().setLoggedIn(false);
    removeAllStagedChildren();
    removeSessionPopUps();
    m_loginPage = std::make_shared<LoginPage>();
    if (auto* s = stage())
        s->addChild(m_loginPage);
    if (auto logo = getChildByName("peloraxLogo2"))
        logo->setVisible(true);
    if (auto logo = getChildByName("peloraxLogo"))
        logo->setVisible(false);
}

void Pelorax::removeSessionPopUps()
{
    // Nothing of the session that ends stays under the login page: its chip store, its
    // install reward and whatever else it put on the stage (profiles, pages, purchases,
    // bonuses). The login pop-up and the wait screen go their own ways.
    removeBuyChipsMenu();
    removeMobileInstallReward();
    auto* s = stage();
    if (!s)
        return;
    const platform::DisplayObject* wait = getWaitScreen();
    // The loop walks a copy because removeChild changes the stage's own list. The copy's shared
    // pointers also keep each child alive while it is being removed. This document is a child of
    // the stage too and must be skipped.
    for (auto& child : std::vector<platform::DisplayObjectPtr>(s->children()))
        if (child.get() != this && child != m_loginPopup && child.get() != wait)
            s->removeChild(child.get());
}

void Pelorax::removeLoginPage()
{
    // The logos are swapped back only if a login page was really up, so a stray call leaves them
    // alone.
    if (!detach(m_loginPage))
        return;
    if (auto logo = getChildByName("peloraxLogo2"))
        logo->setVisible(false);
    if (auto logo = getChildByName("peloraxLogo"))
        logo->setVisible(true);
}

void Pelorax::hookUpLobby()
{
    // The order below counts: setModeLobby makes the lobby visible, and a newly built login pop-up
    // then hides it until removeLoginPopup shows it again.
    createTableTimeOut();
    addUserArea();
    setModeLobby();
    addLoginPopup();
    if (!m_game || m_hookedUp)
        return;
    // Each handler once, however often the hook-up runs: on a later login the document
    // hears LOGIN_SUCCESS before the new lobby and login pop-up.
    m_hookedUp = true;
    auto& server = m_game->getServer();
    m_subscriptions.push_back(server.on<GameEvent>(GameEvent::LOGIN_SUCCESS, [this](GameEvent& e) { onLoginSuccess(e.data); }));
    subscribeTableSteps(server);
    m_subscriptions.push_back(server.on<GameEvent>(GameEvent::FANBONUS_CLAIM, [this](GameEvent& e) { onFanBonusClaim(e.data); }));
    m_subscriptions.push_back(server.on<GameEvent>(GameEvent::RECEIVE_MOBILEINSTALLREWARD, [this](GameEvent& e) {
        if (!ReplyFields::flag(ReplyFields::field(e.data, "reward")))
            return;
        // The server has credited the reward: the balance shown grows by it at once.
        addToLocalChips(ReplyFields::field(e.data, "chips"), "install reward");
        addMobileInstallReward(e.data);
    }));
}

void Pelorax::addLoginPopup()
{
    if (m_loginPopup)
        return;
    // The pop-up receives the deep-link query stored by onInvoke, so a link opened before login
    // travels with it. The stored text is not cleared here.
    m_loginPopup = std::make_shared<LoginPopup>(m_deepLinkQuery);
    // Added to the stage, the pop-up sends the login.
    if (auto* s = stage())
        s->addChild(m_loginPopup);
    setHomeScreenVisible(false);
    setGameScreenVisible(false);
}

void Pelorax::removeLoginPopup()
{
    if (!detach(m_loginPopup))
        return;
    setHomeScreenVisible(true);
    setGameScreenVisible(true);
}

void Pelorax::addMobileInstallReward(const nlohmann::json& reply)
{
    // While one reward pop-up is open, another reply opens none, although its chips have already
    // been added by the caller.
    if (m_mobileInstallReward)
        return;
    m_mobileInstallReward = std::make_shared<MobileInstallReward>(reply);
    if (auto* s = stage())
        s->addChild(m_mobileInstallReward);
}

void Pelorax::removeMobileInstallReward() { detach(m_mobileInstallReward); }

namespace {
// The text of a reply key that holds one; anything else reads as empty.
std::string textOf(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : std::string(); }
}

void Pelorax::onLoginSuccess(const nlohmann::json& reply)
{
    using R = ReplyFields;
    // Stake rows from an earlier session are discarded, so getTables returns none until setTables
    // supplies new ones.
    m_tables.clear();
    if (facebook) {
        facebook->checkFriendsPermission();
        facebook->getFriendsFacebook();
    }
    auto* s = stage();
    // A new user gets the welcome instead of the daily bonus, even if the reply carries both keys.
    if (R::has(reply, "dailyBonusChips") && !R::has(reply, "newUser")) {
        if (s)
            s->addChild(std::make_shared<DailyChip>(R::field(reply, "dailyBonusChips")));
    } else if (R::has(reply, "newUser")) {
        if (s)
            s->addChild(std::make_shared<Welcome>());
    }
    const auto& bonus = R::field(reply, "fanBonus");
    // A `success` that is not a text counts as none, so that a refusal shows its error.
    bool success = R::has(bonus, "success") && bonus["success"].is_string();
    // A reply with success set to true and an error text shows the error, since true is no text.
    // With success given as an empty text nothing is shown, because the error is then not read.
    std::string text = success ? textOf(bonus["success"]) : R::has(bonus, "error") ? textOf(bonus["error"]) : "";
    if (!text.empty() && s)
        s->addChild(std::make_shared<FanMsg>(text));
    // Asks for the draw time that the lottery countdown needs.
    if (m_game)
        m_game->getServer().updateNextLotteryDraw();
}

void Pelorax::addToLocalChips(const nlohmann::json& chips, const char* what)
{
    // Chips that cannot be read as an amount are logged with the raw value and leave the balance
    // alone; the strip is refreshed either way.
    auto amount = chipAmountFromJson(chips);
    if (!amount) {
        auto line = std::string("Pelorax: added nothing for a ") + what + " whose chips are no amount: " + chips.dump();
        platform::Log::warning(line);
        Utils::debugWarn(line);
    } else if (m_game) {
        m_game->getPlayerStore().getLocalPlayer()->addBigChips(*amount);
    }
    if (m_userArea)
        m_userArea->updateChipsValue();
}

void Pelorax::onFanBonusClaim(const nlohmann::json& data)
{
    using R = ReplyFields;
    const auto& chips = R::field(data, "chips");
    addToLocalChips(chips, "fan bonus");
    std::string text;
    if (R::has(data, "success")) {
        text = textOf(data["success"]);
        // An empty or non-text success still gets a message, built from the amount: chips of 2500
        // read as "bonus 2,500 chips", and unreadable chips count as 0. A reply with neither
        // success nor error shows nothing.
        if (text.empty()) {
            auto amount = chipAmountFromJson(chips).value_or(ChipAmount(0));
            text = "You have successfully collected bonus " + UIHelpers::formatWithCommas(toDecimalString(amount)) + " chips";
        }
    } else if (R::has(data, "error")) {
        text = textOf(data["error"]);
    }
    if (!text.empty())
        if (auto* s = stage())
            s->addChild(std::make_shared<FanMsg>(text));
}

}
