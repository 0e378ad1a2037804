/*
 * setPlayer binds a player, and each profile change runs refresh, which chooses between the
 * built-in character and the photo. Photos go through setPhoto, where m_currentUrl records the
 * address wanted: it prevents repeated loads and decides whether an arriving picture is still
 * welcome. Unbinding clears that address, which also cancels the load and empties the holder.
 */
#include "core/ui/PlayerImages.h"

#include "core/Constants.h"
#include "core/Game.h"
#include "core/events/ProfileEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "platform/device/Settings.h"
#include "platform/display/Bitmap.h"
#include "platform/net/HttpClient.h"
#include "platform/net/ImageLoader.h"

#include <array>

namespace pelorax {

namespace {
const std::string& graphHostSetting()
{
    // The static defines the setting once, at the first call, and later calls reuse its name.
    static const std::string& name = platform::Settings::define(
        "graphHost", "https://graph.facebook.com", "base address of the Graph API (logins, Graph calls)");
    return name;
}

// These names double as frame labels of the `characters` clip, so the two must agree.
constexpr std::array<std::string_view, 12> kCharacters { "male0", "male1", "male2", "male3", "male4", "male5", "female0",
    "female1", "female2", "female3", "female4", "female5" };
}

PlayerImages::PlayerImages()
    : MovieClip("PlayerImages")
{
    gotoAndStop(kPhotoFrame);
    m_holder = getChildByName<platform::Sprite>("fbUserImage");
    if (m_holder) {
        // Measured before any picture is added, because a picture could change the bounds.
        // showPicture scales against these sizes.
        auto box = m_holder->contentBounds();
        m_holderWidth = box.width;
        m_holderHeight = box.height;
        if (auto mask = getChildByName("avatarMask"))
            m_holder->setMask(mask);
    }
    m_lifecycle.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event&) { unbind(); }));
}

PlayerImages::~PlayerImages() = default;

bool PlayerImages::isCharacter(std::string_view name)
{
    for (auto c : kCharacters)
        if (c == name)
            return true;
    return false;
}

std::string PlayerImages::photoUrl(std::string_view facebookId)
{
    std::string url = platform::Settings::instance().get(graphHostSetting());
    url += '/';
    url += platform::HttpClient::urlEncode(facebookId);
    url += "/picture?type=large";
    auto token = Constants::facebookClientToken();
    // The id and token are joined by "|" and encoded together, so the separator is sent as "%7C".
    // With no client token the parameter is left out.
    if (!token.empty())
        url += "&access_token=" + platform::HttpClient::urlEncode(Constants::facebookAppId() + "|" + token);
    return url;
}

void PlayerImages::setPlayer(std::string_view playerId)
{
    // The old player goes first, with its photo, so that photo cannot linger under the new player.
    unbind();
    if (!playerId.empty())
        if (auto* game = Game::getInstance())
            m_player = game->getPlayerStore().getPlayerById(playerId);
    if (m_player)
        m_profile = m_player->addEventListener(ProfileEvent::PROFILE_UPDATED, [this](platform::Event&) { refresh(); });
    refresh();
}

void PlayerImages::unbind()
{
    if (!m_player)
        return;
    // Dropped before the player, so changes to the former player no longer reach this widget.
    m_profile.reset();
    m_player.reset();
    setPhoto(std::nullopt);
}

void PlayerImages::refresh()
{
    if (!m_player) {
        showPhotoMode();
        return;
    }
    const auto& image = m_player->getImage();
    // A name that is not one of the built-in characters falls back to the photo.
    if (!image.empty() && isCharacter(image)) {
        gotoAndStop(kCharacterFrame);
        // The holder is hidden but keeps its picture and address, so going back to the same photo
        // needs no new load.
        if (m_holder)
            m_holder->setVisible(false);
        // Looked up after the frame change, since the clip belongs to the character frame.
        if (auto characters = getChildByName<platform::MovieClip>("characters")) {
            characters->gotoAndStop(image);
            if (auto mask = getChildByName("avatarMask"))
                characters->setMask(mask);
        }
        return;
    }
    showPhotoMode();
    if (!m_player->getFacebookId().empty())
        setPhoto(photoUrl(m_player->getFacebookId()));
}

void PlayerImages::showPhotoMode()
{
    gotoAndStop(kPhotoFrame);
    if (m_holder)
        m_holder->setVisible(true);
}

void PlayerImages::setPhoto(std::optional<std::string> url)
{
    // A profile change that leaves the photo's address as it was loads nothing and keeps the
    // picture in place.
    if (url == m_currentUrl)
        return;
    m_currentUrl = std::move(url);
    // A picture still on its way was asked for another address: it is dropped.
    m_load.cancel();
    if (!m_currentUrl) {
        emptyHolder();
        return;
    }
    // The old picture stays in the holder until the new one arrives, as showPicture does the
    // emptying.
    m_load = platform::ImageLoader::load(*m_currentUrl, [this](const std::string& loaded, platform::BitmapDataPtr picture) {
        // Checked again on arrival, because the wanted address may have changed or been cleared
        // since the request.
        if (m_currentUrl && loaded == *m_currentUrl)
            showPicture(std::move(picture));
    });
}

void PlayerImages::emptyHolder()
{
    if (m_holder)
        m_holder->removeChildren();
}

void PlayerImages::showPicture(platform::BitmapDataPtr picture)
{
    // The sizes are divisors below, so a picture without width or height is refused, and the
    // holder keeps what it has.
    if (!m_holder || !picture || picture->width <= 0 || picture->height <= 0)
        return;
    emptyHolder();
    auto bitmap = std::make_shared<platform::Bitmap>(picture);
    double w = picture->width, h = picture->height;
    // The shorter side is fitted to the holder and the longer one overflows equally at both ends.
    // In a 50 by 50 holder, a 200 by 100 picture is scaled by 0.5 to 100 by 50 and moved to x =
    // -25.
    if (w > h) {
        double scale = m_holderHeight / h;
        bitmap->setScale(scale);
        bitmap->setX(-(w * scale - m_holderWidth) / 2);
    } else if (h > w) {
        double scale = m_holderWidth / w;
        bitmap->setScale(scale);
        bitmap->setY(-(h * scale - m_holderHeight) / 2);
    } else {
        // A square picture is fitted on each axis separately, so it fills the holder exactly and
        // needs no offset.
        bitmap->setScaleX(m_holderWidth / w);
        bitmap->setScaleY(m_holderHeight / h);
    }
    m_holder->addChild(bitmap);
}

}
