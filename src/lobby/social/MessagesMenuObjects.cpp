/*
 * Turns each messages reply into inbox rows. A reply first sets the parent menu's empty mark, then
 * clears the old rows, adds the new ones and finally has the menu measure the list again. Without
 * a menu as parent the rows are still built.
 */
#include "lobby/social/MessagesMenuObjects.h"

#include "core/Game.h"
#include "core/events/GameEvent.h"
#include "core/server/ReplyFields.h"
#include "core/server/ReplyLimits.h"
#include "core/server/Server.h"
#include "lobby/social/MessageBox.h"
#include "lobby/social/MessagesMenu.h"

namespace pelorax {

using R = ReplyFields;

MessagesMenuObjects::MessagesMenuObjects()
    : MovieClip("MessagesMenuObjects")
{
    stop();
    // Subscribed at creation, ahead of the request the menu sends when it reaches the stage.
    if (auto* game = Game::getInstance())
        m_reply = game->getServer().on<GameEvent>(GameEvent::RECEIVE_MESSAGES, [this](GameEvent& e) { onReceiveMessages(e.data); });
    m_removed = addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        if (e.target() == this)
            m_reply.reset();
    });
}

MessagesMenuObjects::~MessagesMenuObjects() = default;

void MessagesMenuObjects::onReceiveMessages(const nlohmann::json& reply)
{
    const auto& messages = R::field(reply, "messages");
    auto* menu = dynamic_cast<MessagesMenu*>(parent());
    // A reply whose messages are missing or not a list counts as an empty inbox.
    bool empty = !messages.is_array() || messages.empty();
    if (menu)
        if (auto mark = menu->getChildByName("noNewMsgs"))
            mark->setVisible(empty);
    // Each reply is the whole inbox: its rows replace those of an earlier reply.
    clearMessages();
    using L = ReplyLimits;
    auto n = L::entries(messages, L::kRows, "inbox messages");
    for (std::size_t i = 0; i < n; ++i) {
        const auto& m = messages[i];
        // Only a JSON true marks a row as new; a missing field or the number 1 does not.
        addMessage(R::text(R::field(m, "imageURL")), L::text(R::field(m, "title")), L::text(R::field(m, "msg")),
            R::field(m, "new") == true);
    }
    // Comes last, since the menu's range depends on the height of the finished rows.
    if (menu)
        menu->updateScrollBar();
}

void MessagesMenuObjects::clearMessages()
{
    for (auto& row : m_messages)
        removeChild(row.get());
    m_messages.clear();
}

void MessagesMenuObjects::addMessage(const std::string& imageURL, const std::string& title, const std::string& msg, bool isNew)
{
    auto row = std::make_shared<MessageBox>();
    row->setX(kRowX);
    // The count of rows already kept sets the place, so it is read before this row is stored: the
    // third row stands at 10 + 190 * 2 = 390.
    row->setY(kFirstRowY + kRowStep * static_cast<double>(m_messages.size()));
    row->show(imageURL, title, msg, isNew);
    m_messages.push_back(row);
    addChild(row);
}

}
