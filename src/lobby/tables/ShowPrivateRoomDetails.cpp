/*
 * Fills the pop-up's named text fields from the shared table and turns clicks on its buttons into
 * a join or a request to the parent page. The texts are written once during construction and again
 * by the same helper on each table info event, until the clip leaves the stage.
 */
#include "lobby/tables/ShowPrivateRoomDetails.h"

#include "core/events/TableEvent.h"
#include "core/model/Table.h"
#include "core/ui/UIHelpers.h"
#include "lobby/tables/GradientBG.h"
#include "lobby/tables/PrivatePage.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace pelorax {

ShowPrivateRoomDetails::ShowPrivateRoomDetails(std::shared_ptr<Table> shown)
    : MovieClip("ShowPrivateRoomDetails")
    , table(std::move(shown))
{
    stop();
    showTexts();
    // The table is shared and can outlive this clip, so its subscription is kept apart from the
    // button ones and dropped as soon as the clip leaves the stage.
    m_info = table->addEventListener(TableEvent::TABLEINFO_RECEIVED, [this](platform::Event&) { showTexts(); });
    m_subscriptions.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        // An event whose target is another object, such as a child being removed, must not end the
        // refresh.
        if (e.target() == this)
            m_info.reset();
    }));
    if (auto join = getChildByName("joinBtn"))
        m_subscriptions.push_back(join->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { table->join(); }));
    if (auto close = getChildByName("closeBtn"))
        m_subscriptions.push_back(close->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) {
            // The parent is looked up at click time; under any other kind of parent the click does
            // nothing.
            if (auto* page = dynamic_cast<PrivatePage*>(parent()))
                page->closePreviewPrivateRoom();
        }));
}

ShowPrivateRoomDetails::~ShowPrivateRoomDetails() = default;

void ShowPrivateRoomDetails::showTexts()
{
    auto set = [this](const char* name, const std::string& text) {
        // A field that the art lacks is skipped, and the other texts are still set.
        if (auto field = getChildByName<platform::TextField>(name))
            UIHelpers::fitTextOrCut(*field, text);
    };
    set("room", table->name);
    set("stakes", GradientBG::moneyPair(table->minBlindBI(), table->maxBlindBI()));
    set("minMax", GradientBG::moneyPair(table->minBuyInBI(), table->maxBuyInBI()));
}

}
