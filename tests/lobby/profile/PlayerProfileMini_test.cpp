/*
 * Checks the small profile card in its two settings, opened by the lobby and held by a table
 * screen. What the card shows follows from three inputs that the helpers feed in: the local
 * player's friends lists, the shown player's record, and the info of the table he sits at. Tests
 * open the card first, then send these updates, and compare the visible children and the requests
 * sent since the last look. The last two tests swap the shared makers that build the card's
 * follow-up screens, and put them back at the end.
 */
#include "support/LobbyStage.h"

#include "app/LibraryClasses.h"
#include "core/Game.h"
#include "core/TableScreen.h"
#include "core/events/GameEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/model/Table.h"
#include "core/server/Server.h"
#include "lobby/home/HomeScreen.h"
#include "lobby/options/ReportPlayer.h"
#include "lobby/profile/PlayerProfileMini.h"
#include "lobby/social/BuddiesSent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "table/GameUI.h"

#include <gtest/gtest.h>

#include <set>

using namespace pelorax;
using json = nlohmann::json;
using Paths = std::vector<std::string>;
using Names = std::set<std::string>;

namespace {

// Children whose visibility depends on the card's state. The tests compare the whole set, so a
// child that shows when it shouldn't fails them too; one not named here goes unnoticed.
const char* const kStateChildren[] = { "loadingBG", "lobbyBG", "inGameBG", "offlineBG", "giftBG", "joinBtn", "giftBtn",
    "stakesTitle", "stakesTxt", "minMaxTitle", "minMaxTxt", "addPlayerBtn", "removePlayerBtn" };

Names shown(const PlayerProfileMini& card)
{
    Names out;
    for (auto* name : kStateChildren)
        if (card.getChildByName(name)->visible())
            out.insert(name);
    return out;
}

std::string text(const PlayerProfileMini& card, const char* name) { return card.getChildByName<platform::TextField>(name)->text(); }

// A table screen that holds a card in table mode.
struct TableHolder : platform::Sprite, TableScreen {
    void backToLobby() override { }
    void addProfileToStage(const std::string&) override { }
    const std::shared_ptr<platform::DisplayObject>& getProfile() const override { return none; }
    void setProfile() override { }
    void setProfileVisible(bool) override { }
    void removePopUpPro() override { }
    void addMiniProfile(const std::string& playerId)
    {
        card = std::make_shared<PlayerProfileMini>(playerId, true);
        addChild(card);
    }
    // The card is taken off the display list before the pointer is reset, because removeChild
    // needs it. The count lets a test tell that the card closed through its holder.
    void closeMiniProf() override
    {
        removeChild(card.get());
        card.reset();
        ++closes;
    }
    bool isPlayerSeated(std::string_view) const override { return false; }
    void closeGiftMenu() override { }

    // getProfile returns a reference, so the empty pointer it hands out has to live as long as the
    // holder.
    std::shared_ptr<platform::DisplayObject> none;
    std::shared_ptr<PlayerProfileMini> card;
    int closes { 0 };
};

// A signed-in local player p1 in the lobby, whose friends list the test sets.
struct Card : test::LobbyStage {
    // The last call throws away the requests made while signing in and opening the lobby, so that
    // a test's first sent() starts from an empty list.
    Card()
    {
        logIn("p1");
        profile({ { "playerId", "p1" }, { "playerName", "Sam" } });
        player().setId("p1");
        lobby();
        settle();
        sentRequests();
    }
    // The one online list goes to both the buddies' and the friends' online lists. An id can thus
    // be online without being in either full list, which one of the cases below relies on.
    void friends(const std::vector<std::string>& buddies, const std::vector<std::string>& others, const std::vector<std::string>& online)
    {
        player().onReceiveBuddies({ { "buddies", buddies } });
        player().onReceiveOnlineBuddies({ { "buddies", online } });
        player().onReceiveFriends({ { "friends", others } });
        player().onReceiveOnlineFriends({ { "friends", online } });
    }
    PlayerProfileMini& open(const std::string& id)
    {
        lobby().addMiniProfile(id);
        return *lobby().getMiniProfile();
    }
    // Writes to the shared player record, not to the card, which has to pick the change up by
    // itself. Fields without a tableId mean that the player sits at no table.
    void profileOf(const std::string& id, json fields)
    {
        fields["playerId"] = id;
        fields["playerName"] = "Maya Brooks";
        fields["chips"] = "2500";
        fields["statusLevel"] = 4;
        doc->getGame()->getPlayerStore().getPlayerById(id)->onReceivePlayer(fields);
    }
    // Delivers the info as a server event, with no HTTP involved. The amounts are strings and come
    // out shortened: blinds of 500 and 1000 read "$500/$1K", buy-ins of 10000 and 100000
    // "$10K/$100K".
    void tableInfo(const std::string& id, bool isPrivate = false)
    {
        server().dispatchEvent(GameEvent(isPrivate ? GameEvent::RECEIVE_TABLEINFO_PRIVATE : GameEvent::RECEIVE_TABLEINFO_PUBLIC,
            { { "tableId", id }, { "smallBlind", "500" }, { "bigBlind", "1000" }, { "minBuyIn", "10000" }, { "maxBuyIn", "100000" } }));
    }
    Paths sent()
    {
        settle();
        return sentRequests();
    }
};

}

