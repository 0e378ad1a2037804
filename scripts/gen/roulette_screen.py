#!/usr/bin/env python3
"""Writes the roulette screen's layouts: RouletteGameUI (the scene) and Controls (its chip
panel). The chip buttons take their colours from the roulette chip pictures RK0 to RK5
(scripts/gen/roulette_field.py), drawn flat and large.

Stage 960 x 640; the felt reaches 88 units past either side for wide screens.
"""
import json
import math
import os

LIBRARY = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "library")
GOLD, GOLD_DARK, PANEL, SLATE, WHITE, DARK = "#E8B64A", "#C99A35", "#1E2430", "#2F3A4C", "#FFFFFF", "#1E2430"
FELT, FELT_LIGHT, WOOD = "#0B5D3B", "#177A50", "#5A3A1E"
CHIP_R = 28
CHIP_STEP = 66


def chip_colours(i):
    """The face and edge-mark colours of roulette chip picture i."""
    with open(os.path.join(LIBRARY, "com.ryx.assets.roulette.RK%d.json" % i)) as f:
        draw = json.load(f)["children"][0]["draw"]
    fill, face, marks = None, None, None
    for cmd in draw:
        if cmd[0] == "fill":
            if face is not None and marks is None:
                marks = cmd[1]
            fill = cmd[1]
        elif cmd[0] == "ellipse" and cmd[1:] == [-11, -6.5, 22, 11]:
            face = fill
    return face, marks


def panel(w, h, r=12, edge=0.55, alpha=0.92):
    return [["fill", "#000000", 0.3], ["roundRect", 2, 4, w, h, r],
            ["fill", PANEL, alpha], ["line", 1.5, GOLD, edge], ["roundRect", 0, 0, w, h, r], ["noLine"]]


def text(name, x, y, w, h, t, size, colour=WHITE, bold=True, align="center", **more):
    item = {"type": "text", "x": x, "y": y, "width": w, "height": h, "text": t, "size": size, "bold": bold,
            "color": colour, "align": align}
    if name:
        item["name"] = name
    item.update(more)
    return item


def button(name, x, y, w, h, caption, main=False, size=18):
    face, ink = (GOLD, DARK) if main else (SLATE, WHITE)
    return {"name": name, "type": "sprite", "x": x, "y": y, "buttonMode": True, "mouseChildren": False, "children": [
        {"type": "shape", "draw": [["fill", "#000000", 0.3], ["roundRect", 0, 3, w, h, 12],
                                   ["fill", face], ["roundRect", 0, 0, w, h, 12],
                                   ["fill", WHITE, 0.07], ["roundRect", 3, 2, w - 6, h / 2 - 2, 9]]},
        text("caption", 0, (h - size * 1.4) / 2, w, round(size * 1.4 + 2), caption, size, ink)]}


def chip_face(face, marks, r, ring=None):
    draw = [["fill", "#000000", 0.3], ["circle", 0, 3, r]]
    if ring:
        draw += [["fill", ring], ["circle", 0, 0, r + 4]]
    draw += [["fill", marks], ["circle", 0, 0, r], ["fill", face], ["circle", 0, 0, r - 2]]
    # Six edge marks, none level with the label, then the inner ring.
    for k in range(6):
        a = math.radians(30 + k * 60)
        cx, cy = (r - 6) * math.cos(a), (r - 6) * math.sin(a)
        draw += [["fill", marks], ["circle", round(cx, 2), round(cy, 2), 4]]
    # The inner ring is an outline: the face shows inside it, under the label.
    draw += [["endFill"], ["line", 2, marks, 0.8], ["circle", 0, 0, r - 12], ["noLine"],
             ["fill", WHITE, 0.12], ["circle", -r * 0.25, -r * 0.3, r * 0.45]]
    return draw


def chip_button(i):
    face, marks = chip_colours(i)
    ink = DARK if face.upper() in ("#F4F4F2", "#F2D25C", "#F7E36A", "#FFFFFF") else WHITE
    # The label keeps between the edge marks; a long value is fitted to it.
    label = lambda: text("label", -21, -11, 42, 22, "", 14, ink)
    return {"name": "btnBet%d" % i, "type": "sprite", "x": CHIP_R + i * CHIP_STEP, "y": CHIP_R + 14,
            "buttonMode": True, "mouseChildren": False, "children": [
                {"name": "upState", "type": "shape", "draw": chip_face(face, marks, CHIP_R)},
                {"name": "overState", "type": "sprite", "visible": False, "children": [
                    {"type": "shape", "draw": chip_face(face, marks, CHIP_R, ring=GOLD)}, label()]},
                {"name": "downState", "type": "sprite", "visible": False, "children": [
                    {"type": "shape", "draw": chip_face(face, marks, CHIP_R - 1, ring=GOLD_DARK)}, label()]},
            ]}


