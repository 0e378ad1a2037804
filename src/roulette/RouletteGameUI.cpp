/*
 * Runs the roulette screen: it asks the server to open the game, takes bets, sends the spin, plays
 * the result and cleans up on leaving the stage. The enter reply goes through prepare and
 * setLevel, after which chip and field clicks end in placeBet. A spin's reply starts the rotator,
 * whose change event leads to showResult and back to betting. m_spinning marks a round under way
 * and screens out late replies. The total stake, the bets by id, the history and the pieces on the
 * field describe the same bets, so they have to change together.
 */
#include "roulette/RouletteGameUI.h"

#include "core/Game.h"
#include "core/Scenes.h"
#include "core/events/GameEvent.h"
#include "core/events/ProfileEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/Server.h"
#include "core/sound/SoundManager.h"
#include "core/ui/ButtonControl.h"
#include "core/ui/UIHelpers.h"
#include "platform/device/NativeAlert.h"
#include "platform/display/Filters.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/time/Random.h"
#include "roulette/Controls.h"
#include "roulette/FieldSelectEvent.h"
#include "roulette/FunctionAnimation.h"
#include "roulette/MakeBetAnimation.h"
#include "roulette/Roulette37Field.h"
#include "roulette/Roulette37Rotator.h"
#include "roulette/RouletteHistory.h"
#include "roulette/RouletteMiniDisplay.h"
#include "roulette/RouletteReply.h"
#include "roulette/UndoBetAnimation.h"

#include <algorithm>

namespace pelorax {

namespace {

using platform::MouseEvent;

void setShown(const platform::DisplayObjectPtr& object, bool shown)
{
    if (object)
        object->setVisible(shown);
}

// Every text field below a container.
void forEachText(platform::DisplayObject& object, const std::function<void(platform::TextField&)>& fn)
{
    if (auto* text = dynamic_cast<platform::TextField*>(&object))
        fn(*text);
    if (auto* container = object.asContainer())
        for (auto& child : container->children())
            forEachText(*child, fn);
}

// A piece taken off the field (in stage coordinates, out of any parent) put into the flight
// layer at the same place and size; it flies from there.
void moveIntoLayer(Piece& piece, platform::DisplayObjectContainer& layer, double scale)
{
    // The position is converted before the piece gets its new parent. oldX and oldY are where the
    // flight starts; the callers then set the piece's own position to where it ends.
    auto at = layer.globalToLocal({ piece.x(), piece.y() });
    piece.setPosition(at.x, at.y);
    piece.setScale(scale);
    piece.oldX = at.x;
    piece.oldY = at.y;
    layer.addChild(piece.self());
}

std::vector<std::shared_ptr<Piece>> asPieces(const Roulette37Field::Pieces& pieces)
{
    // Copies the pointers into the vector type the animations take, so a flight shares ownership
    // of its pieces.
    return { pieces.begin(), pieces.end() };
}

}

RouletteGameUI::Hooks& RouletteGameUI::hooks()
{
    // One set of hooks is shared by every instance of the screen, and a hook may be left empty:
    // _updateBalance tests its hook before calling it.
    static Hooks hooks;
    return hooks;
}

RouletteGameUI::RouletteGameUI()
    : MovieClip("RouletteGameUI")
{
    stop();
    // The platform delivers touches as single points only, which is the input this screen
    // wants: there is no gesture mode to switch off.
    findChildren();
    // Start-up waits for the stage, because init reads and changes the stage's frame rate.
    m_subscriptions.push_back(addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event&) { onAddedToStage(); }));
    m_subscriptions.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event&) { onRemovedFromStage(); }));
}

RouletteGameUI::~RouletteGameUI()
{
    m_animator.clear();
    for (auto& flight : m_flights)
        flight->abort();
}

void RouletteGameUI::findChildren()
{
    m_field = getChildByName<Roulette37Field>("mcField");
    m_rotator = getChildByName<Roulette37Rotator>("mcRotator");
    m_monitor = getChildByName<RouletteHistory>("mcMonitor");
    m_microscope = getChildByName<RouletteMiniDisplay>("mcMicroscope");
    m_controls = getChildByName<Controls>("mcControls");
    m_btnSpin = getChildByName("btnSpin");
    m_btnUndo = getChildByName("btnUndo");
    m_btnClearBets = getChildByName("btnClearBets");
    m_btnRepeat = getChildByName("btnRepeat");
    m_btnLobby = getChildByName("btnLobby");
    m_betContainer = getChildByName("mcBetContainer");
    m_winContainer = getChildByName("mcWinContainer");
    m_image = getChildByName("mcImage");
    m_userArea = getChildByName("userArea");
    m_warning = getChildByName<platform::DisplayObjectContainer>("mcWarning");
    // Gives null for a missing parent or one that is not a container, so the code that fills the
    // texts tests them first.
    auto text = [](const platform::DisplayObjectPtr& parent, const char* name) {
        auto* c = parent ? parent->asContainer() : nullptr;
        return c ? c->getChildByName<platform::TextField>(name) : nullptr;
    };
    m_txtBet = text(m_betContainer, "txtBet");
    m_txtWin = text(m_winContainer, "txtWin");
    m_txtText = text(m_warning, "txtText");
    m_userCredits = text(m_userArea, "userCredits");
    if (auto* strip = m_userArea ? m_userArea->asContainer() : nullptr)
        m_buyChipsBtn = strip->getChildByName("buyChipsBtn");
}

void RouletteGameUI::onAddedToStage()
{
    // cleanUp does not clear m_started, so init runs once in the object's life: a screen taken off
    // the stage and put back does not start again.
    if (!m_started) {
        m_started = true;
        init();
    }
}

void RouletteGameUI::onRemovedFromStage() { cleanUp(); }

// ---- Start-up ---------------------------------------------------------------------------

