#!/usr/bin/env python3
"""Writes the layouts of the roulette's betting field into assets/library/.

- Roulette37Field.json: the drawing of the 37 numbers (3 rows of 12 with zero beside 1, 2
  and 3), the outside bets and the racetrack, and over it one transparent hot spot for
  every bet ("combo" and the numbers it covers, ascending, joined by "_"; zero is 37) and
  for every racetrack choice ("multi1" to "multi37", "multiO", "multiT", "multiV").
- Cross.json: the hot spot of the corners, the six-lines and the two zero trios.
- RMarker.json: the win marker.
- com.ryx.assets.roulette.RK0.json to RK11.json: the chip pictures, one for each position
  of the chip value list; the faces are the table's chip pictures (ChipType.json).

The output is deterministic; run it again after changing the geometry:
    python3 scripts/gen/roulette_field.py
"""

import json
import math
import os

LIBRARY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "library")

FELT = "#0B5D3B"
FELT_LIGHT = "#177A50"
FELT_DARK = "#084A2F"
GOLD = "#E8B64A"
RED = "#C62828"
BLACK = "#111111"
ZERO_GREEN = "#1E9E5A"
WHITE = "#FFFFFF"
# What a lit hot spot shows, at the alpha the field gives it.
LIGHT = "#FFFFFF"

REDS = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36}
ZERO = 37
# The wheel read against its usual direction, started at 36: a racetrack spot covers the
# two places either side of its number.
RACETRACK_ORDER = [36, 13, 27, 6, 34, 17, 25, 2, 21, 4, 19, 15, 32, 37, 26, 3, 35, 12, 28, 7,
                   29, 18, 22, 9, 31, 14, 20, 1, 33, 16, 24, 5, 10, 23, 8, 30, 11]

# The number grid.
GX, GY = 14, 14          # its top-left corner
CW, CH = 42, 50          # a number cell
ZW = 42                  # the zero cell's width
DH, EH = 38, 38          # the dozens row and the even-money row
GRID_W = ZW + 13 * CW    # zero, twelve columns, the column bets
NUMBERS_BOTTOM = GY + 3 * CH

# The racetrack below it: a stadium of 37 pockets, 5 round the left end (zero in the
# middle), 14 along the top, 4 round the right end and 14 along the bottom.
RY = GY + 3 * CH + DH + EH + 18
R = 62                    # outer radius of the ends
TW = 26                   # width of the track
PW = (GRID_W - 2 * R) / 14
RX = GX                   # left of the stadium
LEFT_C = (RX + R, RY + R)
RIGHT_C = (RX + R + 14 * PW, RY + R)

WIDTH = GX * 2 + GRID_W
HEIGHT = RY + 2 * R + 14

CROSS_RADIUS = 9
SPLIT_LONG, SPLIT_SHORT = CW - 16, 12


def r1(v):
    """Rounds to a tenth, so that the files stay short and stable."""
    v = round(v, 1)
    return int(v) if v == int(v) else v


def colour_of(n):
    if n == ZERO:
        return ZERO_GREEN
    return RED if n in REDS else BLACK


def label(n):
    return "0" if n == ZERO else str(n)


def cell_rect(n):
    """The rectangle of a number 1 to 36: 3 at the top of the first column, 1 at the bottom."""
    col, row = (n - 1) // 3, 2 - (n - 1) % 3
    return GX + ZW + col * CW, GY + row * CH, CW, CH


def centre(rect):
    x, y, w, h = rect
    return x + w / 2, y + h / 2


def name(numbers):
    return "combo" + "_".join(str(n) for n in sorted(numbers))


def rect_cmd(x, y, w, h):
    return ["rect", r1(x), r1(y), r1(w), r1(h)]


def poly_cmd(points):
    flat = []
    for x, y in points:
        flat += [r1(x), r1(y)]
    return ["poly", flat]


def text(t, cx, cy, w, size, colour=WHITE, bold=True):
    h = round(size * 1.4 + 4)
    return {"type": "text", "x": r1(cx - w / 2), "y": r1(cy - h / 2), "width": r1(w), "height": h,
            "text": t, "size": size, "bold": bold, "color": colour, "align": "center"}


