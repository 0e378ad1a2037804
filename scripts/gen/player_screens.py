#!/usr/bin/env python3
"""Writes the layouts of the paged player screens into assets/library/.

- Achievements.json, Achievement.json (a tile), AchievementMsgs.json (the unlocked pop-up)
  and AchievementThumbs.json (its thumbnail clip: frames 1 to 76 hold those ids, frame 77
  holds id 0).
- com.vantrel.achiev0.json to com.vantrel.achiev76.json: the 77 achievement pictures, a
  medal each, told apart by colour and emblem.
- FriendsOnline.json and FriendOnline.json (a tile): the friends panel.
- LeaderBoard.json, its four tabs LeaderTabFriends/World/Country/Family.json (frames: 1
  normal, 2 pointer over, 3 pressed, 4 selected), LeaderPos.json (an entry) and
  LeaderPosShowFriends.json (the friends permission tile).

Every paged screen shows a window of 728 units (four slots of 182) at the same place, so
the three read as one family. The output is deterministic; run it again after a change:
    python3 scripts/gen/player_screens.py
"""

import colorsys
import json
import math
import os

LIBRARY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "library")

GOLD = "#E8B64A"
GOLD_DARK = "#C99A35"
PANEL = "#1E2430"
SLATE = "#2F3A4C"
SLATE_LIGHT = "#3E4B61"
SLATE_DARK = "#242D3B"
TILE = "#273042"
INK = "#1E2430"
MUTED = "#B8C2D6"
WHITE = "#FFFFFF"
ONLINE = "#7CD992"

ACHIEVEMENTS = 77
TILE_W = 170
WINDOW_X, WINDOW_Y, WINDOW_W = 116, 172, 728


def write(name, layout):
    with open(os.path.join(LIBRARY, name + ".json"), "w") as f:
        json.dump(layout, f, indent=1)
        f.write("\n")


def text(name, x, y, w, h, size, color=WHITE, value="", bold=False, align="center", **more):
    t = {"name": name, "type": "text", "x": x, "y": y, "width": w, "height": h, "size": size, "color": color,
         "text": value, "bold": bold, "align": align}
    t.update(more)
    return t


def button(name, x, y, w, h, caption, main=False, size=16):
    face = GOLD if main else SLATE
    ink = INK if main else WHITE
    return {"name": name, "type": "sprite", "x": x, "y": y, "buttonMode": True, "children": [
        {"name": "shadow", "type": "shape", "draw": [["fill", "#000000", 0.3], ["roundRect", 0, 3, w, h, 12]]},
        {"name": "face", "type": "shape", "draw": [["fill", face], ["roundRect", 0, 0, w, h, 12]]},
        {"name": "shine", "type": "shape", "draw": [["fill", WHITE, 0.06], ["roundRect", 3, 2, w - 6, h * 0.42, 9]]},
        {"name": "caption", "type": "text", "x": 0, "y": (h - size * 1.3) / 2, "width": w, "height": size * 1.4,
         "text": caption, "size": size, "color": ink, "bold": True, "align": "center", "mouseEnabled": False}]}


def arrow(name, x, y, left):
    # A round slate button with a gold chevron.
    if left:
        chevron = [["moveTo", 27, 12], ["lineTo", 15, 24], ["lineTo", 27, 36]]
    else:
        chevron = [["moveTo", 21, 12], ["lineTo", 33, 24], ["lineTo", 21, 36]]
    return {"name": name, "type": "sprite", "x": x, "y": y, "buttonMode": True, "children": [
        {"name": "face", "type": "shape", "draw": [["fill", "#000000", 0.3], ["circle", 24, 27, 24],
                                                   ["fill", SLATE], ["line", 2, GOLD], ["circle", 24, 24, 23]]},
        {"name": "chevron", "type": "shape", "draw": [["line", 5, GOLD]] + chevron}]}


def close_button(x, y):
    return {"name": "closeBtn", "type": "sprite", "x": x, "y": y, "buttonMode": True, "children": [
        {"name": "face", "type": "shape", "draw": [["fill", SLATE], ["line", 2, GOLD], ["circle", 20, 20, 19]]},
        {"name": "cross", "type": "shape", "draw": [["line", 3, WHITE], ["moveTo", 13, 13], ["lineTo", 27, 27],
                                                    ["moveTo", 27, 13], ["lineTo", 13, 27]]}]}