void RouletteGameUI::init()
{
    _updateBalance();
    if (m_txtBet)
        m_txtBet->setText("");
    if (m_txtWin)
        m_txtWin->setText("");

    // The earlier rate is kept so that cleanUp can give it back, since the stage goes on after
    // this screen has left it.
    if (auto* s = stage()) {
        m_previousFrameRate = s->frameRate();
        s->setFrameRate(kFrameRate);
    }

    auto* shell = Scenes::current();
    double diagonal = shell ? shell->getScreenSize() : 0;
    // Without a shell the diagonal is 0, and the first test keeps that from counting as a small
    // screen. The flag turns on the zooming, the panning and the shifted edge controls.
    m_needZoooming = diagonal > 0 && diagonal <= kSmallScreenInches;
    buildLayers();
    if (m_needZoooming)
        smallScreenLayout();

    if (m_buyChipsBtn)
        m_subscriptions.push_back(m_buyChipsBtn->addEventListener(MouseEvent::CLICK, [](platform::Event&) {
            if (auto* scenes = Scenes::current())
                scenes->addBuyChipsMenu();
        }));

    // Listeners on the server and the player go into m_stageSubscriptions, which cleanUp empties,
    // because those objects outlive the screen's stay. The ones in m_subscriptions sit on the
    // screen's own objects and last as long as it does.
    if (auto* game = Game::getInstance()) {
        auto& server = game->getServer();
        m_stageSubscriptions.push_back(server.on<GameEvent>(GameEvent::ROULETTE_READY, [this](GameEvent& e) { onRouletteReady(e.data); }));
        // The roulette cannot open (refused, or no usable answer came): the player hears
        // so and is back in the lobby.
        m_stageSubscriptions.push_back(server.addEventListener(GameEvent::ROULETTE_DISABLED, [](platform::Event&) {
            platform::NativeAlert::show("Sorry!", std::string(kCannotOpen), { "OK" });
            if (auto* scenes = Scenes::current())
                scenes->setModeLobby();
        }));
        m_stageSubscriptions.push_back(server.on<GameEvent>(GameEvent::ROULETTE_SPIN_RESULT, [this](GameEvent& e) { onSpinReply(e.data); }));
        if (auto player = game->getPlayerStore().getLocalPlayer())
            m_stageSubscriptions.push_back(player->addEventListener(ProfileEvent::PROFILE_UPDATED, [this](platform::Event&) { _updateBalance(); }));
    }
    if (m_btnLobby)
        m_subscriptions.push_back(m_btnLobby->addEventListener(MouseEvent::CLICK, [](platform::Event&) {
            if (auto* scenes = Scenes::current())
                scenes->setModeLobby();
        }));

    setShown(m_warning, false);
    wireControls();

    for (auto& hidden : std::initializer_list<platform::DisplayObjectPtr> { m_field, m_monitor, m_rotator, m_microscope })
        setShown(hidden, false);
    setFieldInput(false);

    // Asked for after the listeners are in place, so that an answer is not missed. Until it comes,
    // disableUI keeps the controls locked.
    if (auto* game = Game::getInstance())
        game->getServer().enterRouletteGame();
    disableUI();
}

void RouletteGameUI::wireControls()
{
    if (m_controls)
        for (std::size_t i = 0; i < kChipButtons; ++i) {
            auto& button = m_controls->btnBet(i);
            if (!button)
                continue;
            button->setCacheAsBitmap(true);
            // The resting height is noted before any hover can move the button; liftChip measures
            // from it.
            m_buttonsPositions[button.get()] = button->y();
            m_subscriptions.push_back(button->addEventListener(MouseEvent::CLICK, [this, i](platform::Event&) { onChipChosen(i); }));
            m_subscriptions.push_back(button->addEventListener(MouseEvent::ROLL_OVER, [this, i](platform::Event&) { liftChip(i, true); }));
            m_subscriptions.push_back(button->addEventListener(MouseEvent::ROLL_OUT, [this, i](platform::Event&) { liftChip(i, false); }));
        }
    auto onClick = [this](const platform::DisplayObjectPtr& button, std::function<void()> fn) {
        if (button)
            m_subscriptions.push_back(button->addEventListener(MouseEvent::CLICK, [fn = std::move(fn)](platform::Event&) { fn(); }));
    };
    auto onPress = [this](const platform::DisplayObjectPtr& button) {
        if (button)
            m_subscriptions.push_back(button->addEventListener(MouseEvent::MOUSE_DOWN, [this](platform::Event&) { sound("button"); }));
    };
    onClick(m_btnClearBets, [this] { onClearClick(); });
    // Repeat, the spin button and the turret share one handler, which tells Repeat apart by the
    // source passed in.
    onClick(m_btnRepeat, [this] { _spinRunHandler(m_btnRepeat.get()); });
    onClick(m_btnSpin, [this] { _spinRunHandler(m_btnSpin.get()); });
    onClick(m_btnUndo, [this] { onUndoClick(); });
    if (m_rotator && m_rotator->mcTower())
        onClick(m_rotator->mcTower(), [this] { _spinRunHandler(m_rotator->mcTower().get()); });
    onPress(m_btnClearBets);
    onPress(m_btnRepeat);
}

// Rebuilds the display order. The container lies at the bottom and holds what zooms and pans: the
// image, then the field, the flight layer and the rotator. Controls left outside it keep their
// size and place while it moves. Chips in the flight layer pass over the field but under the
// wheel, and the layer takes no mouse input, so it does not catch touches meant for the field.
void RouletteGameUI::buildLayers()
{
    m_container = std::make_shared<platform::Sprite>();
    m_container->setName("mcContainer");
    m_wrapper = std::make_shared<platform::Sprite>();
    m_wrapper->setName("mcWrapper");
    m_wrapper->setMouseEnabled(false);
    m_fArea = std::make_shared<platform::Sprite>();
    m_fArea->setName("mcFArea");
    m_fArea->setMouseEnabled(false);
    m_fArea->setMouseChildren(false);
    addChildAt(m_container, 0);
    if (m_image)
        m_container->addChild(m_image);
    m_container->addChild(m_wrapper);
    if (m_field)
        m_wrapper->addChild(m_field);
    m_wrapper->addChild(m_fArea);
    if (m_rotator)
        m_wrapper->addChild(m_rotator);
}

