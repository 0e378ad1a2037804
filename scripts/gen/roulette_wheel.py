#!/usr/bin/env python3
"""Writes the layouts of the roulette wheel and its displays into assets/library/.

Everything here follows one geometry, the one Roulette37Rotator computes with:

- The rotator's origin is the wheel's centre. The ball layer is turned 15 degrees
  anticlockwise; ball coordinates are that layer's.
- Outer track (the ball's free run): ellipse of half-axes 135 x 105, centred 6 above the
  centre. Pocket track (the ball in a pocket): half-axes 78 x 68, centred 3 right of and
  4 below the centre. Angle t on a track is (cx + ax cos t, cy + ay sin t), y downwards.
- One turn is 148 virtual frames, 4 a pocket. The ball in the pocket of number n stands, at
  virtual frame v, at the pocket-track angle (v - offset(n)) / 148 * 2 pi, offset(n) being
  4 times n's place in the wheel order.

So the wheel is drawn flat, as a disc whose pocket centres lie on a circle of radius 78,
pocket i at the angle -i * 2 pi / 37, turned by the virtual frame, and shown through the
layer's turn and a vertical squash of 68 / 78: that maps its pocket circle exactly onto
the pocket track. The eight ball drops are paths worked out frame by frame: each starts
where the free run leaves the ball, falls from the outer track to the pocket track,
bounces, and rides in the pocket of its landing number for its last frames, ending where
that pocket stands at virtual frame 0.

Run it again after changing anything below; the JSON files it writes are committed.
"""

import json
import math
import os
import sys

LIBRARY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "library")

# The wheel's geometry (the rotator's own numbers).
R_FRAMES = 148
LAYER_ROTATION = -15.0
OUTER = (0.0, -6.0, 135.0, 105.0)
POCKET = (3.0, 4.0, 78.0, 68.0)
SQUASH = POCKET[3] / POCKET[2]
WHEEL_ORDER = [15, 32, 37, 26, 3, 35, 12, 28, 7, 29, 18, 22, 9, 31, 14, 20, 1, 33, 16, 24, 5,
               10, 23, 8, 30, 11, 36, 13, 27, 6, 34, 17, 25, 2, 21, 4, 19]
REDS = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36}
LANDING = [12, 31, 4, 8, 36, 21, 5, 34]
DROP_SYMBOL = "com.ryx.games.roulette.view.ui.BallAnimation"
# The free run: 100 ticks, the ball at pi - 11 pi g(t / 100).
FREE_RUN_TICKS = 100
BALL_ROUNDS = 5

# Frames of one turn of the wheel and the turret clips: four a virtual frame, so that
# the slowest turn still moves smoothly.
WHEEL_FRAMES = 4 * R_FRAMES

# The look.
GOLD = "#E8B64A"
GOLD_DARK = "#8A6420"
GOLD_LIGHT = "#FFF3CF"
WOOD = "#5A3A1E"
WOOD_DARK = "#3E2712"
WOOD_LIGHT = "#8A5A2E"
RED = "#C62828"
BLACK = "#111111"
GREEN = "#0E7A3A"
PANEL = "#1E2430"
POCKET_SHADE = {"r": "#A51F1F", "b": "#1B1B1B", "g": "#0A6230"}


def r2(v):
    return round(v, 2)


def colour_letter(n):
    if n == 37:
        return "g"
    return "r" if n in REDS else "b"


def number_text(n):
    return "0" if n == 37 else str(n)


def colour_of(n):
    return {"r": RED, "b": BLACK, "g": GREEN}[colour_letter(n)]


def offset(n):
    return 4 * WHEEL_ORDER.index(n)


def track_point(track, angle):
    cx, cy, ax, ay = track
    return (cx + ax * math.cos(angle), cy + ay * math.sin(angle))


def arc(r, a0, a1, steps, cx=0.0, cy=0.0):
    return [(cx + r * math.cos(a0 + (a1 - a0) * i / steps), cy + r * math.sin(a0 + (a1 - a0) * i / steps))
            for i in range(steps + 1)]


