/*
 * Checks the inbox menu against a scripted message service: rows and their new marks, the sign for
 * an empty inbox, and the scroll bar. Adding the menu to the stage makes it ask for the messages,
 * and the reply builds its rows; a later reply rebuilds them as long as the menu is open. The last
 * test drags the scroller with raw pointer events and compares its place with that of the list.
 */
#include "support/LoginApp.h"

#include "core/server/Server.h"
#include "lobby/social/MessageBox.h"
#include "lobby/social/MessagesMenu.h"
#include "lobby/social/MessagesMenuObjects.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pelorax;
using nlohmann::json;

namespace {

const std::string kMessages = "/management/profile/p1/messages";

// Builds the reply with n messages; 0 gives an empty list under the messages key, not a missing
// key.
json messages(int n)
{
    json list = json::array();
    for (int i = 0; i < n; ++i) {
        json m { { "imageURL", "" }, { "title", "Title " + std::to_string(i) }, { "msg", "Text " + std::to_string(i) } };
        // The first three messages cover the three forms of the mark: true, false and no key at
        // all.
        if (i == 0)
            m["new"] = true;
        if (i == 1)
            m["new"] = false;
        list.push_back(m);
    }
    return { { "messages", list } };
}

struct InboxApp : LoginApp {
    InboxApp()
        : LoginApp(false)
    {
        h.login();
    }
    // The reply is scripted before the menu goes on the stage, as that is the moment it asks.
    // After settle() the rows are in place.
    std::shared_ptr<MessagesMenu> open(int count)
    {
        h.admin.script(kMessages, messages(count).dump());
        auto menu = std::make_shared<MessagesMenu>();
        h.stage->addChild(menu);
        h.settle();
        return menu;
    }
    static bool shown(const MessagesMenu& menu, const char* name) { return menu.getChildByName(name)->visible(); }
};

std::vector<double> rowYs(const MessagesMenuObjects& list)
{
    std::vector<double> out;
    for (auto& row : list.getMessages())
        out.push_back(row->y());
    return out;
}

}

TEST(MessagesMenu, RowsShowEachMessageWithItsNewMarkAndEachReplyRebuildsThem)
{
    InboxApp app;
    auto menu = app.open(3);
    EXPECT_EQ(app.h.sentTo(kMessages).size(), 1u);
    auto& list = *menu->getMessageItems();
    ASSERT_EQ(list.getMessages().size(), 3u);
    // The first row starts at 10 and each further one 190 lower.
    EXPECT_EQ(rowYs(list), (std::vector<double> { 10, 200, 390 }));
    EXPECT_DOUBLE_EQ(list.getMessages()[0]->x(), -3);
    std::string marks;
    for (auto& row : list.getMessages()) {
        // The row number is the distance between element addresses, which works because
        // getMessages() hands out the same contiguous vector on both calls.
        EXPECT_EQ(LoginApp::text(*row, "msgTitle"), "Title " + std::to_string(&row - &list.getMessages()[0]));
        marks += row->getChildByName("newAlert")->visible() ? "N" : "-";
    }
    // Only an explicit true shows the mark: message 1 says false and message 2 says nothing, and
    // both stay unmarked.
    EXPECT_EQ(marks, "N--");
    EXPECT_EQ(LoginApp::text(*list.getMessages()[2], "msgArea"), "Text 2");
    EXPECT_FALSE(InboxApp::shown(*menu, "noNewMsgs"));

    // A second reply while open replaces the rows rather than adding below them.
    app.h.admin.script(kMessages, messages(2).dump());
    app.h.server().updateMessages();
    ASSERT_TRUE(app.h.settle());
    // Had the rows been added, there would be five, and the new ones would start at 580.
    EXPECT_EQ(rowYs(list), (std::vector<double> { 10, 200 }));
}