// The cases pin down which input wins. Without a profile update the card is loading, in either
// mode. After one, a player who isn't both listed and online is offline, even if his record names
// a table; an online one at a table stays loading until its info comes. Table mode shows the gift
// state instead. A stranger gets the add button, a buddy the remove button, and a plain friend or
// the local player neither.
TEST(PlayerProfileMini, ShowsOneStateForWhereThePlayerIsAndTheBuddyButtonsForWhoHeIs)
{
    struct Case {
        const char* what;
        std::string id;
        bool inGame;
        std::vector<std::string> buddies, others, online;
        json profile; // null: no profile update yet
        bool info;
        Names expected;
    };
    const json atTable { { "tableId", "t3" } };
    const Case cases[] = {
        { "loading, a stranger", "p7", false, {}, {}, {}, nullptr, false, { "loadingBG", "addPlayerBtn" } },
        { "friend online in the lobby", "p7", false, {}, { "p7" }, { "p7" }, json::object(), false, { "lobbyBG" } },
        { "buddy online at a table", "p7", false, { "p7" }, {}, { "p7" }, atTable, true,
            { "inGameBG", "joinBtn", "stakesTitle", "stakesTxt", "minMaxTitle", "minMaxTxt", "removePlayerBtn" } },
        { "buddy at a table, its info still coming", "p7", false, { "p7" }, {}, { "p7" }, atTable, false, { "loadingBG", "removePlayerBtn" } },
        { "buddy offline", "p7", false, { "p7" }, {}, {}, atTable, false, { "offlineBG", "removePlayerBtn" } },
        { "online but in no friends list", "p7", false, {}, {}, { "p7" }, atTable, false, { "offlineBG", "addPlayerBtn" } },
        { "the local player's own card", "p1", false, {}, {}, {}, json::object(), false, { "offlineBG" } },
        { "table mode, a buddy at a table", "p7", true, { "p7" }, {}, { "p7" }, atTable, true, { "giftBG", "giftBtn", "removePlayerBtn" } },
        { "table mode, loading", "p7", true, {}, { "p7" }, {}, nullptr, false, { "loadingBG" } },
    };
    for (const auto& c : cases) {
        // A new stage for each case, so that friends lists and player records don't carry over.
        Card s;
        s.friends(c.buddies, c.others, c.online);
        PlayerProfileMini* card;
        auto holder = std::make_shared<TableHolder>();
        if (c.inGame) {
            s.stage->addChild(holder);
            holder->addMiniProfile(c.id);
            card = holder->card.get();
        } else {
            card = &s.open(c.id);
        }
        // The updates come after the card is open, in the order record, then table info, since the
        // record is what names the table t3.
        if (!c.profile.is_null())
            s.profileOf(c.id, c.profile);
        if (c.info)
            s.tableInfo("t3");
        EXPECT_EQ(shown(*card), c.expected) << c.what;
        EXPECT_EQ(card->getIsLoading(), c.expected.count("loadingBG") == 1) << c.what;
        if (!c.profile.is_null()) {
            EXPECT_EQ(text(*card, "userName"), "Maya Brooks") << c.what;
            EXPECT_EQ(text(*card, "userMoney"), "$2.5K") << c.what;
            EXPECT_EQ(card->getChildByName<platform::MovieClip>("levelDot")->currentFrame(), 4) << c.what;
        }
        if (c.expected.count("stakesTxt")) {
            EXPECT_EQ(text(*card, "stakesTxt"), "$500/$1K") << c.what;
            EXPECT_EQ(text(*card, "minMaxTxt"), "$10K/$100K") << c.what;
        }
    }
}

