#pragma once
#include "core/TableScreen.h"
#include "platform/display/MovieClip.h"
#include "platform/time/Loop.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pelorax {

class Chips;
class CommunityCards;
class DropdownMenu;
class HighRollersSlide;
class HouseEvent;
class Seat;
class Table;

// The table screen: the scene shown while the player is at a joined table. Its children
// are the table's widgets (the felt, the nine seats, the chip layer, the cards, the dealer
// button, the action bar, the menu, the gift slots, the chat and gift buttons and the bust
// offer); each widget follows the table events by itself. The screen follows only the
// local player's own seat-down and stand-up, keeps its controls in step with them, opens
// the pop-ups that lie over the table, starts the bust offer and runs the leave sequence.
class GameUI : public platform::MovieClip, public TableScreen {
public:
    static constexpr int kSeats = 9;
    static constexpr double kChatBlinkMillis = 1500;

    // The pop-ups the screen opens over the table are built by their own subsystems, which
    // set these when they are built; one not set opens nothing.
    struct PopUps {
        // The full profile of a player (put on the stage).
        std::function<std::shared_ptr<platform::DisplayObject>(const std::string& playerId)> userProfile;
        // The mini profile card, in its table mode (a child of the screen).
        std::function<std::shared_ptr<platform::DisplayObject>(const std::string& playerId)> playerProfileMini;
        // The gift shop for the whole table.
        std::function<std::shared_ptr<platform::DisplayObject>()> giftShop;
        // The chat panel, with its input field `inputText` and its clip `chatArea`.
        std::function<std::shared_ptr<platform::DisplayObject>()> messageArea;
    };
    static PopUps& popUps();
    // The table screen that is up (the shell's scene), or nothing.
    static GameUI* current();

    // roomType: "holdem", "vip" or "private"; joined: the table-joined event.
    GameUI(std::string roomType, HouseEvent& joined);
    ~GameUI() override;

    // Leaves the table: at once when the local player is not seated, else once his
    // stand-up arrives.
    void backToLobby() override;
    void setGoToLobby(bool flag) { m_goToLobby = flag; }
    bool getGoToLobby() const { return m_goToLobby; }
    bool getPlayerSeated() const { return m_playerSeated; }

    // Opens the full profile of another player over the table and hides the screen; when
    // one is held already, or none opens, nothing changes.
    void addProfileToStage(const std::string& playerId) override;
    const std::shared_ptr<platform::DisplayObject>& getProfile() const override { return m_profile; }
    // Forgets the full profile without removing it.
    void setProfile() override { m_profile.reset(); }
    void setProfileVisible(bool visible) override;
    void removePopUpPro() override;
    void addMiniProfile(const std::string& playerId) override;
    void closeMiniProf() override;
    void closeGiftMenu() override;
    // The gift shop the screen opened for the whole table, or none.
    const std::shared_ptr<platform::DisplayObject>& getGiftMenu() const { return m_giftsMenu; }
    void chatNotification();
    int numPlayersInRoom() const;
    bool isPlayerSeated(std::string_view playerId) const override;
    void updateSeats();
    void activateLostChips();
    // Holds a gift-received pop-up on the stage for closeGifted.
    void setGifted(std::shared_ptr<platform::DisplayObject> gifted) { m_gifted = std::move(gifted); }
    void closeGifted();

    const std::string& roomType() const { return m_roomType; }
    const std::shared_ptr<Table>& table() const { return m_table; }
    std::shared_ptr<Seat> seat(int seatNumber) const;
    // The chip layer (`chipCollection`) and the card layer (`communityCards`); each follows
    // the table's hand events by itself.
    const std::shared_ptr<Chips>& chipCollection() const { return m_chipCollection; }
    const std::shared_ptr<CommunityCards>& communityCards() const { return m_communityCards; }
    const std::shared_ptr<platform::DisplayObject>& getMessageArea() const { return m_messageArea; }

    // On a wide screen moves the chat, gift and menu buttons out by the stage margin; on a
    // narrow one puts them back where the art has them. At construction and again whenever
    // the screen changes size.
    void placeForWideScreen();

private:
    void giftAllBtnOnOff();
    void onAddedToStage();
    void onRemovedFromStage();
    void onPlayerSeated(HouseEvent& e);
    void onReceiveStandUp(HouseEvent& e);
    void onChat();
    void openGiftMenu();
    bool isLocalPlayer(std::string_view playerId) const;

    std::string m_roomType;
    std::shared_ptr<Table> m_table;
    bool m_playerSeated { false };
    bool m_goToLobby { false };
    std::shared_ptr<platform::DisplayObject> m_profile;
    std::shared_ptr<platform::DisplayObject> m_playerProfileMini;
    std::shared_ptr<platform::DisplayObject> m_giftsMenu;
    std::shared_ptr<platform::DisplayObject> m_messageArea;
    std::shared_ptr<platform::DisplayObject> m_gifted;

    std::array<std::shared_ptr<Seat>, kSeats> m_seats;
    std::shared_ptr<Chips> m_chipCollection;
    std::shared_ptr<CommunityCards> m_communityCards;
    std::shared_ptr<DropdownMenu> m_dropDown;
    std::shared_ptr<HighRollersSlide> m_lostChips;
    std::shared_ptr<platform::DisplayObject> m_giftAllBtn;
    std::shared_ptr<platform::DisplayObject> m_chatBtn;
    std::shared_ptr<platform::MovieClip> m_chatNotifier;
    std::vector<platform::Delay> m_chatBlinks;
    std::map<std::string, double> m_artX;
    std::vector<platform::Subscription> m_tableEvents;
    std::vector<platform::Subscription> m_subscriptions;
};

}
