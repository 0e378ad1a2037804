/*
 * Sells chip packs through a fixed set of boxes. Two sources have to come together: the server's
 * store list, which gives codes and captions and is shared by all menus, and the billing details,
 * which give prices. The list fills the boxes and supplies the codes for billing; the prices then
 * decide which boxes stay visible and switch the buttons on. A tap goes from the button's index to
 * the pack's code and on to the payment, and the server's accepted or declined event brings the
 * alert and the buttons back.
 */
#include "lobby/store/BuyChipsMenu.h"

#include "core/Game.h"
#include "core/NotificationHandler.h"
#include "core/Scenes.h"
#include "core/billing/TheButton.h"
#include "core/events/ChipPackageEvent.h"
#include "core/events/GameEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/ReplyFields.h"
#include "core/server/Server.h"
#include "core/stores/ChipPackages.h"
#include "core/ui/ButtonControl.h"
#include "core/ui/UIHelpers.h"
#include "platform/device/NativeAlert.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace pelorax {

namespace {
const char* kTitle = "Purchase Alert";
const char* kValidated = "Your purchase has been validated. \nYour Pelorax account has been credited.";
const char* kInvalid = "Your purchase could not be validated as your in app purchase receipt is invalid.\n\nYour chips have not been credited but you may have still been charged.";

void debug(const std::string& line)
{
    if (auto* scenes = Scenes::current())
        scenes->writeToDebug(line);
}

// Cuts a caption at each bar and keeps empty parts: "a||c" gives "a", "" and "c". An empty caption
// gives one empty part, so the result is never empty.
std::vector<std::string> splitCaption(const std::string& caption)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        auto bar = caption.find('|', from);
        parts.push_back(caption.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos)
            return parts;
        from = bar + 1;
    }
}

void setText(const platform::DisplayObjectContainer& box, const char* name, const std::string& text)
{
    if (auto field = box.getChildByName<platform::TextField>(name))
        UIHelpers::fitTextOrCut(*field, text);
}

void setInput(const platform::DisplayObjectContainer& box, const char* name, bool on)
{
    if (auto child = box.getChildByName(name))
        child->setMouseEnabled(on);
}
}

std::vector<ChipPack>& BuyChipsMenu::mobilePacks()
{
    // Lives as long as the program, so a menu opened later finds the list already there and need
    // not ask again. The caller gets the list itself, not a copy.
    static std::vector<ChipPack> packs;
    return packs;
}

BuyChipsMenu::BuyChipsMenu()
    : MovieClip("BuyChipsMenu")
{
    stop();
    auto boxes = getChildByName<platform::DisplayObjectContainer>("chipBoxes");
    for (std::size_t i = 0; i < kBoxes; ++i) {
        // Box names count from 1 and the array from 0: "buyPack1" is m_boxes[0]. A box that is not
        // found stays null, which the later loops check for.
        m_boxes[i] = boxes ? boxes->getChildByName<platform::DisplayObjectContainer>("buyPack" + std::to_string(i + 1)) : nullptr;
        if (!m_boxes[i])
            continue;
        if (auto sale = m_boxes[i]->getChildByName("saleImg"))
            sale->setVisible(false);
        m_buttons[i] = m_boxes[i]->getChildByName<TheButton>("buyNow");
    }
    // Nothing can be bought before updatePackages has gone through the prices.
    setButtonsEnabled(false);
    m_subscriptions.push_back(addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event&) { onAddedToStage(); }));
    m_subscriptions.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event&) { onRemovedFromStage(); }));
}

BuyChipsMenu::~BuyChipsMenu() = default;

