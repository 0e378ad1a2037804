#pragma once
#include "platform/display/MovieClip.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <vector>

namespace pelorax {

// A one-shot sparkle: the star fades in while it turns half round and grows from 0.3 to
// full size, then fades out while it turns on and grows to twice its size. 1.2 s in all,
// from the moment it is built; it stays invisible afterwards.
class Star : public platform::MovieClip {
public:
    Star();
    ~Star() override;

private:
    void animateStar();
    void secondPhase();
    void phase(double alphaFrom, double alphaTo, double alphaSeconds, double turnFrom, double turnTo, double scaleFrom,
        double scaleTo);

    std::shared_ptr<platform::DisplayObject> m_starObj;
    std::vector<std::shared_ptr<platform::Tween>> m_tweens;
    platform::Subscription m_phaseEnd;
};

}
