#pragma once
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <vector>

namespace pelorax {

// The in-table menu: a drop-down with Lobby, which leaves the table, and Stand Up, which
// gives up the seat and stays. The menu button slides down to show both; while the
// buttons slide none of them takes touches.
class DropdownMenu : public platform::MovieClip {
public:
    DropdownMenu();
    ~DropdownMenu() override;

    // Sets the flag only: nothing moves and the menu button keeps its action.
    void setMenuOpen(bool open) { m_menuOpen = open; }
    bool getMenuOpen() const { return m_menuOpen; }
    // Slides the menu shut as its menu button would, when it stands open and takes taps;
    // false otherwise (closed, or sliding).
    bool closeMenu();

    const std::shared_ptr<platform::DisplayObject>& lobbyBtn() const { return m_lobbyBtn; }
    const std::shared_ptr<platform::DisplayObject>& standUpBtn() const { return m_standUpBtn; }

private:
    enum class MenuAction { None, Open, Close };

    void onMenuOpen();
    void onMenuClose();
    void onLobby();
    void onStandUp();
    // Three slides together; the menu button's end finishes the move.
    void slide(double lobbyTo, double textTo, double menuTo, bool opening);
    void onSlideEnd(bool opened);
    void setMenuBtnActions(MenuAction action);
    void setButtonDisabled();
    void setButtonEnabled();

    std::shared_ptr<platform::DisplayObject> m_menuBtn;
    std::shared_ptr<platform::TextField> m_menuTxt;
    std::shared_ptr<platform::DisplayObject> m_lobbyBtn;
    std::shared_ptr<platform::DisplayObject> m_standUpBtn;
    bool m_menuOpen { false };
    std::shared_ptr<platform::Tween> m_tweenMenu;
    std::vector<std::shared_ptr<platform::Tween>> m_slides;
    platform::Subscription m_menuAction;
    platform::Subscription m_slideEnd;
    std::vector<platform::Subscription> m_subscriptions;
};

}
