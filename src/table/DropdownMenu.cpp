/*
 * Slides the menu button, its label and the Lobby button between closed and open heights, and
 * switches what a tap on the menu button does. A move first drops the tap handler and disables the
 * buttons, then starts the tweens. When the menu button's tween ends, onSlideEnd sets the label,
 * the open flag and the next tap action and enables the buttons again. Lobby and Stand Up reach
 * the table screen through parent(), so the menu must be its direct child.
 */
#include "table/DropdownMenu.h"

#include "core/TweenManager.h"
#include "core/server/Server.h"
#include "core/ui/ButtonControl.h"
#include "platform/display/MouseEvent.h"
#include "table/GameUI.h"
#include "table/TableLinks.h"

namespace pelorax {

namespace {
// Resting y of each part. The label (44 to 224) and the menu button (0 to 180) both travel 180 in
// the same time, so they move as one.
constexpr double kLobbyClosedY = 0, kLobbyOpenY = 90;
constexpr double kTextClosedY = 44, kTextOpenY = 224;
constexpr double kMenuClosedY = 0, kMenuOpenY = 180;
constexpr double kShortSlide = 0.2, kLongSlide = 0.4;
}

DropdownMenu::DropdownMenu()
    : MovieClip("DropdownMenu")
{
    stop();
    m_menuBtn = getChildByName("menuBtn");
    m_menuTxt = getChildByName<platform::TextField>("menuTxt");
    m_lobbyBtn = getChildByName("lobbyBtn");
    m_standUpBtn = getChildByName("standUpBtn");
    if (m_menuTxt) {
        m_menuTxt->setText("Menu");
        m_menuTxt->setMouseEnabled(false);
    }
    if (m_lobbyBtn)
        m_subscriptions.push_back(m_lobbyBtn->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onLobby(); }));
    if (m_standUpBtn)
        m_subscriptions.push_back(m_standUpBtn->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onStandUp(); }));
    setMenuBtnActions(MenuAction::Open);
    setTouchable(m_standUpBtn.get(), false);
}

DropdownMenu::~DropdownMenu()
{
    // Slides still running are taken out of the manager, so none goes on moving the parts after
    // the menu is gone.
    for (auto& t : m_slides)
        TweenManager::removeTween(t);
}

void DropdownMenu::setMenuBtnActions(MenuAction action)
{
    // The old handler goes first, so a tap never both opens and closes the menu; None leaves the
    // button without an action.
    m_menuAction.reset();
    if (!m_menuBtn || action == MenuAction::None)
        return;
    m_menuAction = m_menuBtn->addEventListener(platform::MouseEvent::CLICK, [this, action](platform::Event&) {
        if (action == MenuAction::Open)
            onMenuOpen();
        else
            onMenuClose();
    });
}

void DropdownMenu::setButtonDisabled()
{
    setTouchable(m_menuBtn.get(), false);
    setTouchable(m_lobbyBtn.get(), false);
    setTouchable(m_standUpBtn.get(), false);
}

void DropdownMenu::setButtonEnabled()
{
    setTouchable(m_menuBtn.get(), true);
    setTouchable(m_lobbyBtn.get(), true);
    // Stand Up comes back only for a player who holds a seat at this moment, so the seat is looked
    // up anew after each slide.
    setTouchable(m_standUpBtn.get(), localSeatNumber() > 0);
}

void DropdownMenu::onMenuOpen()
{
    setMenuBtnActions(MenuAction::None);
    setButtonDisabled();
    slide(kLobbyOpenY, kTextOpenY, kMenuOpenY, true);
}

bool DropdownMenu::closeMenu()
{
    // The open flag changes at the end of a slide, so it still reads true while the menu is
    // closing. The held finish listener is what shows that a slide is under way.
    if (!m_menuOpen || m_slideEnd)
        return false;
    onMenuClose();
    return true;
}

void DropdownMenu::onMenuClose()
{
    setMenuBtnActions(MenuAction::None);
    setButtonDisabled();
    slide(kLobbyClosedY, kTextClosedY, kMenuClosedY, false);
}

void DropdownMenu::slide(double lobbyTo, double textTo, double menuTo, bool opening)
{
    // Earlier tweens are removed so that two never write the same y. The new ones start from the
    // resting heights, not from where the parts are now.
    for (auto& t : m_slides)
        TweenManager::removeTween(t);
    m_slides.clear();
    auto move = [this](const std::shared_ptr<platform::DisplayObject>& target, double from, double to, double seconds) {
        if (!target)
            return std::shared_ptr<platform::Tween>();
        auto tween = TweenManager::addTween(
            std::make_shared<platform::Tween>(target, "y", &platform::Easing::linear, from, to, seconds));
        m_slides.push_back(tween);
        return tween;
    };
    move(m_lobbyBtn, opening ? kLobbyClosedY : kLobbyOpenY, lobbyTo, kShortSlide);
    move(m_menuTxt, opening ? kTextClosedY : kTextOpenY, textTo, kLongSlide);
    m_tweenMenu = move(m_menuBtn, opening ? kMenuClosedY : kMenuOpenY, menuTo, kLongSlide);
    // The menu button's slide takes 0.4 seconds against 0.2 for Lobby, so its end can stand for
    // the whole move. Without a menu button there is no tween to wait for and the move is finished
    // at once.
    m_slideEnd.reset();
    if (m_tweenMenu)
        m_slideEnd = m_tweenMenu->addEventListener(platform::TweenEvent::MOTION_FINISH, [this, opening](platform::Event&) { onSlideEnd(opening); });
    else
        onSlideEnd(opening);
}

void DropdownMenu::onSlideEnd(bool opened)
{
    m_slideEnd.reset();
    if (m_menuTxt)
        m_menuTxt->setText(opened ? "Hide" : "Menu");
    m_menuOpen = opened;
    setMenuBtnActions(opened ? MenuAction::Close : MenuAction::Open);
    setButtonEnabled();
}

void DropdownMenu::onLobby()
{
    if (auto* screen = dynamic_cast<GameUI*>(parent()))
        screen->backToLobby();
}

void DropdownMenu::onStandUp()
{
    if (m_standUpBtn)
        m_standUpBtn->setAlpha(0.5);
    onMenuClose();
    if (auto* server = tableServer())
        server->standUp();
    // Withdraws a wish to leave, so the stand-up's arrival does not send the player on to the
    // lobby.
    if (auto* screen = dynamic_cast<GameUI*>(parent()))
        screen->setGoToLobby(false);
}

}