def annular_sector(r0, r1, a0, a1, steps=4, cx=0.0, cy=0.0):
    return arc(r1, a0, a1, steps, cx, cy) + arc(r0, a1, a0, steps, cx, cy)


def flat(points, dx=0.0, dy=0.0):
    out = []
    for x, y in points:
        out += [r2(x - dx), r2(y - dy)]
    return out


def radial(colours, r, x=0.0, y=0.0, alphas=None, ratios=None):
    n = len(colours)
    return ["gradient", "radial", colours, alphas or [1] * n,
            ratios or [round(255 * i / (n - 1)) for i in range(n)], [r2(x - r), r2(y - r), r2(2 * r), r2(2 * r)], 0]


def ellipse(cx, cy, ax, ay):
    return ["ellipse", r2(cx - ax), r2(cy - ay), r2(2 * ax), r2(2 * ay)]


def text_at(name, s, cx, cy, w, h, size, colour, rotation=0.0, glyph_centre=None, bold=True, align="center"):
    """A text box whose glyphs centre on (cx, cy), turned about that point."""
    gy = glyph_centre if glyph_centre is not None else h / 2
    a = math.radians(rotation)
    # The box's corner, the glyph centre (w/2, gy) turned onto (cx, cy).
    ox = cx - (w / 2 * math.cos(a) - gy * math.sin(a))
    oy = cy - (w / 2 * math.sin(a) + gy * math.cos(a))
    item = {"type": "text", "x": r2(ox), "y": r2(oy), "width": w, "height": h, "text": s, "size": size,
            "bold": bold, "color": colour, "align": align}
    if name:
        item["name"] = name
    if rotation:
        item["rotation"] = r2(rotation)
    return item


def turning(frames):
    """Keys that turn a child once round over the clip's frames: frame f at (f-1)/F turns."""
    return [{"frame": 1, "rotation": 0, "tween": True}, {"frame": frames, "rotation": r2(360.0 * (frames - 1) / frames)}]


# ---------------------------------------------------------------------------------------
# The wheel: a flat disc, turned by its frames.

POCKET_IN, POCKET_OUT, NUMBERS_OUT, RIM_OUT = 66.0, 84.0, 98.0, 102.0
CONE = 65.0


def pocket_angle(i):
    return -i * 2 * math.pi / 37


