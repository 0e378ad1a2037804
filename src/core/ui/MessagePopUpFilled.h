#pragma once
#include "core/ui/MessagePopUp.h"
#include "platform/time/Timer.h"

namespace pelorax {

// The wait pop-up shown while a table is being found and joined: a title, two detail
// lines on their backings, a face, the waiting animation and an OK button (hidden while
// waiting). It counts 20 s of its own from startTimer: when they pass while the table is
// still being found, the finding ends, the table link is closed and the player is told
// the connection timed out; either way the pop-up then closes. Closing it shows the table
// scene and the lobby and takes it off the stage.
class MessagePopUpFilled : public MessagePopUp {
public:
    static constexpr double kTimeOut = 20000;

    MessagePopUpFilled();
    ~MessagePopUpFilled() override;

    void startTimer();
    // Stops the timer and sets it back.
    void stopEvents();
    void dismiss() override;

    platform::TextField* getTitleTxt() const { return titleTxt.get(); }
    platform::TextField* getDetailsTxt1() const { return detailsTxt1.get(); }
    platform::TextField* getDetailsTxt2() const { return detailsTxt2.get(); }
    platform::DisplayObject* getDeatilsBG1() const { return deatilsBG1.get(); }
    platform::DisplayObject* getDeatilsBG2() const { return deatilsBG2.get(); }
    platform::MovieClip* getFaceMC() const { return faceMC.get(); }
    platform::DisplayObject* getOkBtn() const { return okBtn.get(); }
    bool timerRunning() const { return m_timer.running(); }

private:
    void onTimeOut();

    std::shared_ptr<platform::TextField> detailsTxt2;
    std::shared_ptr<platform::DisplayObject> deatilsBG2;
    platform::Timer m_timer { kTimeOut, 1 };
    platform::Subscription m_timeOut;
};

}