void RouletteGameUI::placeEdgeControls()
{
    if (!m_needZoooming)
        return;
    auto* scenes = Scenes::current();
    double m = scenes ? scenes->getStageMargin() : 0;
    // Each control moves from its place in the art, remembered the first time through.
    auto place = [this](const platform::DisplayObjectPtr& control, double dx) {
        // try_emplace stores x on the first call and returns the stored value later, so repeated
        // calls do not add up: a control at 900 with a margin of 40 goes to 940 and stays there.
        if (control)
            control->setX(m_edgeArtX.try_emplace(control.get(), control->x()).first->second + dx);
    };
    if (m_userArea)
        m_userArea->setX(-m);
    for (auto& right : { m_btnLobby, m_betContainer, m_winContainer })
        place(right, m);
    for (auto& left : std::initializer_list<platform::DisplayObjectPtr> { m_microscope, m_btnClearBets, m_btnRepeat, m_btnSpin, m_btnUndo })
        place(left, -m);
}

void RouletteGameUI::smallScreenLayout()
{
    placeEdgeControls();
    m_subscriptions.push_back(m_container->addEventListener(platform::TouchEvent::TOUCH_BEGIN, [this](platform::Event& e) { onZoomTouchBegin(e); }));
    // The end of a touch anywhere ends the drag; listened for at the root, bubbling only.
    if (auto* s = stage())
        m_stageSubscriptions.push_back(s->addEventListener(platform::TouchEvent::TOUCH_END, [this](platform::Event& e) { onTouchEnd(e); }));
}

// ---- The enter reply ----------------------------------------------------------------------

void RouletteGameUI::onRouletteReady(const nlohmann::json& reply)
{
    // The model has to take in the reply first, because the chip values and the level are both
    // read from it.
    m_model.updateData(reply);
    prepare(m_model.bets());
    setLevel(m_model.getLevel(kLevelId));
}

void RouletteGameUI::prepare(std::vector<ChipAmount> chipValues)
{
    for (auto& b : { m_btnSpin, m_btnUndo, m_btnClearBets, m_btnRepeat })
        setShown(b, false);
    setTouchable(m_monitor.get(), false);
    m_fishkas = std::move(chipValues);
    if (m_controls)
        for (std::size_t i = 0; i < kChipButtons; ++i) {
            auto& button = m_controls->btnBet(i);
            if (!button)
                continue;
            // A button beyond the end of the chip values gets an empty label;
            // setChipButtonsEnabled keeps the same button disabled.
            auto label = i < m_fishkas.size() ? "$" + UIHelpers::numberToConciseString(m_fishkas[i], 0) : std::string();
            for (auto* look : { "overState", "downState" })
                if (auto state = button->getChildByName(look))
                    forEachText(*state, [&](platform::TextField& t) { UIHelpers::fitText(t, label); });
        }
    if (m_rotator) {
        if (auto& tower = m_rotator->mcTower()) {
            tower->setButtonMode(true);
            setTowerActive(false);
            // The listener holds a plain pointer because it hangs on the turret itself; a shared
            // one could make the clip keep itself alive.
            m_stageSubscriptions.push_back(tower->addEventListener(MouseEvent::ROLL_OVER, [t = tower.get()](platform::Event&) {
                t->setFilters({ platform::GlowFilter { 0xFFFFFF, 1, 5, 5, 3, 3 } });
            }));
            m_stageSubscriptions.push_back(tower->addEventListener(MouseEvent::ROLL_OUT, [t = tower.get()](platform::Event&) { t->setFilters({}); }));
        }
        // The rotator's change event says that the ball has reached its pocket, which is the cue
        // for the result.
        m_stageSubscriptions.push_back(m_rotator->addEventListener(platform::Events::CHANGE, [this](platform::Event&) { onBallStopped(); }));
        m_rotator->prepare();
        m_rotator->doStop();
    }
    if (m_field)
        m_stageSubscriptions.push_back(m_field->on<FieldSelectEvent>(FieldSelectEvent::SELECT, [this](FieldSelectEvent& e) { onFieldSelect(e.item); }));
}

void RouletteGameUI::setLevel(std::shared_ptr<RouletteLevelVO> level)
{
    for (auto& shown : std::initializer_list<platform::DisplayObjectPtr> { m_field, m_monitor, m_rotator })
        setShown(shown, true);
    enableUI();
    // The level may be null. The chip buttons then stay disabled and _spinRunHandler refuses to
    // spin.
    m_activeLevel = std::move(level);
    m_fishkas = m_model.bets();
    if (m_monitor)
        m_monitor->prepare(RouletteLevelVO::getReds(), RouletteLevelVO::getBlacks());
    if (m_microscope) {
        m_microscope->prepare(RouletteLevelVO::getReds(), RouletteLevelVO::getBlacks(), RouletteLevelVO::getOrderedCells());
        m_microscope->setVisible(false);
    }
    // Set before updateUIData, because setChipButtonsEnabled leaves the buttons off until the
    // screen is ready.
    m_ready = true;
    updateUIData();
    if (m_field)
        m_field->prepare(m_fishkas);
    onReadyToPlay(false);
}

// ---- Lock, unlock and refreshes -----------------------------------------------------------

void RouletteGameUI::enableUI()
{
    m_dragEnabled = true;
    setCommandEnabled(m_btnLobby.get(), true);
}

