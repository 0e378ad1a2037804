/*
 * Passes chat in both directions between the table server and two text fields. An incoming chat
 * event is cut to size and given a sender, then put at the front of m_lines, which render() turns
 * into the output field's markup. The limit depends on word wrap, so a line is drawn first,
 * measured in the field's layout, and drawn again only if something had to go. Enter sends the
 * typed text but adds no line itself; lines come only from received messages.
 */
#include "table/messaging/MessageArea.h"

#include "core/Constants.h"
#include "core/Game.h"
#include "core/events/ChatEvent.h"
#include "core/events/ProfileEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/ReplyFields.h"
#include "core/server/Server.h"
#include "core/ui/StringHelper.h"
#include "platform/display/MouseEvent.h"
#include "platform/text/Utf8.h"
#include "table/GameUI.h"
#include "table/TableLinks.h"
#include "table/messaging/LineLimit.h"

#include <cstdio>

namespace pelorax {

using R = ReplyFields;
using nlohmann::json;

MessageArea::MessageArea()
    : MovieClip("MessageArea")
{
    stop();
    m_outputText = getChildByName<platform::TextField>("outputText");
    m_inputText = getChildByName<platform::TextField>("inputText");
    if (m_outputText) {
        m_outputText->setMultiline(true);
        m_outputText->setWordWrap(true);
    }
    if (m_inputText) {
        m_inputText->setType(platform::TextField::Type::Input);
        m_inputText->setMultiline(false);
        m_inputText->setText(std::string(defaultText));
        m_subscriptions.push_back(m_inputText->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onInputClick(); }));
        m_subscriptions.push_back(m_inputText->addEventListener(platform::KeyboardEvent::KEY_DOWN, [this](platform::Event& e) { onInputKey(e); }));
    }
    if (auto close = getChildByName("closeBtn"))
        m_subscriptions.push_back(close->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { setVisible(false); }));
    if (auto* server = tableServer())
        m_subscriptions.push_back(server->on<ChatEvent>(ChatEvent::CHAT, [this](ChatEvent& e) { receiveMessage(e.data); }));
}

MessageArea::~MessageArea() = default;

// ---- Input ----------------------------------------------------------------------------

void MessageArea::onInputClick()
{
    if (m_inputText && m_inputText->text() == defaultText)
        m_inputText->setText("");
}

void MessageArea::onInputKey(platform::Event& e)
{
    auto* key = dynamic_cast<platform::KeyboardEvent*>(&e);
    if (!key || key->charCode != 13)
        return;
    e.preventDefault();
    sendMessage();
}

void MessageArea::sendMessage()
{
    // The untouched prompt is neither sent nor cleared, and a typed message equal to it is treated
    // the same.
    if (!m_inputText || m_inputText->text() == defaultText)
        return;
    if (!m_inputText->text().empty()) {
        auto text = StringHelper::trim(StringHelper::trim(m_inputText->text(), "\n"), "\r");
        if (auto* server = tableServer())
            server->sendChatMessage(text);
    }
    m_inputText->setText("");
}

// ---- Receiving ------------------------------------------------------------------------

void MessageArea::receiveMessage(const json& data)
{
    // Finished waits are swept here, not in their callback: erasing one there would free the
    // entry, and the subscription it holds, while the callback still uses it.
    std::erase_if(m_waiting, [](const std::unique_ptr<Waiting>& w) { return w->done; });
    auto message = R::text(R::field(data, "message"));
    // What the panel could never show is not kept, not even while a line waits.
    platform::Utf8::cut(message, LineLimit::characters(m_outputText.get(), Constants::messageAreaLines));
    auto id = R::text(R::field(data, "playerId"));
    auto* game = Game::getInstance();
    // A message without a sender is the server's own.
    if (id.empty()) {
        logMessage(std::string(Constants::adminName), message, true);
    } else if (auto player = game ? game->getPlayerStore().getPlayerById(id) : nullptr) {
        if (!player->getFirstName().empty()) {
            logMessage(player->getFirstName(), message, false);
        } else {
            auto waiting = std::make_unique<Waiting>();
            // The callback keeps this raw pointer; it stays valid because the vector moves the
            // unique_ptr, not the Waiting it owns.
            auto* w = waiting.get();
            w->player = player;
            w->message = message;
            w->profileUpdated = player->addEventListener(ProfileEvent::PROFILE_UPDATED, [this, w](platform::Event&) {
                // A profile can be updated again before the sweep, and only the first update may
                // add the line.
                if (w->done)
                    return;
                w->done = true;
                logMessage(w->player->getFirstName(), w->message, false);
            });
            m_waiting.push_back(std::move(waiting));
            // Asked for last, so that an update announced during this call already finds its
            // listener.
            player->update();
        }
    }
    if (auto* screen = GameUI::current())
        screen->chatNotification();
}

void MessageArea::logMessage(const std::string& name, const std::string& message, bool admin)
{
    std::string line = "[" + name + "] " + message;
    // A line longer than the whole panel can show is cut before it is laid out.
    platform::Utf8::cut(line, LineLimit::characters(m_outputText.get(), Constants::messageAreaLines));
    m_lines.push_front({ std::move(line), admin });
    render();
    if (!m_outputText)
        return;
    // Lengths come from the unescaped text, because the layout counts plain bytes, not entities or
    // tags.
    std::vector<std::size_t> lengths;
    for (auto& l : m_lines)
        lengths.push_back(l.text.size());
    // With a limit of 3, a newest line wrapped over two rows and older lines of one row each, the
    // cut is where the third line starts: fit.lines is 2 and the rest go.
    auto fit = LineLimit::fit(*m_outputText, lengths, Constants::messageAreaLines);
    if (fit.lines >= m_lines.size())
        return;
    // A newest line that alone wraps past the limit keeps its first displayed lines.
    if (fit.lines == 0) {
        m_lines.front().text.resize(fit.firstBytes);
        fit.lines = 1;
    }
    m_lines.resize(fit.lines);
    render();
}

void MessageArea::render()
{
    if (!m_outputText)
        return;
    char white[16];
    std::snprintf(white, sizeof white, "#%06X", kAdminColor);
    std::string markup;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (i)
            markup += "<br>";
        // Escaped before the font tag goes round it, so a typed angle bracket shows as text while
        // the tag still works as markup.
        auto body = platform::TextField::escapeHtml(m_lines[i].text);
        markup += m_lines[i].admin ? std::string("<font color=\"") + white + "\">" + body + "</font>" : body;
    }
    m_outputText->setHtmlText(markup);
}

}
