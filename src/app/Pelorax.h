#pragma once
#include "core/model/StakeRow.h"
#include "core/server/FacebookUtils.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/time/Timer.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pelorax {

class Game;
class GameEvent;
class GameUI;
class HomeScreen;
class HouseEvent;
class UserArea;
class RouletteGameUI;
class BuyChipsMenu;
class BillingGlue;
class LoginPage;
class LoginPopup;
class MobileInstallReward;
class MessagePopUpFilled;

// The document class: the root clip of the application. It starts the client, builds
// the registry, owns the three scenes (lobby, table, roulette: children of this clip) and
// the screens and pop-ups it puts on the stage (above every scene), answers the
// application's lifecycle (activation, deactivation, invoke with a deep link, the device
// keys) and offers small services to every screen through its single instance.
class Pelorax : public platform::MovieClip, public FacebookUtils::Owner {
public:
    static constexpr bool DEBUG_MANAGEMENT_MESSAGES = false;
    static constexpr bool DEBUG_MODE = false;
    static constexpr bool DEBUG_GAME_MESSAGES = false;
    static constexpr std::size_t kDebugTextLimit = 50000;

    Pelorax();
    ~Pelorax() override;

    static Pelorax* getInstance();

    // The Facebook wrapper, built when the document is added to the stage.
    std::unique_ptr<FacebookUtils> facebook;

    platform::Stage* getStage() const { return stage(); }
    UserArea* getUserArea() const { return m_userArea.get(); }
    HomeScreen* getHomeScreen() const { return m_homeScreen.get(); }
    GameUI* getGameUI() const { return m_gameUI.get(); }
    Game* getGame() const { return m_game.get(); }

    void setHomeScreenVisible(bool visible);
    void setGameScreenVisible(bool visible);
    // A full profile that closed: the owner that held it (the player strip or the table
    // screen) forgets it, so that the next request opens one again.
    void forgetProfile(const platform::DisplayObject& profile);

    // Scene switches.
    void setModeLobby();
    void setModeTable(HouseEvent& joined);
    void setModeGame(const nlohmann::json& request);
    void addHomeScreen();
    void removeHomeScreen();
    void addUserArea();
    void removeUserArea();
    void addGameUI(HouseEvent& joined);
    void addSingleGameUI(const nlohmann::json& request);
    void removeGameUI();
    void removeAllStagedChildren();
    void addBuyChipsMenu();
    void removeBuyChipsMenu();
    BuyChipsMenu* getBuyChipsMenu() const { return m_buyChipsMenu.get(); }

    // Billing: the support check at start-up, the start of the billing service with the
    // store's product codes (once) and a purchase of one product (BillingGlue).
    void initInAppPurchasesAndroid();
    void initBilling(std::vector<std::string> codes);
    void doPayment(const std::string& code);
    BillingGlue& getBillingGlue() { return *m_billingGlue; }

    // Login: the login page, the hook-up of the lobby with its login pop-up, and the
    // install reward pop-up.
    void loadLoginPage() override;
    void removeLoginPage() override;
    void hookUpLobby() override;
    void addLoginPopup();
    void removeLoginPopup();
    void addMobileInstallReward(const nlohmann::json& reply);
    void removeMobileInstallReward();
    LoginPage* getLoginPage() const { return m_loginPage.get(); }
    LoginPopup* getLoginPopup() const { return m_loginPopup.get(); }
    MobileInstallReward* getMobileInstallReward() const { return m_mobileInstallReward.get(); }

    const std::vector<StakeRow>& getTables() const { return m_tables; }
    void setTables(std::vector<StakeRow> tables) { m_tables = std::move(tables); }
    bool getTapped() const { return m_tapped; }
    void setTapped(bool tapped) { m_tapped = tapped; }
    double getLogoX() const;
    double getStageMargin() const;
    bool isWideScreen() const;
    double getScreenSize() const;
    const std::string& getDeepLinkQuery() const { return m_deepLinkQuery; }
    void setDeepLinkQuery(std::string query) { m_deepLinkQuery = std::move(query); }

    // The hidden debug text: newest first, at most kDebugTextLimit characters.
    void writeToDebug(const std::string& text);
    const std::string& debugText() const;
    void onTimeOutMsg(const std::string& title, const std::string& text);

    std::int64_t lastDeactivateTimestamp() const { return m_lastDeactivateTimestamp; }

