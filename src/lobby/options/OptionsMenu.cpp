/*
 * Runs the options' tabs and creates the page that belongs to the selected one. A click goes
 * through onTab, which restores the old tab, records the new index in tabSelected and then calls
 * showSelectedPage, which reads that index to add one page and drop the others. Pointer events
 * change a tab's frame only; tabSelected alone decides which page shows.
 */
#include "lobby/options/OptionsMenu.h"

#include "lobby/options/OptionsAvatar.h"
#include "lobby/options/OptionsHelp.h"
#include "lobby/options/OptionsSound.h"
#include "lobby/social/MessagesMenu.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"

namespace pelorax {

OptionsMenu::OptionsMenu()
    : LobbyPage("OptionsMenu")
{
    const char* names[] = { "settingsTab", "imagesTab", "helpTab" };
    for (int i = 0; i < 3; ++i) {
        tabs[i] = getChildByName<platform::MovieClip>(names[i]);
        // A tab missing from the layout leaves a null slot, which onTab checks for before using
        // it.
        if (!tabs[i])
            continue;
        tabs[i]->gotoAndStop(kTabNormal);
        // The tab acts as a button; its own children take no input.
        tabs[i]->setButtonMode(true);
        tabs[i]->setMouseChildren(false);
        wireTab(i);
    }
    // Matches the starting value of tabSelected, as onTab does for later choices.
    if (auto& selected = tabs[SETTINGS_TAB]) {
        selected->setMouseEnabled(false);
        selected->gotoAndStop(kTabSelected);
    }
    if (auto inbox = getChildByName("inboxBtn"))
        m_subscriptions.push_back(inbox->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onInbox(); }));
    showSelectedPage();
}

OptionsMenu::~OptionsMenu() = default;

// Lets the settings page's log-out close this page from outside, by the page's own closing step.
void OptionsMenu::closeOptions() { onClose(); }

void OptionsMenu::wireTab(int index)
{
    // The handlers keep a raw pointer, which tabs keeps valid; m_subscriptions is declared after
    // tabs, so it is destroyed first.
    auto* tab = tabs[index].get();
    auto show = [tab](int frame) {
        return [tab, frame](platform::Event&) { tab->gotoAndStop(frame); };
    };
    m_subscriptions.push_back(tab->addEventListener(platform::MouseEvent::CLICK, [this, index](platform::Event&) { onTab(index); }));
    m_subscriptions.push_back(tab->addEventListener(platform::MouseEvent::MOUSE_DOWN, show(kTabPressed)));
    m_subscriptions.push_back(tab->addEventListener(platform::MouseEvent::ROLL_OVER, show(kTabOver)));
    m_subscriptions.push_back(tab->addEventListener(platform::MouseEvent::MOUSE_UP, show(kTabOver)));
    m_subscriptions.push_back(tab->addEventListener(platform::MouseEvent::ROLL_OUT, [tab](platform::Event&) {
        // Leaving a tab that was just selected must not take its selected frame away.
        if (tab->currentFrame() != kTabSelected)
            tab->gotoAndStop(kTabNormal);
    }));
}

void OptionsMenu::onTab(int index)
{
    if (index == tabSelected || !tabs[index])
        return;
    // The old tab has to be restored before tabSelected is overwritten. Going from settings to
    // help puts tab 0 back on frame 1 with input on, then tab 2 on frame 4 with input off.
    if (auto& old = tabs[tabSelected]) {
        old->gotoAndStop(kTabNormal);
        old->setMouseEnabled(true);
    }
    tabSelected = index;
    tabs[index]->setMouseEnabled(false);
    tabs[index]->gotoAndStop(kTabSelected);
    showSelectedPage();
}

void OptionsMenu::showSelectedPage()
{
    // The selected tab's page is built anew from the current settings and player; the
    // other two are dropped.
    auto drop = [this](auto& page) {
        // The page leaves the display list before its pointer is reset, since detach needs the
        // object.
        if (page)
            detach(*page);
        page.reset();
    };
    if (tabSelected == SETTINGS_TAB && !optionsSettings)
        addChild(optionsSettings = std::make_shared<OptionsSound>());
    if (tabSelected == IMAGES_TAB && !optionsAvatar)
        addChild(optionsAvatar = std::make_shared<OptionsAvatar>());
    if (tabSelected == HELP_TAB && !optionsHelp)
        addChild(optionsHelp = std::make_shared<OptionsHelp>());
    if (tabSelected != SETTINGS_TAB)
        drop(optionsSettings);
    if (tabSelected != IMAGES_TAB)
        drop(optionsAvatar);
    if (tabSelected != HELP_TAB)
        drop(optionsHelp);
}

void OptionsMenu::onInbox()
{
    // An options page that is not on a stage has nowhere to put the inbox, so the click does
    // nothing.
    if (auto* s = stage())
        s->addChild(std::make_shared<MessagesMenu>());
}

}
