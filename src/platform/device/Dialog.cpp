#include "platform/device/Dialog.h"

#include <algorithm>

namespace platform {

namespace {

struct OpenList {
    std::vector<std::shared_ptr<Dialog>> dialogs;
    std::uint64_t generation { 0 };
};

OpenList& list()
{
    static OpenList l;
    return l;
}

}

Dialog::Dialog(Kind kind, std::string title, std::string text, std::vector<std::string> buttons, PressHandler onPress)
    : m_kind(kind)
    , m_title(std::move(title))
    , m_text(std::move(text))
    , m_buttons(std::move(buttons))
    , m_onPress(std::move(onPress))
{
    if (m_buttons.empty())
        m_buttons.emplace_back("OK");
}

std::shared_ptr<Dialog> Dialog::open(Kind kind, std::string title, std::string text, std::vector<std::string> buttons, PressHandler onPress)
{
    auto dialog = std::make_shared<Dialog>(kind, std::move(title), std::move(text), std::move(buttons), std::move(onPress));
    list().dialogs.push_back(dialog);
    ++list().generation;
    return dialog;
}

std::vector<std::shared_ptr<Dialog>> Dialog::openDialogs() { return list().dialogs; }

std::shared_ptr<Dialog> Dialog::current()
{
    auto& dialogs = list().dialogs;
    return dialogs.empty() ? nullptr : dialogs.front();
}

std::uint64_t Dialog::generation() { return list().generation; }

void Dialog::closeAll()
{
    for (auto& dialog : openDialogs())
        dialog->close();
}

void Dialog::press(std::size_t index)
{
    if (!m_open || index >= m_buttons.size())
        return;
    // The handler may close this dialog and so drop the list's reference to it.
    auto self = shared_from_this();
    auto handler = m_onPress;
    if (handler)
        handler(*this, index);
}

bool Dialog::press(std::string_view label)
{
    auto it = std::find(m_buttons.begin(), m_buttons.end(), label);
    if (!m_open || it == m_buttons.end())
        return false;
    press(static_cast<std::size_t>(it - m_buttons.begin()));
    return true;
}

void Dialog::close()
{
    if (!m_open)
        return;
    m_open = false;
    auto& dialogs = list().dialogs;
    dialogs.erase(std::remove_if(dialogs.begin(), dialogs.end(), [this](auto& d) { return d.get() == this; }), dialogs.end());
    ++list().generation;
}

void Dialog::setText(std::string text)
{
    m_text = std::move(text);
    ++list().generation;
}

void Dialog::setDetails(std::vector<Detail> details)
{
    m_details = std::move(details);
    ++list().generation;
}

}
