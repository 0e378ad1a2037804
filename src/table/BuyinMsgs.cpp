/*
 * Runs a buy-in dialog: the slider's position becomes a whole notch, the notch an amount, and the
 * amount is shown beside the balance it would leave. Joining the stage sets up the notches and the
 * slider; the buy button then checks the amount against the player's chips and sends it with the
 * seat number. m_buyInValue links the two halves: update writes it, onBuyIn sends it.
 */
#include "table/BuyinMsgs.h"

#include "core/events/HouseEvent.h"
#include "core/model/PlayerObject.h"
#include "core/server/Server.h"
#include "core/ui/SliderControl.h"
#include "core/ui/UIHelpers.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/log/Log.h"
#include "table/SeatingPopUp.h"
#include "table/TableLinks.h"

#include <cmath>
#include <limits>

namespace pelorax {

namespace {
// Beyond this a slider could not tell its notches apart, and the count still fits a real
// exactly.
constexpr std::int64_t kMostNotches = std::int64_t(1) << 53;

ChipAmount localChips()
{
    // With no local player the balance counts as 0, so onBuyIn refuses any buy-in above 0.
    auto player = localPlayer();
    return player ? player->getBigChips() : ChipAmount(0);
}
}

BuyinMsgs::BuyinMsgs(std::string_view symbol, int seatNumber, ChipAmount minBuyIn, ChipAmount maxBuyIn, ChipAmount smallBlind)
    : MovieClip(symbol)
    , m_seatNumber(seatNumber)
    , m_minBuyIn(std::move(minBuyIn))
    , m_maxBuyIn(std::move(maxBuyIn))
    , m_smallBet(std::move(smallBlind))
    , m_buyInValue(m_minBuyIn)
{
    stop();
    m_buyinVal = getChildByName<platform::TextField>("buyinVal");
    m_accBal = getChildByName<platform::TextField>("accBal");
    m_minBuyin = getChildByName<platform::TextField>("minBuyin");
    m_maxBuyin = getChildByName<platform::TextField>("maxBuyin");
    if (m_buyinVal)
        m_buyinVal->setMouseEnabled(false);
    if (m_accBal)
        m_accBalSize = m_accBal->fontSize();
    if (auto btn = getChildByName("buyinBtn"))
        m_subscriptions.push_back(btn->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onBuyIn(); }));
    if (auto btn = getChildByName("closeBtn"))
        m_subscriptions.push_back(btn->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { closeThis(); }));
    m_subscriptions.push_back(addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event&) { onAddedToStage(); }));
    // The slider and the table subscription live only while the dialog is on the stage;
    // onAddedToStage makes both anew if it is put back.
    m_subscriptions.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event&) {
        m_tableDestroyed.reset();
        m_handleVar.reset();
    }));
}

BuyinMsgs::~BuyinMsgs() = default;

std::int64_t BuyinMsgs::countNotches(const ChipAmount& minBuyIn, const ChipAmount& maxBuyIn, const ChipAmount& smallBlind)
{
    // Also keeps the division below from dividing by zero.
    if (smallBlind <= 0)
        return 1;
    ChipAmount span = maxBuyIn - minBuyIn;
    ChipAmount steps = span / smallBlind; // toward zero
    // A negative span needs rounding down. For a span of -150 and a blind of 100 the division
    // gives -1, and -100 differs from -150, so steps becomes -2 and the count -1. A span of 850
    // gives 8 steps and a count of 9.
    if (span < 0 && steps * smallBlind != span)
        --steps; // toward negative infinity
    ChipAmount count = steps + 1;
    if (count > kMostNotches)
        return kMostNotches;
    if (count < -kMostNotches)
        return -kMostNotches;
    return static_cast<std::int64_t>(count);
}

