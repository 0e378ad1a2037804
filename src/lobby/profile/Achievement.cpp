/*
 * Builds one achievement tile and brings together inputs that arrive separately: the library
 * thumbnail, the player's list of unlocked ids, and an HTTP answer with the texts. The unlocked
 * state is worked out at the end of construction and again at each profile update, and setUnlocked
 * carries it to the picture and the lock mark. The HTTP answer goes through onLoadComplete to
 * updateText, which touches only the text fields. The two paths share nothing but the id, so
 * either may finish first.
 */
#include "lobby/profile/Achievement.h"

#include "core/Constants.h"
#include "core/Game.h"
#include "core/events/ProfileEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "platform/display/TextField.h"
#include "platform/library/Library.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/JsonText.h"

#include <algorithm>

namespace pelorax {

Achievement::Achievement(std::string playerId, int achievementId)
    : MovieClip("Achievement")
    , m_playerId(std::move(playerId))
    , m_achievementId(achievementId)
{
    stop();
    m_locked = getChildByName("lockedAchiev");
    // No cache: every tile asks for the texts file as it is built.
    m_load = platform::HttpClient::shared().get("http://" + Constants::achievementTextsHost() + std::string(kTextsPath),
        [this](const platform::HttpResponse& response) { onLoadComplete(response); });

    // The player stays null when there is no game or no such record. The tile then has nothing to
    // follow and shows as locked.
    if (auto* game = Game::getInstance())
        m_player = game->getPlayerStore().getPlayerById(m_playerId);
    if (m_player)
        m_profile = m_player->addEventListener(ProfileEvent::PROFILE_UPDATED, [this](platform::Event&) { onProfileUpdated(); });
    m_lifecycle.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        // Only the tile's own removal ends the subscription. It is made in the constructor alone,
        // so a tile put back on the stage keeps the state it had.
        if (e.target() == this)
            m_profile.reset();
    }));

    // The symbol is the prefix followed by the id in decimal, so id 12 ends in "12". An id without
    // a symbol leaves m_thumbnail null, which setUnlocked allows for.
    auto symbol = std::string(kThumbnailClass) + std::to_string(achievementId);
    auto& library = platform::Library::instance();
    if (achievementId >= 0 && library.has(symbol))
        m_thumbnail = library.create(symbol);
    if (m_thumbnail) {
        m_thumbnail->setPosition(kThumbX, kThumbY);
        m_thumbnail->setMouseEnabled(false);
        // Above the tile's art, below the lock mark.
        if (m_locked)
            addChildAt(m_thumbnail, getChildIndex(m_locked.get()));
        else
            addChild(m_thumbnail);
    }
    // Comes last because it sets the thumbnail's alpha and the lock's visibility, so both members
    // must already be filled in.
    updateAchievement();
}

Achievement::~Achievement() = default;

std::string Achievement::textAt(const nlohmann::json& file, std::string_view member, int achievementId)
{
    // A negative id is refused for both layouts: it is no array position, and a key such as "-1"
    // is not looked up.
    if (!file.is_object() || achievementId < 0)
        return {};
    auto it = file.find(member);
    if (it == file.end())
        return {};
    const nlohmann::json* text = nullptr;
    if (it->is_array()) {
        if (std::size_t(achievementId) < it->size())
            text = &(*it)[std::size_t(achievementId)];
    } else if (it->is_object()) {
        auto entry = it->find(std::to_string(achievementId));
        if (entry != it->end())
            text = &*entry;
    }
    // An entry of another type, such as a number or null, gives an empty string, where
    // get<std::string>() would throw.
    return text && text->is_string() ? text->get<std::string>() : std::string();
}

void Achievement::updateText(const nlohmann::json& file)
{
    // Once a readable file has arrived, an id without a text clears the field and does not keep
    // the art's wording.
    if (auto title = getChildByName<platform::TextField>("achievTitle"))
        title->setText(textAt(file, "title", m_achievementId));
    if (auto description = getChildByName<platform::TextField>("achievTxt"))
        description->setText(textAt(file, "achiev", m_achievementId));
}

void Achievement::setUnlocked(bool unlocked)
{
    m_unlocked = unlocked;
    if (m_thumbnail)
        m_thumbnail->setAlpha(unlocked ? 1.0 : kLockedAlpha);
    if (m_locked)
        m_locked->setVisible(!unlocked);
}

void Achievement::updateAchievement()
{
    // Computed afresh from the whole list, so a tile can go back to locked as well as become
    // unlocked.
    bool unlocked = false;
    if (m_player) {
        const auto& ids = m_player->getAchievements();
        unlocked = std::find(ids.begin(), ids.end(), m_achievementId) != ids.end();
    }
    setUnlocked(unlocked);
}

void Achievement::onProfileUpdated() { updateAchievement(); }

void Achievement::onLoadComplete(const platform::HttpResponse& response)
{
    // A file that cannot be had or read leaves the art's texts.
    if (response.transportError() || response.status < 200 || response.status >= 300) {
        platform::Log::warning("Achievement: the texts file did not arrive (" + std::to_string(response.status) + ")");
        return;
    }
    auto file = platform::JsonText::parse(response.body);
    // A top-level array is refused too, because textAt looks its members up by name.
    if (!file.is_object()) {
        platform::Log::warning("Achievement: the texts file is not a JSON object");
        return;
    }
    updateText(file);
}

}