def wheel():
    half = math.pi / 37
    rotor = []
    rotor.append({"type": "shape", "draw": [radial(["#6B4424", WOOD_DARK], RIM_OUT), ["circle", 0, 0, RIM_OUT], ["endFill"]]})
    # Number cells, one shape a colour.
    for letter in "rbg":
        draw = [["fill", {"r": RED, "b": BLACK, "g": GREEN}[letter]]]
        for i, n in enumerate(WHEEL_ORDER):
            if colour_letter(n) == letter:
                a = pocket_angle(i)
                draw.append(["poly", flat(annular_sector(POCKET_OUT, NUMBERS_OUT, a - half, a + half, 4))])
        draw.append(["endFill"])
        rotor.append({"type": "shape", "draw": draw})
    # Pockets, each a shape of its own whose origin is where the ball rests in it.
    for i, n in enumerate(WHEEL_ORDER):
        a = pocket_angle(i)
        cx, cy = POCKET[2] * math.cos(a), POCKET[2] * math.sin(a)
        shade = POCKET_SHADE[colour_letter(n)]
        rotor.append({"name": "pocket%d" % n, "type": "shape", "x": r2(cx), "y": r2(cy), "draw": [
            ["fill", shade], ["poly", flat(annular_sector(POCKET_IN, POCKET_OUT, a - half, a + half, 4), cx, cy)],
            ["fill", "#000000", 0.28],
            ["poly", flat(annular_sector(POCKET_IN, POCKET_IN + 5, a - half, a + half, 4), cx, cy)], ["endFill"]]})
    # Frets between the pockets and the rings that hold them.
    frets = [["line", 1.3, GOLD, 1]]
    for i in range(37):
        a = pocket_angle(i) + half
        frets += [["moveTo", r2(POCKET_IN * math.cos(a)), r2(POCKET_IN * math.sin(a))],
                  ["lineTo", r2(NUMBERS_OUT * math.cos(a)), r2(NUMBERS_OUT * math.sin(a))]]
    frets += [["noLine"], ["line", 1, GOLD, 0.85], ["circle", 0, 0, POCKET_OUT], ["noLine"],
              ["line", 1.6, GOLD, 1], ["circle", 0, 0, NUMBERS_OUT], ["noLine"], ["line", 2, GOLD, 1],
              ["circle", 0, 0, POCKET_IN], ["noLine"]]
    rotor.append({"type": "shape", "draw": frets})
    # The numbers, upright at the top of the wheel, their tops to the rim.
    for i, n in enumerate(WHEEL_ORDER):
        a = pocket_angle(i)
        r = (POCKET_OUT + NUMBERS_OUT) / 2
        rotor.append(text_at("", number_text(n), r * math.cos(a), r * math.sin(a), 20, 13, 9, "#FFFFFF",
                             math.degrees(a) + 90, glyph_centre=7.1))
    # The cone with spokes and studs, so that its turn shows.
    cone = [radial(["#A87444", WOOD_LIGHT, WOOD], CONE), ["circle", 0, 0, CONE], ["endFill"]]
    # Eight wedges of darker wood, so that the cone's turn shows.
    for k in range(0, 8, 2):
        a = k * math.pi / 4
        cone += [["fill", "#000000", 0.16], ["poly", flat(annular_sector(20, CONE - 1, a, a + math.pi / 4, 8))],
                 ["endFill"]]
    cone += [["line", 1, GOLD, 0.5], ["circle", 0, 0, 44], ["noLine"], ["line", 1.5, "#2A190B", 0.5],
             ["circle", 0, 0, CONE - 1], ["noLine"]]
    for k in range(8):
        a = k * math.pi / 4
        cone += [radial([GOLD_LIGHT, GOLD, GOLD_DARK], 2.6, 54 * math.cos(a) - 0.8, 54 * math.sin(a) - 0.8),
                 ["circle", r2(54 * math.cos(a)), r2(54 * math.sin(a)), 2.4], ["endFill"]]
    rotor.append({"type": "shape", "draw": cone})

    return {"frames": WHEEL_FRAMES, "children": [
        {"name": "rotor", "type": "sprite", "x": POCKET[0], "y": r2(POCKET[1] / SQUASH), "children": rotor,
         "keys": turning(WHEEL_FRAMES)}]}


def tower():
    arms = []
    for k in range(4):
        a = k * math.pi / 2
        ca, sa = math.cos(a), math.sin(a)

        def at(r, w):
            return (r * ca - w * sa, r * sa + w * ca)

        bar = [at(8, 4.6), at(31, 2.6), at(31, -2.6), at(8, -4.6)]
        arms += [["fill", GOLD], ["line", 0.8, GOLD_DARK, 1], ["poly", flat(bar)], ["noLine"], ["endFill"],
                 radial([GOLD_LIGHT, GOLD, GOLD_DARK], 5.2, 34 * ca - 1.2, 34 * sa - 1.2),
                 ["circle", r2(34 * ca), r2(34 * sa), 4.6], ["endFill"]]
    return {"frames": WHEEL_FRAMES, "children": [
        {"type": "shape", "draw": [["fill", "#000000", 0.28], ["circle", 3, 5, 23], ["endFill"]]},
        {"type": "shape", "draw": [radial(["#F4D27A", GOLD, "#9A7424"], 21), ["circle", 0, 0, 20], ["endFill"],
                                   ["line", 1.2, GOLD_DARK, 1], ["circle", 0, 0, 20], ["noLine"],
                                   ["line", 1, GOLD_LIGHT, 0.6], ["circle", 0, 0, 15], ["noLine"]]},
        {"name": "turret", "type": "shape", "draw": arms, "keys": turning(WHEEL_FRAMES)},
        {"type": "shape", "draw": [radial([GOLD_LIGHT, GOLD, GOLD_DARK], 12, -2.5, -3), ["circle", 0, 0, 9.5],
                                   ["endFill"], ["fill", "#FFFFFF", 0.55], ellipse(-3, -3.6, 3.2, 2.2), ["endFill"]]},
    ]}


