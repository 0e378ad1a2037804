/*
 * Counts down to the next hourly draw and turns the lobby's digits into a claim button when the
 * count runs out. The server's draw time sets the remaining seconds, a one-second timer lowers
 * them, and both paths end in refreshLottery, which writes to whatever lobby the document has at
 * that moment. A successful claim credits the chips and asks for the next draw time, so the cycle
 * starts again.
 */
#include "app/LotteryTicker.h"

#include "app/Pelorax.h"
#include "core/Game.h"
#include "core/events/GameEvent.h"
#include "core/server/ReplyFields.h"
#include "core/server/Server.h"
#include "core/stores/ReplyNumbers.h"
#include "lobby/bonus/HourlyBonusShareMsgs.h"
#include "lobby/home/HomeScreen.h"
#include "platform/device/NativeAlert.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace pelorax {

LotteryTicker::LotteryTicker(Pelorax& document)
    : m_document(document)
{
}

LotteryTicker::~LotteryTicker() = default;

void LotteryTicker::attach(HomeScreen& lobby)
{
    // The subscription to the previous lobby's button is dropped first, so a lobby without a
    // button leaves none behind.
    m_lotteryButton.reset();
    if (lobby.hourlyLottoBtn)
        m_lotteryButton = lobby.hourlyLottoBtn->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onLotteryPressed(); });
}

void LotteryTicker::lotteryStep()
{
    // The timer's existence marks the set-up as done: a later call only redraws, so no handler is
    // added twice.
    if (m_lotteryTimer) {
        refreshLottery();
        return;
    }
    m_lotteryTimer = std::make_unique<platform::Timer>(1000);
    m_subscriptions.push_back(m_lotteryTimer->addEventListener(platform::TimerEvent::TIMER, [this](platform::Event&) { onLotteryTick(); }));
    auto* game = m_document.getGame();
    if (!game)
        return;
    auto& server = game->getServer();
    m_subscriptions.push_back(server.on<GameEvent>(GameEvent::LOTTERY_UPDATE, [this](GameEvent& e) { onLotteryUpdate(e.data); }));
    m_subscriptions.push_back(server.on<GameEvent>(GameEvent::LOTTERY_CLAIM, [this](GameEvent& e) { onLotteryClaim(e.data); }));
    m_subscriptions.push_back(server.addEventListener(GameEvent::LOTTERY_RESET, [this](platform::Event&) {
        if (auto* registry = m_document.getGame())
            registry->getServer().updateNextLotteryDraw();
    }));
}

void LotteryTicker::onLotteryUpdate(const nlohmann::json& drawTime)
{
    auto seconds = ReplyNumbers::real(drawTime).value_or(0);
    // Fractions are cut off, and the clamp comes before the cast because converting an
    // out-of-range double to an integer is undefined. A reply of 754.9 gives 754; one that holds
    // no number counts as 0.
    m_lotteryRemaining = static_cast<std::int32_t>(std::clamp(std::trunc(seconds), double(INT32_MIN), double(INT32_MAX)));
    m_lotteryClaimed = false;
    m_lotteryKnown = true;
    m_lotteryTimer->reset();
    m_lotteryTimer->start();
    refreshLottery();
}

void LotteryTicker::onLotteryTick()
{
    --m_lotteryRemaining;
    // The count stops at -1, one tick after zero; the next draw time starts the timer again.
    if (m_lotteryRemaining < 0)
        m_lotteryTimer->stop();
    refreshLottery();
}

void LotteryTicker::refreshLottery()
{
    auto* lobby = m_document.getHomeScreen();
    if (!lobby || !m_lotteryKnown)
        return;
    auto& lotto = lobby->hourlyLotto;
    auto& claim = lobby->hourlyLottoBtn;
    // Two characters fill both fields; any other length puts "0" first and its first character.
    auto fill = [&](std::int32_t value, const char* tens, const char* units) {
        // With 754 seconds left, 754 / 60 = 12 fills "a" and "b" with 1 and 2, and 754 % 60 = 34
        // fills "c" and "d" with 3 and 4. With 65 left the fields read 0, 1, 0, 5.
        auto text = std::to_string(value);
        bool two = text.size() == 2;
        auto set = [&](const char* name, std::string digit) {
            if (lotto)
                if (auto field = lotto->getChildByName<platform::TextField>(name))
                    field->setText(std::move(digit));
        };
        set(tens, two ? text.substr(0, 1) : "0");
        set(units, two ? text.substr(1, 1) : text.substr(0, 1));
    };
    fill(m_lotteryRemaining / 60, "a", "b");
    fill(m_lotteryRemaining % 60, "c", "d");
    // At zero with the claim already pressed neither branch runs, so both clips stay as they are
    // until a new draw time arrives.
    if (m_lotteryRemaining <= 0 && !m_lotteryClaimed) {
        if (lotto)
            lotto->setVisible(false);
        if (claim)
            claim->setVisible(true);
    } else if (m_lotteryRemaining > 0) {
        if (lotto)
            lotto->setVisible(true);
        if (claim)
            claim->setVisible(false);
    }
}

void LotteryTicker::onLotteryPressed()
{
    m_lotteryClaimed = true;
    if (auto* s = m_document.getStage())
        s->addChild(std::make_shared<HourlyBonusShareMsgs>());
}

void LotteryTicker::onLotteryClaim(const nlohmann::json& data)
{
    using R = ReplyFields;
    // A refused claim ends here: no chips are added and no new draw time is requested.
    if (R::isSet(data, "error")) {
        platform::NativeAlert::show("Error", R::text(R::field(data, "error")), { "OK" });
        return;
    }
    m_document.addToLocalChips(R::field(data, "chips"), "lottery claim");
    if (auto* game = m_document.getGame())
        game->getServer().updateNextLotteryDraw();
}

}
