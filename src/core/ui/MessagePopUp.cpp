/*
 * The constructor looks up the parts of the box by name, and every use is guarded because a symbol
 * may lack some of them. A click on any button runs onOK, which unwires the buttons and calls
 * dismiss; that brings the screens back and takes the box off its parent. These steps are virtual,
 * so a subclass can replace one and keep the rest.
 */
#include "core/ui/MessagePopUp.h"

#include "core/Scenes.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/time/Random.h"

#include <algorithm>

namespace pelorax {

MessagePopUp::MessagePopUp(std::string_view symbol)
    : MovieClip(symbol)
{
    stop();
    titleTxt = getChildByName<platform::TextField>("titleTxt");
    detailsTxt1 = getChildByName<platform::TextField>("detailsTxt1");
    deatilsBG1 = getChildByName("deatilsBG1");
    okBtn = getChildByName("okBtn");
    closeBtn = getChildByName("closeBtn");
    cancelBtn = getChildByName("cancelBtn");
    animation = getChildByName("animation");
    faceMC = getChildByName<platform::MovieClip>("faceMC");
    itemPurchased = getChildByName("itemPurchased");

    if (faceMC)
        faceMC->gotoAndStop(pickFace());
    for (auto& button : { okBtn, closeBtn, cancelBtn })
        if (button)
            m_buttons.push_back(button->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event& e) { onOK(&e); }));
    if (closeBtn)
        closeBtn->setVisible(false);
    if (itemPurchased)
        itemPurchased->setVisible(false);
}

MessagePopUp::~MessagePopUp() = default;

int MessagePopUp::pickFace()
{
    // A draw of 0.5 gives 0.5 * 12 + 1 = 7. The clamp keeps a draw of exactly 1, which would give
    // 13, at 12.
    int face = static_cast<int>(platform::Random::uniform() * kFaces) + 1;
    return std::clamp(face, 1, kFaces);
}

void MessagePopUp::unwireButtons() { m_buttons.clear(); }

void MessagePopUp::showWaiting(const std::string& title, const std::string& details)
{
    if (titleTxt)
        titleTxt->setText(title);
    if (detailsTxt1)
        detailsTxt1->setText(details);
    // Close is already hidden by the constructor, so no button is left to end the wait.
    if (okBtn)
        okBtn->setVisible(false);
    if (cancelBtn)
        cancelBtn->setVisible(false);
}

void MessagePopUp::onOK(platform::Event*)
{
    // Unwired first, so that a second click cannot run the closing steps again.
    unwireButtons();
    dismiss();
}

void MessagePopUp::dismiss()
{
    // The removal comes last because it may let go of the pop-up.
    setVisible();
    if (auto* parent = getParent())
        parent->removeChild(this);
}

// Acts on the game and home screens, not on the pop-up's own visibility.
void MessagePopUp::setVisible()
{
    if (auto* scenes = Scenes::current()) {
        scenes->setGameScreenVisible(true);
        scenes->setHomeScreenVisible(true);
    }
}

platform::DisplayObjectContainer* MessagePopUp::getParent() { return parent(); }

}
