#pragma once
#include "platform/display/MovieClip.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace pelorax {

// The daily bonus shown after a login that reports one: today's bonus, and the family
// bonus where there is one, on one of two panels. Skip closes it; Share posts the game's
// link to Facebook and closes it.
class DailyChip : public platform::MovieClip {
public:
    static constexpr double kDefaultConsecutive = 500000000;

    // data: the login reply's `dailyBonusChips` (an object, or null).
    explicit DailyChip(const nlohmann::json& data);

    double getConsecutive() const { return m_consecutive; }
    double getFamily() const { return m_family; }
    int getDays() const { return m_days; }

private:
    void close();
    void onBonusShare();
    void wire(const std::shared_ptr<platform::DisplayObjectContainer>& panel, bool share);

    double m_consecutive { 0 };
    double m_family { 0 };
    int m_days { 1 };
    std::vector<platform::Subscription> m_subscriptions;
};

}
