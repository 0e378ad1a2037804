#pragma once
#include "core/model/StakeRow.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace platform {
class DisplayObject;
class Stage;
}

namespace pelorax {

class FacebookUtils;
class MessagePopUpFilled;
class Table;
class TableScreen;

// What the screens ask of the shell: the scenes that are up and the switches between
// them, the chip store, the pop-ups of the login and of the table wait, the facts of the
// screen, and the state the shell keeps for the whole run. The shell (the document class)
// implements it and hands it to the registry; a screen reaches it through current() and
// never names the shell.
class Scenes {
public:
    virtual ~Scenes() = default;

    // The shell's, as the registry holds it; nothing before the shell has built the
    // registry (or in a registry built without one).
    static Scenes* current();

    // ---- Scenes -----------------------------------------------------------------------
    // The stage: every pop-up goes on it, above the scenes.
    virtual platform::Stage* getStage() const = 0;
    // The lobby and the table screen while each is up, else nothing.
    virtual platform::DisplayObject* getHomeScreen() const = 0;
    virtual TableScreen* getGameUI() const = 0;
    // The player strip while it is up (from the lobby's hook-up to the way back to the
    // login page), else nothing.
    virtual platform::DisplayObject* getUserArea() const = 0;
    // Show or hide the lobby or the table screen, when there is one.
    virtual void setHomeScreenVisible(bool visible) = 0;
    virtual void setGameScreenVisible(bool visible) = 0;
    virtual void setModeLobby() = 0;
    virtual void setModeGame(const nlohmann::json& request) = 0;
    virtual void addHomeScreen() = 0;
    // Every scene and the player strip go (the way back to the login page).
    virtual void removeAllStagedChildren() = 0;
    // A full profile that closed: the owner that held it (the player strip or the table
    // screen) forgets it, so that the next request opens one again.
    virtual void forgetProfile(const platform::DisplayObject& profile) = 0;
    // Joins that table through the table-finding flow. While a table screen is up it first
    // leaves that table the way the table menu's Lobby button does, and joins once the
    // table screen has gone.
    virtual void joinTable(const std::shared_ptr<Table>& table) = 0;

    // ---- The chip store and billing -----------------------------------------------------
    virtual void addBuyChipsMenu() = 0;
    virtual void removeBuyChipsMenu() = 0;
    // Starts the billing service with the store's product codes (once).
    virtual void initBilling(std::vector<std::string> codes) = 0;
    virtual void doPayment(const std::string& code) = 0;

    // ---- The login and the table wait ---------------------------------------------------
    // The Facebook wrapper, from the start of the run on.
    virtual FacebookUtils* getFacebook() const = 0;
    virtual void loadLoginPage() = 0;
    virtual void removeLoginPopup() = 0;
    virtual void removeMobileInstallReward() = 0;
    // On from the finding step of a table request until its state arrives or it ends.
    virtual bool findingTable() const = 0;
    virtual void setFindingTable(bool finding) = 0;
    virtual MessagePopUpFilled* getWaitScreen() const = 0;
    virtual void removeWaitScreenForLogin() = 0;

    // ---- The screen -----------------------------------------------------------------------
    // Stage units a wide screen shows beyond each side of the stage.
    virtual double getStageMargin() const = 0;
    virtual bool isWideScreen() const = 0;
    // Where the lobby logo stands.
    virtual double getLogoX() const = 0;
    // The screen's diagonal in inches.
    virtual double getScreenSize() const = 0;

    // ---- Kept for the whole run ---------------------------------------------------------
    // The lobby's stakes of the open tables (the list itself).
    virtual const std::vector<StakeRow>& getTables() const = 0;
    virtual void setTables(std::vector<StakeRow> tables) = 0;
    // Whether the player strip still shows its hint that a tap opens the profile.
    virtual bool getTapped() const = 0;
    virtual void setTapped(bool tapped) = 0;

    // ---- Messages -------------------------------------------------------------------------
    // A new first line of the hidden debug text.
    virtual void writeToDebug(const std::string& text) = 0;
    // A native alert with "OK"; its text goes to the debug text once dismissed.
    virtual void onTimeOutMsg(const std::string& title, const std::string& text) = 0;
};

}
