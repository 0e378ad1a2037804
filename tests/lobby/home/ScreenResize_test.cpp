#include "support/LobbyStage.h"

#include "lobby/home/HomeScreen.h"
#include "lobby/home/UserArea.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace pelorax;

namespace {

using Places = std::map<std::string, double>;

// Where the lobby, its strip and the document's logo and backgrounds stand.
Places places(test::LobbyStage& s)
{
    Places out;
    auto& lobby = s.lobby();
    for (auto* name : { "playNow", "holdemBtn", "rouletteBtn", "leaderboardsBtn", "howToWinBtn", "optionsBtn", "tablesBtn" })
        out[name] = lobby.getChildByName(name)->x();
    out["inviteBtn"] = lobby.inviteBtn->x();
    out["hourlyLotto"] = lobby.hourlyLotto->x();
    out["hourlyLottoBtn"] = lobby.hourlyLottoBtn->x();
    out["strip"] = s.doc->getUserArea()->x();
    out["logo"] = s.doc->getLogoX();
    out["wide background"] = s.doc->getChildByName("iPhone5BG")->visible();
    out["narrow background"] = s.doc->getChildByName("iPhone4BG")->visible();
    return out;
}

Places freshAt(int width, int height)
{
    test::LobbyStage s(width, height);
    s.doc->addUserArea();
    return places(s);
}

}

// A lobby whose screen changes size stands as a lobby started at that size would, and
// one that goes back to its first size stands as it first did.
TEST(ScreenResize, TheLobbyAndItsStripLayThemselvesOutAgainForTheNewSize)
{
    struct Case {
        int fromW, fromH, toW, toH;
    };
    for (auto c : { Case { 1136, 640, 960, 640 }, Case { 1136, 640, 800, 600 }, Case { 960, 640, 1136, 640 }, Case { 960, 640, 1260, 640 } }) {
        auto expected = freshAt(c.toW, c.toH);
        auto first = freshAt(c.fromW, c.fromH);
        test::LobbyStage s(c.fromW, c.fromH);
        s.doc->addUserArea();
        s.lobby();
        s.resizeScreen(c.toW, c.toH);
        EXPECT_EQ(places(s), expected) << c.fromW << " to " << c.toW << "x" << c.toH;
        s.resizeScreen(c.fromW, c.fromH);
        EXPECT_EQ(places(s), first) << c.fromW << " to " << c.toW << "x" << c.toH << " and back";
    }
}
