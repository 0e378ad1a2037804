/*
 * Runs the lobby from its first showing to its removal. The first time it reaches the stage it
 * picks the art variants, places them and wires the buttons; each time, it listens to the server
 * and sends its requests, at once when logged in or else after the login. The first table list
 * that arrives goes to Scenes, where Play Now later reads it. Leaving the stage drops the server
 * listeners. The leaderboards and the tables page are held in pointers that double as already-open
 * flags.
 */
#include "lobby/home/HomeScreen.h"

#include "core/Constants.h"
#include "core/Game.h"
#include "core/Scenes.h"
#include "core/events/GameEvent.h"
#include "core/events/TableEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/FacebookUtils.h"
#include "core/server/ReplyLimits.h"
#include "core/server/Server.h"
#include "core/ui/UIHelpers.h"
#include "lobby/home/HowToWin.h"
#include "lobby/home/SliderPage.h"
#include "lobby/options/OptionsMenu.h"
#include "lobby/profile/PlayerProfileMini.h"
#include "lobby/social/LeaderBoard.h"
#include "lobby/tables/TablesPage.h"
#include "lobby/widgets/LobbyPage.h"
#include "platform/device/NativeAlert.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace pelorax {

namespace {

Server* server()
{
    auto* game = Game::getInstance();
    return game ? &game->getServer() : nullptr;
}

// The shell's Facebook wrapper, made at the start of the run.
FacebookUtils* facebook()
{
    auto* scenes = Scenes::current();
    return scenes ? scenes->getFacebook() : nullptr;
}

void removeFromParent(const std::shared_ptr<platform::DisplayObject>& object)
{
    if (object)
        LobbyPage::detach(*object);
}

}

HomeScreen::HomeScreen()
    : MovieClip("HomeScreen")
{
    stop();
    m_rouletteBtn = getChildByName("rouletteBtn");
    m_rouletteDisabled = getChildByName("RouletteDisabled");
    m_playersOnline = getChildByName<platform::TextField>("playersOnline");
    m_lifecycle.push_back(addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event& e) {
        // The target check leaves out events that come from children being added or removed.
        if (e.target() == this)
            onAddedToStage();
    }));
    m_lifecycle.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        if (e.target() == this)
            onRemovedFromStage();
    }));
}

HomeScreen::~HomeScreen() = default;

// A pair already seen drops the whole row, so the big blind, maximum and VIP flag come from the
// first. Rows with a small blind and minimum of 50/1000, 50/2000 and 50/1000 give two stakes.
std::vector<StakeRow> HomeScreen::stakeList(const nlohmann::json& reply)
{
    std::vector<StakeRow> rows;
    // Read as far as a table list is shown; each stake once, found in a set.
    std::set<std::pair<ChipAmount, ChipAmount>> seen;
    auto n = ReplyLimits::entries(reply, ReplyLimits::kRows, "tables for the stake list");
    for (std::size_t i = 0; i < n; ++i) {
        const auto& row = reply[i];
        if (!row.is_object())
            continue;
        // contains must come first: the row is const, and operator[] on a const JSON object must
        // not be given a missing key.
        auto amount = [&row](const char* key) { return row.contains(key) ? chipAmountFromJson(row[key]) : std::nullopt; };
        auto smallBlind = amount("smallBlind");
        auto bigBlind = amount("bigBlind");
        auto minBuyIn = amount("minBuyIn");
        auto maxBuyIn = amount("maxBuyIn");
        if (!smallBlind || !bigBlind || !minBuyIn || !maxBuyIn)
            continue;
        // Entered only after the four amounts were read, so a broken row cannot use up the pair of
        // a good one behind it.
        if (!seen.emplace(*smallBlind, *minBuyIn).second)
            continue;
        auto vip = row.find("vip");
        rows.push_back({ *smallBlind, *bigBlind, *minBuyIn, *maxBuyIn, vip != row.end() && vip->is_boolean() && vip->get<bool>() });
    }
    return rows;
}

