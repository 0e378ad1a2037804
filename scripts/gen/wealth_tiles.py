#!/usr/bin/env python3
"""Writes the wealth screen's layouts: the ten item tiles of the first page (Airplane0 to
Yacht0, each drawing its item), the grid that places them (BottomGrid, one mask clip a
kind) and the page around it (userWealth). Run from the repository root."""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "library")
W, H = 126, 200          # a tile
COLS, GAP_X, GAP_Y = 5, 12, 16
GRID_X, GRID_Y = 141, 130  # the grid's top-left on the stage
GOLD, SLATE, PANEL, WHITE, DARK = "#E8B64A", "#2F3A4C", "#1E2430", "#FFFFFF", "#1E2430"

# Each kind's picture, drawn in a 100 x 100 box.
PICTURES = {
    "Island": [["fill", "#2E86C1"], ["ellipse", 0, 66, 100, 30], ["fill", "#F4D03F"], ["ellipse", 14, 62, 72, 22],
               ["fill", "#8B5A2B"], ["poly", [50, 68, 56, 68, 62, 24, 57, 24]],
               ["fill", "#27AE60"], ["poly", [59, 22, 30, 30, 44, 18]], ["poly", [59, 22, 88, 32, 76, 16]],
               ["poly", [59, 22, 40, 6, 58, 12]], ["poly", [59, 22, 82, 8, 66, 10]],
               ["fill", "#FFFFFF", 0.9], ["circle", 18, 20, 7], ["circle", 26, 18, 8], ["circle", 34, 21, 6]],
    "Yacht": [["fill", "#2E86C1"], ["rect", 0, 74, 100, 26], ["fill", "#FFFFFF"], ["poly", [4, 58, 96, 58, 84, 78, 14, 78]],
              ["fill", "#D6DBDF"], ["poly", [22, 58, 30, 44, 74, 44, 80, 58]], ["fill", "#FFFFFF"], ["poly", [34, 44, 40, 32, 64, 32, 68, 44]],
              ["fill", "#34495E"], ["rect", 34, 48, 8, 6], ["rect", 46, 48, 8, 6], ["rect", 58, 48, 8, 6], ["rect", 42, 35, 18, 5],
              ["fill", GOLD], ["rect", 8, 64, 84, 3]],
    "Car": [["fill", "#C0392B"], ["roundRect", 4, 46, 92, 28, 10], ["poly", [24, 48, 34, 28, 66, 28, 78, 48]],
            ["fill", "#AED6F1"], ["poly", [32, 46, 38, 32, 49, 32, 49, 46]], ["poly", [53, 46, 53, 32, 64, 32, 72, 46]],
            ["fill", "#111111"], ["circle", 26, 74, 12], ["circle", 74, 74, 12], ["fill", "#BDC3C7"], ["circle", 26, 74, 5], ["circle", 74, 74, 5],
            ["fill", "#F9E79F"], ["rect", 88, 52, 8, 6]],
    "Mansion": [["fill", "#F5EEF8"], ["rect", 8, 40, 84, 52], ["fill", "#7B7D7D"], ["poly", [2, 42, 50, 12, 98, 42]],
                ["fill", "#FFFFFF"], ["rect", 20, 44, 6, 48], ["rect", 36, 44, 6, 48], ["rect", 58, 44, 6, 48], ["rect", 74, 44, 6, 48],
                ["fill", "#5D6D7E"], ["rect", 44, 62, 12, 30], ["fill", "#AED6F1"], ["rect", 28, 52, 6, 10], ["rect", 66, 52, 6, 10],
                ["fill", "#27AE60"], ["rect", 0, 92, 100, 8]],
    "Helicopter": [["fill", "#34495E"], ["rect", 10, 16, 80, 4], ["rect", 48, 18, 4, 14], ["fill", "#F39C12"], ["ellipse", 18, 30, 52, 36],
                   ["rect", 60, 42, 34, 8], ["rect", 88, 34, 6, 18], ["fill", "#AED6F1"], ["ellipse", 22, 36, 22, 18],
                   ["fill", "#34495E"], ["rect", 22, 76, 48, 4], ["rect", 30, 64, 4, 12], ["rect", 56, 64, 4, 12]],
    "Airplane": [["fill", "#ECF0F1"], ["ellipse", 6, 42, 90, 18], ["fill", "#2E86C1"], ["poly", [40, 50, 62, 50, 44, 86, 34, 86]],
                 ["poly", [40, 48, 62, 48, 44, 14, 34, 14]], ["poly", [80, 50, 92, 50, 98, 30, 90, 30]],
                 ["fill", "#34495E"], ["rect", 20, 47, 50, 3], ["fill", "#AED6F1"], ["ellipse", 8, 46, 10, 8]],
    "Watch": [["fill", "#5D4037"], ["roundRect", 36, 0, 28, 100, 8], ["fill", GOLD], ["circle", 50, 50, 30],
              ["fill", "#FFFFFF"], ["circle", 50, 50, 24], ["fill", "#111111"], ["rect", 49, 30, 2, 21], ["rect", 49, 49, 16, 2],
              ["circle", 50, 50, 3], ["fill", GOLD], ["rect", 78, 46, 6, 8]],
    "Jewellery": [["line", 5, GOLD], ["circle", 50, 62, 26], ["noLine"], ["fill", "#85C1E9"], ["poly", [34, 22, 66, 22, 76, 34, 50, 58, 24, 34]],
                  ["fill", "#D6EAF8"], ["poly", [34, 22, 50, 22, 44, 34, 24, 34]], ["fill", "#FFFFFF", 0.8], ["poly", [50, 22, 66, 22, 56, 34, 44, 34]]],
    "Villa": [["fill", "#2E86C1"], ["roundRect", 50, 78, 48, 16, 6], ["fill", "#FDEBD0"], ["rect", 6, 42, 60, 48],
              ["fill", "#C0392B"], ["poly", [0, 44, 36, 18, 72, 44]], ["fill", "#7E5109"], ["rect", 28, 64, 14, 26],
              ["fill", "#AED6F1"], ["rect", 12, 52, 10, 10], ["rect", 48, 52, 10, 10], ["fill", "#27AE60"], ["circle", 84, 56, 12], ["rect", 82, 62, 4, 16]],
    "Clothing": [["fill", "#2C3E50"], ["poly", [30, 8, 70, 8, 94, 28, 82, 44, 72, 36, 72, 94, 28, 94, 28, 36, 18, 44, 6, 28]],
                 ["fill", "#FFFFFF"], ["poly", [40, 8, 60, 8, 50, 30]], ["fill", "#C0392B"], ["poly", [47, 14, 53, 14, 55, 44, 50, 50, 45, 44]],
                 ["fill", GOLD], ["circle", 50, 60, 2.5], ["circle", 50, 72, 2.5]],
}
ORDER = ["Airplane", "Car", "Clothing", "Helicopter", "Island", "Jewellery", "Mansion", "Villa", "Watch", "Yacht"]