def ball():
    return {"children": [
        {"type": "shape", "draw": [["fill", "#000000", 0.3], ["circle", 1.4, 1.8, 5.5], ["endFill"]]},
        {"type": "shape", "draw": [radial(["#FFFFFF", "#ECECE6", "#A4A49C"], 6.8, -1.8, -2), ["circle", 0, 0, 5.5],
                                   ["endFill"]]},
    ]}


def bowl():
    """The static bowl, drawn in the ball layer's turned frame."""
    ox, oy, oax, oay = OUTER
    draw = [
        ["fill", "#000000", 0.16], ellipse(4, 9, 176, 142), ["endFill"],
        ["fill", "#000000", 0.2], ellipse(3, 6, 170, 136), ["endFill"],
        radial(["#8A5A2E", WOOD, WOOD_DARK], 168, 0, -4, ratios=[0, 170, 255]), ellipse(0, -4, 166, 131), ["endFill"],
        ["line", 2, GOLD, 1], ellipse(0, -5, 158, 124), ["noLine"],
        # The ball track: polished light wood, a shade darker towards its inner edge.
        ["gradient", "radial", ["#4A2F17", "#9A6B3C", "#C8975C", "#B07F48"], [1, 1, 1, 1], [0, 196, 238, 255],
         [r2(ox - 149), r2(oy - 116), 298, 232], 0],
        ellipse(ox, oy, 149, 116), ["endFill"],
        ["line", 1, "#F0D9A8", 0.45], ellipse(ox, oy, 144, 112), ["noLine"],
        ["line", 1, WOOD_DARK, 0.7], ellipse(ox, oy, 127, 98), ["noLine"],
        # The slope down to the wheel.
        ["gradient", "radial", ["#2A190B", "#3E2712", "#5A3A1E"], [1, 1, 1], [0, 190, 255],
         [r2(1 - 127), r2(-2 - 99), 254, 198], 0],
        ellipse(1, -2, 126, 98), ["endFill"],
    ]
    # Deflectors on the slope.
    for k in range(8):
        a = k * math.pi / 4 + math.pi / 8
        cx, cy = 0.5 + 115 * math.cos(a), -3 + 89 * math.sin(a)
        t = (-math.sin(a), math.cos(a))
        pts = [(cx + 5 * t[0], cy + 5 * t[1]), (cx + 2 * math.cos(a), cy + 2 * math.sin(a)),
               (cx - 5 * t[0], cy - 5 * t[1]), (cx - 2 * math.cos(a), cy - 2 * math.sin(a))]
        draw += [["fill", GOLD], ["line", 0.6, GOLD_DARK, 1], ["poly", flat(pts)], ["noLine"], ["endFill"]]
    return draw