void BuyChipsMenu::onAddedToStage()
{
    // Drops the listeners of an earlier stay, so that no event is handled twice.
    m_onStage.clear();
    auto sale = getChildByName("chipSale");
    if (sale) {
        setTouchable(sale.get(), false);
        sale->setVisible(false);
    }
    for (auto& box : m_boxes) {
        if (!box)
            continue;
        setTouchable(box->getChildByName("graphic").get(), false);
        if (auto buy = box->getChildByName("buyNow"))
            buy->setVisible(true);
        if (auto buy = box->getChildByName("buyNowSale"))
            buy->setVisible(false);
    }
    if (auto closeBtn = getChildByName("closeShopBtn"))
        m_onStage.push_back(closeBtn->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { close(); }));

    auto* game = Game::getInstance();
    if (game) {
        auto& server = game->getServer();
        // The listeners are in place before the list is asked for at the end of this method.
        m_onStage.push_back(server.on<GameEvent>(GameEvent::RECEIVE_STOREPACKS, [this](GameEvent& e) { packsReceived(e); }));
        m_onStage.push_back(server.addEventListener(ChipPackageEvent::IN_APP_PURCHASE_ACCEPTED, [this](platform::Event&) { updateLocalPlayer(); }));
        m_onStage.push_back(server.addEventListener(ChipPackageEvent::IN_APP_PURCHASE_DECLINED, [this](platform::Event&) { updateLocalPlayerOnDecline(); }));
    }
    for (std::size_t i = 0; i < kBoxes; ++i) {
        auto& button = m_buttons[i];
        if (!button)
            continue;
        // The index is all the button carries; purchaseOption reads it back to find the pack.
        button->set("code", static_cast<int>(i));
        // Given again at every arrival on the stage, because onRemovedFromStage disposes of the
        // buttons.
        button->baseButton(Command([this](platform::Event& click) { purchaseOption(click); }));
        // One button's event switches off the buttons of all the boxes, not just its own.
        m_onStage.push_back(button->addEventListener(ChipPackageEvent::DISABLE_PURCHASE_BUTTONS, [this](platform::Event&) { setButtonsEnabled(false); }));
    }
    if (game)
        m_onStage.push_back(game->getChipPackages().addEventListener(ChipPackageEvent::PACKAGES_UPDATED, [this](platform::Event&) { updatePackages(); }));

    // A list kept from an earlier reply is shown at once. An empty one counts as not yet received,
    // so it is asked for again.
    if (!mobilePacks().empty()) {
        updateInfos();
    } else if (game) {
        debug("Chip store: asking for the store list");
        game->getServer().getMobilePacks("android");
    }
}

void BuyChipsMenu::onRemovedFromStage()
{
    m_onStage.clear();
    for (auto& button : m_buttons)
        if (button)
            button->dispose();
}

// Builds the new list aside and then replaces the shared one as a whole. A reply without a list
// leaves no packs, and updateInfos then hides every box.
void BuyChipsMenu::packsReceived(GameEvent& e)
{
    const auto& list = ReplyFields::field(e.data, "list");
    std::vector<ChipPack> packs;
    if (list.is_array())
        for (const auto& entry : list) {
            const auto& chips = ReplyFields::field(entry, "chips");
            // A chips value that is not a number counts as 0; the pack is still listed.
            packs.push_back({ ReplyFields::text(ReplyFields::field(entry, "code")), ReplyFields::text(ReplyFields::field(entry, "caption")),
                chips.is_number() ? chips.get<double>() : 0.0 });
        }
    mobilePacks() = std::move(packs);
    debug("Chip store: " + std::to_string(mobilePacks().size()) + " packs in the store list");
    updateInfos();
}

// The index must be below the number of packs and the box must exist; both callers check this
// first.
void BuyChipsMenu::setCaption(std::size_t index)
{
    auto parts = splitCaption(mobilePacks()[index].caption);
    // Makes sure three parts can be read: "10K|5K" leaves the total blank. Parts after the third
    // are not shown.
    parts.resize(std::max<std::size_t>(parts.size(), 3));
    setText(*m_boxes[index], "chipVal", parts[0]);
    setText(*m_boxes[index], "chipVal2", parts[1]);
    setText(*m_boxes[index], "chipValTotal", parts[2]);
}

// Shows a box for each pack that has one: with two packs, the first two boxes show and the rest
// hide. Prices follow at once when the billing details are ready, and otherwise after they have
// been asked for.
void BuyChipsMenu::updateInfos()
{
    const auto& packs = mobilePacks();
    for (std::size_t i = 0; i < kBoxes; ++i) {
        if (!m_boxes[i])
            continue;
        m_boxes[i]->setVisible(i < packs.size());
        if (i < packs.size())
            setCaption(i);
    }
    auto* game = Game::getInstance();
    if (game && game->getChipPackages().isReady())
        updatePackages();
    else
        loadItemDetails();
}

