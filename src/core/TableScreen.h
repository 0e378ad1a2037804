#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class DisplayObject;
}

namespace pelorax {

// What the other floors ask of the table screen while a table is joined (getGameUI of
// Scenes): going back to the lobby, and the full profile, the mini profile card and the
// gift shop that it holds over the table.
class TableScreen {
public:
    virtual ~TableScreen() = default;

    // Leaves the table: at once when the local player is not seated, else once his
    // stand-up arrives.
    virtual void backToLobby() = 0;
    // Opens the full profile of another player over the table and hides the screen.
    virtual void addProfileToStage(const std::string& playerId) = 0;
    // The full profile the screen holds, or none; setProfile forgets it without removing it.
    virtual const std::shared_ptr<platform::DisplayObject>& getProfile() const = 0;
    virtual void setProfile() = 0;
    virtual void setProfileVisible(bool visible) = 0;
    // Takes the held profile off the stage and forgets it.
    virtual void removePopUpPro() = 0;
    virtual void addMiniProfile(const std::string& playerId) = 0;
    virtual void closeMiniProf() = 0;
    // Whether one of the nine seats holds that player.
    virtual bool isPlayerSeated(std::string_view playerId) const = 0;
    // Closes the gift shop the screen opened for the whole table.
    virtual void closeGiftMenu() = 0;
};

}