TEST(MessagesMenu, AnEmptyInboxShowsItsMarkAndNoScrollBarAndANewOpeningAsksAgain)
{
    InboxApp app;
    auto menu = app.open(0);
    EXPECT_TRUE(menu->getMessageItems()->getMessages().empty());
    EXPECT_TRUE(InboxApp::shown(*menu, "noNewMsgs"));
    EXPECT_FALSE(InboxApp::shown(*menu, "scroller"));
    EXPECT_FALSE(InboxApp::shown(*menu, "scrollTrack"));
    app.h.click("closeShopBtn");
    EXPECT_EQ(menu->parent(), nullptr);

    // The closed inbox no longer listens; a new one fetches and shows the messages anew.
    auto again = app.open(1);
    // The count runs over the whole life of the app, so the 2 is one request for each opening.
    EXPECT_EQ(app.h.sentTo(kMessages).size(), 2u);
    // The old menu is still held by the test. It was empty when closed, so a row in it now would
    // mean that it also took the second reply.
    EXPECT_TRUE(menu->getMessageItems()->getMessages().empty());
    EXPECT_EQ(again->getMessageItems()->getMessages().size(), 1u);
    EXPECT_FALSE(InboxApp::shown(*again, "noNewMsgs"));
}

TEST(MessagesMenu, ALongListScrollsWithTheScrollerHeldWithinItsTrack)
{
    InboxApp app;
    // Two rows fit in the window: no scroll bar.
    auto small = app.open(2);
    EXPECT_FALSE(InboxApp::shown(*small, "scroller"));
    // Takes the short inbox off the stage, so that the next request and reply concern only the
    // long one.
    app.h.stage->removeChild(small.get());

    auto menu = app.open(5);
    auto scroller = menu->getChildByName("scroller");
    auto window = menu->getChildByName("maskWindow");
    auto& list = *menu->getMessageItems();
    ASSERT_TRUE(scroller->visible());
    EXPECT_TRUE(InboxApp::shown(*menu, "scrollTrack"));
    // The list can move up by what does not fit in the window. The 10 is the gap above the first
    // row, which counts as content too.
    EXPECT_DOUBLE_EQ(menu->getMessageItemsRange(), list.height() + 10 - window->height());

    // Dragged far below the track: the scroller stops at its end and the list has moved
    // up by its whole range; then far above: back at the top.
    auto box = scroller->getBounds(nullptr);
    double x = box.x + box.width / 2, y = box.y + box.height / 2;
    // Reads the frame anew on each call, so the look can be checked after every pointer event.
    auto look = [&] { return std::static_pointer_cast<platform::MovieClip>(scroller)->currentFrame(); };
    app.h.stage->pointerMove(x, y);
    EXPECT_EQ(look(), MessagesMenu::kScrollerOver);
    app.h.stage->pointerDown(x, y);
    EXPECT_EQ(look(), MessagesMenu::kScrollerPressed);
    app.h.stage->pointerMove(x, y + 2000);
    EXPECT_DOUBLE_EQ(scroller->y(), menu->getBottomLimit());
    EXPECT_DOUBLE_EQ(menu->getScrollPercent(), 1);
    // At the bottom, scroll percent 1, the list sits a full range above the top of the window; at
    // 0 its top meets that of the window.
    EXPECT_DOUBLE_EQ(list.y(), window->y() - menu->getMessageItemsRange());
    app.h.stage->pointerMove(x, y - 2000);
    EXPECT_DOUBLE_EQ(scroller->y(), menu->getTopLimit());
    EXPECT_DOUBLE_EQ(list.y(), window->y());
    // Released: moves no longer drag.
    app.h.stage->pointerUp(x, y - 2000);
    EXPECT_EQ(look(), MessagesMenu::kScrollerNormal);
    // The pointer moves over the track again but the button is up, so the scroller must stay at
    // the top limit where the drag left it.
    app.h.stage->pointerMove(x, y + 100);
    EXPECT_DOUBLE_EQ(scroller->y(), menu->getTopLimit());
}
