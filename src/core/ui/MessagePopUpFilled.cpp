/*
 * Adds a one-shot timer to the base pop-up, with two ways to the same end: a click reaches dismiss
 * through the base's onOK, and the timer reaches it through onTimeOut. The timer runs only after
 * startTimer, and dismiss stops it whichever way it was reached.
 */
#include "core/ui/MessagePopUpFilled.h"

#include "core/Game.h"
#include "core/Scenes.h"
#include "core/server/Server.h"

namespace pelorax {

MessagePopUpFilled::MessagePopUpFilled()
    : MessagePopUp("MessagePopUpFilled")
{
    detailsTxt2 = getChildByName<platform::TextField>("detailsTxt2");
    deatilsBG2 = getChildByName("deatilsBG2");
    m_timeOut = m_timer.addEventListener(platform::TimerEvent::TIMER, [this](platform::Event&) { onTimeOut(); });
}

MessagePopUpFilled::~MessagePopUpFilled() = default;

void MessagePopUpFilled::startTimer() { m_timer.start(); }

void MessagePopUpFilled::stopEvents() { m_timer.reset(); }

void MessagePopUpFilled::onTimeOut()
{
    // Closing lets go of the pop-up, whose timer is still ticking: it goes after the tick.
    platform::Loop::current().defer([keep = self()] {});
    auto* scenes = Scenes::current();
    // If the search has already ended, the link is left alone and no message appears; the pop-up
    // just closes.
    if (scenes && scenes->findingTable()) {
        scenes->setFindingTable(false);
        if (auto* game = Game::getInstance())
            game->getServer().disconnect();
        scenes->onTimeOutMsg("Sorry!", "The connection to the table timed out, please try again.");
    }
    stopEvents();
    dismiss();
}

void MessagePopUpFilled::dismiss()
{
    stopEvents();
    setVisible();
    auto* scenes = Scenes::current();
    // When Scenes holds this pop-up as its wait screen, the removal goes through Scenes; otherwise
    // the parent simply drops it.
    if (scenes && scenes->getWaitScreen() == this)
        scenes->removeWaitScreenForLogin();
    else if (auto* p = getParent())
        p->removeChild(this);
}

}