def page_frame(title, window_h):
    """The felt, the panel, the title and the close button of a paged screen."""
    panel_h = WINDOW_Y + window_h + 96 - 60
    return [
        {"name": "felt", "type": "shape", "draw": [["gradient", "radial", ["#177A50", "#0B5D3B", "#083F29"], [1, 1, 1],
                                                    [0, 150, 255], [-300, -100, 1560, 840]], ["rect", -300, 0, 1560, 640]]},
        {"name": "veil", "type": "shape", "draw": [["fill", "#000000", 0.35], ["rect", -300, 0, 1560, 640]]},
        {"name": "panel", "type": "shape", "draw": [["fill", "#000000", 0.35], ["roundRect", 90, 64, 780, panel_h, 12],
                                                    ["fill", PANEL, 0.92], ["line", 2, GOLD, 0.5],
                                                    ["roundRect", 90, 60, 780, panel_h, 12]]},
        {"name": "well", "type": "shape", "draw": [["fill", "#000000", 0.22],
                                                   ["roundRect", WINDOW_X - 8, WINDOW_Y - 8, WINDOW_W + 16, window_h + 16, 12]]},
        text("title", 150, 76, 660, 36, 28, GOLD, title, bold=True),
        close_button(818, 72),
    ]


def paging(window_h, page_text=None):
    y = WINDOW_Y + window_h + 22
    children = [arrow("leftArrow", 300, y, True), arrow("rightArrow", 612, y, False)]
    if page_text is not None:
        children.append(text("pageTxt", 360, y + 12, 240, 26, 18, WHITE, page_text, bold=True))
    return children


def window(area, mask, h):
    return [
        {"name": area, "type": "sprite", "x": WINDOW_X, "y": WINDOW_Y},
        {"name": mask, "type": "shape", "x": WINDOW_X, "y": WINDOW_Y, "draw": [["fill", WHITE], ["rect", 0, 0, WINDOW_W, h]]},
    ]


def tile_back(h):
    return {"name": "back", "type": "shape", "draw": [["fill", "#000000", 0.3], ["roundRect", 0, 3, TILE_W, h, 12],
                                                      ["fill", TILE], ["line", 1.5, GOLD, 0.45], ["roundRect", 0, 0, TILE_W, h, 12],
                                                      ["noLine"], ["fill", WHITE, 0.04], ["roundRect", 4, 4, TILE_W - 8, h * 0.4, 9]]}


# ---- Achievements ---------------------------------------------------------------------

ACHIEV_WINDOW_H = 300


def achievements():
    children = page_frame("Achievements", ACHIEV_WINDOW_H)
    children.append(text("unlockCount", 150, 124, 660, 26, 18, MUTED, "0/77 Achievements Unlocked", bold=True))
    children += window("achievementArea", "maskWindow", ACHIEV_WINDOW_H)
    children += paging(ACHIEV_WINDOW_H, "Page 1/20")
    write("Achievements", {"children": children})


def padlock(cx, cy):
    return {"name": "lockedAchiev", "type": "shape", "mouseEnabled": False, "draw": [
        ["fill", "#000000", 0.45], ["circle", cx, cy, 30],
        ["noLine"], ["line", 5, "#D8DEE9"], ["fill", "#000000", 0], ["roundRect", cx - 11, cy - 22, 22, 26, 11],
        ["noLine"], ["fill", "#D8DEE9"], ["roundRect", cx - 17, cy - 6, 34, 26, 5],
        ["fill", SLATE_DARK], ["circle", cx, cy + 5, 4], ["rect", cx - 1.5, cy + 5, 3, 8]]}


def achievement_tile():
    h = ACHIEV_WINDOW_H - 6
    write("Achievement", {"children": [
        tile_back(h),
        {"name": "thumbWell", "type": "shape", "draw": [["fill", "#000000", 0.25], ["circle", 85, 77, 60]]},
        text("achievTitle", 8, 146, 154, 44, 15, WHITE, "", bold=True, multiline=True, wordWrap=True),
        text("achievTxt", 10, 194, 150, 92, 12, MUTED, "", multiline=True, wordWrap=True),
        padlock(85, 77),
    ]})


