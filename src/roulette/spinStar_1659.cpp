/*
 * Alternates between a timed rest on the first frame and playing on; the frame script stops the
 * clip there and starts the next pause.
 */
#include "roulette/spinStar_1659.h"

#include "platform/time/Random.h"

namespace pelorax {

spinStar_1659::spinStar_1659()
    : MovieClip("spinStar_1659")
{
    addFrameScript(1, [this] { onFirstFrame(); });
    stop();
    m_lifecycle.push_back(addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event&) {
        // Only a clip at rest on frame 1 with no pause running gets one, so being added never
        // doubles a pause or interrupts a twinkle.
        if (currentFrame() == 1 && !isPlaying() && !m_timer.pending())
            startPause();
    }));
    m_lifecycle.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event&) { m_timer.cancel(); }));
}

void spinStar_1659::onFirstFrame()
{
    stop();
    if (stage())
        startPause();
}

void spinStar_1659::startPause()
{
    auto* loop = platform::Loop::currentOrNull();
    if (!loop)
        return;
    // A draw of 0.25 gives 1750 ms.
    m_timer = loop->callLater(2000 - 1000 * platform::Random::uniform(), [this] { play(); });
}

}
