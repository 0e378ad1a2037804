/*
 * Keeps achievement texts in a map that server replies fill. The constructor ties both halves to
 * server events: a login sends the request through update(), and the reply goes to onReceive(),
 * which merges it into the map the getters read. An id that no reply has brought yet gives
 * nothing.
 */
#include "core/stores/AchievementList.h"

#include "core/events/GameEvent.h"
#include "core/server/ReplyFields.h"
#include "core/server/Server.h"
#include "core/stores/ReplyNumbers.h"

namespace pelorax {

using R = ReplyFields;

AchievementList::AchievementList(Server& server)
    : m_server(server)
{
    m_subscriptions.push_back(
        m_server.addEventListener(GameEvent::LOGIN_SUCCESS, [this](platform::Event&) { update(); }));
    m_subscriptions.push_back(m_server.on<GameEvent>(GameEvent::RECEIVE_ACHIEVEMENTLIST,
        [this](GameEvent& e) { onReceive(e.data); }));
}

void AchievementList::update() { m_server.updateAchievementList(); }

void AchievementList::onReceive(const nlohmann::json& reply)
{
    const auto& list = R::field(reply, "Achievements");
    // A reply without a list leaves the stored texts as they are.
    if (!list.is_array())
        return;
    for (const auto& entry : list) {
        auto id = ReplyNumbers::whole(R::field(entry, "achievementID"));
        if (!id)
            continue;
        // Indexing creates the record of a new id and reuses that of a known one, so both texts
        // are simply overwritten.
        auto& texts = m_achievements[static_cast<int>(*id)];
        texts.name = R::text(R::field(entry, "name"));
        texts.description = R::text(R::field(entry, "description"));
    }
}

std::optional<std::string> AchievementList::getName(int achievementId) const
{
    auto it = m_achievements.find(achievementId);
    return it == m_achievements.end() ? std::nullopt : std::optional<std::string>(it->second.name);
}

std::optional<std::string> AchievementList::getDescription(int achievementId) const
{
    auto it = m_achievements.find(achievementId);
    return it == m_achievements.end() ? std::nullopt : std::optional<std::string>(it->second.description);
}

}
