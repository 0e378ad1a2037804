#pragma once
#include "app/ReturnProbe.h"
#include "app/TopPopUp.h"
#include "core/Scenes.h"
#include "core/model/StakeRow.h"
#include "core/server/FacebookUtils.h"
#include "lobby/home/HomeScreen.h"
#include "lobby/home/UserArea.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/time/Loop.h"
#include "table/GameUI.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pelorax {

class Game;
class HouseEvent;
class RouletteGameUI;
class BuyChipsMenu;
class BillingGlue;
class LoginPage;
class LoginPopup;
class LotteryTicker;
class MobileInstallReward;
class MessagePopUpFilled;
class Table;
class TableWait;

// The document class: the root clip of the application and the shell of the client. It
// starts the client, builds the registry, owns the three scenes (lobby, table, roulette:
// children of this clip) and the screens and pop-ups it puts on the stage (above every
// scene), answers the application's lifecycle (activation, deactivation, invoke with a
// deep link, the device keys) and offers the screens its services through Scenes. The
// table-finding wait, the hourly lottery and the return-to-app probe are parts of its own.
class Pelorax : public platform::MovieClip, public Scenes, public FacebookUtils::Owner {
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
    FacebookUtils* getFacebook() const override { return facebook.get(); }

    platform::Stage* getStage() const override { return stage(); }
    UserArea* getUserArea() const override { return m_userArea.get(); }
    HomeScreen* getHomeScreen() const override { return m_homeScreen.get(); }
    GameUI* getGameUI() const override { return m_gameUI.get(); }
    Game* getGame() const { return m_game.get(); }

    void setHomeScreenVisible(bool visible) override;
    void setGameScreenVisible(bool visible) override;
    void forgetProfile(const platform::DisplayObject& profile) override;
    void joinTable(const std::shared_ptr<Table>& table) override;

    // Scene switches.
    void setModeLobby() override;
    void setModeTable(HouseEvent& joined);
    void setModeGame(const nlohmann::json& request) override;
    void addHomeScreen() override;
    void removeHomeScreen();
    void addUserArea();
    void removeUserArea();
    void addGameUI(HouseEvent& joined);
    void addSingleGameUI(const nlohmann::json& request);
    void removeGameUI();
    void removeAllStagedChildren() override;
    void addBuyChipsMenu() override;
    void removeBuyChipsMenu() override;
    BuyChipsMenu* getBuyChipsMenu() const { return m_buyChipsMenu.get(); }

    // Billing: the support check at start-up, the start of the billing service with the
    // store's product codes (once) and a purchase of one product (BillingGlue).
    void initInAppPurchasesAndroid();
    void initBilling(std::vector<std::string> codes) override;
    void doPayment(const std::string& code) override;
    BillingGlue& getBillingGlue() { return *m_billingGlue; }

    // Login: the login page, the hook-up of the lobby with its login pop-up, and the
    // install reward pop-up.
    void loadLoginPage() override;
    void removeLoginPage() override;
    void hookUpLobby() override;
    void addLoginPopup();
    void removeLoginPopup() override;
    void addMobileInstallReward(const nlohmann::json& reply);
    void removeMobileInstallReward() override;
    LoginPage* getLoginPage() const { return m_loginPage.get(); }
    LoginPopup* getLoginPopup() const { return m_loginPopup.get(); }
    MobileInstallReward* getMobileInstallReward() const { return m_mobileInstallReward.get(); }

    const std::vector<StakeRow>& getTables() const override { return m_tables; }
    void setTables(std::vector<StakeRow> tables) override { m_tables = std::move(tables); }
    bool getTapped() const override { return m_tapped; }
    void setTapped(bool tapped) override { m_tapped = tapped; }
    double getLogoX() const override;
    double getStageMargin() const override;
    bool isWideScreen() const override;
    double getScreenSize() const override;
    const std::string& getDeepLinkQuery() const { return m_deepLinkQuery; }
    void setDeepLinkQuery(std::string query) { m_deepLinkQuery = std::move(query); }

    // The hidden debug text: newest first, at most kDebugTextLimit characters.
    void writeToDebug(const std::string& text) override;
    const std::string& debugText() const;
    void onTimeOutMsg(const std::string& title, const std::string& text) override;

    // Adds the chips of a reply (a bonus or the lottery) to the local player and shows
    // them on the player strip; what names the reply in the warning about chips that are
    // no amount.
    void addToLocalChips(const nlohmann::json& chips, const char* what);

    std::int64_t lastDeactivateTimestamp() const { return m_returnProbe->lastDeactivateTimestamp(); }
    using ProbeStarter = ReturnProbe::ProbeStarter;
    static void setProbeStarter(ProbeStarter starter) { ReturnProbe::setProbeStarter(std::move(starter)); }

    // ---- The table-finding wait (TableWait) ----------------------------------------------
    void createTableTimeOut();
    void subscribeTableSteps(platform::EventDispatcher& link);
    void addWaitScreenForLogin(const std::string& title, const std::string& text);
    void removeWaitScreenForLogin() override;
    MessagePopUpFilled* getWaitScreen() const override;
    bool findingTable() const override;
    void setFindingTable(bool finding) override;
    bool tableTimeOutRunning() const;

private:
    void onAddedToStage();
    void onKeyDown(platform::KeyboardEvent& e);
    // Closes the topmost pop-up the back key finds open (see TopPopUp).
    TopPopUp::Outcome closeTopPopUp();
    void onActivate();
    void onInvoke(const std::vector<std::string>& arguments);
    void placeForScreen();
    // The screen changed size: the background, the logo, the player strip and every scene
    // are laid out again for it, as they would be at a start on a screen of that size.
    void onStageResize();
    void placeUserArea();
    void removeSessionPopUps();
    void onLoginSuccess(const nlohmann::json& reply);
    void onFanBonusClaim(const nlohmann::json& data);

    std::unique_ptr<Game> m_game;
    std::shared_ptr<UserArea> m_userArea;
    std::shared_ptr<HomeScreen> m_homeScreen;
    std::shared_ptr<GameUI> m_gameUI;
    // A table to join once the table screen has gone, and the turn after that on which
    // the join goes out.
    std::shared_ptr<Table> m_joinAfterLeaving;
    platform::Delay m_joinLater;
    std::shared_ptr<RouletteGameUI> m_rouletteGameUI;
    std::shared_ptr<BuyChipsMenu> m_buyChipsMenu;
    std::unique_ptr<BillingGlue> m_billingGlue;
    std::shared_ptr<LoginPage> m_loginPage;
    std::shared_ptr<LoginPopup> m_loginPopup;
    std::shared_ptr<MobileInstallReward> m_mobileInstallReward;
    bool m_hookedUp { false };
    std::shared_ptr<platform::TextField> m_debugText;
    std::string m_debug;
    std::vector<StakeRow> m_tables;
    std::string m_deepLinkQuery;
    bool m_tapped { true };
    std::unique_ptr<TableWait> m_tableWait;
    std::unique_ptr<LotteryTicker> m_lottery;
    std::unique_ptr<ReturnProbe> m_returnProbe;
    std::vector<platform::Subscription> m_subscriptions;
};

}