def emblem(kind, cx, cy, r):
    """A white emblem inside a medal."""
    if kind == 0:  # star
        pts = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            rr = r if i % 2 == 0 else r * 0.45
            pts += [round(cx + rr * math.cos(a), 2), round(cy + rr * math.sin(a), 2)]
        return [["fill", WHITE], ["poly", pts]]
    if kind == 1:  # spade
        return [["fill", WHITE], ["circle", cx - r * 0.38, cy + r * 0.12, r * 0.42], ["circle", cx + r * 0.38, cy + r * 0.12, r * 0.42],
                ["poly", [cx, cy - r, cx - r * 0.78, cy + r * 0.05, cx + r * 0.78, cy + r * 0.05]],
                ["poly", [cx, cy + r * 0.2, cx - r * 0.3, cy + r, cx + r * 0.3, cy + r]]]
    if kind == 2:  # chip
        marks = []
        for i in range(8):
            a = i * math.pi / 4
            marks += [["circle", round(cx + r * 0.78 * math.cos(a), 2), round(cy + r * 0.78 * math.sin(a), 2), r * 0.14]]
        return [["fill", WHITE], ["circle", cx, cy, r], ["fill", "#000000", 0.35], ["circle", cx, cy, r * 0.6]] + \
               [["fill", WHITE]] + marks + [["fill", WHITE], ["circle", cx, cy, r * 0.38]]
    if kind == 3:  # crown
        return [["fill", WHITE], ["poly", [cx - r, cy + r * 0.6, cx - r, cy - r * 0.5, cx - r * 0.5, cy,
                                            cx, cy - r * 0.8, cx + r * 0.5, cy, cx + r, cy - r * 0.5, cx + r, cy + r * 0.6]],
                ["circle", cx, cy - r * 0.85, r * 0.14], ["circle", cx - r, cy - r * 0.55, r * 0.12], ["circle", cx + r, cy - r * 0.55, r * 0.12]]
    if kind == 4:  # diamond
        return [["fill", WHITE], ["poly", [cx, cy - r, cx + r * 0.72, cy, cx, cy + r, cx - r * 0.72, cy]]]
    if kind == 5:  # heart
        return [["fill", WHITE], ["circle", cx - r * 0.4, cy - r * 0.25, r * 0.45], ["circle", cx + r * 0.4, cy - r * 0.25, r * 0.45],
                ["poly", [cx - r * 0.83, cy - r * 0.05, cx + r * 0.83, cy - r * 0.05, cx, cy + r * 0.9]]]
    # trophy
    return [["fill", WHITE], ["poly", [cx - r * 0.7, cy - r * 0.8, cx + r * 0.7, cy - r * 0.8, cx + r * 0.45, cy + r * 0.05,
                                       cx - r * 0.45, cy + r * 0.05]],
            ["rect", cx - r * 0.12, cy, r * 0.24, r * 0.55], ["roundRect", cx - r * 0.5, cy + r * 0.5, r, r * 0.3, 3],
            ["line", 3, WHITE], ["fill", "#000000", 0], ["circle", cx - r * 0.72, cy - r * 0.45, r * 0.28],
            ["circle", cx + r * 0.72, cy - r * 0.45, r * 0.28]]


def medal(achievement_id):
    hue = (achievement_id % 11) / 11.0
    kind = achievement_id // 11
    light = colorsys.hsv_to_rgb(hue, 0.55, 0.92)
    dark = colorsys.hsv_to_rgb(hue, 0.75, 0.52)
    to_hex = lambda c: "#%02X%02X%02X" % tuple(int(v * 255) for v in c)
    c = 57
    draw = [["fill", "#000000", 0.35], ["circle", c, c + 3, 56],
            ["fill", GOLD_DARK], ["circle", c, c, 56], ["fill", GOLD], ["circle", c, c, 52],
            ["gradient", "radial", [to_hex(light), to_hex(dark)], [1, 1], [0, 255], [c - 60, c - 70, 120, 120]],
            ["circle", c, c, 45], ["fill", WHITE, 0.12], ["ellipse", c - 34, c - 40, 68, 34]]
    draw += emblem(kind, c, c + 2, 25)
    return {"children": [{"name": "medal", "type": "shape", "draw": draw}]}