TEST(PlayerProfileMini, FollowsThePrivateTableFirstAndANewTableThroughLoading)
{
    Card s;
    s.friends({ "p7" }, {}, { "p7" });
    auto& card = s.open("p7");
    EXPECT_EQ(s.sent(), (Paths { "/management/profile/p7" }));

    s.profileOf("p7", { { "tableId", "t3" }, { "privateTableId", "pt9" } });
    EXPECT_EQ(s.sent(), (Paths { "/management/table/t3/info", "/management/table/private/pt9/info" }))
        << "the record's own table, then the card's: the private one";
    EXPECT_TRUE(card.getTable()->isPrivate);
    s.tableInfo("pt9", true);
    EXPECT_TRUE(shown(card).count("inGameBG"));

    // The same table again: no new request, no loading.
    s.profileOf("p7", { { "privateTableId", "pt9" } });
    // An empty list proves that the repeated update sent nothing, because sentRequests returns
    // just what is new since its last call.
    EXPECT_EQ(s.sent(), Paths {});
    EXPECT_FALSE(card.getIsLoading());

    // Another table: followed through the loading state; the old one's info changes nothing.
    s.profileOf("p7", { { "tableId", "t4" } });
    // The same path twice: one request comes from the player's record and one from the card, as
    // with t3 and pt9 above, where they followed different tables.
    EXPECT_EQ(s.sent(), (Paths { "/management/table/t4/info", "/management/table/t4/info" }));
    EXPECT_EQ(shown(card), (Names { "loadingBG", "removePlayerBtn" }));
    s.tableInfo("pt9", true);
    EXPECT_TRUE(card.getIsLoading());
    // With no info at all, the next profile update shows the table at zero stakes.
    s.profileOf("p7", { { "tableId", "t4" } });
    EXPECT_EQ(text(card, "stakesTxt"), "$0/$0");
    EXPECT_TRUE(shown(card).count("joinBtn"));

    // Join asks for the followed table (refused here, so that no table channel opens).
    s.admin.reply("/management/table/t4/join", R"({"code": 403, "error": "Full"})");
    s.tap(*card.getChildByName("joinBtn"));
    EXPECT_EQ(s.sent(), (Paths { "/management/table/t4/join?id=p1" }));

    // Left the table: in the lobby, no join, no stakes.
    s.profileOf("p7", json::object());
    EXPECT_EQ(shown(card), (Names { "lobbyBG", "removePlayerBtn" }));
}

TEST(PlayerProfileMini, BuddyButtonsSendTheirRequestAndHideUntilTheNextRefresh)
{
    Card s;
    s.friends({ "p8" }, {}, {});
    auto& card = s.open("p7");
    s.profileOf("p7", json::object());
    // Clears the requests made by opening the card, so that the next check sees the buddy request
    // alone.
    s.sent();
    s.tap(*card.getChildByName("addPlayerBtn"));
    EXPECT_FALSE(card.getChildByName("addPlayerBtn")->visible());
    EXPECT_EQ(s.sent(), (Paths { "/management/profile/p7/buddyRequest?buddyId=p1" }));
    // The sent request's confirmation covers the card until it is closed.
    auto sentConfirmation = [&s]() -> std::shared_ptr<BuddiesSent> {
        for (int i = 0; i < s.stage->numChildren(); ++i)
            if (auto popUp = std::dynamic_pointer_cast<BuddiesSent>(s.stage->getChildAt(i)))
                return popUp;
        return nullptr;
    };
    auto confirmation = sentConfirmation();
    ASSERT_TRUE(confirmation);
    s.tap(*confirmation->getChildByName("closeBtn"));
    EXPECT_FALSE(sentConfirmation());
    s.profileOf("p7", json::object());
    EXPECT_EQ(shown(card), (Names { "offlineBG", "addPlayerBtn" })) << "still no friends-list entry";

    // Becoming a buddy swaps the buttons: the two never show together.
    s.friends({ "p7" }, {}, {});
    // The lists have changed but the card's buttons are checked after another profile update,
    // which is what makes it read them again.
    s.profileOf("p7", json::object());
    EXPECT_EQ(shown(card), (Names { "offlineBG", "removePlayerBtn" }));
    s.tap(*card.getChildByName("removePlayerBtn"));
    EXPECT_FALSE(card.getChildByName("removePlayerBtn")->visible());
    auto sent = s.sent();
    ASSERT_FALSE(sent.empty());
    // Just the first request is compared. It removes p7 from the list of p1, while the add request
    // above went to p7 with p1 as the buddy.
    EXPECT_EQ(sent.front(), "/management/profile/p1/buddies/p7");
}