    // ---- The table-finding wait ---------------------------------------------------------
    // Between a request for a table and its first state: the wait pop-up, the finding
    // flag, and a 15 s time-out restarted at each step (finding, found without a table,
    // joining, joined) that logs the player out when it expires.
    static constexpr double kTableTimeOut = 15000;
    // The login hook-up's part: a new 15 s table time-out, and the finding flag off.
    void createTableTimeOut();
    // Subscribes the step handlers on the server link; only the first call does.
    void subscribeTableSteps(platform::EventDispatcher& link);
    // Builds the wait pop-up with this title and first line, unless one is shown.
    void addWaitScreenForLogin(const std::string& title, const std::string& text);
    void removeWaitScreenForLogin() override;
    MessagePopUpFilled* getWaitScreen() const { return m_waitScreen.get(); }
    bool findingTable() const { return m_findingTable; }
    void setFindingTable(bool finding) { m_findingTable = finding; }
    bool tableTimeOutRunning() const { return m_tableTimeOut && m_tableTimeOut->running(); }

    // Starts one availability check of an address; the result comes once. The returned
    // handle keeps the check alive. Replaceable, so that tests answer it themselves.
    using ProbeStarter = std::function<std::shared_ptr<void>(const std::string& url, std::function<void(bool available)>)>;
    static void setProbeStarter(ProbeStarter starter);

private:
    void onAddedToStage();
    void onKeyDown(platform::KeyboardEvent& e);
    void onActivate();
    void onDeactivate();
    void onInvoke(const std::vector<std::string>& arguments);
    void startProbe();
    void onProbeResult(bool available);
    void placeForScreen();
    void onLoginSuccess(const nlohmann::json& reply);
    void onFanBonusClaim(const nlohmann::json& data);
    // The hourly lottery: the countdown to the next draw on the lobby, and its claim.
    void lotteryStep();
    void onLotteryUpdate(const nlohmann::json& drawTime);
    void onLotteryTick();
    void refreshLottery();
    void onLotteryPressed();
    void onLotteryClaim(const nlohmann::json& data);
    void addToLocalChips(const nlohmann::json& chips, const char* what);
    std::int64_t now() const;

    // The steps of the table-finding wait, in the order they come.
    void onTableFinding();
    void onTableFound(GameEvent& found);
    void onTableJoining();
    void onTableJoined(HouseEvent& joined);
    void onTableReceived(HouseEvent& received);
    void onTableLeft();
    void onTableDestroyed(HouseEvent& destroyed);
    void onTableTimeOut();
    void restartTableTimeOut();
    // Shows the first detail line and its backing, hides the second.
    void showFirstDetails();

    std::unique_ptr<Game> m_game;
    std::shared_ptr<UserArea> m_userArea;
    std::shared_ptr<HomeScreen> m_homeScreen;
    std::shared_ptr<GameUI> m_gameUI;
    std::shared_ptr<RouletteGameUI> m_rouletteGameUI;
    std::shared_ptr<BuyChipsMenu> m_buyChipsMenu;
    std::unique_ptr<BillingGlue> m_billingGlue;
    std::shared_ptr<LoginPage> m_loginPage;
    std::shared_ptr<LoginPopup> m_loginPopup;
    std::shared_ptr<MobileInstallReward> m_mobileInstallReward;
    bool m_hookedUp { false };
    std::unique_ptr<platform::Timer> m_lotteryTimer;
    std::int32_t m_lotteryRemaining { 0 };
    bool m_lotteryClaimed { true };
    // Until the first draw time the lobby keeps its empty digits.
    bool m_lotteryKnown { false };
    platform::Subscription m_lotteryButton;
    std::shared_ptr<platform::TextField> m_debugText;
    std::string m_debug;
    std::vector<StakeRow> m_tables;
    std::string m_deepLinkQuery;
    bool m_tapped { true };
    std::int64_t m_lastDeactivateTimestamp { 0 };
    std::shared_ptr<void> m_probe; // the probe of the last quick return
    std::shared_ptr<int> m_probeToken;
    std::vector<platform::Subscription> m_subscriptions;

    std::shared_ptr<MessagePopUpFilled> m_waitScreen;
    bool m_findingTable { false };
    std::unique_ptr<platform::Timer> m_tableTimeOut;
    platform::Subscription m_tableTimeOutTick;
    std::vector<platform::Subscription> m_tableSteps;
};

}