void HomeScreen::onAddedToStage()
{
    auto* link = server();
    // Once per lobby, in this order: chooseVariants settles which clips stay and notes their art
    // places, layOut moves them, and the later steps use the hourlyLotto, hourlyLottoBtn and
    // inviteBtn chosen there.
    if (!m_laidOut) {
        m_laidOut = true;
        chooseVariants();
        layOut();
        // Nothing open yet; the ticker and the live count stay hidden in this lobby.
        for (const char* hidden : { "ticker", "playersOnline" })
            if (auto child = getChildByName(hidden))
                child->setVisible(false);
        if (hourlyLotto)
            for (const char* digit : { "a", "b", "c", "d" })
                if (auto t = hourlyLotto->getChildByName<platform::TextField>(digit))
                    t->setText("");
        if (hourlyLottoBtn)
            hourlyLottoBtn->setVisible(false);
        wireButtons();
    }
    if (!link)
        return;
    // The listeners stand before the requests go out, so a quick answer is not missed.
    m_server.push_back(link->addEventListener(GameEvent::ONLINE_USERS, [this](platform::Event&) { onOnlineUsers(); }));
    m_server.push_back(link->addEventListener(GameEvent::GAMES_READY, [this](platform::Event&) { onGamesReady(); }));
    listenForTableData();
    if (link->isLoggedIn())
        sendRequests();
    else
        m_login = link->addEventListener(GameEvent::LOGIN_SUCCESS, [this](platform::Event&) { onLoginSuccess(); });
}

// Undoes what onAddedToStage subscribes each time; without it a second showing would add a second
// set of listeners to m_server.
void HomeScreen::onRemovedFromStage()
{
    m_server.clear();
    m_tableData.reset();
    m_login.reset();
}

HomeScreen* HomeScreen::current()
{
    auto* scenes = Scenes::current();
    return scenes ? dynamic_cast<HomeScreen*>(scenes->getHomeScreen()) : nullptr;
}

void HomeScreen::chooseVariants()
{
    auto* scenes = Scenes::current();
    bool wide = scenes && scenes->isWideScreen();
    auto lotto = getChildByName<platform::MovieClip>("hourlyLotto");
    auto lottoBtn = getChildByName("hourlyLottoBtn");
    auto invite = getChildByName("inviteBtn");
    auto lotto2 = getChildByName<platform::MovieClip>("hourlyLotto2");
    auto lottoBtn2 = getChildByName("hourlyLottoBtn2");
    auto invite2 = getChildByName("inviteBtn2");
    // Each wide variant replaces its narrow one on a wide screen, and goes on a narrow one.
    auto choose = [&](auto& normal, const auto& variant) {
        if (!variant)
            return;
        // lotto2 alone decides for the three pairs: on a wide screen whose art lacks it, the other
        // wide variants are removed too.
        if (wide && lotto2) {
            removeFromParent(normal);
            normal = variant;
        } else {
            removeFromParent(variant);
        }
    };
    choose(lotto, lotto2);
    choose(lottoBtn, lottoBtn2);
    choose(invite, invite2);
    hourlyLotto = lotto;
    hourlyLottoBtn = lottoBtn;
    inviteBtn = invite;
    // Where the art puts the children that a wide screen moves, and which way they go.
    auto keep = [this](const std::shared_ptr<platform::DisplayObject>& child, int side) {
        if (child)
            m_artPlaces.push_back({ child, child->x(), side });
    };
    keep(getChildByName("optionsBtn"), 1);
    keep(getChildByName("leaderboardsBtn"), -1);
    keep(getChildByName("howToWinBtn"), -1);
    keep(hourlyLotto, -1);
    keep(hourlyLottoBtn, -1);
    keep(inviteBtn, 0);
}