TEST(PlayerProfileMini, OpensItsScreensOnTheStageAndClosesThroughItsOpener)
{
    Card s;
    // The makers are shared by the whole test program, so a copy is kept and put back at the end;
    // otherwise later tests would open these plain sprites.
    auto saved = PlayerProfileMini::makers();
    std::vector<std::string> made;
    // Each maker notes its label and the id it was called with. The label is captured by value
    // because the outer call has returned by the time the card uses the maker.
    auto maker = [&made](const char* what) {
        return [&made, what](const std::string& id) {
            made.push_back(std::string(what) + " " + id);
            return std::make_shared<platform::Sprite>();
        };
    };
    PlayerProfileMini::makers() = { maker("profile"), maker("wealth"), maker("shop"), {} };

    auto& card = s.open("p7");
    for (auto* button : { "profileBtn", "wealthBtn", "reportBtn" })
        s.tap(*card.getChildByName(button));
    EXPECT_EQ(made, (std::vector<std::string> { "profile p7", "wealth p7" })) << "no report form is set: nothing opens";
    EXPECT_EQ(s.lobby().getMiniProfile(), &card) << "the card stays open under what it opens";

    auto holder = std::make_shared<TableHolder>();
    s.stage->addChild(holder);
    holder->addMiniProfile("p7");
    // In table mode the gift button shows once a profile update has ended the loading state, so
    // this has to come before the tap.
    s.profileOf("p7", json::object());
    s.tap(*holder->card->getChildByName("giftBtn"));
    auto shop = s.stage->getChildAt(s.stage->numChildren() - 1);
    EXPECT_EQ(made.back(), "shop p7");
    EXPECT_DOUBLE_EQ(shop->scaleX(), 760.0 / 960.0);
    EXPECT_DOUBLE_EQ(shop->scaleY(), 760.0 / 960.0);
    EXPECT_DOUBLE_EQ(shop->x(), -19.95);
    EXPECT_DOUBLE_EQ(shop->y(), -59.2);

    // Each card closes through whoever opened it: the holder drops its own and counts one close,
    // and the lobby's card stays until its own button is tapped.
    s.tap(*holder->card->getChildByName("closeBtn"));
    EXPECT_EQ(holder->closes, 1);
    EXPECT_EQ(holder->card, nullptr);
    s.tap(*card.getChildByName("closeBtn"));
    EXPECT_EQ(s.lobby().getMiniProfile(), nullptr);
    PlayerProfileMini::makers() = saved;
}

TEST(PlayerProfileMini, TheShellsReportMakerPutsOneFormAboutThePlayerAboveTheCard)
{
    Card s;
    auto savedMakers = PlayerProfileMini::makers();
    auto savedPopUps = GameUI::popUps();
    // Emptied first, so that a report form can come just from the registration that follows. Both
    // saved tables are restored at the end of the test.
    PlayerProfileMini::makers().reportPlayer = {};
    registerLibraryClasses();

    auto& card = s.open("p7");
    s.tap(*card.getChildByName("reportBtn"));
    std::vector<std::shared_ptr<ReportPlayer>> forms;
    for (int i = 0; i < s.stage->numChildren(); ++i)
        if (auto form = std::dynamic_pointer_cast<ReportPlayer>(s.stage->getChildAt(i)))
            forms.push_back(form);
    // Stops the test when there is no form or a second one, before forms[0] is read below.
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0]->getPlayerId(), "p7");
    EXPECT_EQ(s.stage->getChildAt(s.stage->numChildren() - 1), forms[0]) << "the form lies over the card";
    EXPECT_EQ(s.lobby().getMiniProfile(), &card) << "the card stays open under the form";

    s.stage->removeChild(forms[0].get());
    PlayerProfileMini::makers() = savedMakers;
    GameUI::popUps() = savedPopUps;
}