void RouletteGameUI::disableUI()
{
    m_dragEnabled = false;
    setCommandEnabled(m_btnLobby.get(), false);
    for (auto& b : { m_btnUndo, m_btnSpin, m_btnClearBets, m_btnRepeat })
        setShown(b, false);
    setChipButtonsEnabled(false);
    setFieldInput(false);
}

void RouletteGameUI::updateUIData()
{
    showAmounts();
    setChipButtonsEnabled(true);
}

void RouletteGameUI::showAmounts()
{
    if (m_txtBet)
        m_txtBet->setText(UIHelpers::numberToDollarString(m_gameState.totalBet));
    if (m_txtWin)
        m_txtWin->setText(UIHelpers::numberToDollarString(m_gameState.win));
}

void RouletteGameUI::setChipButtonsEnabled(bool enabled)
{
    if (!m_controls)
        return;
    // A button without a chip value, or any button while no level can describe a bet,
    // stays disabled.
    // The button stays the target of its touches: its looks come and go under the pointer.
    for (std::size_t i = 0; i < kChipButtons; ++i)
        if (auto& button = m_controls->btnBet(i)) {
            // With five chip values, buttons 0 to 4 can be on; from index 5 they stay at half
            // opacity and take no clicks.
            bool on = enabled && m_ready && m_activeLevel && i < m_fishkas.size();
            button->setMouseEnabled(on);
            button->setAlpha(on ? 1 : 0.5);
        }
}

void RouletteGameUI::setBalance(const ChipAmount& amount)
{
    if (m_userCredits)
        UIHelpers::fitText(*m_userCredits, UIHelpers::numberToDollarString(amount));
}

void RouletteGameUI::_updateBalance()
{
    setBalance(balance());
    if (hooks().updateChipsValue)
        hooks().updateChipsValue();
}

ChipAmount RouletteGameUI::balance() const
{
    auto* game = Game::getInstance();
    auto player = game ? game->getPlayerStore().getLocalPlayer() : nullptr;
    // Without a player the balance is 0, so placeBet turns down any stake above zero.
    return player ? player->getBigChips() : ChipAmount(0);
}

void RouletteGameUI::localPlayerChips(std::function<void(PlayerObject&)> change)
{
    // Without a game or a local player the change is silently skipped, so callers must not rely on
    // it having run.
    if (auto* game = Game::getInstance())
        if (auto player = game->getPlayerStore().getLocalPlayer())
            change(*player);
}

void RouletteGameUI::sound(std::string_view name)
{
    if (auto* game = Game::getInstance())
        game->getSoundManager().onRouletteSound(name);
}

void RouletteGameUI::setTowerActive(bool active)
{
    if (!m_rotator || !m_rotator->mcTower())
        return;
    auto& tower = m_rotator->mcTower();
    // The glow is removed by hand, since a turret that takes no mouse input may not get the
    // roll-out that would clear it.
    tower->setMouseEnabled(active);
    if (!active)
        tower->setFilters({});
}

platform::Point RouletteGameUI::fieldCentre() const
{
    // Needs a field: the callers test m_field first.
    return { m_field->x() + m_field->width() / 2, m_field->y() + m_field->height() / 2 };
}

void RouletteGameUI::setFieldInput(bool on) { setTouchable(m_field.get(), on); }

// Switches between two arrangements. While stakes lie on the field, undo, spin, clear and the
// turret are available and Repeat is hidden. Otherwise those go, and Repeat shows if an earlier
// round left bets to repeat.
void RouletteGameUI::setButtons(bool staking)
{
    for (auto& b : { m_btnUndo, m_btnSpin, m_btnClearBets })
        setShown(b, staking);
    setTowerActive(staking);
    setShown(m_btnRepeat, !staking && !m_prevHistory.empty());
}

// ---- Chips and bets ---------------------------------------------------------------------

void RouletteGameUI::onChipChosen(std::size_t index)
{
    if (index >= m_fishkas.size())
        return;
    sound("bet-placed");
    // On a small screen the first chip chosen brings the field closer; a view that is already
    // zoomed is left where the player dragged it.
    if (m_needZoooming && !m_zoomPoint && m_field)
        zoomInto(fieldCentre());
    m_currentBetIndex = static_cast<int>(index);
    setFieldInput(true);
}

void RouletteGameUI::onFieldSelect(const platform::DisplayObjectPtr& item)
{
    if (m_currentBetIndex < 0 || !item || !m_field || static_cast<std::size_t>(m_currentBetIndex) >= m_fishkas.size())
        return;
    auto amount = m_fishkas[static_cast<std::size_t>(m_currentBetIndex)];
    if (item->name().find("multi") == std::string::npos) {
        placeBet(item, amount);
        return;
    }
    // A racetrack item stands for several cells, and each gets the full amount as a bet of its
    // own. A name without a cell is passed over. The first refused bet ends the loop, and those
    // already placed stay.
    for (auto& name : Roulette37Field::getRacetrackCells(item->name()))
        if (auto cell = m_field->getCell(name); cell && !placeBet(cell, amount))
            break;
}

