/*
 * Builds the server link first, then each store and service with references to what it needs, so a
 * component can subscribe to the server while it is being constructed. The player store and the
 * table channel are joined through three hooks rather than by a direct reference: the channel
 * calls back into this object, which passes the call to the local player. The destructor undoes
 * those hooks before the components go.
 */
#include "core/Game.h"

#include "core/Constants.h"
#include "core/NotificationHandler.h"
#include "core/channel/PingHandler.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/Server.h"
#include "core/sound/SoundManager.h"
#include "core/stores/AchievementList.h"
#include "core/stores/ChipPackages.h"
#include "core/stores/GiftStore.h"
#include "core/stores/ItemStore.h"
#include "core/stores/LeaderboardStore.h"
#include "core/stores/PrivateTableStore.h"

namespace pelorax {

namespace {
Game* g_instance = nullptr;
}

Game::Game(Scenes* scenes)
    : m_scenes(scenes)
{
    g_instance = this;
    m_server = std::make_unique<Server>();
    m_playerStore = std::make_unique<PlayerStore>(*m_server);
    // The table channel asks for the local profile again when a visit ends, and reads and
    // clears the local player's seat.
    auto& table = m_server->getTableChannel().hooks();
    table.updateLocalPlayer = [this] { m_playerStore->getLocalPlayer()->update(); };
    table.localSeatNumber = [this] { return m_playerStore->getLocalPlayer()->getSeatNumber(); };
    table.setLocalSeatNumber = [this](int seat) { m_playerStore->getLocalPlayer()->setSeatNumber(seat); };
    m_leaderboardStore = std::make_unique<LeaderboardStore>(*m_server, *m_playerStore);
    m_achievementList = std::make_unique<AchievementList>(*m_server);
    m_chipPackages = std::make_unique<ChipPackages>(*m_server);
    m_privateTableStore = std::make_unique<PrivateTableStore>(*m_server);
    m_giftStore = std::make_unique<GiftStore>(*m_server);
    m_itemStore = std::make_unique<ItemStore>(*m_server);
    m_notificationHandler = std::make_unique<NotificationHandler>(*m_server, *m_playerStore);
    m_pingHandler = std::make_unique<PingHandler>(*m_server, m_server->getTableChannel());
    m_soundManager = std::make_unique<SoundManager>();
    m_roomType = std::string(Constants::holdemRoom);
}

Game::~Game()
{
    // Members are destroyed in reverse order of declaration, so the player store goes while the
    // server, declared before it, still stands. Emptying the hooks first keeps the table channel
    // from calling into a freed store.
    auto& table = m_server->getTableChannel().hooks();
    table.updateLocalPlayer = nullptr;
    table.localSeatNumber = nullptr;
    table.setLocalSeatNumber = nullptr;
    // A registry recorded after this one stays recorded.
    if (g_instance == this)
        g_instance = nullptr;
}

Game* Game::getInstance() { return g_instance; }

}
