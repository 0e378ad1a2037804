/*
 * Switches one page between three tabs. Every switch goes through showList, which records the
 * kind, marks the tabs, takes the old content away and builds the new. The shown list calls back
 * through the TableListHolder methods when its rows change. One scroll bar serves each new list in
 * turn, and only one of m_list and m_private is set at a time, in step with m_kind.
 */
#include "lobby/tables/TablesPage.h"

#include "lobby/LobbyHome.h"
#include "lobby/tables/ActiveRoomMC.h"
#include "lobby/tables/PrivatePage.h"
#include "lobby/tables/RoomPlayers.h"
#include "lobby/tables/VIPPageMC.h"
#include "lobby/widgets/ListScrollBar.h"
#include "platform/display/MouseEvent.h"

namespace pelorax {

namespace {

// The art of the public and VIP lists, hidden while the private tables page shows.
constexpr const char* kListArt[] = { "tableHead", "blindsHead", "playersHead", "buyInHead", "listBed", "maskWindow",
    "scrollTrack", "scroller", "previewHint" };

}

TablesPage::TablesPage()
    : LobbyPage("TablesPage")
    , m_scrollBar(std::make_unique<ListScrollBar>(*this))
    , m_previewHint(getChildByName("previewHint"))
{
    auto wireTab = [this](const char* name, Kind kind) {
        if (auto tab = getChildByName(name))
            m_subscriptions.push_back(tab->addEventListener(platform::MouseEvent::CLICK, [this, kind](platform::Event&) {
                // A click on the tab already shown is ignored, so its list keeps its rows and
                // scroll position.
                if (kind != m_kind)
                    showList(kind);
            }));
    };
    wireTab("publicTab", Kind::Public);
    wireTab("vipTab", Kind::VIP);
    wireTab("privateTab", Kind::Private);
    showList(Kind::Public);
}

TablesPage::~TablesPage() = default;

void TablesPage::showList(Kind kind)
{
    // The kind is stored first because both markTabs and closePreviewRoomPlayers, called by
    // clearShown, read it.
    m_kind = kind;
    markTabs();
    clearShown();
    const bool lists = kind != Kind::Private;
    // This also makes the thumb and track visible again; prepare then hides them if the new list
    // is shorter than the window.
    for (const char* name : kListArt)
        if (auto art = getChildByName(name))
            art->setVisible(lists);
    if (!lists) {
        m_private = std::make_shared<PrivatePage>();
        m_private->setName("privatePage");
        m_private->setPosition(kPrivateX, kPrivateY);
        addChild(m_private);
        return;
    }
    if (kind == Kind::Public)
        m_list = std::make_shared<ActiveRoomMC>();
    else
        m_list = std::make_shared<VIPPageMC>();
    m_list->setName("tableList");
    auto window = getChildByName("maskWindow");
    if (window) {
        // The list goes directly above the window in the child order, so art that was above the
        // window stays above the list. Only x is set here; prepare sets y.
        addChildAt(m_list, getChildIndex(window.get()) + 1);
        m_list->setX(window->x());
    } else {
        addChild(m_list);
    }
    // The bar must know the new list before its rows arrive, or a rebuild would measure the
    // previous one.
    m_scrollBar->prepare(m_list);
    // The timer's first tick comes only after 90 s, so the first request is made here with the
    // list's own default filter.
    m_list->update(m_list->getIsEmpty(), m_list->getIsFull(), m_list->getSelectedMinStake());
}

void TablesPage::markTabs()
{
    auto mark = [this](const char* name, bool selected) {
        auto tab = getChildByName<platform::DisplayObjectContainer>(name);
        if (!tab)
            return;
        if (auto on = tab->getChildByName("on"))
            on->setVisible(selected);
        if (auto off = tab->getChildByName("off"))
            off->setVisible(!selected);
    };
    mark("publicTab", m_kind == Kind::Public);
    mark("vipTab", m_kind == Kind::VIP);
    mark("privateTab", m_kind == Kind::Private);
}

void TablesPage::clearShown()
{
    closePreviewRoomPlayers();
    if (m_list) {
        // The member is emptied before the removal, so anything that runs during it finds no shown
        // list, while the local keeps the object alive until detach returns.
        auto list = std::move(m_list);
        detach(*list);
    }
    if (m_private) {
        auto page = std::move(m_private);
        page->closePreviewPrivateRoom();
        detach(*page);
    }
}

void TablesPage::updateScrollBar() { m_scrollBar->updateScrollBar(); }

void TablesPage::previewRoomPlayers(const std::shared_ptr<Table>& table)
{
    // Closing comes before the null check, so a null table simply closes the open preview.
    closePreviewRoomPlayers();
    if (!table)
        return;
    m_preview = std::make_shared<RoomPlayers>(table);
    m_preview->setPosition(kPreviewX, kPreviewY);
    addChild(m_preview);
    if (m_previewHint)
        m_previewHint->setVisible(false);
}

void TablesPage::previewPrivateRoom(const std::shared_ptr<Table>& table)
{
    if (!table)
        return;
    // After this m_private is set: showList creates it for the Private kind, and it stays until
    // the next switch.
    if (m_kind != Kind::Private)
        showList(Kind::Private);
    m_private->previewPrivateRoom(table);
}

void TablesPage::closePreviewRoomPlayers()
{
    if (m_preview) {
        auto preview = std::move(m_preview);
        detach(*preview);
    }
    // The hint comes back only on the list tabs, even when no preview was open.
    if (m_previewHint)
        m_previewHint->setVisible(m_kind != Kind::Private);
}

void TablesPage::onClose()
{
    closePreviewRoomPlayers();
    if (m_private)
        m_private->closePreviewPrivateRoom();
    // The lobby takes the page away itself; under any other parent the page removes itself.
    if (auto* lobby = dynamic_cast<LobbyHome*>(parent()))
        lobby->closeTablesPage();
    else
        detach(*this);
}

}
