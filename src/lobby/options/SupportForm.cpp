/*
 * Drives the shared behaviour of the support forms: finding the layout's parts, sliding the
 * category list, checking on send and showing one error at a time. The derived form supplies
 * firstProblem and makePopUp; onSend calls the first and goes on to the second only when no
 * problem is left. Edits and category choices go through recheck, which can only hide the error
 * line. Opening and closing the list both go through slideList, with onSlideEnd as the closing
 * step. Parts missing from the layout stay null and are skipped.
 */
#include "lobby/options/SupportForm.h"

#include "core/Constants.h"
#include "core/Scenes.h"
#include "core/TweenManager.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"

#include <regex>

namespace pelorax {

SupportForm::SupportForm(std::string_view symbol, std::string_view container, std::vector<std::string> entryNames,
    double listStartPos, double listEndPos, std::string_view sendButton)
    : MovieClip(symbol)
    , m_listStartPos(listStartPos)
    , m_listEndPos(listEndPos)
{
    stop();
    m_container = getChildByName<platform::DisplayObjectContainer>(container);
    // Without the container nothing is wired; field then gives null and text an empty string.
    if (!m_container)
        return;
    m_category = m_container->getChildByName<platform::TextField>("category");
    m_dropDown = m_container->getChildByName("dropDown");
    m_dropDownClickedState = m_container->getChildByName("dropDownClickedState");
    m_dropDownList = m_container->getChildByName("dropDownList");
    m_errorMsg = m_container->getChildByName("errorMsg");
    if (auto holder = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(m_errorMsg))
        m_errorTxt = holder->getChildByName<platform::TextField>("errorTxt");

    auto onClick = [this](const std::shared_ptr<platform::DisplayObject>& button, auto handler) {
        // Each subscription is kept in m_buttons, so a handler that captures the form does not
        // outlive it.
        if (button)
            m_buttons.push_back(button->addEventListener(platform::MouseEvent::CLICK, [handler](platform::Event&) { handler(); }));
    };
    onClick(m_container->getChildByName(sendButton), [this] { onSend(); });
    onClick(m_container->getChildByName("closeBtn"), [this] { close(); });

    // The category and the entry texts take no taps, so a tap on an entry reaches the
    // button under it.
    if (m_category)
        m_category->setMouseEnabled(false);
    auto list = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(m_dropDownList);
    // Names and buttons are paired by position: the third name goes with "button2".
    for (std::size_t k = 0; k < entryNames.size(); ++k) {
        auto entry = list ? list->getChildByName<platform::TextField>(entryNames[k]) : nullptr;
        if (entry) {
            entry->setMouseEnabled(false);
            entry->setSelectable(false);
        }
        // Stored even when null, so that index k in m_entries still matches button k.
        m_entries.push_back(entry);
        auto button = list ? list->getChildByName("button" + std::to_string(k)) : nullptr;
        if (!button)
            continue;
        if (k == 0)
            button->setMouseEnabled(false);
        else
            onClick(button, [this, k] { closeList(k); });
    }

    if (m_dropDown)
        m_dropDown->setVisible(true);
    if (m_dropDownClickedState) {
        m_dropDownClickedState->setVisible(false);
        m_dropDownClickedState->setButtonMode(true);
    }
    onClick(m_dropDown, [this] { openList(); });
    onClick(m_dropDownClickedState, [this] { closeList(std::nullopt); });
    if (m_errorMsg)
        m_errorMsg->setVisible(false);
    // Typing in any field of the form comes here.
    m_buttons.push_back(m_container->addEventListener(platform::Events::CHANGE, [this](platform::Event&) { recheck(); }));
}

SupportForm::~SupportForm()
{
    // A slide still running is taken off TweenManager, so it does not go on after the form is
    // gone.
    if (m_slide)
        TweenManager::removeTween(m_slide);
}

bool SupportForm::isEmailAddress(std::string_view text)
{
    static const std::regex pattern("[A-Za-z0-9._%+\\-]+@[A-Za-z0-9.\\-]+\\.[A-Za-z]{2,4}");
    // The whole text must match, so a space at either end fails. An ending of .info passes, while
    // .museum, with six letters, does not.
    return std::regex_match(text.begin(), text.end(), pattern);
}

bool SupportForm::isCategoryChosen(std::string_view category) { return !category.empty() && category != kNoCategory; }

void SupportForm::close()
{
    // A form already taken off has no parent, so a second call does nothing.
    if (auto* holder = parent())
        holder->removeChild(this);
}

std::shared_ptr<platform::TextField> SupportForm::field(std::string_view name) const
{
    return m_container ? m_container->getChildByName<platform::TextField>(name) : nullptr;
}

std::string SupportForm::text(std::string_view name) const
{
    auto f = field(name);
    // A missing field reads as empty, which the e-mail and category checks both refuse.
    return f ? f->text() : std::string();
}

void SupportForm::onSend()
{
    if (auto problem = firstProblem()) {
        if (m_errorTxt)
            m_errorTxt->setText(*problem);
        if (m_errorMsg)
            m_errorMsg->setVisible(true);
        return;
    }
    // Clears an error left by an earlier failed send before the pop-up covers the form.
    if (m_errorMsg)
        m_errorMsg->setVisible(false);
    putOnStage(makePopUp());
}

void SupportForm::recheck()
{
    if (!m_errorMsg || !m_errorMsg->visible())
        return;
    auto problem = firstProblem();
    // Problems are compared by their text. If the e-mail error shows and the e-mail is mended
    // while no category is chosen, the first problem is now the category, so the line hides
    // instead of changing its text.
    if (!problem || !m_errorTxt || *problem != m_errorTxt->text())
        m_errorMsg->setVisible(false);
}

void SupportForm::putOnStage(const std::shared_ptr<platform::DisplayObject>& form)
{
    auto* scenes = Scenes::current();
    if (auto* stage = scenes ? scenes->getStage() : nullptr)
        stage->addChild(form);
}

void SupportForm::openList()
{
    if (m_dropDown)
        m_dropDown->setVisible(false);
    if (m_dropDownClickedState)
        m_dropDownClickedState->setVisible(true);
    // Set when the slide starts, so isListOpen is true before the list has arrived.
    m_listOpen = true;
    slideList(m_listStartPos, m_listEndPos, true);
}

void SupportForm::closeList(std::optional<std::size_t> choice)
{
    // No choice means the list is closed without picking, and the category keeps its text. A
    // picked entry's text is copied into the category field, and recheck then takes away a
    // category error it has settled.
    if (choice && *choice < m_entries.size() && m_entries[*choice] && m_category) {
        m_category->setText(m_entries[*choice]->text());
        recheck();
    }
    m_listOpen = false;
    slideList(m_listEndPos, m_listStartPos, false);
}

void SupportForm::slideList(double from, double to, bool opening)
{
    // The finish listener goes before the old tween, so a slide that is cut short cannot run
    // onSlideEnd for a state that has been replaced.
    m_slideEnd.reset();
    if (m_slide)
        TweenManager::removeTween(m_slide);
    m_slide.reset();
    // With no list clip there is no slide to wait for, so the end step runs at once; otherwise
    // closing would leave the drop-down button hidden.
    if (!m_dropDownList) {
        onSlideEnd(opening);
        return;
    }
    // The ticket form's list moves from y 6 to 141 on opening and from 141 to 6 on closing.
    m_slide = TweenManager::addTween(std::make_shared<platform::Tween>(
        m_dropDownList, "y", &platform::Easing::strongEaseIn, from, to, Constants::dropDownSpd));
    m_slideEnd = m_slide->addEventListener(platform::TweenEvent::MOTION_FINISH, [this, opening](platform::Event&) { onSlideEnd(opening); });
}

void SupportForm::onSlideEnd(bool opened)
{
    // Opening swapped the two buttons at its start, so nothing is left to do. Closing swaps them
    // back only here, which keeps the drop-down from being tapped again until the list is back in
    // place.
    if (opened)
        return;
    if (m_dropDown)
        m_dropDown->setVisible(true);
    if (m_dropDownClickedState)
        m_dropDownClickedState->setVisible(false);
}

}
