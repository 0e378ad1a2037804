#pragma once
#include "platform/display/MovieClip.h"

#include <vector>

namespace pelorax {

// The thumb of a slider: frame 1 idle, 2 under the pointer, 3 held. It only shows its
// states; the slider control moves it.
class sliderHandle : public platform::MovieClip {
public:
    sliderHandle();
    ~sliderHandle() override;

    bool isHeld() const { return m_buttonDown; }
    bool isPointerOutside() const { return m_mouseOutside; }

private:
    void onAddedToStage();
    void onClick();
    void onPointerDown();
    void onPointerUp();
    void onPointerOver();
    void onPointerOut();

    bool m_buttonDown { false };
    bool m_mouseOutside { true };
    std::vector<platform::Subscription> m_lifecycle;
    std::vector<platform::Subscription> m_pointer;
};

}
