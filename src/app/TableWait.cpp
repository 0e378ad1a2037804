/*
 * Carries the player from a request for a table to its first state. Events from the server link
 * drive the steps: finding raises the flag, starts the clock and shows the pop-up, the found and
 * joining steps change its texts, joined builds the table scene, and received ends the wait. The
 * finding flag gates the steps after the first, so that answers arriving once the wait is over do
 * nothing. An error reply, an expired clock or a lost link ends the wait early. The timer must
 * have been created before the finding step for the clock to run.
 */
#include "app/TableWait.h"

#include "app/Pelorax.h"
#include "core/Game.h"
#include "core/events/GameEvent.h"
#include "core/events/HouseEvent.h"
#include "core/server/FacebookUtils.h"
#include "core/server/ReplyFields.h"
#include "core/server/Server.h"
#include "core/stores/PrivateTableStore.h"
#include "core/ui/MessagePopUpFilled.h"
#include "core/ui/UIHelpers.h"
#include "platform/device/NativeAlert.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/time/Loop.h"

namespace pelorax {

TableWait::TableWait(Pelorax& document)
    : m_document(document)
{
}

TableWait::~TableWait() = default;

void TableWait::createTableTimeOut()
{
    // The old subscription goes before the timer it listens to is replaced in the next line.
    m_tableTimeOutTick.reset();
    // A repeat count of 1: it fires once per start, and restartTableTimeOut arms it again.
    m_tableTimeOut = std::make_unique<platform::Timer>(kTableTimeOut, 1);
    m_tableTimeOutTick = m_tableTimeOut->addEventListener(platform::TimerEvent::TIMER, [this](platform::Event&) { onTableTimeOut(); });
    m_findingTable = false;
}

void TableWait::subscribeTableSteps(platform::EventDispatcher& link)
{
    // A second round of subscriptions would run each handler twice per event, with two alerts for
    // one error, for example.
    if (!m_tableSteps.empty())
        return;
    m_tableSteps.push_back(link.on<GameEvent>(GameEvent::TABLE_FINDING, [this](GameEvent&) { onTableFinding(); }));
    m_tableSteps.push_back(link.on<GameEvent>(GameEvent::TABLE_FOUND, [this](GameEvent& e) { onTableFound(e); }));
    m_tableSteps.push_back(link.on<HouseEvent>(HouseEvent::TABLE_JOINING, [this](HouseEvent&) { onTableJoining(); }));
    m_tableSteps.push_back(link.on<HouseEvent>(HouseEvent::TABLE_JOINED, [this](HouseEvent& e) { onTableJoined(e); }));
    m_tableSteps.push_back(link.on<HouseEvent>(HouseEvent::TABLE_RECEIVED, [this](HouseEvent& e) { onTableReceived(e); }));
    // Not gated by the finding flag: leaving a table goes to the lobby at any time, as does a
    // table's destruction.
    m_tableSteps.push_back(link.on<HouseEvent>(HouseEvent::TABLE_LEFT, [this](HouseEvent&) { m_document.setModeLobby(); }));
    m_tableSteps.push_back(link.on<HouseEvent>(HouseEvent::TABLE_DESTROYED, [this](HouseEvent& e) { onTableDestroyed(e); }));
    // A link that fails while the table is being found ends the finding now, as its
    // time-out would.
    m_tableSteps.push_back(link.on<HouseEvent>(HouseEvent::CONNECTION_LOST, [this](HouseEvent&) { onTableTimeOut(); }));
}

void TableWait::addWaitScreenForLogin(const std::string& title, const std::string& text)
{
    // A pop-up already up keeps its present title and text; the new ones are dropped.
    if (m_waitScreen)
        return;
    m_waitScreen = std::make_shared<MessagePopUpFilled>();
    m_waitScreen->startTimer();
    if (auto* t = m_waitScreen->getTitleTxt())
        t->setText(title);
    if (auto* t = m_waitScreen->getDetailsTxt1())
        t->setText(text);
    // The wait ends by a step or the time-out, not by the player's tap, so OK is not offered.
    if (auto* ok = m_waitScreen->getOkBtn())
        ok->setVisible(false);
    if (auto* s = m_document.getStage())
        s->addChild(m_waitScreen);
    showFirstDetails();
    if (auto* face = m_waitScreen->getFaceMC())
        face->setVisible(true);
}

void TableWait::removeWaitScreenForLogin()
{
    if (!m_waitScreen)
        return;
    // Events stop first, while the member still holds the pop-up. The move that follows empties
    // the member, so a further call returns at once and a new wait can build its own pop-up.
    m_waitScreen->stopEvents();
    // The pop-up may be closing from inside its own timer's tick: it goes after the tick.
    auto screen = std::move(m_waitScreen);
    if (auto* p = screen->parent())
        p->removeChild(screen.get());
    // The empty task exists only for its capture: it holds the last reference until the loop runs
    // it. Without a loop the pop-up is released on return.
    if (auto* loop = platform::Loop::currentOrNull())
        loop->defer([screen] {});
}

void TableWait::showFirstDetails()
{
    if (!m_waitScreen)
        return;
    // The cast gives both entries one pointer type; the braces could not be deduced as a list
    // otherwise. Either entry may be null, hence the test inside the loop.
    for (platform::DisplayObject* shown : { static_cast<platform::DisplayObject*>(m_waitScreen->getDetailsTxt1()), m_waitScreen->getDeatilsBG1() })
        if (shown)
            shown->setVisible(true);
    for (platform::DisplayObject* hidden : { static_cast<platform::DisplayObject*>(m_waitScreen->getDetailsTxt2()), m_waitScreen->getDeatilsBG2() })
        if (hidden)
            hidden->setVisible(false);
}

void TableWait::restartTableTimeOut()
{
    if (!m_tableTimeOut)
        return;
    // The full 15 s begin anew at each restart: finding at 0 s and joining at 10 s move the expiry
    // from 15 s to 25 s.
    m_tableTimeOut->reset();
    m_tableTimeOut->start();
}

void TableWait::onTableFinding()
{
    m_findingTable = true;
    restartTableTimeOut();
    addWaitScreenForLogin("Loading...", "Finding Table...");
}

// Tells three replies apart by their data: an object with "error" ends the wait with an alert,
// other non-null data leaves pop-up text and clock as they are, and null data moves the pop-up on
// to "Connecting..." with a fresh time-out.
void TableWait::onTableFound(GameEvent& found)
{
    if (!m_findingTable)
        return;
    showFirstDetails();
    if (m_waitScreen)
        if (auto* face = m_waitScreen->getFaceMC())
            face->setVisible(true);
    // The object test comes first, since the data may also be null or of another kind, where a key
    // lookup has no meaning.
    if (found.data.is_object() && found.data.contains("error")) {
        m_findingTable = false;
        if (m_tableTimeOut)
            m_tableTimeOut->stop();
        // The wait is taken down before the alert, so that the two don't stand on the screen
        // together.
        removeWaitScreenForLogin();
        // Code 404 is presented as information rather than as an error; the text is the reply's
        // own in both cases.
        platform::NativeAlert::show(ReplyFields::codeIs(found.data, 404) ? "Information" : "Error",
            ReplyFields::text(found.data["error"]), { "OK" });
        return;
    }
    if (!found.data.is_null())
        return; // a table was found: the time-out runs on from the finding step
    restartTableTimeOut();
    if (!m_waitScreen)
        return;
    if (auto* t = m_waitScreen->getTitleTxt())
        t->setText("Table Found...");
    if (auto* t = m_waitScreen->getDetailsTxt2())
        UIHelpers::fitText(*t, "");
    if (auto* t = m_waitScreen->getDetailsTxt1())
        UIHelpers::fitText(*t, "Connecting...");
}

void TableWait::onTableJoining()
{
    if (!m_findingTable)
        return;
    showFirstDetails();
    // Restarted before the pop-up is looked at, since the clock must run on even when no pop-up is
    // shown.
    restartTableTimeOut();
    if (!m_waitScreen)
        return;
    if (auto* t = m_waitScreen->getTitleTxt())
        t->setText("Joining Table...");
    if (auto* t = m_waitScreen->getDetailsTxt1())
        UIHelpers::fitText(*t, "Please wait...");
    if (auto* t = m_waitScreen->getDetailsTxt2())
        UIHelpers::fitText(*t, "");
    if (auto* face = m_waitScreen->getFaceMC())
        face->setVisible(true);
}

void TableWait::onTableJoined(HouseEvent& joined)
{
    // A join that completes after the time-out must not build a table scene for a player already
    // being logged out.
    if (!m_findingTable)
        return;
    // The flag stays on and the clock runs again, because the wait lasts until the table's first
    // state is received.
    restartTableTimeOut();
    // The wait pop-up lies on the stage, above the table scene built here.
    m_document.setModeTable(joined);
}

void TableWait::onTableReceived(HouseEvent& received)
{
    if (!m_findingTable)
        return;
    removeWaitScreenForLogin();
    m_findingTable = false;
    if (m_tableTimeOut)
        m_tableTimeOut->stop();
    // The announcement's players come kept by seat, entry s for seat s.
    int seated = 0;
    // Data that isn't an object yields end(), so the test below fails and the table counts as
    // having nobody seated.
    auto table = received.data.is_object() ? received.data.find("gameTable") : received.data.end();
    if (table != received.data.end() && table->is_object()) {
        auto players = table->find("players");
        // Entry 0 is no seat and is skipped, and seats stop at 9. Only non-empty strings count:
        // ["", "a", null, "b"] gives two seated players, at seats 1 and 3.
        if (players != table->end() && players->is_array())
            for (std::size_t s = 1; s < players->size() && s <= 9; ++s)
                seated += (*players)[s].is_string() && !(*players)[s].get_ref<const std::string&>().empty();
    }
    if (seated == 0)
        platform::NativeAlert::show("Empty Table:", "You have have entered an empty table. \nPlease sit down and someone will join you shortly.", { "OK" });
    else if (auto* game = m_document.getGame())
        game->getPrivateTableStore().update();
}

void TableWait::onTableDestroyed(HouseEvent& destroyed)
{
    // The table scene closes its profile and gift pop-ups as it goes, once it has them.
    m_document.setModeLobby();
    // A missing reason, or one that isn't a string, still raises the alert, with an empty text.
    auto reason = destroyed.data.is_object() ? destroyed.data.find("reason") : destroyed.data.end();
    platform::NativeAlert::show("Table Closed", reason != destroyed.data.end() && reason->is_string() ? reason->get<std::string>() : std::string(), { "OK" });
}

void TableWait::onTableTimeOut()
{
    // Reached from the timer and from a lost link alike. Outside a finding both are ignored here,
    // so a link lost during play does not log the player out through this path.
    if (!m_findingTable)
        return;
    if (auto* game = m_document.getGame())
        game->getServer().disconnect();
    m_findingTable = false;
    m_tableTimeOut->reset();
    removeWaitScreenForLogin();
    // Out of Facebook, which brings up the login page.
    if (auto* game = m_document.getGame())
        if (auto* wrapper = game->getServer().getFacebook())
            wrapper->logoutFacebook();
    platform::NativeAlert::show("Error", "Connection timed out", { "OK" });
}

}