void HomeScreen::layOut()
{
    auto* scenes = Scenes::current();
    bool wide = scenes && scenes->isWideScreen();
    // At least 88 on a wide screen: a margin of 60 gives 88, one of 120 gives 120. The 0 of a
    // narrow screen puts the children back at their art places.
    double m = wide ? std::max(88.0, scenes->getStageMargin()) : 0;
    // Reckoned from the stored art x and not the present one, so repeated calls do not add up.
    // With m at 88, a child at 900 on side 1 goes to 988 and one at 40 on side -1 goes to -48.
    for (auto& place : m_artPlaces)
        place.child->setX(place.x + place.side * m);
    auto howToWin = getChildByName("howToWinBtn");
    if (wide && inviteBtn && howToWin) {
        // Comes after the loop because it needs the moved howToWinBtn. If that ends at 200, the
        // logo is at 500 and the invitation is 100 wide, x is 200 + 150 - 50 = 300, which puts its
        // middle at 350.
        double r = howToWin->x() + howToWin->width();
        inviteBtn->setX(r + (scenes->getLogoX() - r) / 2 - inviteBtn->width() / 2);
    }
}

void HomeScreen::wireButtons()
{
    auto wire = [this](const std::shared_ptr<platform::DisplayObject>& button, void (HomeScreen::*action)()) {
        if (button)
            m_buttons.push_back(button->addEventListener(platform::MouseEvent::CLICK, [this, action](platform::Event&) { (this->*action)(); }));
    };
    wire(getChildByName("playNow"), &HomeScreen::onPlayNow);
    wire(getChildByName("holdemBtn"), &HomeScreen::onHoldem);
    wire(m_rouletteBtn, &HomeScreen::onRoulette);
    wire(getChildByName("leaderboardsBtn"), &HomeScreen::onLeaderboards);
    wire(getChildByName("howToWinBtn"), &HomeScreen::onHowToWin);
    wire(getChildByName("optionsBtn"), &HomeScreen::onOptions);
    wire(inviteBtn, &HomeScreen::onInvite);
    wire(getChildByName("tablesBtn"), &HomeScreen::addTablesPage);
}

void HomeScreen::sendRequests()
{
    auto* link = server();
    if (!link)
        return;
    link->updateOnlineUsers();
    link->updateBuddies();
    link->updateFriends();
    link->updateNewMessages();
    link->getHoldEmTables(true, true, "-1");
    link->loadAvailableGames();
}

void HomeScreen::onLoginSuccess()
{
    // The listener is used up by the first login, so a later one does not send the requests again.
    m_login.reset();
    sendRequests();
    auto* link = server();
    if (auto* wrapper = facebook(); link && wrapper)
        link->checkMobileInstallReward(wrapper->getFacebookUserID());
}

void HomeScreen::onGamesReady()
{
    auto* link = server();
    m_rouletteOffered = link && link->isGameAvailable("roulette");
    if (m_rouletteBtn)
        m_rouletteBtn->setVisible(m_rouletteOffered);
    if (m_rouletteDisabled)
        m_rouletteDisabled->setVisible(!m_rouletteOffered);
}

void HomeScreen::onOnlineUsers()
{
    auto* link = server();
    if (!link || !m_playersOnline)
        return;
    UIHelpers::fitText(*m_playersOnline, UIHelpers::formatWithCommas(std::to_string(link->getPlayersOnline())) + " Players Online");
}

void HomeScreen::onTableData(TableEvent& e)
{
    // A transport failure carries no reply: the next list will do.
    if (e.data.is_null())
        return;
    // A reply that is not a list ends the listening too and leaves the stake list empty; Play Now
    // then starts it again.
    m_tableData.reset();
    if (auto* scenes = Scenes::current())
        scenes->setTables(stakeList(e.data));
}

void HomeScreen::listenForTableData()
{
    if (auto* link = server(); link && !m_tableData)
        m_tableData = link->on<TableEvent>(TableEvent::RECEIVE_TABLE_DATA_HOLDEM, [this](TableEvent& e) { onTableData(e); });
}

