/*
 * Turns one hold'em table list into stake levels and lets a slider choose among them. Coming onto
 * the stage hides the controls, subscribes and then sends the request, so no reply can come
 * unheard. The reply runs through distinctLevels, whose checked rows the other methods read
 * without checking again. onSliderValue makes a level index of a slider value, and showLevel both
 * writes the texts and keeps the amounts that onPlay sends. Leaving the stage ends the wait for
 * the list.
 */
#include "lobby/home/SliderPage.h"

#include "core/Game.h"
#include "core/Scenes.h"
#include "core/events/TableEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/ReplyLimits.h"
#include "core/server/Server.h"
#include "core/ui/SliderControl.h"
#include "core/ui/UIHelpers.h"
#include "platform/display/MouseEvent.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace pelorax {

namespace {

ChipAmount localChips()
{
    auto* game = Game::getInstance();
    return game ? game->getPlayerStore().getLocalPlayer()->getBigChips() : ChipAmount(0);
}

// A reply value as the text it reads as: a text itself, anything else its JSON form.
std::string asText(const nlohmann::json& value)
{
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Reading a missing key of a const JSON object is undefined, so the row must hold the key:
// distinctLevels checks that before a row gets here. An unreadable amount counts as 0.
ChipAmount amountOf(const nlohmann::json& row, const char* key) { return chipAmountFromJson(row[key]).value_or(0); }

}

SliderPage::SliderPage()
    : LobbyPage("SliderPage")
{
    m_runner = getChildByName("runner");
    m_handle = getChildByName("handle");
    m_stakes = getChildByName<platform::TextField>("stakes");
    m_minMaxTxt = getChildByName<platform::TextField>("minMaxTxt");
    m_displayTxt = getChildByName<platform::TextField>("displayTxt");
    m_playBtn = getChildByName("playBtn");
    m_playText = getChildByName("playText");
    m_spectateText = getChildByName("spectateText");
    m_closeBtn = getChildByName("closeBtn");
    if (m_runner) {
        m_trackStart = m_runner->x();
        m_trackEnd = m_runner->x() + m_runner->width();
    }
    // The gold fill runs from the track's start to the thumb once the slider is made.
    if (auto fill = getChildByName("runnerFill")) {
        fill->setVisible(false);
        passTaps(fill.get());
    }
    for (platform::DisplayObject* label : { m_runner.get(), static_cast<platform::DisplayObject*>(m_stakes.get()),
             static_cast<platform::DisplayObject*>(m_minMaxTxt.get()), m_playText.get(), m_spectateText.get() })
        passTaps(label);
    m_subscriptions.push_back(addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event& e) {
        if (e.target() == this)
            onAddedToStage();
    }));
    m_subscriptions.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        if (e.target() != this)
            return;
        m_tableData.reset();
        m_failure.stop();
    }));
}

SliderPage::~SliderPage() = default;

nlohmann::json SliderPage::distinctLevels(const nlohmann::json& reply)
{
    static constexpr const char* kAmounts[] = { "smallBlind", "bigBlind", "minBuyIn", "maxBuyIn" };
    auto levels = nlohmann::json::array();
    std::set<std::vector<std::string>> seen;
    // Read as far as a table list is shown.
    auto n = ReplyLimits::entries(reply, ReplyLimits::kRows, "tables for the stake levels");
    for (std::size_t i = 0; i < n; ++i) {
        const auto& row = reply[i];
        if (!row.is_object())
            continue;
        // One missing or unreadable amount drops the whole row; contains is asked first because
        // row is const and may not be indexed by a missing key.
        bool readable = std::all_of(std::begin(kAmounts), std::end(kAmounts),
            [&row](const char* key) { return row.contains(key) && chipAmountFromJson(row[key]).has_value(); });
        if (!readable)
            continue;
        // Rows are compared as text, so a small blind sent as the number 50 and one sent as the
        // text 50 are the same stake. The flag goes in as text too: a row without one differs from
        // a row with false.
        std::vector<std::string> combination;
        for (const char* key : kAmounts)
            combination.push_back(asText(row[key]));
        combination.push_back(row.contains("vip") ? asText(row["vip"]) : std::string());
        if (!seen.insert(combination).second)
            continue;
        nlohmann::json level = nlohmann::json::object();
        for (const char* key : kAmounts)
            level[key] = row[key];
        // Only a JSON true makes a VIP level; a text or a number gives false. The key is written
        // for every level, which lets showLevel read it without a check.
        level["vip"] = row.contains("vip") && row["vip"].is_boolean() && row["vip"].get<bool>();
        levels.push_back(std::move(level));
    }
    // The key holds amounts, not texts, so 20 comes before 100. Levels that differ just in big
    // blind or VIP flag have equal keys and keep the order of the reply.
    std::stable_sort(levels.begin(), levels.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        auto key = [](const nlohmann::json& l) {
            return std::make_tuple(amountOf(l, "smallBlind"), amountOf(l, "minBuyIn"), amountOf(l, "maxBuyIn"));
        };
        return key(a) < key(b);
    });
    return levels;
}