def controls():
    width = 5 * CHIP_STEP + 2 * CHIP_R
    return {"children": [
        {"name": "tray", "type": "shape", "draw": [["fill", "#000000", 0.25], ["roundRect", -14, 8, width + 28, 74, 37],
                                                    ["fill", PANEL, 0.75], ["line", 1.5, GOLD, 0.4],
                                                    ["roundRect", -14, 5, width + 28, 74, 37], ["noLine"]]},
    ] + [chip_button(i) for i in range(6)]}


def box(name, field, x, y, title):
    return {"name": name, "type": "sprite", "x": x, "y": y, "mouseEnabled": False, "mouseChildren": False, "children": [
        {"type": "shape", "draw": panel(168, 62)},
        text(None, 12, 6, 144, 18, title, 12, GOLD, align="left"),
        text(field, 12, 24, 144, 30, "", 22, WHITE, align="left")]}


def user_area():
    return {"name": "userArea", "type": "sprite", "x": 0, "y": 0, "children": [
        {"name": "strip", "type": "shape", "draw": [
            ["fill", "#000000", 0.3], ["rect", -88, 0, 1312, 62],
            ["fill", PANEL, 0.95], ["rect", -88, 0, 1312, 58],
            ["fill", GOLD, 0.8], ["rect", -88, 57, 1312, 1.5]]},
        {"type": "shape", "x": 360, "y": 9, "draw": [
            ["fill", "#000000", 0.35], ["roundRect", 0, 0, 240, 40, 20],
            ["fill", "#C62828"], ["circle", 22, 20, 12], ["fill", WHITE], ["circle", 22, 20, 6],
            ["fill", "#C62828"], ["circle", 22, 20, 4]]},
        text("userCredits", 400, 13, 190, 30, "", 21, GOLD, align="left"),
        button("buyChipsBtn", 800, 9, 144, 40, "Buy Chips", main=True, size=17),
    ]}


def scene():
    return {"children": [
        {"name": "mcImage", "type": "sprite", "mouseEnabled": False, "mouseChildren": False, "cacheAsBitmap": True,
         "draw": [["gradient", "radial", [FELT_LIGHT, FELT], [1, 1], [0, 255], [-88, 0, 1136, 640]],
                  ["rect", -88, 0, 1136, 640],
                  ["fill", "#000000", 0.18], ["rect", -88, 418, 1136, 222],
                  ["fill", GOLD, 0.35], ["rect", -88, 418, 1136, 1.5]]},
        {"name": "mcField", "type": "symbol", "symbol": "Roulette37Field", "x": 14, "y": 72, "scale": 0.84},
        {"name": "mcRotator", "type": "symbol", "symbol": "Roulette37Rotator", "x": 798, "y": 222, "scale": 0.86},
        {"name": "mcMonitor", "type": "symbol", "symbol": "RouletteHistory", "x": 544, "y": 72},
        {"name": "mcMicroscope", "type": "symbol", "symbol": "RouletteMiniDisplay", "x": 800, "y": 366},
        box("mcBetContainer", "txtBet", 14, 432, "TOTAL BET"),
        box("mcWinContainer", "txtWin", 14, 510, "WIN"),
        {"name": "mcControls", "type": "symbol", "symbol": "Controls", "x": 290, "y": 520},
        button("btnUndo", 780, 520, 80, 42, "Undo", size=16),
        button("btnClearBets", 866, 520, 80, 42, "Clear", size=16),
        button("btnSpin", 780, 572, 166, 54, "SPIN", main=True, size=22),
        button("btnRepeat", 780, 572, 166, 54, "REPEAT", main=True, size=20),
        user_area(),
        button("btnLobby", 16, 9, 110, 40, "Lobby", size=17),
        {"name": "mcWarning", "type": "sprite", "visible": False, "mouseEnabled": False, "mouseChildren": False,
         "children": [
             # Opaque, and wide enough for the longest warning's lines.
             {"type": "shape", "draw": panel(300, 64, 14, 1, alpha=1) + [["fill", PANEL], ["poly", [140, 63, 150, 74, 160, 63]]]},
             text("txtText", 10, 8, 280, 48, "", 16, WHITE, multiline=True, wordWrap=True)]},
    ]}


def write(symbol, layout):
    with open(os.path.join(LIBRARY, symbol + ".json"), "w") as f:
        json.dump(layout, f, indent=None, separators=(", ", ": "))
        f.write("\n")


if __name__ == "__main__":
    write("Controls", controls())
    write("RouletteGameUI", scene())
