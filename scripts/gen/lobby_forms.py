#!/usr/bin/env python3
"""Writes the layouts of the lobby's support and report forms, the private-table page with
its rows, details pop-up and create dialog, the news ticker and the other-games carousel.
Run from the repository root: python3 scripts/gen/lobby_forms.py"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "library")
PANEL, GOLD, SLATE, INK, MUTED, FIELD = "#1E2430", "#E8B64A", "#2F3A4C", "#1E2430", "#C9D1E0", "#0F141C"


def text(name, x, y, w, h, size=15, color="#FFFFFF", **more):
    t = {"name": name, "type": "text", "x": x, "y": y, "width": w, "height": h, "size": size, "color": color}
    t.update(more)
    return t


def label(name, x, y, w, caption, size=13, color=MUTED, **more):
    return text(name, x, y, w, 20, size, color, text=caption, mouseEnabled=False, **more)


def field_bg(name, x, y, w, h):
    return {"name": name, "type": "shape", "draw": [["fill", FIELD], ["line", 1, GOLD, 0.5], ["roundRect", x, y, w, h, 8]]}


def input_field(name, x, y, w, h, placeholder, multiline=False, password=False, max_chars=200):
    t = text(name, x + 8, y + 6, w - 16, h - 10, 15, "#FFFFFF", input=True, maxChars=max_chars, placeholder=placeholder)
    if multiline:
        t.update(multiline=True, wordWrap=True)
    if password:
        t["password"] = True
    return [field_bg(name + "Bg", x, y, w, h), t]


def button(name, x, y, w, h, caption, main=True, size=18):
    face = (["gradient", "linear", ["#F6D98A", GOLD, "#C99A35"], [1, 1, 1], [0, 110, 255], [0, 0, w, h], 90]
            if main else ["fill", SLATE])
    draw = [["fill", "#000000", 0.35], ["roundRect", 1, 3, w, h, 12], face]
    if not main:
        draw += [["line", 1, "#4A5568"]]
    draw += [["roundRect", 0, 0, w, h, 12]]
    return {"name": name, "type": "sprite", "x": x, "y": y, "buttonMode": True, "draw": draw,
            "children": [text("caption", 0, (h - 26) / 2, w, 26, size, INK if main else "#FFFFFF", bold=True,
                              align="center", text=caption, mouseEnabled=False)]}


def close_button(x, y):
    return {"name": "closeBtn", "type": "sprite", "x": x, "y": y, "buttonMode": True,
            "draw": [["fill", SLATE], ["line", 1.5, GOLD, 0.8], ["circle", 0, 0, 15], ["line", 2.5, "#FFFFFF"],
                     ["moveTo", -5.5, -5.5], ["lineTo", 5.5, 5.5], ["moveTo", 5.5, -5.5], ["lineTo", -5.5, 5.5]]}


def shade():
    return {"name": "shade", "type": "shape", "draw": [["fill", "#000000", 0.55], ["rect", -200, 0, 1360, 640]]}


def panel(name, w, h, top=0):
    return {"name": name, "type": "shape", "draw": [["fill", "#000000", 0.4], ["roundRect", 3, top + 6, w, h, 12],
                                                    ["fill", PANEL, 0.96], ["line", 2, GOLD, 0.85], ["roundRect", 0, top, w, h, 12]]}


def drop_down(entries, x, y, w, start):
    """The category box at (x, y) and its sliding list (closed at `start`, just under the
    cover that ends where the open list begins)."""
    row = 22.5
    rows = []
    for k, (txt, caption) in enumerate(entries):
        shade_colour = "#26303F" if k % 2 else "#2B3647"
        rows.append({"name": "button%d" % k, "type": "sprite", "x": 0, "y": k * row, "buttonMode": k > 0,
                     "draw": [["fill", shade_colour], ["rect", 0, 0, w, row]]})
        rows.append(text(txt, 10, k * row + 2, w - 20, row - 2, 14, "#8C96A8" if k == 0 else "#FFFFFF", text=caption))
    list_clip = {"name": "dropDownList", "type": "sprite", "x": x, "y": start,
                 "draw": [["fill", FIELD], ["line", 1, GOLD, 0.5], ["rect", 0, 0, w, row * len(entries)]], "children": rows}
    arrow = [["fill", GOLD], ["poly", [w - 26, 13, w - 12, 13, w - 19, 21]]]
    box = [field_bg("categoryBg", x, y, w, 32),
           text("category", x + 10, y + 6, w - 50, 22, 15, "#FFFFFF", text="Please select:"),
           {"name": "dropDown", "type": "sprite", "x": x, "y": y, "buttonMode": True,
            "draw": [["fill", "#FFFFFF", 0.01], ["rect", 0, 0, w, 32]] + arrow},
           {"name": "dropDownClickedState", "type": "sprite", "x": x, "y": y, "visible": False, "buttonMode": True,
            "draw": [["fill", GOLD, 0.12], ["line", 1, GOLD], ["roundRect", 0, 0, w, 32, 8], ["noLine"],
                     ["fill", GOLD], ["poly", [w - 26, 21, w - 12, 21, w - 19, 13]]]}]
    return list_clip, box


def error_line(x, y, w):
    return {"name": "errorMsg", "type": "sprite", "x": x, "y": y, "visible": False,
            "children": [text("errorTxt", 0, 0, w, 20, 13, "#E57373", align="center", bold=True)]}


def form(symbol, container, title, w, h, cover, list_clip, header, body):
    lower = panel("panel", w, h)
    # The cover hides the list while it is closed: the header's part of the panel, drawn
    # above the list.
    top = {"name": "cover", "type": "shape",
           "draw": [["fill", PANEL], ["roundRect", 1, 1, w - 2, cover - 1, 12], ["endFill"], ["fill", PANEL], ["rect", 1, 20, w - 2, cover - 20], ["endFill"],
                    ["line", 1, "#3A4558"], ["moveTo", 16, cover], ["lineTo", w - 16, cover]]}
    titled = [text("title", 0, 14, w, 30, 22, GOLD, bold=True, align="center", text=title, mouseEnabled=False)]
    children = [lower] + body + [list_clip, top] + titled + header + [close_button(w - 22, 24)]
    return {"children": [shade(), {"name": container, "type": "sprite", "x": (960 - w) / 2, "y": (640 - h) / 2,
                                   "children": children}]}


def help_support():
    w, h, cover = 500, 430, 141
    entries = [("selectTxt", "Please select:"), ("purchasesTxt", "Purchases"), ("customerServicesTxt", "Customer Services"),
               ("connectionProblemsTxt", "Connection Problems"), ("feedbackTxt", "Feedback"), ("otherTxt", "Other")]
    lst, box = drop_down(entries, 130, 101, 340, 6)
    header = [label("emailLabel", 30, 58, 100, "E-mail"), *input_field("email", 130, 52, 340, 34, "you@example.com", max_chars=120),
              label("categoryLabel", 30, 107, 100, "Category")] + box
    body = [label("subjectLabel", 30, 159, 100, "Subject"), *input_field("subject", 130, 152, 340, 34, "In a few words", max_chars=120),
            label("questionLabel", 30, 204, 100, "Your problem"),
            *input_field("question", 130, 198, 340, 122, "Tell us what happened", multiline=True, max_chars=2000),
            error_line(30, 330, 440), button("submit", 160, 362, 180, 46, "Submit")]
    return form("HelpSupport", "supportContainer", "Contact Support", w, h, cover, lst, header, body)


def report_player():
    w, h, cover = 500, 440, 212
    entries = [("selectTxt", "Please select:"), ("blindTxt", "Blind chip dumping"), ("raceTxt", "Racism"),
               ("languageTxt", "Offensive language"), ("bullyTxt", "Bullying"), ("transferTxt", "Chip transfer"),
               ("otherTxt", "Other")]
    lst, box = drop_down(entries, 130, 174, 340, 57)
    header = [{"name": "playerImg", "type": "symbol", "symbol": "PlayerImages", "x": 30, "y": 52, "scale": 0.6},
              text("playerName", 104, 62, 360, 28, 20, "#FFFFFF", bold=True, mouseEnabled=False),
              label("about", 104, 90, 360, "is the player you report"),
              label("emailLabel", 30, 131, 100, "E-mail"), *input_field("email", 130, 125, 340, 34, "you@example.com", max_chars=120),
              label("categoryLabel", 30, 180, 100, "Category")] + box
    body = [label("notesLabel", 30, 226, 100, "Details"),
            *input_field("notes", 130, 222, 340, 108, "Tell us what the player did", multiline=True, max_chars=2000),
            error_line(30, 340, 440), button("reportBtn", 160, 372, 180, 46, "Report")]
    return form("ReportPlayer", "reportContainer", "Report Player", w, h, cover, lst, header, body)


def private_page():
    # The page sits inside the tables page; it spans 600 x 360 of it.
    # The heads stand over the columns of the table lists' row (GradientBG).
    heading = [label(n, x, 0, wd, c, 12, "#8C96A8", bold=True, **({"align": "center"} if n == "hPlayers" else {}))
               for n, x, wd, c in [("hRoom", 12, 196, "PRIVATE TABLE"), ("hStakes", 214, 124, "BLINDS"),
                                   ("hPlayers", 342, 80, "SEATS"), ("hBuyIn", 432, 100, "BUY-IN")]]
    back = {"name": "pageBg", "type": "shape", "draw": [["fill", PANEL, 0.97], ["line", 1.5, GOLD, 0.6], ["roundRect", -20, -14, 630, 394, 12]]}
    return {"children": [back] + heading + [
        {"name": "maskWindow", "type": "shape", "x": 0, "y": 24, "draw": [["fill", "#FFFFFF"], ["rect", 0, 0, 562, 288]]},
        {"name": "listBg", "type": "shape", "draw": [["fill", FIELD, 0.9], ["roundRect", -6, 20, 574, 296, 10]]},
        {"name": "roomStrips", "type": "symbol", "symbol": "PrivateRoomMC", "x": 0, "y": 24},
        {"name": "scrollTrack", "type": "shape", "x": 580, "y": 24, "draw": [["fill", FIELD], ["roundRect", 0, 0, 10, 288, 5]]},
        {"name": "scroller", "type": "symbol", "symbol": "PrivateScroller", "x": 578, "y": 24},
        {"name": "empty", "type": "text", "x": 0, "y": 150, "width": 562, "height": 22, "size": 14, "color": "#8C96A8",
         "align": "center", "text": "", "mouseEnabled": False},
        button("refresh", 0, 326, 140, 40, "Refresh", main=False, size=16),
        button("createRoom", 422, 326, 140, 40, "Create Table", size=16),
    ]}


def private_scroller():
    def face(colour, label_name):
        return {"name": "face", "type": "shape", "label": label_name, "draw": [["fill", colour], ["roundRect", 0, 0, 14, 60, 7]]}
    return {"frames": 3, "labels": {"rest": 1, "over": 2, "pressed": 3},
            "children": [face("#8C96A8", "rest"), face("#C9D1E0", "over"), face(GOLD, "pressed")]}


def show_private_room_details():
    w, h = 320, 220
    x, y = 120, 50
    return {"children": [
        {"name": "box", "type": "shape", "draw": [["fill", "#000000", 0.4], ["roundRect", x + 3, y + 6, w, h, 12],
                                                  ["fill", PANEL, 0.98], ["line", 2, GOLD, 0.85], ["roundRect", x, y, w, h, 12]]},
        text("room", x + 20, y + 18, w - 60, 28, 20, GOLD, bold=True),
        label("stakesLabel", x + 20, y + 62, 120, "Blinds"), text("stakes", x + 130, y + 60, w - 150, 24, 16, "#FFFFFF", bold=True),
        label("minMaxLabel", x + 20, y + 96, 120, "Buy-in"), text("minMax", x + 130, y + 94, w - 150, 24, 16, "#FFFFFF", bold=True),
        {"name": "joinBtn", "type": "sprite", "x": x + (w - 160) / 2, "y": y + 144, "buttonMode": True,
         "draw": [["fill", "#000000", 0.35], ["roundRect", 1, 3, 160, 46, 12],
                  ["gradient", "linear", ["#F6D98A", GOLD, "#C99A35"], [1, 1, 1], [0, 110, 255], [0, 0, 160, 46], 90],
                  ["roundRect", 0, 0, 160, 46, 12]]},
        {"name": "joinText", "type": "sprite", "x": x + (w - 160) / 2, "y": y + 154,
         "children": [text("caption", 0, 0, 160, 26, 18, INK, bold=True, align="center", text="Join")]},
        close_button(x + w - 22, y + 22),
    ]}


def private_rooms():
    w, h = 480, 400
    return {"children": [shade(), {"name": "privateRoomContainer", "type": "sprite", "x": (960 - w) / 2, "y": (640 - h) / 2,
                                   "children": [
        panel("panel", w, h),
        text("title", 0, 14, w, 30, 22, GOLD, bold=True, align="center", text="Create a Private Table", mouseEnabled=False),
        label("nameLabel", 30, 70, 110, "Table name"), *input_field("roomName", 140, 62, 310, 34, "Friday night game", max_chars=40),
        label("passwordLabel", 30, 118, 110, "Password"),
        *input_field("passwordTxt", 140, 110, 310, 34, "Optional", password=True, max_chars=40),
        label("stakesLabel", 30, 170, 110, "Blinds"), text("stakes", 140, 166, 310, 26, 18, GOLD, bold=True, text="$500 / $1K"),
        label("minMaxLabel", 30, 202, 110, "Buy-in"), text("minMax", 140, 198, 310, 26, 16, "#FFFFFF", text="$20K / $200K"),
        {"name": "runner", "type": "shape", "x": 60, "y": 262, "draw": [["fill", FIELD], ["line", 1, "#4A5568"], ["roundRect", 0, -5, 360, 10, 5]]},
        {"name": "handle", "type": "symbol", "symbol": "sliderHandle", "x": 60, "y": 262},
        label("low", 50, 282, 100, "Low stakes", 12, "#8C96A8"), label("high", 330, 282, 100, "High stakes", 12, "#8C96A8", align="right"),
        text("errorMsg", 30, 306, w - 60, 20, 13, "#E57373", align="center", visible=False),
        button("createBtn", (w - 180) / 2, 330, 180, 46, "Create"),
        close_button(w - 22, 24),
    ]}]}


def ticker_msg_board():
    return {"children": [
        {"name": "band", "type": "shape", "draw": [["fill", PANEL, 0.85], ["rect", -88, 0, 1136, 30], ["fill", GOLD, 0.7], ["rect", -88, 0, 1136, 1]]},
        text("tickerText1", 10, 5, 940, 22, 14, "#FFFFFF"),
        text("tickerText2", 10, 5, 940, 22, 14, "#FFFFFF"),
    ]}


def other_poker_games():
    def tile(name, caption, note, colours):
        return {"name": name, "type": "sprite", "x": 0, "y": 0, "buttonMode": True,
                "draw": [["gradient", "linear", colours, [1, 1], [0, 255], [0, 0, 440, 150], 90], ["roundRect", 0, 0, 440, 150, 12],
                         ["line", 2, GOLD, 0.8], ["roundRect", 0, 0, 440, 150, 12]],
                "children": [text("caption", 20, 34, 400, 40, 30, "#FFFFFF", bold=True, align="center", text=caption, mouseEnabled=False),
                             text("note", 20, 84, 400, 24, 16, "#F6D98A", align="center", text=note, mouseEnabled=False)]}

    def arrow(name, x, left):
        pts = [14, 0, 0, 14, 14, 28] if left else [0, 0, 14, 14, 0, 28]
        return {"name": name, "type": "sprite", "x": x, "y": 53, "buttonMode": True,
                "draw": [["fill", SLATE], ["line", 1.5, GOLD, 0.8], ["circle", 7, 14, 20], ["noLine"], ["fill", "#FFFFFF"], ["poly", pts]]}
    return {"children": [
        {"name": "window", "type": "shape", "draw": [["fill", PANEL, 0.92], ["roundRect", -10, -10, 460, 170, 12]]},
        tile("firstGameBtn", "Pelorax Omaha", "Four cards, more action - tap to play", ["#0B5D3B", "#084A2F"]),
        tile("secondGameBtn", "Pelorax Sit & Go", "Quick tournaments - tap to play", ["#5A2E7A", "#3F1F57"]),
        # One window per tile: a tile shows only while it stands in the window.
        {"name": "firstMask", "type": "shape", "draw": [["fill", "#FFFFFF"], ["rect", 0, 0, 440, 150]]},
        {"name": "secondMask", "type": "shape", "draw": [["fill", "#FFFFFF"], ["rect", 0, 0, 440, 150]]},
        arrow("slideLeft", -44, True), arrow("slideRight", 470, False),
    ]}


def main():
    layouts = {"HelpSupport": help_support(), "ReportPlayer": report_player(),
               "PrivatePage": private_page(), "PrivateScroller": private_scroller(), "PrivateRoomMC": {"children": []},
               "ShowPrivateRoomDetails": show_private_room_details(), "PrivateRooms": private_rooms(),
               "TickerMsgBoard": ticker_msg_board(), "OtherPokerGames": other_poker_games()}
    for name, layout in layouts.items():
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            json.dump(layout, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
