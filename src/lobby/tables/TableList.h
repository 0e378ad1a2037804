#pragma once
#include "core/model/ChipAmount.h"
#include "core/ui/FailureNotice.h"
#include "platform/display/Sprite.h"
#include "platform/time/Timer.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string_view>
#include <vector>

namespace pelorax {

class GradientBG;
class Server;
class TableEvent;

// A scrolling list of live tables of one kind, one GradientBG row per table, 41 units
// apart, for the first ReplyLimits::kRows tables of a reply. It listens for its kind of
// list reply from construction, whoever asked for it, and rebuilds its rows from each one,
// then has its page update the scroll bar; a failed one is told to the player once, as a
// short alert. Once shown it asks again every 90 s with its filter; update sets the
// filter, asks at once and restarts the count. Removed from the stage it stops asking and
// listening for good.
class TableList : public platform::Sprite {
public:
    static constexpr double kRefreshMillis = 90000;
    static constexpr double kRowSpacing = 41;

    ~TableList() override;

    void update(bool empty, bool full, ChipAmount minStake);

    const std::vector<std::shared_ptr<GradientBG>>& activeTables() const { return m_activeTables; }
    bool getIsEmpty() const { return m_isEmpty; }
    bool getIsFull() const { return m_isFull; }
    const ChipAmount& getSelectedMinStake() const { return m_selectedMinStake; }
    // Whether the 90 s refresh runs (from the first time the list is shown).
    bool isRefreshing() const { return m_tablesTimer && m_tablesTimer->running(); }

protected:
    TableList(std::string_view replyType, bool isEmpty, bool isFull);

    // Sends the list request with the filter, the minimum stake as decimal text.
    virtual void sendRequest(Server& server, bool empty, bool full, const std::string& minBlind) = 0;
    // The VIP flag of a row's table, from its reply element.
    virtual bool rowIsVip(const nlohmann::json& element) const = 0;

private:
    void onReply(TableEvent& e);
    void onAddedToStage();
    void onRemovedFromStage();

    std::vector<std::shared_ptr<GradientBG>> m_activeTables;
    std::unique_ptr<platform::Timer> m_tablesTimer;
    bool m_isEmpty;
    bool m_isFull;
    ChipAmount m_selectedMinStake { -1 };
    platform::Subscription m_reply;
    platform::Subscription m_tick;
    // A list request that fails says so, once while the list is up; the next tick asks again.
    FailureNotice m_failure { "The table list" };
    std::vector<platform::Subscription> m_lifecycle;
};

}