void HomeScreen::onPlayNow()
{
    auto* scenes = Scenes::current();
    auto* game = Game::getInstance();
    if (!scenes || !game)
        return;
    if (scenes->getTables().empty()) {
        // No stakes to choose from yet (the list has not come, or its request failed):
        // the player hears so, and the list is asked for again.
        platform::NativeAlert::show("Sorry!", kNoStakesYet, { "OK" });
        // Listening comes before asking, since the earlier listener may have been used up by an
        // empty list.
        listenForTableData();
        game->getServer().getHoldEmTables(true, true, "-1");
        return;
    }
    auto choice = UIHelpers::getHighestBuyInObj(game->getPlayerStore().getLocalPlayer()->getBigChips());
    // A minBlind of 0 means that no stake was found for the player's chips.
    if (choice.minBlind != 0) {
        game->getServer().findTable(toDecimalString(choice.minBlind), kQuickPlayNotches, choice.vip);
        return;
    }
    platform::NativeAlert::show("Chips", "You don't have enough chips to join a table", { "OK", "Buy Chips" },
        [](std::size_t, const std::string& label) {
            // The label must match the button text passed above. The lambda captures nothing and
            // looks the shell up anew, so it does not depend on this lobby still being there.
            if (label != "Buy Chips")
                return;
            if (auto* shell = Scenes::current())
                shell->addBuyChipsMenu();
        });
}

// The page goes on the stage and not into the lobby, since hiding the lobby would hide its
// children as well.
void HomeScreen::openPage(const std::shared_ptr<platform::DisplayObject>& page)
{
    auto* scenes = Scenes::current();
    if (auto* s = stage())
        s->addChild(page);
    if (scenes)
        scenes->setHomeScreenVisible(false);
}

void HomeScreen::onHoldem() { openPage(std::make_shared<SliderPage>()); }

void HomeScreen::onRoulette()
{
    // Until the server has said that it offers the roulette, the button does nothing.
    if (!m_rouletteOffered)
        return;
    if (auto* scenes = Scenes::current())
        scenes->setModeGame({ { "game", "roulette" } });
}

void HomeScreen::onLeaderboards()
{
    if (m_leaderboard)
        return;
    m_leaderboard = std::make_shared<LeaderBoard>();
    openPage(m_leaderboard);
}

void HomeScreen::removeLeaderboard()
{
    if (!m_leaderboard)
        return;
    if (auto* scenes = Scenes::current())
        scenes->setHomeScreenVisible(true);
    // Moved out first, so getLeaderboard already gives nothing while the board is taken off, and
    // the local pointer keeps the board alive until the end.
    auto board = std::move(m_leaderboard);
    removeFromParent(board);
}

void HomeScreen::onHowToWin() { openPage(std::make_shared<HowToWin>()); }

void HomeScreen::onOptions() { openPage(std::make_shared<OptionsMenu>()); }

void HomeScreen::onInvite()
{
    auto* wrapper = facebook();
    if (!wrapper)
        return;
    std::string name(Constants::gameName);
    wrapper->sendRequest("Select Friends for " + name + " Requests",
        "Join me at the " + name + " tables, here's $25B chips to get you started!");
}

void HomeScreen::addMiniProfile(const std::string& playerId)
{
    closeMiniProf();
    m_miniProf = std::make_shared<PlayerProfileMini>(playerId, false);
    addChild(m_miniProf);
    m_miniProf->setPosition(Constants::popupBoxX, Constants::popupBoxY);
    // The card is drawn at the web width.
    double scale = Constants::iPad2Width / Constants::facebookWebWidth;
    m_miniProf->setScaleX(m_miniProf->scaleX() * scale);
    m_miniProf->setScaleY(m_miniProf->scaleY() * scale);
    m_miniProf->gotoAndStop(1);
}

void HomeScreen::addTablesPage()
{
    if (m_tablesPage)
        return;
    m_tablesPage = std::make_shared<TablesPage>();
    // Taking the card's index pushes the card one up: with the card at 12, the page gets 12 and
    // the card 13, so the card stays on top.
    if (m_miniProf)
        addChildAt(m_tablesPage, getChildIndex(m_miniProf.get()));
    else
        addChild(m_tablesPage);
}

void HomeScreen::closeTablesPage()
{
    auto page = std::move(m_tablesPage);
    removeFromParent(page);
}

// Does nothing when no card is open, which lets addMiniProfile call it without a check.
void HomeScreen::closeMiniProf()
{
    auto card = std::move(m_miniProf);
    removeFromParent(card);
}

}