void SliderPage::onAddedToStage()
{
    // Waiting: only the art, until the table list comes.
    if (m_closeBtn)
        m_closeBtn->setVisible(false);
    if (m_playBtn)
        m_playBtn->setVisible(false);
    for (const auto& label : { m_playText, m_spectateText })
        if (label)
            label->setVisible(false);
    if (m_playBtn)
        m_subscriptions.push_back(m_playBtn->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onPlay(); }));
    auto* game = Game::getInstance();
    if (!game)
        return;
    auto& server = game->getServer();
    m_tableData = server.on<TableEvent>(TableEvent::RECEIVE_TABLE_DATA_HOLDEM, [this](TableEvent& e) { onTableData(e); });
    m_failure.listen({ TableEvent::RECEIVE_TABLE_DATA_HOLDEM });
    server.getHoldEmTables(true, true, "-1");
}

void SliderPage::onTableData(TableEvent& e)
{
    // Close is the way back whatever the reply; a transport failure leaves the chooser
    // waiting for a list that may still come.
    if (m_closeBtn)
        m_closeBtn->setVisible(true);
    if (e.data.is_null())
        return;
    // The first list that is not null settles the levels: with the subscription gone, a later one
    // cannot change them under the player's thumb.
    m_tableData.reset();
    m_levels = distinctLevels(e.data);
    if (m_levels.empty()) {
        if (m_handle)
            m_handle->setVisible(false);
        return;
    }
    auto thumb = std::dynamic_pointer_cast<platform::Sprite>(m_handle);
    if (thumb && m_runner) {
        // The range ends at the number of levels, not at the last index, so each level is one unit
        // wide: with 4 levels, level 3 covers the values from 3 to 4.
        m_slider = std::make_unique<SliderControl>(thumb, m_runner, 0, static_cast<double>(m_levels.size()),
            [this](double value) { onSliderValue(value); });
        m_slider->setFill(getChildByName("runnerFill"));
    }
    if (m_playBtn)
        m_playBtn->setVisible(true);
    auto* game = Game::getInstance();
    // The first level is chosen by the player's chips, so without a login none is shown until the
    // slider reports a value.
    if (!game || !game->getServer().isLoggedIn())
        return;
    auto chips = localChips();
    int index = defaultLevel(chips);
    if (m_slider)
        m_slider->setValue(index);
    else if (m_handle)
        m_handle->setX(m_trackStart + (m_trackEnd - m_trackStart) * index / static_cast<double>(m_levels.size()));
    showLevel(index, chips);
}

int SliderPage::defaultLevel(const ChipAmount& chips) const
{
    auto target = UIHelpers::getHighestMinBuyIn(chips, m_levels);
    // Several levels can share a minimum buy-in; in sorted order the first match is the one with
    // the lowest small blind.
    for (std::size_t i = 0; i < m_levels.size(); ++i)
        if (amountOf(m_levels[i], "minBuyIn") == target)
            return static_cast<int>(i);
    return 0;
}

void SliderPage::onSliderValue(double value)
{
    // An empty list would make last -1 and break the bounds of the clamp, and a value that is not
    // finite has no int to become.
    if (m_levels.empty() || !std::isfinite(value))
        return;
    // Each level owns an equal stretch; the track's very end belongs to the last one.
    int last = static_cast<int>(m_levels.size()) - 1;
    // With 4 levels, 2.7 gives index 2, the end value 4 is brought back to 3, and -0.5 becomes 0.
    int index = std::clamp(static_cast<int>(std::floor(std::max(value, 0.0))), 0, last);
    showLevel(index, localChips());
}

void SliderPage::showLevel(int index, const ChipAmount& chips)
{
    if (index < 0 || index >= static_cast<int>(m_levels.size()))
        return;
    const auto& level = m_levels[static_cast<std::size_t>(index)];
    m_shown = index;
    m_smallBlind = amountOf(level, "smallBlind");
    m_bigBlind = amountOf(level, "bigBlind");
    m_minBuyIn = amountOf(level, "minBuyIn");
    m_maxBuyIn = amountOf(level, "maxBuyIn");
    m_vip = level["vip"].get<bool>();
    auto pair = [](const ChipAmount& a, const ChipAmount& b) {
        return UIHelpers::numberToDollarString(a) + " / " + UIHelpers::numberToDollarString(b);
    };
    // Chips equal to the minimum are enough: with a minimum of 200, a player with 200 sees the
    // play label and one with 199 the spectate label and red texts.
    bool fundsShort = chips < m_minBuyIn;
    for (const auto& field : { m_stakes, m_minMaxTxt })
        if (field)
            field->setTextColor(fundsShort ? kShortColor : kStakeColor);
    if (m_stakes)
        m_stakes->setText(pair(m_smallBlind, m_bigBlind));
    if (m_minMaxTxt)
        m_minMaxTxt->setText(pair(m_minBuyIn, m_maxBuyIn));
    if (m_playText)
        m_playText->setVisible(!fundsShort);
    if (m_spectateText)
        m_spectateText->setVisible(fundsShort);
    if (m_displayTxt) {
        m_displayTxt->setTextColor(fundsShort ? kShortColor : kGuideColor);
        m_displayTxt->setText(fundsShort ? "You don't have enough funds to join this table" : "Set your Blinds and Buyin using the slider");
    }
}

// Sends the stake that showLevel stored last. The same click serves both labels, so a player short
// of chips also goes through findTable.
void SliderPage::onPlay()
{
    if (auto* game = Game::getInstance())
        game->getServer().findTable(toDecimalString(m_smallBlind), kPlayNotches, m_vip);
    detach(*this);
}

void SliderPage::onClose()
{
    // Nothing after the detach touches the page, which may lose its last owner there.
    detach(*this);
    if (auto* scenes = Scenes::current())
        scenes->addHomeScreen();
}

}
