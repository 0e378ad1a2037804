#pragma once
#include "platform/display/MovieClip.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <vector>

namespace pelorax {

// The other-games carousel: two tiles, one in view at x 0, the other waiting at -496 or
// 496; the arrows slide both by one stop in 0.35 s, during which no control takes taps. A
// tap on a tile opens that game's page (a setting) in the browser.
class OtherPokerGames : public platform::MovieClip {
public:
    static constexpr double kStop = 496;

    OtherPokerGames();
    ~OtherPokerGames() override;

    // 0 while the first tile is in view, 1 while the second is.
    int tileInView() const { return m_inView; }
    bool sliding() const { return m_sliding; }

    void onSlideLeft();
    void onSlideRight();

private:
    // direction +1 moves both tiles right (slideLeft), -1 left (slideRight).
    void slide(int direction);
    void setControlsEnabled(bool enabled);
    void openGame(int tile);

    std::shared_ptr<platform::DisplayObject> slideLeft;
    std::shared_ptr<platform::DisplayObject> slideRight;
    std::shared_ptr<platform::DisplayObject> tiles[2];
    int m_inView { 0 };
    bool m_sliding { false };
    std::vector<std::shared_ptr<platform::Tween>> m_slides;
    platform::Subscription m_slideEnd;
    std::vector<platform::Subscription> m_buttons;
};

}