def zero_outline():
    x0, y0, y1 = GX, GY, GY + 3 * CH
    return [(x0 + ZW, y0), (x0 + 12, y0), (x0, y0 + 1.5 * CH), (x0 + 12, y1), (x0 + ZW, y1)]


def arc(c, radius, a0, a1, steps):
    return [(c[0] + radius * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             c[1] + radius * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


# ---------------------------------------------------------------------------------------
# The outside bets, in the grid's own order.

DOZENS = [(list(range(1 + 12 * k, 13 + 12 * k)), ["1st 12", "2nd 12", "3rd 12"][k]) for k in range(3)]
COLUMNS = [list(range(first, 37, 3)) for first in (3, 2, 1)]  # top row first
EVEN_MONEY = [
    (list(range(1, 19)), "1-18"),
    (list(range(2, 37, 2)), "EVEN"),
    (sorted(REDS), "red"),
    (sorted(set(range(1, 37)) - REDS), "black"),
    (list(range(1, 37, 2)), "ODD"),
    (list(range(19, 37)), "19-36"),
]


def dozen_rect(k):
    return GX + ZW + k * 4 * CW, NUMBERS_BOTTOM, 4 * CW, DH


def even_rect(k):
    return GX + ZW + k * 2 * CW, NUMBERS_BOTTOM + DH, 2 * CW, EH


def column_rect(row):
    return GX + ZW + 12 * CW, GY + row * CH, CW, CH


# ---------------------------------------------------------------------------------------
# The racetrack: where each pocket lies.

def racetrack_pockets():
    """Each number's pocket as (number, polygon, centre)."""
    start = RACETRACK_ORDER.index(15)
    ring = RACETRACK_ORDER[start:] + RACETRACK_ORDER[:start]  # 15 32 37 26 3 | 35 ... 16 | 24 5 10 23 | 8 ... 19
    left, top, right, bottom = ring[0:5], ring[5:19], ring[19:23], ring[23:37]
    pockets = []
    mid = R - TW / 2
    # Round the left end, clockwise from the bottom to the top.
    for j, n in enumerate(left):
        a0, a1 = 90 + 36 * j, 90 + 36 * (j + 1)
        outline = arc(LEFT_C, R, a0, a1, 6) + arc(LEFT_C, R - TW, a1, a0, 6)
        am = math.radians((a0 + a1) / 2)
        pockets.append((n, outline, (LEFT_C[0] + mid * math.cos(am), LEFT_C[1] + mid * math.sin(am))))
    # Along the top, left to right.
    for i, n in enumerate(top):
        x = RX + R + i * PW
        pockets.append((n, [(x, RY), (x + PW, RY), (x + PW, RY + TW), (x, RY + TW)], (x + PW / 2, RY + TW / 2)))
    # Round the right end, clockwise from the top to the bottom.
    for j, n in enumerate(right):
        a0, a1 = -90 + 45 * j, -90 + 45 * (j + 1)
        outline = arc(RIGHT_C, R, a0, a1, 6) + arc(RIGHT_C, R - TW, a1, a0, 6)
        am = math.radians((a0 + a1) / 2)
        pockets.append((n, outline, (RIGHT_C[0] + mid * math.cos(am), RIGHT_C[1] + mid * math.sin(am))))
    # Along the bottom, right to left.
    for i, n in enumerate(bottom):
        x = RX + R + (13 - i) * PW
        y = RY + 2 * R - TW
        pockets.append((n, [(x, y), (x + PW, y), (x + PW, y + TW), (x, y + TW)], (x + PW / 2, y + TW / 2)))
    return pockets, top, bottom


def racetrack_sections(top, bottom):
    """The three inner sections (spot, label, polygon, label centre): the neighbours of
    zero round the left end, the orphans in the middle, the third of the wheel opposite
    zero round the right end. Their borders run between the pockets where the series
    change: 22|9 and 1|33 along the top, 25|17 and 27|6 along the bottom."""
    inner_top, inner_bottom = RY + TW, RY + 2 * R - TW
    bottom_ltr = list(reversed(bottom))
    t1 = RX + R + (top.index(22) + 1) * PW
    t2 = RX + R + (top.index(1) + 1) * PW
    b1 = RX + R + (bottom_ltr.index(25) + 1) * PW
    b2 = RX + R + (bottom_ltr.index(27) + 1) * PW
    left_x, right_x = LEFT_C[0], RIGHT_C[0]
    voisins = arc(LEFT_C, R - TW, 90, 270, 18) + [(t1, inner_top), (b1, inner_bottom)]
    orphelins = [(t1, inner_top), (t2, inner_top), (b2, inner_bottom), (b1, inner_bottom)]
    tiers = [(t2, inner_top)] + arc(RIGHT_C, R - TW, -90, 90, 18) + [(b2, inner_bottom)]
    mid_y = RY + R
    return [
        ("multiV", "VOISINS", voisins, ((left_x - (R - TW) + b1 + t1) / 3 + 4, mid_y)),
        ("multiO", "ORPHELINS", orphelins, ((t1 + t2 + b1 + b2) / 4, mid_y)),
        ("multiT", "TIERS", tiers, ((t2 + b2) / 2 + (right_x + R - TW - (t2 + b2) / 2) / 2, mid_y)),
    ], (t1, b1, t2, b2)


# ---------------------------------------------------------------------------------------
# The drawing under the hot spots.

def art():
    draw = []
    children = []
    # The felt panel with its gold rim.
    draw += [["gradient", "radial", [FELT_LIGHT, FELT], [1, 1], [0, 255], [0, 0, WIDTH, HEIGHT]],
             ["line", 2, GOLD, 1], ["roundRect", 1, 1, WIDTH - 2, HEIGHT - 2, 12], ["endFill"]]

    # Zero and the numbers, each filled in its colour with a gold edge.
    draw += [["line", 2, GOLD, 1], ["fill", ZERO_GREEN], poly_cmd(zero_outline())]
    children.append(text("0", GX + ZW / 2 + 3, GY + 1.5 * CH, ZW, 18))
    for n in range(1, 37):
        x, y, w, h = cell_rect(n)
        draw += [["fill", colour_of(n)], rect_cmd(x, y, w, h)]
        cx, cy = centre((x, y, w, h))
        children.append(text(label(n), cx, cy, w, 17))
    draw += [["endFill"]]

    # The outside bets on the felt, edged in gold.
    for row in range(3):
        x, y, w, h = column_rect(row)
        draw.append(rect_cmd(x, y, w, h))
        cx, cy = centre((x, y, w, h))
        children.append(text("2 to 1", cx, cy, w, 11))
    for k, (_, caption) in enumerate(DOZENS):
        rect = dozen_rect(k)
        draw.append(rect_cmd(*rect))
        # The caption parts either side of the middle, where a stake's chips stand.
        x, _, w, _ = rect
        cy = centre(rect)[1]
        first, second = caption.split(" ")
        children.append(text(first, x + w * 0.3, cy, w * 0.4, 15))
        children.append(text(second, x + w * 0.7, cy, w * 0.4, 15))
    for k, (_, caption) in enumerate(EVEN_MONEY):
        rect = even_rect(k)
        draw.append(rect_cmd(*rect))
        cx, cy = centre(rect)
        if caption in ("red", "black"):
            diamond = [(cx, cy - 12), (cx + 22, cy), (cx, cy + 12), (cx - 22, cy)]
            draw += [["fill", RED if caption == "red" else BLACK], poly_cmd(diamond), ["endFill"]]
        else:
            children.append(text(caption, cx, cy, rect[2], 15))

    # The racetrack: a dark stadium, the pockets in their colours, the inner sections.
    pockets, top, bottom = racetrack_pockets()
    stadium = arc(LEFT_C, R, 90, 270, 24) + arc(RIGHT_C, R, -90, 90, 24)
    draw += [["noLine"], ["fill", "#000000", 0.25], poly_cmd([(x + 1, y + 3) for x, y in stadium]),
             ["fill", FELT_DARK], poly_cmd(stadium), ["line", 1.5, GOLD, 1]]
    for n, outline, (cx, cy) in pockets:
        draw += [["fill", colour_of(n)], poly_cmd(outline)]
        children.append(text(label(n), cx, cy, 30, 12))
    sections, (t1, b1, t2, b2) = racetrack_sections(top, bottom)
    inner = arc(LEFT_C, R - TW, 90, 270, 24) + arc(RIGHT_C, R - TW, -90, 90, 24)
    draw += [["fill", FELT], poly_cmd(inner), ["endFill"], ["line", 2, GOLD, 1],
             poly_cmd(stadium), ["moveTo", r1(t1), r1(RY + TW)], ["lineTo", r1(b1), r1(RY + 2 * R - TW)],
             ["moveTo", r1(t2), r1(RY + TW)], ["lineTo", r1(b2), r1(RY + 2 * R - TW)]]
    for _, caption, _, (cx, cy) in sections:
        children.append(text(caption, cx, cy, 110, 13, GOLD))

    return {"name": "art", "type": "sprite", "mouseEnabled": False, "mouseChildren": False,
            "cacheAsBitmap": True, "draw": draw, "children": children}


# ---------------------------------------------------------------------------------------
# The hot spots: plain clips and Cross instances, transparent until lit.

def spot(spot_name, commands):
    return {"name": spot_name, "type": "sprite", "alpha": 0, "buttonMode": True, "mouseChildren": False,
            "draw": [["fill", LIGHT]] + commands}


def cross(spot_name, x, y):
    return {"name": spot_name, "type": "symbol", "symbol": "Cross", "x": r1(x), "y": r1(y), "alpha": 0,
            "buttonMode": True, "mouseChildren": False}


def centred_rect(cx, cy, w, h):
    return rect_cmd(cx - w / 2, cy - h / 2, w, h)


def hot_spots():
    spots = []
    # Single numbers and the outside bets, under the inside bets that straddle their lines.
    spots.append(spot(name([ZERO]), [poly_cmd(zero_outline())]))
    for n in range(1, 37):
        spots.append(spot(name([n]), [rect_cmd(*cell_rect(n))]))
    for row, numbers in enumerate(COLUMNS):
        spots.append(spot(name(numbers), [rect_cmd(*column_rect(row))]))
    for k, (numbers, _) in enumerate(DOZENS):
        spots.append(spot(name(numbers), [rect_cmd(*dozen_rect(k))]))
    for k, (numbers, _) in enumerate(EVEN_MONEY):
        spots.append(spot(name(numbers), [rect_cmd(*even_rect(k))]))

    def column_edge(n):  # the line right of n's column
        return cell_rect(n)[0] + CW

    # Splits: up the column (n with n+1), across the columns (n with n+3), and with zero.
    for n in range(1, 36):
        if n % 3:
            x, y, w, _ = cell_rect(n)
            spots.append(spot(name([n, n + 1]), [centred_rect(x + w / 2, y, SPLIT_LONG, SPLIT_SHORT)]))
    for n in range(1, 34):
        spots.append(spot(name([n, n + 3]), [centred_rect(column_edge(n), centre(cell_rect(n))[1], SPLIT_SHORT, CH - 16)]))
    for n in (1, 2, 3):
        spots.append(spot(name([n, ZERO]), [centred_rect(GX + ZW, centre(cell_rect(n))[1], SPLIT_SHORT, CH - 16)]))

    # Streets on the line under their column; the two zero trios where 0 meets two numbers.
    for n in range(1, 35, 3):
        x, _, w, _ = cell_rect(n)
        spots.append(spot(name([n, n + 1, n + 2]), [centred_rect(x + w / 2, NUMBERS_BOTTOM, SPLIT_LONG, SPLIT_SHORT)]))
    spots.append(cross(name([1, 2, ZERO]), GX + ZW, cell_rect(1)[1]))
    spots.append(cross(name([2, 3, ZERO]), GX + ZW, cell_rect(2)[1]))

    # Corners where four numbers meet, and the first four where 0, 1, 2 and 3 meet the line.
    for n in range(1, 33):
        if n % 3:
            spots.append(cross(name([n, n + 1, n + 3, n + 4]), column_edge(n), cell_rect(n)[1]))
    spots.append(cross(name([1, 2, 3, ZERO]), GX + ZW, NUMBERS_BOTTOM))

    # Six-lines on the line under the border of two columns.
    for n in range(1, 32, 3):
        spots.append(cross(name(range(n, n + 6)), column_edge(n), NUMBERS_BOTTOM))

    # The racetrack: a pocket a number, then its three inner sections.
    pockets, top, bottom = racetrack_pockets()
    for n, outline, _ in sorted(pockets, key=lambda p: p[0]):
        spots.append(spot("multi" + str(n), [poly_cmd(outline)]))
    sections, _ = racetrack_sections(top, bottom)
    for spot_name, _, outline, _ in sorted(sections):
        spots.append(spot(spot_name, [poly_cmd(outline)]))
    return spots


# ---------------------------------------------------------------------------------------
# The small symbols.

def cross_symbol():
    return {"children": [{"name": "face", "type": "shape", "draw": [["fill", LIGHT], ["circle", 0, 0, CROSS_RADIUS]]}]}


def marker_symbol():
    """A white dolly with a gold crown, standing on its base at (0, 0)."""
    return {"children": [{"name": "face", "type": "shape", "draw": [
        ["fill", "#000000", 0.3], ["ellipse", -10, -3, 21, 9],
        ["fill", "#B8BCC4"], ["ellipse", -9, -5, 18, 9], ["rect", -9, -17, 18, 12.5],
        ["fill", GOLD], ["rect", -9, -13, 18, 3],
        ["fill", "#C99A35"], ["ellipse", -9.6, -22.6, 19.2, 10.2],
        ["fill", GOLD], ["ellipse", -9, -22, 18, 9],
        ["fill", "#FFF4C8"], ["poly", [0, -25, 1.5, -19, 5.5, -17.5, 1.5, -16, 0, -10, -1.5, -16, -5.5, -17.5, -1.5, -19]],
    ]}]}


# The chip pictures by position of the chip value list: distinct colours first, as a
# player tells values apart by colour.
CHIP_COLOURS = ["whiteChip", "redChip", "blueChip", "greenChip", "blackChip", "purpleChip", "orangeChip",
                "goldChip", "pinkChip", "lightBlueChip", "yellowChip", "greyChip"]
CHIP_SYMBOL = "com.ryx.assets.roulette.RK"


def chip_symbols():
    with open(os.path.join(LIBRARY, "ChipType.json")) as f:
        faces = {c["label"]: c["draw"] for c in json.load(f)["children"] if "label" in c}
    return {CHIP_SYMBOL + str(i): {"children": [{"name": "face", "type": "shape", "draw": faces[colour]}]}
            for i, colour in enumerate(CHIP_COLOURS)}


# ---------------------------------------------------------------------------------------

def write(symbol, layout):
    path = os.path.join(LIBRARY, symbol + ".json")
    children = layout.pop("children")
    head = json.dumps(layout)[1:-1]
    body = ",\n".join(json.dumps(c, separators=(", ", ": ")) for c in children)
    with open(path, "w") as f:
        f.write("{" + (head + ", " if head else "") + '"children": [\n' + body + "\n]}\n")


def main():
    field = {"children": [art()] + hot_spots()}
    names = [c["name"] for c in field["children"][1:]]
    assert len(names) == len(set(names)) == 157 + 40, len(names)
    write("Roulette37Field", field)
    write("Cross", cross_symbol())
    write("RMarker", marker_symbol())
    for symbol, layout in chip_symbols().items():
        write(symbol, layout)


if __name__ == "__main__":
    main()
