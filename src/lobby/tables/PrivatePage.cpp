/*
 * Shows the player's private tables and opens either the details of a tapped table or the create
 * dialog. The list child fills itself from the store and then calls back here, which updates the
 * scroll bar and the empty mark. Refresh only asks the store to update; new rows arrive through
 * the list. The failure notice listens while the page is on the stage.
 */
#include "lobby/tables/PrivatePage.h"

#include "core/Game.h"
#include "core/Scenes.h"
#include "core/events/GameEvent.h"
#include "core/stores/PrivateTableStore.h"
#include "lobby/tables/PrivateRoomMC.h"
#include "lobby/tables/PrivateRooms.h"
#include "lobby/tables/ShowPrivateRoomDetails.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"

namespace pelorax {

// Where the details pop-up stands on the page.
constexpr double kDetailsX = 0;
constexpr double kDetailsY = 0;

PrivatePage::PrivatePage()
    : MovieClip("PrivatePage")
{
    stop();
    m_list = getChildByName<PrivateRoomMC>("roomStrips");
    m_scrollBar.emplace(*this);
    auto onClick = [this](const char* name, auto handler) {
        if (auto button = getChildByName(name))
            m_subscriptions.push_back(button->addEventListener(platform::MouseEvent::CLICK, [handler](platform::Event&) { handler(); }));
    };
    // The notice starts listening before the store is asked, so it is in place for a failure of
    // this very request.
    onClick("refresh", [this] {
        listenForFailure();
        if (auto* game = Game::getInstance())
            game->getPrivateTableStore().update();
    });
    onClick("createRoom", [this] { openCreateDialog(); });
    m_subscriptions.push_back(addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event& e) {
        if (e.target() != this)
            return;
        m_scrollBar->prepare(m_list);
        listenForFailure();
    }));
    // Only the page's own removal counts, not an event whose target is another object. The details
    // pop-up goes with the page, so the page comes back without an old one.
    m_subscriptions.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        if (e.target() != this)
            return;
        closePreviewPrivateRoom();
        m_failure.stop();
    }));
}

void PrivatePage::listenForFailure() { m_failure.listen({ GameEvent::RECEIVE_PRIVATETABLES }); }

PrivatePage::~PrivatePage() = default;

void PrivatePage::updateScrollBar()
{
    // The scroll bar is created in the constructor and is used here without a check, so that step
    // must stay ahead of anything that can make the list rebuild.
    m_scrollBar->updateScrollBar();
    // The empty list says so instead of leaving its window blank.
    if (auto mark = getChildByName("empty"))
        mark->setVisible(!m_list || m_list->getRows().empty());
}

// A null table still closes the open details and then opens nothing.
void PrivatePage::previewPrivateRoom(const std::shared_ptr<Table>& table)
{
    closePreviewPrivateRoom();
    if (!table)
        return;
    showPrivateRoomDetails = std::make_shared<ShowPrivateRoomDetails>(table);
    showPrivateRoomDetails->setX(kDetailsX);
    showPrivateRoomDetails->setY(kDetailsY);
    addChild(showPrivateRoomDetails);
    if (auto label = showPrivateRoomDetails->getChildByName("joinText"))
        label->setMouseEnabled(false);
}

void PrivatePage::closePreviewPrivateRoom()
{
    if (!showPrivateRoomDetails)
        return;
    // The member is emptied before the removal, so a second close during it finds nothing to do.
    // The local pointer keeps the pop-up alive until removeChild has returned.
    auto details = std::move(showPrivateRoomDetails);
    showPrivateRoomDetails.reset();
    removeChild(details.get());
}

// The dialog becomes a child of the stage and the page keeps no pointer to it, so removing the
// page doesn't close it. Without current scenes or a stage nothing opens.
void PrivatePage::openCreateDialog()
{
    auto* scenes = Scenes::current();
    if (auto* stage = scenes ? scenes->getStage() : nullptr)
        stage->addChild(std::make_shared<PrivateRooms>());
}

}