bool RouletteGameUI::placeBet(const platform::DisplayObjectPtr& cell, const ChipAmount& amount)
{
    // The balance is not lowered until the spin, so the stakes already down are counted here. With
    // 100 in hand and 80 staked, 20 more is accepted and 25 refused.
    if (m_gameState.totalBet + amount > balance()) {
        sound("blocked");
        showWarning(kBalanceWarning);
        return false;
    }
    const auto& name = cell->name();
    setButtons(true);
    sound("bet-placed");
    m_gameState.incBet(m_activeLevel ? m_activeLevel->getBetByCode(name) : 0, amount);
    auto pieces = m_field->addBet(name, amount);
    m_gameState.totalBet += amount;
    updateUIData();
    for (auto& piece : pieces) {
        // The pieces already stand at their final place on the field; only the start of the flight
        // is set, at the matching chip button, in the coordinates of the piece's parent.
        auto from = buttonCentreIn(piece->value, *piece->parent());
        piece->oldX = from.x;
        piece->oldY = from.y;
        piece->animation = true;
    }
    // The callback holds copies of the pieces and the cell name because the flight goes on after
    // this call returns. The tower is fixed once the pieces have landed and are no longer marked
    // as moving.
    runFlight(std::make_shared<MakeBetAnimation>(asPieces(pieces), ANIMATION_FISHKA_INTO_FIELD / 1000),
        [this, pieces, name] {
            for (auto& piece : pieces)
                piece->animation = false;
            m_field->fixTower(name);
        });
    // One entry per cell, so a racetrack bet takes several undo clicks to remove.
    m_history.emplace_back(cell, amount);
    return true;
}

platform::DisplayObject* RouletteGameUI::buttonFor(const ChipAmount& value) const
{
    if (!m_controls)
        return nullptr;
    auto at = std::find(m_fishkas.begin(), m_fishkas.end(), value);
    // A value not in the list falls back to the first button, and one past the last button uses
    // the last, so pieces have somewhere to fly to and from.
    std::size_t index = at == m_fishkas.end() ? 0 : std::min<std::size_t>(at - m_fishkas.begin(), kChipButtons - 1);
    return m_controls->btnBet(index).get();
}

platform::Point RouletteGameUI::buttonCentreIn(const ChipAmount& value, const platform::DisplayObject& space) const
{
    auto* button = buttonFor(value);
    // With no button to aim at, the stage's origin is used.
    if (!button)
        return space.globalToLocal({ 0, 0 });
    // Chip buttons are drawn about their own origin.
    return space.globalToLocal(button->localToGlobal({ 0, 0 }));
}

void RouletteGameUI::runFlight(std::shared_ptr<Animation> flight, std::function<void()> landed)
{
    // The list keeps the flight alive while it runs and lets cleanUp abort it. It is filled before
    // execute, so a flight that finishes at once is found there.
    m_flights.push_back(flight);
    auto finished = [this, landed = std::move(landed)](Animation& step) {
        // This pointer keeps the animation alive while it is erased from the list, which may hold
        // the last other reference to it.
        auto self = step.shared_from_this();
        std::erase(m_flights, self);
        if (landed)
            landed();
    };
    // A true result means the flight is already over, so the completion is run from here.
    if (flight->execute(finished))
        finished(*flight);
}

std::optional<RouletteHistoryBetItem> RouletteGameUI::undo()
{
    if (m_history.empty())
        return std::nullopt;
    auto item = m_history.back();
    m_history.pop_back();
    return item;
}

void RouletteGameUI::onUndoClick()
{
    sound("button");
    // undo has removed the entry from the history by the time it returns; the total, the bets by
    // id and the pieces on the field follow below.
    auto item = undo();
    if (!item || !m_field)
        return;
    const auto& name = item->item->name();
    m_gameState.totalBet -= item->bet;
    auto pieces = m_field->removeBet(name, item->bet);
    m_gameState.decBet(m_activeLevel ? m_activeLevel->getBetByCode(name) : 0, item->bet);
    for (auto& piece : pieces) {
        // The pieces leave from where they stood on the field. The layer is the field's sibling,
        // so giving them the field's scale keeps their size.
        moveIntoLayer(*piece, *m_fArea, m_field->scaleX());
        auto to = buttonCentreIn(piece->value, *m_fArea);
        piece->setPosition(to.x, to.y);
    }
    runFlight(std::make_shared<UndoBetAnimation>(asPieces(pieces), ANIMATION_FISHKA_UNDO / 1000));
    // With the last stake gone, the screen returns to the arrangement that offers Repeat.
    if (m_gameState.totalBet == 0)
        setButtons(false);
    updateUIData();
}

void RouletteGameUI::onClearClick()
{
    sound("button");
    m_gameState.totalBet = 0;
    if (m_field)
        m_field->removeAbsolutellyAll();
    // m_prevHistory is left alone, so the last round can still be repeated after a clear.
    m_history.clear();
    m_gameState.bets.clear();
    setButtons(false);
    updateUIData();
}

void RouletteGameUI::setActiveBets(unsigned index)
{
    m_history.clear();
    // Emptied before onClearClick, whose setButtons call would otherwise show Repeat for bets made
    // with the old chip values.
    m_prevHistory.clear();
    onClearClick();
    auto& all = m_model.bets();
    // Drops the chip values below the index: with six values, index 2 keeps the last four. An
    // index past the end leaves none, and the chip buttons are then disabled.
    m_fishkas.assign(all.begin() + std::min<std::size_t>(index, all.size()), all.end());
    if (m_field)
        m_field->prepare(m_fishkas);
    updateUIData();
}

// ---- The spin ---------------------------------------------------------------------------

void RouletteGameUI::_spinRunHandler(const platform::DisplayObject* source)
{
    if (m_spinning || !m_activeLevel)
        return;
    // The null test keeps a call without a source from matching a missing Repeat button.
    if (source && source == m_btnRepeat.get()) {
        if (!doRepeat() || m_gameState.bets.empty())
            return;
        disableUI();
        setTowerActive(false);
        // Set before the delay, so a second press while the repeated chips are still flying is
        // ignored.
        m_spinning = true;
        m_repeatDelay = platform::Loop::current().callLater(kRepeatSpinDelay, [this] { _sendSpinRequest(); });
        return;
    }
    if (m_gameState.bets.empty())
        return;
    sound("spin");
    _sendSpinRequest();
}

// Places last round's bets again from a copy of the list. It stops at the first one the balance
// does not cover; the bets placed so far stay on the field and in the history, where they can be
// undone or spun. An empty list counts as success, which is why the caller also checks for bets.
bool RouletteGameUI::doRepeat()
{
    auto bets = m_prevHistory;
    for (auto& entry : bets)
        if (!entry.item || !placeBet(entry.item, entry.bet))
            return false;
    return true;
}

