/*
 * Waits for the result of one purchase and turns it into a success or error message. The
 * constructor shows the waiting state and subscribes to purchase answers; the first one that
 * carries this item's id ends the wait and brings the close button back. A success goes on to
 * showPicture, which loads the item's image. Leaving the stage ends both the subscription and a
 * running load, since their callbacks use this object.
 */
#include "lobby/profile/BuyItemPopUp.h"

#include "core/Constants.h"
#include "core/Game.h"
#include "core/events/GameEvent.h"
#include "core/server/ReplyFields.h"
#include "core/server/Server.h"
#include "core/stores/ReplyNumbers.h"
#include "lobby/profile/WealthKinds.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/net/HttpClient.h"
#include "platform/net/ImageLoader.h"

namespace pelorax {

using R = ReplyFields;

const std::array<std::string, BuyItemPopUp::kItems>& BuyItemPopUp::wealthItem()
{
    // Built on the first call and kept from then on, so the returned reference stays valid.
    static const auto names = [] {
        std::array<std::string, kItems> list;
        for (int id = 1; id <= kItems; ++id) {
            // Subtracting 1 first keeps kinds in the range 1 to 10: id 10 is kind 10 of page 0,
            // and id 11 is kind 1 of page 1.
            int page = (id - 1) / 10;
            const auto& kind = wealthKind(id - page * 10);
            list[static_cast<std::size_t>(id - 1)] = std::string(kind.picture) + std::to_string(page);
        }
        return list;
    }();
    return names;
}

std::string BuyItemPopUp::pictureUrl(int itemId)
{
    // Guards the array index below, which is the id less one.
    if (itemId < 1 || itemId > kItems)
        return {};
    return Constants::facebookImageRoot() + "wealth/" + wealthItem()[static_cast<std::size_t>(itemId - 1)] + ".png";
}

BuyItemPopUp::BuyItemPopUp(int itemId)
    : m_itemId(itemId)
{
    showWaiting("Purchasing Item...", "Please Wait..");
    // Hidden until the answer arrives, so the player has no close button during the wait.
    if (closeBtn)
        closeBtn->setVisible(false);
    if (itemPurchased)
        itemPurchased->setVisible(false);
    if (auto* game = Game::getInstance())
        m_answer = game->getServer().on<GameEvent>(GameEvent::RECEIVE_PLAYERPURCHASE, [this](GameEvent& e) { onReceivePlayerPurchase(e); });
    m_removed = addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        if (e.target() != this)
            return;
        m_answer.reset();
        m_pictureLoad.cancel();
    });
}

BuyItemPopUp::~BuyItemPopUp() = default;

void BuyItemPopUp::onReceivePlayerPurchase(GameEvent& e)
{
    auto item = ReplyNumbers::whole(R::field(e.data, "itemId"));
    // An answer without a whole item id, or for another item, is ignored and the wait goes on.
    if (!item || *item != m_itemId)
        return;
    // One answer settles the pop-up; later ones for the same item no longer reach it.
    m_answer.reset();
    if (animation)
        animation->setVisible(false);
    if (closeBtn)
        closeBtn->setVisible(true);
    const auto& reply = R::field(e.data, "data");
    auto say = [this](const std::string& title, const std::string& details) {
        if (titleTxt)
            titleTxt->setText(title);
        if (detailsTxt1)
            detailsTxt1->setText(details);
    };
    // The order of the tests matters: a null reply means no answer, a reply with "code" is a
    // refusal with its own text, and what remains counts as bought.
    if (reply.is_null()) {
        say("Error", std::string(kNoAnswer));
    } else if (R::has(reply, "code")) {
        say("Error", R::text(R::field(reply, "error")));
    } else {
        say("Success", "Item purchased!");
        if (faceMC)
            faceMC->setVisible(false);
        showPicture();
    }
}

void BuyItemPopUp::showPicture()
{
    if (!itemPurchased)
        return;
    itemPurchased->setVisible(true);
    auto url = pictureUrl(m_itemId);
    if (url.empty())
        return;
    m_pictureLoad = platform::ImageLoader::load(url, [this](const std::string&, platform::BitmapDataPtr picture) {
        auto* spot = itemPurchased ? itemPurchased->asContainer() : nullptr;
        // A failed load leaves the spot empty.
        if (!spot || !picture || picture->width <= 0 || picture->height <= 0)
            return;
        // Emptied only once a usable picture is here, so the bitmap becomes the spot's only child.
        spot->removeChildren();
        auto bitmap = std::make_shared<platform::Bitmap>(picture);
        // The smaller ratio fits the whole picture and keeps its proportions: 180 by 120 gives
        // min(0.5, 0.75) = 0.5, so it shows at 90 by 60. Smaller pictures are enlarged in the same
        // way. The size check above rules out a division by zero.
        bitmap->setScale(std::min(kPictureSize / picture->width, kPictureSize / picture->height));
        spot->addChild(bitmap);
    });
}

}
