#pragma once
#include "platform/display/MovieClip.h"

#include <string_view>
#include <vector>

namespace pelorax {

// A pre-bet tick of the action bar: a clip with five frames (1 unticked, 2 unticked under
// the pointer, 3 pressed, 4 ticked, 5 ticked under the pointer) and the ticked flag. Only a
// click (or reset) changes the flag; each click dispatches STATE_CHANGED of ButtonEvent
// with the tick as source and its new state as data.
class InPlayButtonStates : public platform::MovieClip {
public:
    explicit InPlayButtonStates(std::string_view symbol);
    ~InPlayButtonStates() override;

    bool isChecked() const { return m_checked; }
    // Unticks and shows frame 1 without dispatching anything.
    void reset();

private:
    void onClick();
    void show(int unticked, int ticked) { gotoAndStop(m_checked ? ticked : unticked); }

    bool m_checked { false };
    std::vector<platform::Subscription> m_subscriptions;
};

}