// Hands every pack's code to billing, including packs beyond the last box. The prices are taken up
// when PACKAGES_UPDATED arrives.
void BuyChipsMenu::loadItemDetails()
{
    std::vector<std::string> codes;
    for (const auto& pack : mobilePacks())
        codes.push_back(pack.code);
    if (auto* scenes = Scenes::current())
        scenes->initBilling(std::move(codes));
}

void BuyChipsMenu::updatePackages()
{
    auto* game = Game::getInstance();
    const auto& packs = mobilePacks();
    // Without a store list there is nothing to sell yet.
    if (!game || packs.empty())
        return;
    auto& details = game->getChipPackages();
    for (std::size_t i = 0; i < kBoxes; ++i) {
        auto& box = m_boxes[i];
        if (!box || i >= packs.size())
            continue;
        const auto& code = packs[i].code;
        // The title only decides whether the caption is written again; the text still comes from
        // the store list.
        if (details.getChipTitle(code))
            setCaption(i);
        auto price = details.getLocalizedPrice(code);
        if (price)
            setText(*box, "valCurrent", *price);
        // A pack the billing service does not sell cannot be bought here.
        box->setVisible(price.has_value());
        // With input off, the sale image and the texts do not take taps meant for what lies below
        // them.
        setInput(*box, "saleImg", false);
        setInput(*box, "valCurrent", false);
        setInput(*box, "chipVal", false);
        if (auto sale = box->getChildByName("saleImg"))
            sale->setVisible(false);
    }
    // Reached only with a store list present, since the early return above leaves the buttons as
    // they were.
    setButtonsEnabled(true);
}

void BuyChipsMenu::setButtonsEnabled(bool enabled)
{
    m_enabled = enabled;
    for (auto& button : m_buttons)
        setCommandEnabled(button.get(), enabled);
}

void BuyChipsMenu::purchaseOption(platform::Event& click)
{
    // The current target is the button that holds the listener, even when the tap landed on
    // something inside it.
    auto* button = dynamic_cast<TheButton*>(click.currentTarget());
    const auto& code = button ? button->get("code") : nlohmann::json();
    const auto& packs = mobilePacks();
    // The list can have been replaced since the button got its index, so the range is checked at
    // each tap: index 3 with three packs buys nothing.
    if (!code.is_number_integer() || code.get<int>() < 0 || static_cast<std::size_t>(code.get<int>()) >= packs.size())
        return;
    const auto& pack = packs[static_cast<std::size_t>(code.get<int>())];
    debug("Chip store: buying " + pack.code);
    if (auto* scenes = Scenes::current())
        scenes->doPayment(pack.code);
}

// Lets the player buy again while a validation is still open, without an alert.
void BuyChipsMenu::onValidationPending() { setButtonsEnabled(true); }

// Answers an accepted purchase. The notifications and the local player are refreshed before the
// alert reports the credit; without a game the refresh is skipped, but the buttons and the alert
// still follow.
void BuyChipsMenu::updateLocalPlayer()
{
    if (auto* game = Game::getInstance()) {
        game->getNotificationHandler().updateNotifications();
        if (auto local = game->getPlayerStore().getLocalPlayer())
            local->update();
    }
    setButtonsEnabled(true);
    platform::NativeAlert::show(kTitle, kValidated, { "OK" });
}

// Answers a declined purchase: the player is not refreshed, and the buttons come back so that
// another try is possible.
void BuyChipsMenu::updateLocalPlayerOnDecline()
{
    platform::NativeAlert::show(kTitle, kInvalid, { "OK" });
    setButtonsEnabled(true);
}

void BuyChipsMenu::close()
{
    // The scenes are asked to take the menu away; it does not remove itself from its parent.
    if (auto* scenes = Scenes::current())
        scenes->removeBuyChipsMenu();
}

}
