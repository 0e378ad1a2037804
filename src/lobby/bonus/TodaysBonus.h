#pragma once
#include "platform/display/MovieClip.h"

#include <memory>
#include <string_view>

namespace pelorax {

class TodaysBonusInfo;

// A panel of the daily bonus: today's amount (`todayTotal`), Share and Skip (wired by
// the daily bonus pop-up), and `infoBtn`, which shows the streak table of `infoArea`.
class TodaysBonus : public platform::MovieClip {
public:
    TodaysBonus();

    // The info area, or nothing when the art has none.
    std::shared_ptr<TodaysBonusInfo> getInfoArea() const;

protected:
    explicit TodaysBonus(std::string_view symbol);

private:
    platform::Subscription m_info;
};

}
