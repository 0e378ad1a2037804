#pragma once
#include "platform/events/EventDispatcher.h"
#include "platform/events/Subscription.h"
#include "platform/time/Timer.h"

#include <memory>
#include <string>
#include <vector>

namespace pelorax {

class GameEvent;
class HouseEvent;
class MessagePopUpFilled;
class Pelorax;

// The wait between a request for a table and its first state: the wait pop-up, the
// finding flag, and a 15 s time-out restarted at each step (finding, found without a
// table, joining, joined) that logs the player out when it expires. The joined step
// builds the table scene; a table left or destroyed takes the player back to the lobby.
// A table link that fails during the finding ends it at once with the time-out's result.
class TableWait {
public:
    static constexpr double kTableTimeOut = 15000;

    explicit TableWait(Pelorax& document);
    ~TableWait();
    TableWait(const TableWait&) = delete;
    TableWait& operator=(const TableWait&) = delete;

    // The login hook-up's part: a new 15 s table time-out, and the finding flag off.
    void createTableTimeOut();
    // Subscribes the step handlers on the server link; only the first call does.
    void subscribeTableSteps(platform::EventDispatcher& link);
    // Builds the wait pop-up with this title and first line, unless one is shown.
    void addWaitScreenForLogin(const std::string& title, const std::string& text);
    void removeWaitScreenForLogin();
    MessagePopUpFilled* getWaitScreen() const { return m_waitScreen.get(); }
    bool findingTable() const { return m_findingTable; }
    void setFindingTable(bool finding) { m_findingTable = finding; }
    bool tableTimeOutRunning() const { return m_tableTimeOut && m_tableTimeOut->running(); }

private:
    // The steps, in the order they come.
    void onTableFinding();
    void onTableFound(GameEvent& found);
    void onTableJoining();
    void onTableJoined(HouseEvent& joined);
    void onTableReceived(HouseEvent& received);
    void onTableDestroyed(HouseEvent& destroyed);
    void onTableTimeOut();
    void restartTableTimeOut();
    // Shows the first detail line and its backing, hides the second.
    void showFirstDetails();

    Pelorax& m_document;
    std::shared_ptr<MessagePopUpFilled> m_waitScreen;
    bool m_findingTable { false };
    std::unique_ptr<platform::Timer> m_tableTimeOut;
    platform::Subscription m_tableTimeOutTick;
    std::vector<platform::Subscription> m_tableSteps;
};

}
