/*
 * Posts a support form and turns its pop-up from a waiting notice into a result. The constructor
 * sends the post, onAnswer settles the state and brings up OK, and onOK acts on that state.
 */
#include "lobby/options/FormPostPopUp.h"

#include "core/Game.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "lobby/options/SupportForm.h"
#include "platform/log/Log.h"

namespace pelorax {

// The form is held weakly, so the pop-up neither keeps it alive nor relies on its still being
// there.
FormPostPopUp::FormPostPopUp(std::weak_ptr<SupportForm> form, const std::string& url, const platform::HttpClient::Fields& fields, Texts texts)
    : m_form(std::move(form))
    , m_texts(std::move(texts))
{
    m_post = platform::HttpClient::shared().postForm(url, fields, [this](const platform::HttpResponse& r) { onAnswer(r); });
    showWaiting("", m_texts.progress);
    if (animation)
        animation->setVisible(true);
}

FormPostPopUp::~FormPostPopUp() = default;

std::string FormPostPopUp::localPlayerId()
{
    auto* game = Game::getInstance();
    std::shared_ptr<PlayerObject> player = game ? game->getPlayerStore().getLocalPlayer() : nullptr;
    return player ? player->getId() : std::string();
}

void FormPostPopUp::onAnswer(const platform::HttpResponse& response)
{
    // A 204 counts as sent, a 302 or 404 as failed; the status matters only without a transport
    // error.
    bool sent = !response.transportError() && response.status >= 200 && response.status < 300;
    if (!sent)
        platform::Log::warning("support form post failed: " + (response.transportError() ? response.error : "HTTP " + std::to_string(response.status)));
    // The state is set before OK appears, since onOK ignores clicks while it is Sending.
    m_state = sent ? State::Sent : State::Failed;
    if (okBtn)
        okBtn->setVisible(true);
    if (animation)
        animation->setVisible(false);
    if (titleTxt)
        titleTxt->setText(sent ? m_texts.successTitle : m_texts.errorTitle);
    if (detailsTxt1)
        detailsTxt1->setText(sent ? m_texts.successText : m_texts.errorText);
}

void FormPostPopUp::onOK(platform::Event* click)
{
    // The buttons are hidden while the post runs; a click that still arrives waits too.
    if (m_state == State::Sending)
        return;
    // Both values are taken before the base handler runs, because that may end the pop-up and its
    // members with it.
    bool sent = m_state == State::Sent;
    auto form = m_form.lock();
    MessagePopUp::onOK(click);
    if (sent && form)
        form->close();
}

}
