#pragma once
#include "platform/display/MovieClip.h"

#include <string_view>

namespace pelorax {

// The info area of a daily bonus panel: the streak table, with an arrow at the player's
// row. Its close button hides it.
class TodaysBonusInfo : public platform::MovieClip {
public:
    static constexpr int kArrows = 5;

    TodaysBonusInfo();

    // Marks day n: arrow1 to arrow4 for days 1 to 4, arrow5 for any other value (day 5
    // and later, and also 0 or a negative day).
    void setDays(int day);

protected:
    explicit TodaysBonusInfo(std::string_view symbol);

private:
    platform::Subscription m_close;
};

}
