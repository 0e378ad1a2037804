/*
 * Runs the dialog for a new private table. Arriving on the stage copies the stake list and sets up
 * the slider; each slider move picks one stake row, shows it and keeps its amounts in members.
 * Create reads the two text fields, sends them with the kept small blind and closes the dialog.
 */
#include "lobby/tables/PrivateRooms.h"

#include "core/Game.h"
#include "core/Scenes.h"
#include "core/server/Server.h"
#include "lobby/tables/GradientBG.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

#include <cmath>

namespace pelorax {

PrivateRooms::PrivateRooms()
    : MovieClip("PrivateRooms")
{
    stop();
    m_container = getChildByName<platform::DisplayObjectContainer>("privateRoomContainer");
    // Without the container nothing is wired, not even the stage listener, so the later steps that
    // start there can use m_container unchecked.
    if (!m_container)
        return;
    if (auto error = m_container->getChildByName("errorMsg"))
        error->setVisible(false);
    auto onClick = [this](const char* name, auto handler) {
        if (auto button = m_container->getChildByName(name))
            m_subscriptions.push_back(button->addEventListener(platform::MouseEvent::CLICK, [handler](platform::Event&) { handler(); }));
    };
    onClick("createBtn", [this] { onCreate(); });
    onClick("closeBtn", [this] { onClose(); });
    m_subscriptions.push_back(addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event& e) {
        if (e.target() == this)
            onAddedToStage();
    }));
}

PrivateRooms::~PrivateRooms() = default;

// The product is formed before the division, as dividing first would round to 0 for these notches.
// With 11 levels, notch 0 gives 11 / 110 = 0, notch 9 gives 110 / 110 = 1 and notch 100 gives 1111
// / 110 = 10, the last index. With 20 levels, notch 100 gives 2020 / 110 = 18.
std::size_t PrivateRooms::stakeIndex(int notch, std::size_t levels)
{
    // 110, not 101: with more than 11 levels the last ones are never reached.
    return static_cast<std::size_t>(notch + 1) * levels / 110;
}

void PrivateRooms::onAddedToStage()
{
    auto* scenes = Scenes::current();
    stakesMinMax = scenes ? scenes->getTables() : std::vector<StakeRow> {};
    auto runner = m_container->getChildByName("runner");
    auto handle = m_container->getChildByName<platform::Sprite>("handle");
    if (runner)
        runner->setMouseEnabled(false);
    // The slider is built once and kept if the dialog is added to the stage again. Its value is
    // rounded down to a whole notch, so 37.8 shows notch 37.
    if (handle && runner && !handleVar)
        handleVar = std::make_unique<SliderControl>(handle, runner, 0, kNotches,
            [this](double value) { showNotch(static_cast<int>(std::floor(value))); });
    // Shows a stake before the slider is touched. With fewer than 110 levels, notch 0 is the first
    // row of the list.
    showNotch(0);
}

void PrivateRooms::showNotch(int notch)
{
    // With no stakes the members keep their starting values, so Create would send kStartingBlind.
    if (stakesMinMax.empty())
        return;
    // Notches 0 to 100 already give an index below the size. The cap matters for a higher one:
    // notch 109 gives exactly the size and is brought back to the last row.
    std::size_t index = std::min(stakeIndex(notch, stakesMinMax.size()), stakesMinMax.size() - 1);
    const StakeRow& stake = stakesMinMax[index];
    minStakes = stake.smallBlind;
    maxStakes = stake.bigBlind;
    minBuyIn = stake.minBuyIn;
    maxBuyIn = stake.maxBuyIn;
    auto set = [this](const char* name, const std::string& text) {
        if (auto field = m_container->getChildByName<platform::TextField>(name)) {
            field->setText(text);
            field->setMouseEnabled(false);
        }
    };
    set("stakes", GradientBG::moneyPair(minStakes, maxStakes, " / "));
    set("minMax", GradientBG::moneyPair(minBuyIn, maxBuyIn, " / "));
}

void PrivateRooms::onCreate()
{
    auto text = [this](const char* name) {
        auto field = m_container ? m_container->getChildByName<platform::TextField>(name) : nullptr;
        return field ? field->text() : std::string();
    };
    // Only the small blind is sent; the big blind and the buy-in range serve the display. A
    // missing text field sends an empty string, and the dialog closes even when there is no game
    // to send through.
    if (auto* game = Game::getInstance())
        game->getServer().createPrivateTable(text("roomName"), text("passwordTxt"), minStakes);
    onClose();
}

void PrivateRooms::onClose()
{
    handleVar.reset();
    // The parent may hold the last reference to the dialog, so the removal comes last and no
    // member may be used after it.
    if (auto* holder = parent())
        holder->removeChild(this);
}

}