def rotator():
    pcx, pcy = POCKET[0], POCKET[1]
    a = math.radians(LAYER_ROTATION)
    tx, ty = pcx * math.cos(a) - pcy * math.sin(a), pcx * math.sin(a) + pcy * math.cos(a)
    ox, oy = OUTER[0], OUTER[1]
    return {"children": [
        {"name": "bowl", "type": "sprite", "rotation": LAYER_ROTATION, "cacheAsBitmap": True, "mouseEnabled": False,
         "draw": bowl()},
        {"name": "mcRoulette", "type": "symbol", "symbol": "RouletteWheel", "rotation": LAYER_ROTATION,
         "scaleY": round(SQUASH, 6), "mouseEnabled": False, "mouseChildren": False},
        {"name": "mcTower", "type": "symbol", "symbol": "RouletteTower", "x": r2(tx), "y": r2(ty),
         "rotation": LAYER_ROTATION, "scaleY": round(SQUASH, 6), "mouseChildren": False},
        # What the ball layer shows of the ball: the bowl inside the wooden rim.
        {"name": "mcMask", "type": "sprite", "rotation": LAYER_ROTATION, "visible": False, "mouseEnabled": False,
         "draw": [["fill", "#000000"], ellipse(ox, oy, 147, 114), ["endFill"]]},
    ]}


# ---------------------------------------------------------------------------------------
# The eight drops.

def free_run_angle(x):
    return math.pi - (2 * BALL_ROUNDS + 1) * math.pi * (1.618 - 1 / (x + 0.618))


def free_run_speed(x):
    """The free run's angle change per tick at x = t / 100."""
    return -(2 * BALL_ROUNDS + 1) * math.pi / (x + 0.618) ** 2 / FREE_RUN_TICKS


WHEEL_STEP = 2 * math.pi / R_FRAMES  # the wheel turns one virtual frame per drop frame

# Per clip: the frames it would rather have, the frames it rides in its pocket at the end,
# and the lifts of the bounces after the fall.
DROPS = [
    (60, 12, [0.38, 0.16, 0.06]),
    (56, 10, [0.30, 0.12]),
    (64, 12, [0.42, 0.20, 0.08, 0.03]),
    (54, 9, [0.26, 0.10]),
    (68, 12, [0.45, 0.22, 0.09]),
    (58, 11, [0.34, 0.12, 0.05]),
    (62, 12, [0.40, 0.18, 0.07]),
    (66, 12, [0.36, 0.15, 0.06, 0.02]),
]


def smoothstep(u):
    u = min(1.0, max(0.0, u))
    return u * u * (3 - 2 * u)


def drop_plan(k):
    """Frames, lead and speed profile of clip k.

    The ball starts `lead` radians ahead of its pocket (the way it runs, anticlockwise) and
    closes in at its free-run speed against the turning wheel, v0: first steadily, for the
    part `plateau` of the frames before it settles, then slower and slower, v0 (1 - w)^(q-1),
    to rest in the pocket. Frames are tried from the clip's wish outwards until the lead
    fits such a profile."""
    wish, ride, _ = DROPS[k - 1]
    off = offset(LANDING[k - 1])
    start = free_run_angle((FREE_RUN_TICKS - 1) / FREE_RUN_TICKS)
    v0 = WHEEL_STEP - free_run_speed((FREE_RUN_TICKS - 1) / FREE_RUN_TICKS)
    for delta in range(0, 40):
        for frames in (wish + delta, wish - delta):
            t = frames - ride - 1
            for turns in (0, 1):
                lead = (start - (1 - frames - off) * WHEEL_STEP) % (2 * math.pi) + 2 * math.pi * turns
                for q in (3.0, 2.5, 3.5, 2.2, 4.0, 5.0, 6.0, 7.0):
                    plateau = (lead / (v0 * t) - 1 / q) / (1 - 1 / q)
                    if 0 <= plateau <= 0.45:
                        return frames, ride, lead, v0, q, plateau
    sys.exit("drop %d: no frame count lets the ball settle smoothly" % k)