void RouletteGameUI::makeSpin()
{
    sound("no-more");
    if (m_needZoooming && m_rotator)
        zoomInto(platform::Point { m_rotator->x(), m_rotator->y() });
    // The wheel may still be slowing from the round before.
    if (m_rotator)
        m_rotator->doStop();
    for (auto& b : { m_btnSpin, m_btnClearBets, m_btnUndo, m_btnRepeat })
        setShown(b, false);
    setTowerActive(false);
    setFieldInput(false);
    setShown(m_microscope, false);
    // The history becomes the list that Repeat uses. The total and the bets by id are kept,
    // because the request is built from the bets after this method and a failed spin gives back
    // the total.
    m_prevHistory = m_history;
    m_history.clear();
    m_gameState.win = 0;
    showAmounts();
    disableUI();
    // The stakes come off the displayed balance at once, without waiting for the server: 100 with
    // 30 staked shows 70.
    localPlayerChips([this](PlayerObject& p) { p.addBigChips(-m_gameState.totalBet); });
    _updateBalance();
}

void RouletteGameUI::_sendSpinRequest()
{
    if (!m_activeLevel)
        return;
    m_spinning = true;
    makeSpin();
    auto request = m_gameState.spinRequest(m_activeLevel->id);
    // The callback is for failure; a result comes through the spin event instead. The guard ties
    // it to m_alive, which cleanUp renews when the screen leaves.
    if (auto* game = Game::getInstance())
        game->getServer().rouletteMakeSpin(request, m_alive.guard([this] { onSpinFailed(); }));
}

void RouletteGameUI::onSpinReply(const nlohmann::json& reply)
{
    // Drops a reply that comes after the round was given up or the screen was left.
    if (!m_spinning || !m_activeLevel)
        return;
    const auto& result = m_model.setSpinResult(reply);
    // Without the player the balance shown would stay lowered by the stakes: ask for it.
    if (!reply.is_object() || !reply.contains("player"))
        localPlayerChips([](PlayerObject& p) { p.update(); });
    showSpinResult(result);
}

void RouletteGameUI::showSpinResult(const SpinDataVO& result)
{
    // Stored before the wheel starts, because onBallStopped and showResult read it later.
    m_playData = result;
    // A winning number the wheel cannot show is no result: the round is taken back and the
    // balance read again.
    if (!m_rotator || !m_rotator->rouletteStop(result.lucky))
        onSpinFailed();
}

void RouletteGameUI::onSpinFailed()
{
    // A failure can come from the server call or from a result the wheel cannot show. This test
    // lets the first one through and stops a second, so the stakes are given back once.
    if (!m_spinning)
        return;
    m_spinning = false;
    m_repeatDelay.cancel();
    m_resultDelay.cancel();
    m_animator.clear();
    if (m_rotator)
        m_rotator->doStop();
    if (m_field) {
        m_field->flashAnimateStop();
        m_field->removeAbsolutellyAll();
    }
    // The stakes come back at once; the player's record read again says what the server holds.
    localPlayerChips([this](PlayerObject& p) {
        // Has to run before totalBet is cleared below, or nothing would be returned.
        p.addBigChips(m_gameState.totalBet);
        p.update();
    });
    m_history.clear();
    m_gameState.bets.clear();
    m_gameState.totalBet = 0;
    enableUI();
    // m_prevHistory still holds the failed round's bets, so Repeat is offered.
    setButtons(false);
    setFieldInput(m_currentBetIndex >= 0);
    updateUIData();
    _updateBalance();
    if (m_needZoooming && m_field)
        zoomInto(fieldCentre());
    showWarning(kSpinFailedWarning);
}

// ---- The result -------------------------------------------------------------------------

void RouletteGameUI::onBallStopped()
{
    if (!m_spinning || !m_playData || !m_field)
        return;
    auto lucky = m_playData->lucky;
    // Zero is carried as its own number code but announced as "cell0"; 17 gives "cell17".
    sound("cell" + (lucky == RouletteNumbers::kZero ? std::string("0") : std::to_string(lucky)));
    if (m_monitor)
        m_monitor->setNumber(lucky);
    if (m_microscope) {
        m_microscope->setVisible(true);
        m_microscope->setNumber(lucky);
    }
    // The view goes back to full size, so the marker and the moving chips can be seen across the
    // whole field.
    if (m_needZoooming)
        zoomInto(std::nullopt);
    auto marker = m_field->putWinMarker(lucky);
    for (auto& piece : marker) {
        // The marker already stands in its place; starting it higher makes it fall there.
        piece->oldX = piece->x();
        piece->oldY = piece->y() - kMarkerDropHeight;
    }
    m_animator.add(std::make_shared<MakeBetAnimation>(asPieces(marker), kMarkerDropSeconds));
    m_resultDelay = platform::Loop::current().callLater(kResultDelay, [this] { showResult(); });
}