ChipAmount BuyinMsgs::getBuyInValue(std::int64_t n) const
{
    // The last notch gives the exact maximum even when the blinds do not divide the span: from 200
    // to 1050 by 100 the count is 9, notch 8 gives 1000 and notch 9 gives 1050. It is tested
    // before notch 0, so a count of 0 or below also gives the maximum.
    if (n >= m_numNotches)
        return m_maxBuyIn;
    if (n == 0)
        return m_minBuyIn;
    return m_minBuyIn + ChipAmount(n) * m_notchVal;
}

void BuyinMsgs::onAddedToStage()
{
    if (auto* server = tableServer())
        m_tableDestroyed = server->addEventListener(HouseEvent::TABLE_DESTROYED, [this](platform::Event&) { closeThis(); });
    // Both values have to be set before the slider exists and before update(0), as getBuyInValue
    // reads them.
    m_notchVal = m_smallBet;
    m_numNotches = countNotches(m_minBuyIn, m_maxBuyIn, m_smallBet);
    auto thumb = getChildByName<platform::Sprite>("handle");
    auto track = getChildByName("runner");
    if (track)
        track->setMouseEnabled(false);
    if (thumb && track) {
        thumb->setX(track->x());
        // The count is raised to at least 0 so that the slider's range never runs backwards.
        m_handleVar = std::make_unique<SliderControl>(thumb, track, 0.0, static_cast<double>(std::max<std::int64_t>(m_numNotches, 0)),
            [this](double value) { onSlide(value); });
    }
    update(0);
}

void BuyinMsgs::onSlide(double value)
{
    // A position between notches counts as the lower one: 3.9 is notch 3.
    double notch = std::floor(std::max(0.0, value));
    // The largest 64-bit integer rounds up to 2^63 as a double, so >= catches every value whose
    // cast would overflow.
    update(notch >= static_cast<double>(std::numeric_limits<std::int64_t>::max()) ? std::numeric_limits<std::int64_t>::max()
                                                                                  : static_cast<std::int64_t>(notch));
}

void BuyinMsgs::update(std::int64_t notch)
{
    m_buyInValue = getBuyInValue(notch);
    ChipAmount chips = localChips();
    if (m_buyinVal)
        m_buyinVal->setText(UIHelpers::numberToDollarString(m_buyInValue));
    if (m_accBal) {
        // Restored before each fit; otherwise a size reduced for a long balance would remain for a
        // shorter one.
        m_accBal->setFontSize(m_accBalSize);
        UIHelpers::fitText(*m_accBal, std::string(kBalancePrefix) + UIHelpers::formatWithCommas(toDecimalString(chips - m_buyInValue)));
        // The same comparison as in onBuyIn: the overdrawn colour marks an amount that the button
        // would refuse at this balance.
        m_accBal->setTextColor(m_buyInValue <= chips ? kBalanceColor : kOverdrawnColor);
    }
    if (m_minBuyin)
        m_minBuyin->setText("Min buyin: " + UIHelpers::numberToDollarString(m_minBuyIn));
    if (m_maxBuyin)
        m_maxBuyin->setText("Max buyin: " + UIHelpers::numberToDollarString(m_maxBuyIn));
}

void BuyinMsgs::onBuyIn()
{
    // The balance is read again here, since it may have changed since the slider last moved.
    if (m_buyInValue > localChips())
        return;
    auto* stage = this->stage();
    // The password is required only when the dialog has the field; while it is empty, the field
    // gets the focus, nothing is sent and the dialog stays open.
    if (auto field = getChildByName("passwordTxt"); field && password().empty()) {
        if (stage)
            stage->setFocus(field.get());
        return;
    }
    if (stage)
        stage->addChild(std::make_shared<SeatingPopUp>());
    auto secret = password();
    // The sit password travels in the seat request only: any log line that would show it
    // (a trace of the messages sent) has it masked.
    platform::Log::addSecret(secret);
    if (auto* server = tableServer())
        server->sitDown(m_seatNumber, m_buyInValue, secret);
    closeThis();
}

void BuyinMsgs::closeThis()
{
    // Once taken off, the dialog has no parent, so a second close does nothing.
    if (auto* p = parent())
        p->removeChild(this);
}

}
