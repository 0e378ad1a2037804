#pragma once
#include "core/model/StakeRow.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pelorax {

class Game;
class GameUI;
class HomeScreen;
class HouseEvent;
class UserArea;
class RouletteGameUI;
class BuyChipsMenu;

// The document class: the root clip of the application. It starts the client, builds
// the registry, owns the three scenes (lobby, table, roulette: children of this clip) and
// the screens and pop-ups it puts on the stage (above every scene), answers the
// application's lifecycle (activation, deactivation, invoke with a deep link, the device
// keys) and offers small services to every screen through its single instance.
class Pelorax : public platform::MovieClip {
public:
    static constexpr bool DEBUG_MANAGEMENT_MESSAGES = false;
    static constexpr bool DEBUG_MODE = false;
    static constexpr bool DEBUG_GAME_MESSAGES = false;
    static constexpr std::size_t kDebugTextLimit = 50000;

    Pelorax();
    ~Pelorax() override;

    static Pelorax* getInstance();

    platform::Stage* getStage() const { return stage(); }
    UserArea* getUserArea() const { return m_userArea.get(); }
    HomeScreen* getHomeScreen() const { return m_homeScreen.get(); }
    GameUI* getGameUI() const { return m_gameUI.get(); }
    Game* getGame() const { return m_game.get(); }

    void setHomeScreenVisible(bool visible);
    void setGameScreenVisible(bool visible);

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
    std::int64_t now() const;

    std::unique_ptr<Game> m_game;
    std::shared_ptr<UserArea> m_userArea;
    std::shared_ptr<HomeScreen> m_homeScreen;
    std::shared_ptr<GameUI> m_gameUI;
    std::shared_ptr<RouletteGameUI> m_rouletteGameUI;
    std::shared_ptr<BuyChipsMenu> m_buyChipsMenu;
    std::shared_ptr<platform::TextField> m_debugText;
    std::string m_debug;
    std::vector<StakeRow> m_tables;
    std::string m_deepLinkQuery;
    bool m_tapped { true };
    std::int64_t m_lastDeactivateTimestamp { 0 };
    std::shared_ptr<void> m_probe; // the probe of the last quick return
    std::shared_ptr<int> m_probeToken;
    std::vector<platform::Subscription> m_subscriptions;
};

}