def tile(kind):
    return {"children": [
        {"name": "card", "type": "shape", "draw": [["fill", "#000000", 0.3], ["roundRect", 0, 3, W, H - 3, 10],
                                                   ["fill", "#2A3446"], ["line", 2, GOLD, 0.6], ["roundRect", 0, 0, W, H - 3, 10],
                                                   ["noLine"], ["fill", "#FFFFFF", 0.06], ["roundRect", 6, 6, W - 12, 120, 8]]},
        {"name": "picture", "type": "sprite", "x": 13, "y": 16, "draw": PICTURES[kind]},
        {"name": "lockedOb", "type": "sprite", "x": 43, "y": 44, "visible": False, "children": [
            {"name": "shackle", "type": "shape", "draw": [["line", 5, WHITE], ["moveTo", 10, 20], ["lineTo", 10, 12],
                                                          ["curveTo", 10, 2, 20, 2], ["curveTo", 30, 2, 30, 12], ["lineTo", 30, 20]]},
            {"name": "body", "type": "shape", "draw": [["fill", "#000000", 0.35], ["roundRect", 2, 22, 38, 30, 6],
                                                       ["fill", SLATE], ["line", 2, WHITE], ["roundRect", 0, 19, 40, 30, 6],
                                                       ["noLine"], ["fill", WHITE], ["circle", 20, 32, 4], ["rect", 18, 34, 4, 8]]}]},
        {"name": "clickToBuy", "type": "sprite", "x": 8, "y": 112, "visible": False, "children": [
            {"name": "pill", "type": "shape", "draw": [["fill", GOLD], ["roundRect", 0, 0, W - 16, 26, 13]]},
            {"name": "ItemName", "type": "text", "x": 0, "y": 3, "width": W - 16, "height": 20, "text": kind,
             "size": 14, "color": DARK, "bold": True, "align": "center"}]},
        {"name": "txtMC", "type": "sprite", "x": 0, "y": 150, "children": [
            {"name": "val", "type": "text", "x": 4, "y": 0, "width": W - 8, "height": 28, "text": kind,
             "size": 18, "color": GOLD, "bold": True, "align": "center"}]},
    ]}


def slot(i):
    return GRID_X + (i % COLS) * (W + GAP_X), GRID_Y + (i // COLS) * (H + GAP_Y)


def grid():
    children = []
    for i, kind in enumerate(ORDER):
        x, y = slot(i)
        children.append({"name": kind.lower() + "Mask", "type": "shape", "x": x, "y": y,
                         "draw": [["fill", WHITE], ["roundRect", 0, 0, W, H, 10]]})
    return {"children": children}


def page():
    return {"children": [
        {"name": "felt", "type": "shape", "draw": [["gradient", "radial", ["#177A50", "#0B5D3B", "#083F29"], [1, 1, 1], [0, 150, 255],
                                                    [-300, -100, 1560, 840]], ["rect", -300, 0, 1560, 640]]},
        {"name": "veil", "type": "shape", "draw": [["fill", "#000000", 0.35], ["rect", -300, 0, 1560, 640]]},
        {"name": "panel", "type": "shape", "draw": [["fill", "#000000", 0.35], ["roundRect", 130, 64, 700, 520, 12],
                                                    ["fill", PANEL, 0.92], ["line", 2, GOLD, 0.5], ["roundRect", 130, 60, 700, 520, 12]]},
        {"name": "title", "type": "text", "x": 160, "y": 76, "width": 640, "height": 36, "text": "Wealth", "size": 28,
         "color": GOLD, "bold": True, "align": "center"},
        {"name": "hint", "type": "text", "x": 160, "y": 552, "width": 640, "height": 22,
         "text": "Luxury items are bought with chips", "size": 14, "color": "#B8C2D6", "align": "center"},
        {"name": "closeBtn", "type": "sprite", "x": 778, "y": 72, "buttonMode": True, "children": [
            {"name": "face", "type": "shape", "draw": [["fill", SLATE], ["line", 2, GOLD], ["circle", 20, 20, 19]]},
            {"name": "cross", "type": "shape", "draw": [["line", 3, WHITE], ["moveTo", 13, 13], ["lineTo", 27, 27], ["moveTo", 27, 13], ["lineTo", 13, 27]]}]},
    ]}


def write(name, layout):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(layout, f, indent=1)
        f.write("\n")


for kind in ORDER:
    write(kind + "0", tile(kind))
write("BottomGrid", grid())
write("userWealth", page())