def drop(k):
    frames, ride, lead, v0, q, plateau = drop_plan(k)
    lifts = DROPS[k - 1][2]
    off = offset(LANDING[k - 1])
    settle = frames - ride  # the frame from which the ball rides in its pocket
    t = settle - 1

    def pocket_at(m):
        return (m - frames - off) * WHEEL_STEP

    def lead_at(m):
        u = (m - 1) / t
        if u >= 1:
            return 0.0
        if u <= plateau:
            return lead - v0 * t * u
        w = (u - plateau) / (1 - plateau)
        return v0 * t * (1 - plateau) / q * (1 - w) ** q

    # The fall from the outer track begins as the ball slows; then the bounces, each hop
    # lower and shorter, the last ending as it settles.
    fall0 = plateau + 0.04
    fall1 = plateau + (1 - plateau) * 0.42
    weights = [len(lifts) - i + 1 for i in range(len(lifts))]
    contacts = [fall1]
    for wgt in weights:
        contacts.append(contacts[-1] + (1.0 - fall1) * wgt / sum(weights))

    def depth(m):
        """0 on the outer track, 1 in the pocket."""
        u = (m - 1) / t
        if u >= 1:
            return 1.0
        if u <= fall1:
            return smoothstep((u - fall0) / (fall1 - fall0))
        for i, lift in enumerate(lifts):
            if u <= contacts[i + 1]:
                return 1.0 - lift * math.sin(math.pi * (u - contacts[i]) / (contacts[i + 1] - contacts[i]))
        return 1.0

    keys = []
    for m in range(1, frames + 1):
        angle = pocket_at(m) + lead_at(m)
        s = depth(m)
        o = track_point(OUTER, angle)
        p = track_point(POCKET, angle)
        keys.append({"frame": m, "x": r2(o[0] + (p[0] - o[0]) * s), "y": r2(o[1] + (p[1] - o[1]) * s)})
    labels = {}
    for i, c in enumerate(contacts):
        labels["play_ball-bounce_%d" % (i + 1)] = 1 + round(c * t)
    return {"frames": frames, "labels": labels,
            "children": [{"name": "ball", "type": "symbol", "symbol": "Ball", "keys": keys}]}


# ---------------------------------------------------------------------------------------
# The history board and the close-up.

def history():
    width, top, row = 90, 30, 25
    rows = 10
    bottom = top + rows * row
    children = [
        {"type": "shape", "cacheAsBitmap": True, "draw": [
            ["fill", "#000000", 0.25], ["roundRect", 2, 3, width, bottom + 10, 12], ["endFill"],
            ["fill", PANEL, 0.92], ["line", 1.5, GOLD, 1], ["roundRect", 0, 0, width, bottom + 8, 12], ["noLine"],
            ["endFill"],
            ["fill", GOLD, 0.9], ["rect", 8, 22, width - 16, 1.5], ["endFill"],
        ] + [c for i in range(1, rows) for c in (["fill", "#FFFFFF", 0.08], ["rect", 6, top + i * row - 0.5, width - 12, 1],
                                                   ["endFill"])]},
        {"type": "text", "x": 0, "y": 5, "width": width, "height": 16, "text": "LAST 10", "size": 11, "bold": True,
         "color": GOLD, "align": "center"},
        # The newest result is framed.
        {"type": "shape", "draw": [["line", 1.5, GOLD, 0.9], ["roundRect", 4, top, width - 8, row - 1, 6], ["noLine"]]},
    ]
    for i in range(1, rows + 1):
        children.append({"name": "txtBet%d" % i, "type": "text", "x": 6, "y": top + (i - 1) * row + 1, "width": width - 12,
                         "height": 24, "text": "", "size": 17, "bold": True, "color": "#FFFFFF", "align": "left"})
    return {"children": children}


def clip_convex(subject, clip):
    """Sutherland-Hodgman: the part of a polygon inside a convex polygon (both clockwise)."""
    def inside(p, a, b):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

    def cross(p, q, a, b):
        x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
        x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
        d = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
        t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / d
        return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))

    out = subject
    for i in range(len(clip)):
        a, b = clip[i], clip[(i + 1) % len(clip)]
        src, out = out, []
        if not src:
            break
        prev = src[-1]
        for cur in src:
            if inside(cur, a, b):
                if not inside(prev, a, b):
                    out.append(cross(prev, cur, a, b))
                out.append(cur)
            elif inside(prev, a, b):
                out.append(cross(prev, cur, a, b))
            prev = cur
    return out


