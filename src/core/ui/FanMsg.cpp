/*
 * Fills in the base pop-up's texts and leaves OK as the only button, since the base constructor
 * has already hidden Close.
 */
#include "core/ui/FanMsg.h"

#include "platform/display/TextField.h"

namespace pelorax {

FanMsg::FanMsg(const std::string& text)
{
    if (titleTxt)
        titleTxt->setText("Fan Bonus");
    if (detailsTxt1)
        detailsTxt1->setText(text);
    if (okBtn)
        okBtn->setVisible(true);
    if (cancelBtn)
        cancelBtn->setVisible(false);
    if (animation)
        animation->setVisible(false);
}

}
