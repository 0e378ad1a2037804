/*
 * Shows the waiting text and starts a one-shot timer while listening to the table's server. The
 * local player's sit-down stops the timer and dismisses the popup. A refusal and the timeout both
 * go through showError, which swaps the animation for the OK button and leaves closing to onOK.
 */
#include "table/SeatingPopUp.h"

#include "core/events/HouseEvent.h"
#include "core/model/PlayerObject.h"
#include "core/server/Server.h"
#include "table/TableLinks.h"

namespace pelorax {

SeatingPopUp::SeatingPopUp()
    : MessagePopUp("MessagePopUp")
    , m_timer(kTimeoutMillis, 1)
{
    showWaiting("Sitting...", "Please wait...");
    if (animation)
        animation->setVisible(true);
    m_subscriptions.push_back(m_timer.addEventListener(platform::TimerEvent::TIMER_COMPLETE, [this](platform::Event&) { onTimeoutTimer(); }));
    m_timer.start();
    if (auto* server = tableServer()) {
        m_subscriptions.push_back(server->on<HouseEvent>(HouseEvent::TABLE_SITDOWN, [this](HouseEvent& e) { onPlayerSeated(e); }));
        m_subscriptions.push_back(server->on<HouseEvent>(HouseEvent::TABLE_UNABLETOSIT, [this](HouseEvent& e) { onPlayerNotSeated(e); }));
    }
    m_subscriptions.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event&) {
        // Once off the stage, the popup must neither time out nor answer table events.
        m_timer.stop();
        m_subscriptions.clear();
    }));
}

SeatingPopUp::~SeatingPopUp() = default;

void SeatingPopUp::onPlayerSeated(HouseEvent& e)
{
    auto player = localPlayer();
    auto id = e.data.find("playerId");
    // Sit-downs of other players arrive here too; one with another id, or with none, leaves the
    // wait running.
    if (!player || id == e.data.end() || !id->is_string() || id->get_ref<const std::string&>() != player->getId())
        return;
    m_timer.stop();
    dismiss();
}

void SeatingPopUp::onPlayerNotSeated(HouseEvent& e)
{
    auto message = e.data.find("errorMessage");
    // A refusal without a readable message still shows the error, with empty details.
    showError("Error", message != e.data.end() && message->is_string() ? message->get<std::string>() : std::string());
}

void SeatingPopUp::onTimeoutTimer() { showError("Seating Error", "Unable to connect to server"); }

void SeatingPopUp::showError(const std::string& title, const std::string& text)
{
    if (okBtn)
        okBtn->setVisible(true);
    if (animation)
        animation->setVisible(false);
    if (titleTxt)
        titleTxt->setText(title);
    if (detailsTxt1)
        detailsTxt1->setText(text);
}

void SeatingPopUp::onOK(platform::Event*) { dismiss(); }

}