MINI_LABELS = ["rbr", "brb", "grb", "bgr", "rbg"]


def mini_display():
    cx, cy, lens = 75.0, 75.0, 64.0
    wx, wy = cx, cy + 120.0  # the wheel's centre, below the lens
    n_in, n_out, rim_out = 134.0, 162.0, 200.0
    p_in, cone = 96.0, 96.0
    step = math.radians(19)
    # The lens as a polygon, by growing angle, to clip the wheel's parts to it.
    disc = [(cx + lens * math.cos(2 * math.pi * i / 96), cy + lens * math.sin(2 * math.pi * i / 96)) for i in range(96)]

    def inside_lens(points):
        return [p for p in points if math.hypot(p[0] - cx, p[1] - cy) <= lens]

    def region(r0, r1, a0, a1, steps=12):
        return flat(clip_convex(annular_sector(r0, r1, a0, a1, steps, wx, wy), disc))

    up = -math.pi / 2
    lens_art = [
        ["fill", "#000000", 0.3], ["circle", cx + 2, cy + 3, lens + 8], ["endFill"],
        ["fill", WOOD_DARK], ["circle", cx, cy, lens], ["endFill"],
        ["fill", WOOD], ["poly", region(n_out, rim_out, up - 3 * step, up + 3 * step, 24)], ["endFill"],
        radial(["#A87444", WOOD_LIGHT, WOOD], 110, wx, wy - 30), ["poly", region(20, cone, up - 3 * step, up + 3 * step, 24)],
        ["endFill"],
    ]
    # The pockets beyond the neighbours fade into the lens's edge.
    for side in (-2, 2):
        a = up + side * step
        lens_art += [["fill", "#2B2B2E"], ["poly", region(n_in, n_out, a - step / 2, a + step / 2)], ["endFill"],
                     ["fill", "#1C1C1E"], ["poly", region(p_in, n_in, a - step / 2, a + step / 2)], ["endFill"]]
    children = [{"type": "shape", "draw": lens_art}]
    # The three pockets in the colours of the frame's label: sector 1 on the left (the next
    # number of the wheel order), the winner in the middle, sector 3 on the right.
    for label in MINI_LABELS:
        draw = []
        for s, letter in enumerate(label):
            a = up + (s - 1) * step
            draw += [["fill", {"r": RED, "b": BLACK, "g": GREEN}[letter]],
                     ["poly", region(n_in, n_out, a - step / 2, a + step / 2)], ["endFill"],
                     ["fill", POCKET_SHADE[letter]], ["poly", region(p_in, n_in, a - step / 2, a + step / 2)],
                     ["endFill"], ["fill", "#000000", 0.3], ["poly", region(p_in, p_in + 8, a - step / 2, a + step / 2)],
                     ["endFill"]]
        children.append({"type": "shape", "label": label, "draw": draw})
    frets = [["line", 2, GOLD, 1]]
    for s in range(6):
        a = up + (s - 2.5) * step
        inner = (wx + p_in * math.cos(a), wy + p_in * math.sin(a))
        outer = (wx + n_out * math.cos(a), wy + n_out * math.sin(a))
        seg = inside_lens([(inner[0] + (outer[0] - inner[0]) * i / 100, inner[1] + (outer[1] - inner[1]) * i / 100)
                           for i in range(101)])
        if len(seg) >= 2:
            frets += [["moveTo", r2(seg[0][0]), r2(seg[0][1])], ["lineTo", r2(seg[-1][0]), r2(seg[-1][1])]]
    frets += [["noLine"]]
    for r, w in ((n_out, 2.2), (n_in, 1.2), (p_in, 2.5)):
        pts = inside_lens(arc(r, up - 3 * step, up + 3 * step, 240, wx, wy))
        if len(pts) >= 2:
            frets += [["line", w, GOLD, 1], ["moveTo", r2(pts[0][0]), r2(pts[0][1])]]
            frets += [["lineTo", r2(x), r2(y)] for x, y in pts[1:]] + [["noLine"]]
    children.append({"type": "shape", "draw": frets})
    # The ball resting in the winning pocket.
    bx, by = wx, wy - (p_in + n_in) / 2 - 2
    children.append({"type": "shape", "draw": [
        ["fill", "#000000", 0.35], ["circle", bx + 2.5, by + 3, 10], ["endFill"],
        radial(["#FFFFFF", "#ECECE6", "#A4A49C"], 12.5, bx - 3, by - 3.5), ["circle", bx, by, 10], ["endFill"]]})
    for s in range(3):
        a = up + (s - 1) * step
        r = (n_in + n_out) / 2
        x, y = wx + r * math.cos(a), wy + r * math.sin(a)
        children.append({"name": "mcSector%d" % (s + 1), "type": "sprite", "x": r2(x), "y": r2(y),
                         "rotation": r2(math.degrees(a - up)), "mouseChildren": False, "children": [
                             text_at("txtNumber", "", 0, 0, 40, 24, 17, "#FFFFFF", glyph_centre=12.6)]})
    # The lens: glass sheen and a gold rim.
    children.append({"type": "shape", "draw": [
        ["fill", "#FFFFFF", 0.08], ellipse(cx - 16, cy - 26, 38, 22), ["endFill"],
        ["line", 6, GOLD_DARK, 1], ["circle", cx, cy, lens + 3], ["noLine"],
        ["line", 3, GOLD, 1], ["circle", cx, cy, lens + 3], ["noLine"],
        ["line", 1, GOLD_LIGHT, 0.7], ["circle", cx, cy, lens + 1], ["noLine"]]})
    children.append({"type": "symbol", "symbol": "spinStar_1659", "x": r2(cx - 44), "y": r2(cy - 48), "scale": 0.8})
    children.append({"type": "symbol", "symbol": "spinStar_1659", "x": r2(cx + 50), "y": r2(cy + 40), "scale": 0.6})
    return {"frames": len(MINI_LABELS), "labels": {l: i + 1 for i, l in enumerate(MINI_LABELS)}, "children": children}


