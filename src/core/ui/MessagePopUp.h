#pragma once
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

#include <string_view>
#include <vector>

namespace pelorax {

// The base of the message pop-ups: a box with a title, one line of detail text, OK /
// close / cancel buttons, a waiting animation, a randomly chosen face and an optional item
// picture. Any of the three buttons closes it once; subclasses override the closing
// steps (onOK, dismiss, setVisible, getParent) where they need to.
class MessagePopUp : public platform::MovieClip {
public:
    static constexpr int kFaces = 12;

    explicit MessagePopUp(std::string_view symbol = "MessagePopUp");
    ~MessagePopUp() override;

    virtual void onOK(platform::Event* click);
    virtual void dismiss();
    virtual void setVisible();
    virtual platform::DisplayObjectContainer* getParent();

    // A face from 1 to 12, each equally likely.
    static int pickFace();

protected:
    void unwireButtons();
    // A wait: the title and detail text with no OK or Cancel button.
    void showWaiting(const std::string& title, const std::string& details);

    std::shared_ptr<platform::TextField> titleTxt;
    std::shared_ptr<platform::TextField> detailsTxt1;
    std::shared_ptr<platform::DisplayObject> deatilsBG1;
    std::shared_ptr<platform::DisplayObject> okBtn;
    std::shared_ptr<platform::DisplayObject> closeBtn;
    std::shared_ptr<platform::DisplayObject> cancelBtn;
    std::shared_ptr<platform::DisplayObject> animation;
    std::shared_ptr<platform::MovieClip> faceMC;
    std::shared_ptr<platform::DisplayObject> itemPurchased;

private:
    std::vector<platform::Subscription> m_buttons;
};

}
