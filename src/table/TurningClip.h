#pragma once
#include "platform/display/MovieClip.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pelorax {

// A clip that keeps turning one of its children (or itself) through 360 degrees: each turn
// is a new tween from 0, started the moment the one before ends, so the motion never
// pauses. It turns from the moment it is built, rests while it is off the stage and
// turns again when it is put back; nothing turns on after the clip is gone.
class TurningClip : public platform::MovieClip {
public:
    ~TurningClip() override;

    bool isTurning() const { return m_turn != nullptr; }

protected:
    // `child`: the instance name of the child to turn, empty for the clip itself;
    // `property`: "rotation" or "rotationY".
    TurningClip(std::string_view symbol, std::string_view child, std::string property, double secondsPerTurn);

    platform::DisplayObject* turned() const { return m_turned; }
    void startTurning();
    void stopTurning();

private:
    platform::DisplayObject* m_turned;
    std::string m_property;
    double m_secondsPerTurn;
    std::shared_ptr<platform::Tween> m_turn;
    platform::Subscription m_turnEnd;
    std::vector<platform::Subscription> m_lifecycle;
};

}
