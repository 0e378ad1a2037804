#pragma once
#include "core/ui/MessagePopUp.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequestHandle.h"

#include <memory>
#include <string>

namespace pelorax {

class SupportForm;

// A progress pop-up that posts one URL-encoded form to the support host as it is made
// (no auth token, logged in or not), waits without a button, then shows the outcome with
// OK. The post counts as sent only when an HTTP 2xx answer comes; any other status or a
// transport error is a failure. OK after a success also closes the form; after a failure
// the form stays, with everything typed, for another try.
class FormPostPopUp : public MessagePopUp {
public:
    struct Texts {
        std::string progress;
        std::string successTitle;
        std::string successText;
        std::string errorTitle;
        std::string errorText;
    };
    enum class State { Sending, Sent, Failed };

    ~FormPostPopUp() override;

    State state() const { return m_state; }
    void onOK(platform::Event* click) override;

protected:
    // The local player's id, empty while nobody is logged in.
    static std::string localPlayerId();

    FormPostPopUp(std::weak_ptr<SupportForm> form, const std::string& url, const platform::HttpClient::Fields& fields, Texts texts);

private:
    void onAnswer(const platform::HttpResponse& response);

    std::weak_ptr<SupportForm> m_form;
    Texts m_texts;
    State m_state { State::Sending };
    platform::HttpRequestHandle m_post;
};

}