void RouletteGameUI::showResult()
{
    if (!m_playData || !m_field || !m_activeLevel)
        return;
    const auto& result = *m_playData;
    if (m_rotator)
        m_rotator->doSlowStop();
    std::vector<std::string> cells;
    // The combos that cover the winning number become cell codes to flash; an id without a code is
    // left out.
    for (auto id : m_activeLevel->getPlayedCombos(result.lucky))
        if (auto code = m_activeLevel->getBetCode(id))
            cells.push_back(*code);
    m_gameState.win = result.win;
    showAmounts();
    m_field->flashAnimateStart(std::move(cells));

    std::vector<std::shared_ptr<Piece>> lost;
    // Lost chips slide sideways at their own height, to a point left of the image.
    double lostX = (m_image ? m_image->x() : 0) - kLostChipsOffset;
    for (const auto& [key, amount] : result.played) {
        // A played amount of 0 marks a lost bet, and its pieces are cleared off the cell here;
        // paid bets are handled further down.
        if (amount != 0)
            continue;
        auto code = m_activeLevel->getBetCode(RouletteReply::toUnsigned(key));
        if (!code)
            continue;
        for (auto& piece : m_field->removeAll(*code)) {
            moveIntoLayer(*piece, *m_fArea, m_field->scaleX());
            piece->setPosition(lostX, piece->oldY);
            lost.push_back(piece);
        }
    }
    if (!lost.empty())
        m_animator.add(std::make_shared<UndoBetAnimation>(std::move(lost), ANIMATION_FISHKA_LOSE / 1000));
    _updateBalance();

    if (result.win == 0) {
        sound("lose");
    } else {
        sound("win");
        for (const auto& [key, amount] : result.played) {
            if (amount <= 0)
                continue;
            auto id = RouletteReply::toUnsigned(key);
            auto code = m_activeLevel->getBetCode(id);
            auto stake = m_gameState.bets.contains(id) ? m_gameState.bets.at(id) : ChipAmount(0);
            // The amount includes the stake, whose chips are still on the field, so just the gain
            // is added: a stake of 10 paid 360 brings 350 in new chips, and one paid 10 brings
            // none.
            if (!code || amount - stake <= 0)
                continue;
            auto pieces = m_field->addBet(*code, amount - stake);
            for (auto& piece : pieces) {
                // The starting point is given in this screen's coordinates, so it passes through
                // the stage's to reach those of the piece's parent.
                auto from = piece->parent()->globalToLocal(localToGlobal(kWinChipsOrigin));
                piece->oldX = from.x;
                piece->oldY = from.y;
            }
            m_animator.add(std::make_shared<MakeBetAnimation>(asPieces(pieces), ANIMATION_FISHKA_WIN / 1000));
        }
    }
    // Queued on the animator, so clearing the animator on a failure or on leaving also drops this
    // return to betting.
    m_animator.add(std::make_shared<FunctionAnimation>("ReadyToPlay", [this] { ___onReadyToPlay(); }), ANIMATION_SHOW_RESULT);
}

// Returns the screen to betting. After a spin the flashing and the chips go, Repeat is offered and
// a small screen zooms back to the field; on first entry the wheel is merely stopped. Both paths
// then clear the stakes and let the field take input if a chip has been chosen before.
void RouletteGameUI::onReadyToPlay(bool afterSpin)
{
    if (afterSpin) {
        m_spinning = false;
        if (m_field) {
            m_field->flashAnimateStop();
            m_field->removeAbsolutellyAll();
        }
        setShown(m_btnRepeat, true);
        setShown(m_btnSpin, false);
        if (m_needZoooming && !m_zoomPoint && m_field)
            zoomInto(fieldCentre());
    } else if (m_rotator) {
        m_rotator->doStop();
    }
    enableUI();
    m_gameState.totalBet = 0;
    m_gameState.bets.clear();
    setFieldInput(m_currentBetIndex >= 0);
    // The win is not cleared here, so the last amount stays on show until makeSpin sets it to 0.
    updateUIData();
}

// ---- Leaving ----------------------------------------------------------------------------

void RouletteGameUI::cleanUp()
{
    m_stageSubscriptions.clear();
    if (auto* s = stage(); s && m_previousFrameRate > 0)
        s->setFrameRate(m_previousFrameRate);
    // Nothing the screen started may send or spend after it is gone.
    m_alive.renew();
    // No stakes are given back here: leaving during a round drops the flag, and a later failure or
    // result is then ignored.
    m_spinning = false;
    m_animator.clear();
    m_resultDelay.cancel();
    m_repeatDelay.cancel();
    m_warningHold.cancel();
    // The loop runs over a copy, so a flight that takes itself off the list while being aborted
    // cannot upset it.
    for (auto& flight : std::vector(m_flights))
        flight->abort();
    m_flights.clear();
    m_containerTweens.clear();
    m_zoomMoveEnd.reset();
    m_zoomMove.reset();
    m_liftTweens.clear();
    m_warningStep.reset();
    m_warningTween.reset();
    m_shakeFrames.reset();
    // A drag still under way would leave the container following the pointer.
    if (m_dragging && m_container)
        m_container->stopDrag();
    m_dragging = false;
}

// ---- Zoom, panning and effects ------------------------------------------------------------

void RouletteGameUI::tweenContainer(std::string property, double to)
{
    // The tween starts from the present value and takes the place of an earlier one on the same
    // property, so a zoom changed halfway carries on from where it is.
    auto tween = std::make_shared<platform::Tween>(m_container, property, &platform::Easing::regularEaseOut,
        m_container->getProperty(property).value_or(0), to, kZoomSeconds);
    m_containerTweens[std::move(property)] = std::move(tween);
}

// A point given at full size scales up and centres on it; a point given while zoomed just moves
// the view. No point returns a zoomed view to scale 1 at the origin, and does nothing at full
// size.
void RouletteGameUI::zoomInto(std::optional<platform::Point> point)
{
    if (!m_container)
        return;
    double w = stage() ? stage()->stageWidth() : platform::Stage::kWidth;
    double h = stage() ? stage()->stageHeight() : platform::Stage::kHeight;
    if (point && !m_zoomPoint) {
        tweenContainer("scaleX", zScale);
        tweenContainer("scaleY", zScale);
    }
    if (!point && m_zoomPoint) {
        tweenContainer("scaleX", 1);
        tweenContainer("scaleY", 1);
        tweenContainer("x", 0);
        tweenContainer("y", 0);
    }
    m_zoomPoint = point;
    if (!point)
        return;
    // Centres the point, then keeps the container covering the stage. With a stage 1000 wide and a
    // scale of 2, point 600 gives 500 - 1200 = -700; point 100 gives 300, held to 0; point 900
    // gives -1300, held to -1000.
    double x = std::clamp(w / 2 - zScale * point->x, w * (1 - zScale), 0.0);
    double y = std::clamp(h / 2 - zScale * point->y, h * (1 - zScale), 0.0);
    m_dragEnabled = false;
    tweenContainer("x", x);
    tweenContainer("y", y);
    m_zoomMove = m_containerTweens["x"];
    // The x tween stands for the whole move: dragging comes back when it ends. Zooming out needs
    // no such listener, since onZoomTouchBegin refuses to drag without a zoom point.
    m_zoomMoveEnd = m_zoomMove->addEventListener(platform::TweenEvent::MOTION_FINISH, [this](platform::Event&) { m_dragEnabled = true; });
}