def achievement_pictures():
    for i in range(ACHIEVEMENTS):
        write("com.vantrel.achiev%d" % i, medal(i))
    # Frames 1 to 76 show those ids, frame 77 shows id 0.
    children = []
    for frame in range(1, ACHIEVEMENTS + 1):
        children.append({"name": "thumb", "type": "symbol", "symbol": "com.vantrel.achiev%d" % (frame % ACHIEVEMENTS),
                         "frames": [frame, frame]})
    write("AchievementThumbs", {"frames": ACHIEVEMENTS, "children": children})


def achievement_msgs():
    x, y, w, h = 270, 130, 420, 380
    write("AchievementMsgs", {"children": [
        {"name": "veil", "type": "shape", "draw": [["fill", "#000000", 0.5], ["rect", -300, 0, 1560, 640]]},
        {"name": "panel", "type": "shape", "draw": [["fill", "#000000", 0.35], ["roundRect", x, y + 4, w, h, 12],
                                                    ["fill", PANEL, 0.96], ["line", 2, GOLD, 0.7], ["roundRect", x, y, w, h, 12]]},
        text("heading", x, y + 16, w, 24, 15, MUTED, "ACHIEVEMENT UNLOCKED", bold=True),
        text("titleTxt", x + 20, y + 44, w - 40, 34, 22, GOLD, "You unlocked ''", bold=True),
        {"name": "glow", "type": "shape", "draw": [["fill", GOLD, 0.12], ["circle", x + w / 2, y + 150, 72]]},
        {"name": "achievThumb", "type": "symbol", "symbol": "AchievementThumbs", "x": x + w / 2 - 57, "y": y + 93},
        text("msgTxt", x + 30, y + 222, w - 60, 70, 15, WHITE, "", multiline=True, wordWrap=True),
        button("okBtn", x + w / 2 - 80, y + h - 72, 160, 50, "OK", main=True, size=20),
    ]})


# ---- Friends panel ----------------------------------------------------------------------

FRIENDS_WINDOW_H = 270


def friends_online():
    children = page_frame("Friends", FRIENDS_WINDOW_H)
    children.append(text("friendsTotal", 150, 124, 660, 26, 18, MUTED, "You have 0 Friends", bold=True))
    children += window("friendsOnlineArea", "maskWindow", FRIENDS_WINDOW_H)
    children += paging(FRIENDS_WINDOW_H)
    write("FriendsOnline", {"children": children})


def friend_tile():
    h = FRIENDS_WINDOW_H - 6
    write("FriendOnline", {"children": [
        tile_back(h),
        {"name": "ring", "type": "shape", "draw": [["fill", GOLD], ["circle", 85, 68, 53]]},
        {"name": "playerImg", "type": "symbol", "symbol": "PlayerImages", "x": 35, "y": 18, "mouseEnabled": False,
         "mouseChildren": False},
        text("friendName", 8, 128, 154, 26, 17, WHITE, "", bold=True, mouseEnabled=False),
        text("userTotal", 8, 154, 154, 24, 16, GOLD, "$0", bold=True, mouseEnabled=False),
        text("onlineTxt", 8, 178, 154, 20, 13, ONLINE, "Online", bold=True, mouseEnabled=False),
        # The tile's art takes its taps through a clear button over it.
        {"name": "friendBtn", "type": "sprite", "buttonMode": True, "draw": [["fill", WHITE, 0], ["rect", 0, 0, TILE_W, 196]]},
        button("viewProfile", 20, h - 50, 130, 36, "View Profile", size=14),
    ]})


# ---- Leaderboards -------------------------------------------------------------------------

BOARD_WINDOW_H = 286
TAB_W, TAB_H = 150, 40


