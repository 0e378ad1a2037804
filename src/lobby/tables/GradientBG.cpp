/*
 * Shows one table as a row of a list and passes a tap on it to the page two parents up. The texts
 * are written once, in the constructor, so a row keeps the figures its table had when the row was
 * built.
 */
#include "lobby/tables/GradientBG.h"

#include "core/model/Table.h"
#include "core/ui/UIHelpers.h"
#include "lobby/tables/TableListHolder.h"
#include "lobby/widgets/LobbyPage.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace pelorax {

// The table must not be null. m_table is declared before m_isPublic, so it already holds the table
// when isPrivate is read through it.
GradientBG::GradientBG(std::shared_ptr<Table> table)
    : MovieClip("GradientBG")
    , m_table(std::move(table))
    , m_isPublic(!m_table->isPrivate)
{
    stop();
    auto set = [this](const char* name, const std::string& text) {
        if (auto field = getChildByName<platform::TextField>(name)) {
            UIHelpers::fitTextOrCut(*field, text);
            LobbyPage::passTaps(field.get());
        }
    };
    set("rooms", m_table->name);
    set("stakes", moneyPair(m_table->minBlindBI(), m_table->maxBlindBI()));
    set("players", std::to_string(m_table->numPlayers) + "/9");
    set("minMax", moneyPair(m_table->minBuyInBI(), m_table->maxBuyInBI()));
    if (auto lock = getChildByName("roomLocked")) {
        lock->setVisible(m_table->hasPassword);
        LobbyPage::passTaps(lock.get());
    }
    if (auto button = getChildByName("gotoRoom"))
        m_subscriptions.push_back(button->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onGotoRoom(); }));
}

GradientBG::~GradientBG() = default;

// The joiner goes in exactly as given, so a caller that wants spaces around the slash passes them.
std::string GradientBG::moneyPair(const ChipAmount& first, const ChipAmount& second, std::string_view joiner)
{
    return UIHelpers::numberToDollarString(first) + std::string(joiner) + UIHelpers::numberToDollarString(second);
}

void GradientBG::onGotoRoom()
{
    // The row's parent is the list, the list's parent the page.
    auto* list = parent();
    // The holder is looked up at the tap, since a row has no parent yet while it is built. A row
    // whose list stands in no such page ignores the tap.
    auto* holder = list ? dynamic_cast<TableListHolder*>(list->parent()) : nullptr;
    if (!holder)
        return;
    if (m_isPublic)
        holder->previewRoomPlayers(m_table);
    else
        holder->previewPrivateRoom(m_table);
}

}