platform::Rectangle RouletteGameUI::panBounds() const
{
    double w = stage() ? stage()->stageWidth() : platform::Stage::kWidth;
    double h = stage() ? stage()->stageHeight() : platform::Stage::kHeight;
    // The positions the container may take, with the same limits as in zoomInto: at scale 2 on a
    // stage 1000 wide, x runs from -1000 to 0.
    return { w * (1 - zScale), h * (1 - zScale), w * (zScale - 1), h * (zScale - 1) };
}

void RouletteGameUI::onZoomTouchBegin(platform::Event& e)
{
    e.stopPropagation();
    if (!m_dragEnabled || !m_zoomPoint)
        return;
    // A tween still running would pull the container against the finger.
    m_containerTweens.clear();
    m_container->startDrag(false, panBounds());
    m_dragging = true;
}

void RouletteGameUI::onTouchEnd(platform::Event& e)
{
    // Lets the capture phase pass, so the touch still reaches its target. At target covers a touch
    // that ends on the stage itself.
    if (e.eventPhase() != platform::EventPhase::Bubbling && e.eventPhase() != platform::EventPhase::AtTarget)
        return;
    if (m_dragging && m_container)
        m_container->stopDrag();
    m_dragging = false;
    e.stopPropagation();
}

void RouletteGameUI::liftChip(std::size_t index, bool up)
{
    if (!m_controls || !m_controls->btnBet(index))
        return;
    auto& button = m_controls->btnBet(index);
    if (up)
        sound("bet-over");
    // Measuring from the noted rest, not from the present y, keeps quick hovering in and out from
    // shifting the button for good.
    double rest = m_buttonsPositions[button.get()];
    m_liftTweens[index] = std::make_shared<platform::Tween>(button, "y", &platform::Easing::regularEaseOut, button->y(),
        up ? rest - kChipLift : rest, kChipLiftSeconds);
}

void RouletteGameUI::showWarning(std::string_view text)
{
    if (!m_warning)
        return;
    // Ends the steps of an earlier warning first; otherwise its fade-out could hide the new one.
    m_warningStep.reset();
    m_warningTween.reset();
    m_warningHold.cancel();
    m_warning->setAlpha(0);
    m_warning->setVisible(true);
    if (m_txtText)
        m_txtText->setText(std::string(text));
    auto* s = stage();
    auto pointer = s ? globalToLocal({ s->mouseX(), s->mouseY() }) : platform::Point {};
    m_warning->setPosition(pointer.x - m_warning->width() / 2, pointer.y - 50);
    setChildIndex(m_warning.get(), numChildren() - 1);
    // Runs one fade and then the given step: 0.5 seconds in, a hold, 1.5 seconds out, then hidden.
    // The steps hold fade by copy because they run after showWarning has returned.
    auto fade = [this](double to, double seconds, std::function<void()> then) {
        m_warningTween = std::make_shared<platform::Tween>(m_warning, "alpha", &platform::Easing::regularEaseOut,
            m_warning->alpha(), to, seconds);
        m_warningStep = m_warningTween->addEventListener(platform::TweenEvent::MOTION_FINISH, [then = std::move(then)](platform::Event&) { then(); });
    };
    fade(1, 0.5, [this, fade] {
        m_warningHold = platform::Loop::current().callLater(500, [this, fade] {
            fade(0, 1.5, [this] { m_warning->setVisible(false); });
        });
    });
}

void RouletteGameUI::shake(std::shared_ptr<platform::DisplayObject> target, int frames, double amount)
{
    if (!target)
        return;
    // A shake under way is prolonged, not restarted: with 10 frames left, a call for 6 keeps 10
    // and one for 20 makes it 20. The start position is not read again, as the target is displaced
    // at that moment; the first target also stays.
    if (_shakeTime > 0) {
        _shakeTime = std::max(_shakeTime, frames);
        _maxShakeAmount = amount;
        return;
    }
    _startPosition = { target->x(), target->y() };
    _shakeTime = frames;
    _maxShakeAmount = amount;
    m_shakeTarget = target;
    m_shakeFrames = target->addEventListener(platform::Events::ENTER_FRAME, [this](platform::Event&) { handleShakeEnterFrame(); });
}

void RouletteGameUI::handleShakeEnterFrame()
{
    auto target = m_shakeTarget.lock();
    if (!target) {
        _shakeTime = 0;
        m_shakeFrames.reset();
        return;
    }
    // The swing shrinks over the last frames: with an amount of 8 and 3 frames left, the offset
    // stays within 1.5 either way. When the count runs out, the exact start position is restored.
    double a = std::min(_maxShakeAmount, double(_shakeTime));
    target->setPosition(_startPosition.x - a / 2 + platform::Random::uniform() * a,
        _startPosition.y - a / 2 + platform::Random::uniform() * a);
    if (--_shakeTime > 0)
        return;
    _shakeTime = 0;
    target->setPosition(_startPosition.x, _startPosition.y);
    m_shakeFrames.reset();
}

}
