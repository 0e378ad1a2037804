/*
 * Fills a row from a table once, in the constructor, and hands that same table to the page on a
 * tap. The row listens for no table changes, so new figures need a new row.
 */
#include "lobby/PrivateRoomRow.h"

#include "core/model/Table.h"
#include "core/ui/UIHelpers.h"
#include "lobby/PrivatePage.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace pelorax {

// The table must not be null, as it is read at once. The body reads the member because `shown` has
// been moved from.
PrivateRoomRow::PrivateRoomRow(std::shared_ptr<Table> shown)
    : MovieClip("PrivateRoomRow")
    , table(std::move(shown))
{
    stop();
    auto set = [this](const char* name, const std::string& text) {
        if (auto field = getChildByName<platform::TextField>(name)) {
            field->setText(text);
            // Keeps the texts from catching taps meant for gotoRoom.
            field->setMouseEnabled(false);
        }
    };
    set("rooms", table->name);
    set("stakes", moneyPair(table->minBlindBI(), table->maxBlindBI()));
    set("players", std::to_string(table->numPlayers) + "/9");
    set("minMax", moneyPair(table->minBuyInBI(), table->maxBuyInBI()));
    if (auto lock = getChildByName("roomLocked"))
        lock->setVisible(table->hasPassword);
    if (auto button = getChildByName("gotoRoom"))
        m_tap = button->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onTap(); });
}

PrivateRoomRow::~PrivateRoomRow() = default;

std::string PrivateRoomRow::moneyPair(const ChipAmount& first, const ChipAmount& second, std::string_view joiner)
{
    return UIHelpers::numberToDollarString(first) + std::string(joiner) + UIHelpers::numberToDollarString(second);
}

void PrivateRoomRow::onTap()
{
    // The page is two levels up, row to list to page; under any other nesting the tap does
    // nothing.
    auto* list = parent();
    if (auto* page = dynamic_cast<PrivatePage*>(list ? list->parent() : nullptr))
        page->previewPrivateRoom(table);
}

}
