/*
 * Plays the offer as one timeline whose last frame carries a script that rewinds and hides it,
 * ready for another start.
 */
#include "table/HighRollersSlide.h"

namespace pelorax {

HighRollersSlide::HighRollersSlide()
    : MovieClip("HighRollersSlide")
{
    addFrameScript(totalFrames(), [this] { resetHighRollers(); });
}

void HighRollersSlide::start()
{
    setVisible(true);
    gotoAndPlay(1);
}

void HighRollersSlide::closeWindow() { gotoAndPlay(std::string(kCloseLabel)); }

void HighRollersSlide::resetHighRollers()
{
    gotoAndStop(1);
    setVisible(false);
}

}