def tab(symbol, caption):
    looks = [(SLATE, WHITE), (SLATE_LIGHT, WHITE), (SLATE_DARK, MUTED), (GOLD, INK)]
    children = []
    for frame, (face, ink) in enumerate(looks, start=1):
        children.append({"name": "face", "type": "shape", "frames": [frame, frame],
                         "draw": [["fill", face], ["roundRect", 0, 0, TAB_W, TAB_H, 12]]})
        children.append(text("caption", 0, 10, TAB_W, 22, 16, ink, caption, bold=True, frames=[frame, frame]))
    write(symbol, {"frames": 4, "children": children})


def leaderboard():
    children = page_frame("Leaderboards", BOARD_WINDOW_H)
    tabs = [("friendTab", "LeaderTabFriends", "Friends"), ("worldTab", "LeaderTabWorld", "World"),
            ("countryTab", "LeaderTabCountry", "Country"), ("familyTab", "LeaderTabFamily", "Family")]
    x0 = 480 - (3 * TAB_W + 2 * 12) / 2
    for i, (name, symbol, caption) in enumerate(tabs):
        tab(symbol, caption)
        children.append({"name": name, "type": "symbol", "symbol": symbol, "x": x0 + i * (TAB_W + 12), "y": 118})
    children += window("leaderBoardArea", "leaderboardMaskingArea", BOARD_WINDOW_H)
    children += paging(BOARD_WINDOW_H)
    write("LeaderBoard", {"children": children})


def leader_pos():
    h = BOARD_WINDOW_H - 6
    write("LeaderPos", {"children": [
        tile_back(h),
        {"name": "rankBadge", "type": "shape", "draw": [["fill", GOLD], ["roundRect", 8, 8, 58, 26, 13]]},
        text("position", 8, 11, 58, 22, 15, INK, "#1", bold=True, mouseEnabled=False),
        {"name": "flags", "type": "sprite", "x": 132, "y": 12, "mouseEnabled": False, "draw": [["fill", SLATE, 0], ["rect", 0, 0, 28, 19]]},
        {"name": "ring", "type": "shape", "draw": [["fill", GOLD], ["circle", 85, 96, 53]]},
        {"name": "playerImg", "type": "symbol", "symbol": "PlayerImages", "x": 35, "y": 46, "mouseEnabled": False,
         "mouseChildren": False},
        {"name": "familyImg", "type": "sprite", "x": 35, "y": 46, "visible": False, "mouseEnabled": False,
         "draw": [["fill", SLATE_LIGHT], ["circle", 50, 50, 50]]},
        text("userName", 8, 156, 154, 26, 17, WHITE, "", bold=True, mouseEnabled=False),
        text("userTotal", 8, 184, 154, 24, 16, GOLD, "$0", bold=True, mouseEnabled=False),
        # The entry's art takes its taps through a clear button over it.
        {"name": "viewProfileHS", "type": "sprite", "buttonMode": True, "draw": [["fill", WHITE, 0], ["rect", 0, 0, TILE_W, 224]]},
        button("viewProfile", 20, h - 50, 130, 36, "View Profile", size=14),
        dict(button("viewFamily", 20, h - 50, 130, 36, "View Family", size=14), visible=False),
    ]})


def leader_pos_show_friends():
    h = BOARD_WINDOW_H - 6
    write("LeaderPosShowFriends", {"children": [
        tile_back(h),
        {"name": "people", "type": "shape", "draw": [
            ["fill", GOLD, 0.18], ["circle", 85, 86, 56],
            ["fill", MUTED], ["circle", 62, 70, 15], ["ellipse", 40, 88, 44, 34],
            ["fill", WHITE], ["circle", 100, 64, 18], ["ellipse", 74, 84, 52, 40]]},
        text("heading", 10, 156, 150, 24, 16, GOLD, "Your friends", bold=True),
        text("hint", 12, 182, 146, 44, 12, MUTED, "Allow friends to see where you rank.",
             multiline=True, wordWrap=True),
        button("viewProfile", 20, h - 50, 130, 36, "Show Friends", main=True, size=14),
    ]})


def main():
    achievements()
    achievement_tile()
    achievement_pictures()
    achievement_msgs()
    friends_online()
    friend_tile()
    leaderboard()
    leader_pos()
    leader_pos_show_friends()


if __name__ == "__main__":
    main()
