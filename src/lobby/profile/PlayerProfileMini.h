#pragma once
#include "platform/display/MovieClip.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pelorax {

class PlayerObject;
class Table;

// The short card of one player, a child of the screen that opened it (the lobby, or the
// table screen in table mode), which closes it again through its closeMiniProf. In lobby
// mode it tells where the player is (offline, in the lobby, or at a table with its stakes
// and buy-ins) and joins that table; in table mode it offers a gift instead. Both modes
// offer the buddy request or removal, the report form, the full profile and the wealth
// screen. One loading flag covers the wait for the player's profile and for the followed
// table's info.
class PlayerProfileMini : public platform::MovieClip {
public:
    using Maker = std::function<std::shared_ptr<platform::DisplayObject>(const std::string& playerId)>;
    // The screens the card opens on the top level of the display tree, built by other
    // screens and set by the shell; one not set opens nothing.
    struct Makers {
        // The full profile, held by no owner.
        Maker userProfile;
        // The wealth screen, belonging to no profile.
        Maker userWealth;
        // The table's gift shop, for a gift to this player.
        Maker shopMain;
        // The player report form.
        Maker reportPlayer;
    };
    static Makers& makers();

    // The gift shop is drawn at the web width, from this corner of the card's screen.
    static constexpr double kShopX = -19.95;
    static constexpr double kShopY = -59.2;

    PlayerProfileMini(std::string playerId, bool inGame);
    ~PlayerProfileMini() override;

    const std::string& getPlayerId() const { return m_playerId; }
    bool isInGame() const { return m_inGame; }
    bool getIsLoading() const { return m_isLoading; }
    const std::shared_ptr<Table>& getTable() const { return m_table; }

private:
    void update();
    void showMoney();
    void setTable(const std::string& tableId, bool isPrivate);
    void wireButtons();
    void onAddedToStage();
    void onRemovedFromStage();

    void onJoinTable();
    void onAddBuddy();
    void onRemoveBuddy();
    void onOpenShop();
    void onOpenReport();
    void onOpenProfile();
    void onOpenWealth();
    void onClose();
    // Puts a screen that a maker built on the top level of the display tree.
    std::shared_ptr<platform::DisplayObject> openOnStage(const Maker& maker);

    std::string m_playerId;
    bool m_inGame;
    bool m_isLoading { true };
    std::shared_ptr<PlayerObject> m_player;
    std::shared_ptr<Table> m_table;
    std::vector<platform::Subscription> m_buttons;
    std::vector<platform::Subscription> m_lifecycle;
    platform::Subscription m_profile;
    platform::Subscription m_chips;
    platform::Subscription m_tableInfo;
};

}