def spin_star():
    """A glint: resting unseen on frame 1, it flares and fades over the frames after."""
    star = [["fill", "#FFFFFF"], ["poly", [0, -14, 3, -3, 14, 0, 3, 3, 0, 14, -3, 3, -14, 0, -3, -3]],
            ["fill", GOLD_LIGHT, 0.9], ["circle", 0, 0, 3.5], ["endFill"]]
    return {"frames": 14, "children": [{"name": "glint", "type": "shape", "draw": star, "keys": [
        {"frame": 1, "alpha": 0, "scaleX": 0.2, "scaleY": 0.2, "rotation": 0},
        {"frame": 2, "alpha": 0, "scaleX": 0.2, "scaleY": 0.2, "rotation": 0, "tween": True},
        {"frame": 7, "alpha": 1, "scaleX": 1, "scaleY": 1, "rotation": 45, "tween": True},
        {"frame": 14, "alpha": 0, "scaleX": 0.2, "scaleY": 0.2, "rotation": 90}]}]}


def write(name, layout):
    path = os.path.join(LIBRARY, name + ".json")
    with open(path, "w") as f:
        json.dump(layout, f, separators=(",", ":"))
        f.write("\n")


def main():
    write("Roulette37Rotator", rotator())
    write("RouletteWheel", wheel())
    write("RouletteTower", tower())
    write("Ball", ball())
    for k in range(1, 9):
        write(DROP_SYMBOL + str(k), drop(k))
    write("RouletteHistory", history())
    write("RouletteMiniDisplay", mini_display())
    write("spinStar_1659", spin_star())


if __name__ == "__main__":
    main()
