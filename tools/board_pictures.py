#!/usr/bin/env python3
"""Writes the board game's SVG sources under assets/images/board/ and their
list assets/images/board.cmake: the nine boards with the numbered path of 50
squares drawn on the same points the game places its pawns on, the pawns
(single and sharing a square) and the pawn colour samples.

    python3 tools/board_pictures.py
"""
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "images")
OUT = os.path.join(ROOT, "board")

# The squares' points in the 1000-unit frame (the pawn's bottom stands on it).
SQUARES = [
    (654, 744), (578, 740), (501, 739), (429, 740), (352, 744), (278, 743), (208, 702), (198, 623), (230, 562),
    (291, 519), (363, 497), (429, 499), (502, 511), (567, 522), (633, 535), (710, 542), (777, 521), (833, 463),
    (832, 389), (770, 339), (695, 328), (622, 341), (551, 370), (482, 395), (408, 396), (337, 398), (269, 436),
    (207, 474), (135, 483), (85, 430), (83, 358), (127, 299), (194, 276), (263, 286), (335, 296), (412, 303),
    (490, 305), (561, 281), (625, 242), (664, 180), (650, 114), (594, 73), (517, 55), (418, 63), (347, 80),
    (281, 124), (217, 166), (154, 209), (82, 234), (23, 294),
]
WIDTH, HEIGHT = 1000, 800

# Pawn colours: body, shade, outline.
COLOURS = {
    "red": ("#e04030", "#a02418"), "blue": ("#2f6fd8", "#1d4595"),
    "green": ("#2fa24a", "#1c6b2f"), "yellow": ("#f2cf1d", "#b08f06"),
}
LETTERS = {"r": "red", "b": "blue", "g": "green", "y": "yellow"}
COMBINED = ["rb", "rg", "ry", "bg", "by", "gy", "rbg", "rby", "rgy", "bgy", "rbgy"]
HEIGHT_OVER_25 = {1: 33, 2: 37, 3: 42, 4: 49}
PAWN_WIDTHS = [25, 32, 38, 51]  # size digits 1..4

BOARDS = [
    # file stem, caption for the comment, theme painter
    ("pl_architektura", "Architektura", "architecture"),
    ("pl_basn", "Baśń", "fairytale"),
    ("pl_czarna", "Czarna", "dark"),
    ("pl_egipt", "Egipt", "egypt"),
    ("pl_jaskiniowcy", "Jaskiniowcy", "cave"),
    ("pl_sport", "Sport", "sport"),
    ("pl_swiat", "Świat", "world"),
    ("pl_wakacje", "Wakacje", "holidays"),
    ("pl_zoo", "Zoo", "zoo"),
]


def svg(width, height, body, comment):
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<!-- {comment} -->\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{body}</svg>\n')


# A small stroke font (digits and the letters of START and META) on a grid
# 4 wide and 6 high, so the pictures need no font to be painted.
GLYPHS = {
    "0": ["M0 0 H4 V6 H0 Z"], "1": ["M1 1 L2 0 V6", "M1 6 H3"], "2": ["M0 0 H4 V3 H0 V6 H4"],
    "3": ["M0 0 H4 V6 H0", "M1 3 H4"], "4": ["M0 0 V3 H4", "M4 0 V6"], "5": ["M4 0 H0 V3 H4 V6 H0"],
    "6": ["M4 0 H0 V6 H4 V3 H0"], "7": ["M0 0 H4 L1.5 6"], "8": ["M0 0 H4 V6 H0 Z", "M0 3 H4"],
    "9": ["M4 3 H0 V0 H4 V6 H0"], "S": ["M4 0 H0 V3 H4 V6 H0"], "T": ["M0 0 H4", "M2 0 V6"],
    "A": ["M0 6 V0 H4 V6", "M0 3 H4"], "R": ["M0 6 V0 H4 V3 H0", "M2 3 L4 6"],
    "M": ["M0 6 V0 L2 3 L4 0 V6"], "E": ["M4 0 H0 V6 H4", "M0 3 H3"],
}


def text(label, cx, cy, size, colour, vertical=False):
    """`label` centred on (cx, cy), glyphs `size` high; top to bottom when vertical."""
    scale = size / 6
    advance = 6 * scale if vertical else 5.6 * scale
    n = len(label)
    parts = []
    for i, ch in enumerate(label):
        if vertical:
            x0, y0 = cx - 2 * scale, cy - (n * advance) / 2 + i * advance + 0.5 * scale
        else:
            x0, y0 = cx - (n * advance - 1.6 * scale) / 2 + i * advance, cy - 3 * scale
        for d in GLYPHS[ch]:
            parts.append(f'<path d="{d}" transform="translate({x0:.1f} {y0:.1f}) scale({scale:.2f})"/>')
    return (f'<g fill="none" stroke="{colour}" stroke-width="{3.2 / scale:.2f}" '
            f'stroke-linecap="round" stroke-linejoin="round">' + "".join(parts) + "</g>")


# ---- Themes: a background and a few flat shapes away from the path.

def architecture():
    s = ['<rect width="1000" height="800" fill="#cfe6f5"/>',
         '<rect y="640" width="1000" height="160" fill="#b9b2a3"/>']
    # A skyline along the right edge and a temple front at the bottom left.
    for i, (x, w, h) in enumerate([(880, 50, 330), (935, 60, 420), (860, 40, 200)]):
        s.append(f'<rect x="{x}" y="{640 - h}" width="{w}" height="{h}" fill="{["#8a8f9c", "#6f7584", "#a3a8b3"][i]}"/>')
        for wy in range(640 - h + 15, 630, 30):
            for wx in range(x + 8, x + w - 10, 16):
                s.append(f'<rect x="{wx}" y="{wy}" width="8" height="12" fill="#f7e7a1"/>')
    s.append('<polygon points="12,670 92,636 172,670" fill="#e8dcc2" stroke="#8c7b5c" stroke-width="3"/>')
    for cx in range(22, 165, 36):
        s.append(f'<rect x="{cx}" y="670" width="16" height="90" fill="#efe6d2" stroke="#8c7b5c" stroke-width="2"/>')
    s.append('<rect x="8" y="760" width="168" height="14" fill="#d9ccb0" stroke="#8c7b5c" stroke-width="2"/>')
    s.append('<polygon points="900,40 960,95 840,95" fill="#c0392b"/><rect x="855" y="95" width="90" height="80" fill="#e0c9a6"/>')
    s.append('<rect x="888" y="130" width="24" height="45" fill="#7a4a2a"/>')
    return s


def fairytale():
    s = ['<rect width="1000" height="800" fill="#e9dcf5"/>',
         '<ellipse cx="500" cy="820" rx="700" ry="170" fill="#bfe3b4"/>']
    # A castle on the right, stars and a moon.
    s += ['<rect x="860" y="520" width="120" height="170" fill="#c9b6e4" stroke="#6c4f96" stroke-width="3"/>',
          '<rect x="845" y="450" width="40" height="240" fill="#b79fdc" stroke="#6c4f96" stroke-width="3"/>',
          '<rect x="955" y="450" width="40" height="240" fill="#b79fdc" stroke="#6c4f96" stroke-width="3"/>',
          '<polygon points="840,450 865,380 890,450" fill="#e2557a"/>',
          '<polygon points="950,450 975,380 1000,450" fill="#e2557a"/>',
          '<path d="M900 690 V630 a20 20 0 0 1 40 0 V690 Z" fill="#6c4f96"/>',
          '<circle cx="900" cy="90" r="45" fill="#fff3b0"/><circle cx="920" cy="75" r="40" fill="#e9dcf5"/>']
    for x, y in [(760, 40), (800, 230), (120, 40), (40, 120), (950, 260), (700, 640), (40, 700)]:
        s.append(star(x, y, 14, "#f6c945"))
    return s


def star(cx, cy, r, fill):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}"/>'


def dark():
    s = ['<rect width="1000" height="800" fill="#1e2230"/>']
    for x in range(0, 1000, 100):
        for y in range(0, 800, 100):
            if (x + y) // 100 % 2 == 0:
                s.append(f'<rect x="{x}" y="{y}" width="100" height="100" fill="#262b3b"/>')
    for x, y in [(930, 60), (900, 700), (60, 720), (780, 640), (950, 300)]:
        s.append(star(x, y, 10, "#8fa3d9"))
    return s


def egypt():
    s = ['<rect width="1000" height="800" fill="#f7e2a8"/>',
         '<rect y="600" width="1000" height="200" fill="#e7c67a"/>',
         '<circle cx="900" cy="90" r="55" fill="#f39c12"/>',
         '<polygon points="840,640 920,500 1000,640" fill="#d4a24c" stroke="#a2762a" stroke-width="3"/>',
         '<polygon points="880,640 940,540 1000,640" fill="#c48f3c"/>',
         '<polygon points="30,780 140,620 250,780" fill="#d4a24c" stroke="#a2762a" stroke-width="3"/>']
    for i in range(5):
        s.append(f'<path d="M{760 + i * 40} 720 q10 -20 20 0" fill="none" stroke="#a2762a" stroke-width="3"/>')
    s.append('<path d="M930 200 q-15 60 10 120 q20 40 -5 90" fill="none" stroke="#3e8ed0" stroke-width="14"/>')
    return s


def cave():
    s = ['<rect width="1000" height="800" fill="#b59b7c"/>',
         '<path d="M0 0 H1000 V40 Q900 90 800 30 Q700 80 600 25 Q500 70 400 20 Q300 60 200 30 Q100 80 0 40 Z" fill="#6e5a45"/>',
         '<path d="M860 800 V600 Q930 480 1000 560 V800 Z" fill="#7d6650"/>',
         '<path d="M900 800 V660 Q935 600 970 660 V800 Z" fill="#3b2f24"/>']
    # A fire and a bone.
    s += ['<polygon points="920,470 945,420 960,470" fill="#e67e22"/>',
          '<polygon points="930,470 945,440 955,470" fill="#f4d03f"/>',
          '<rect x="905" y="470" width="60" height="10" fill="#5b3b1e"/>',
          '<g fill="#f1ead9" stroke="#8a7a60" stroke-width="2"><rect x="70" y="745" width="110" height="14" rx="6"/>'
          '<circle cx="68" cy="745" r="10"/><circle cx="68" cy="760" r="10"/><circle cx="182" cy="745" r="10"/>'
          '<circle cx="182" cy="760" r="10"/></g>']
    for x, y, r in [(950, 160, 30), (890, 260, 22), (40, 650, 26)]:
        s.append(f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 0.7:.0f}" fill="#8f785e"/>')
    return s


def sport():
    s = ['<rect width="1000" height="800" fill="#4caf50"/>']
    for x in range(0, 1000, 125):
        s.append(f'<rect x="{x}" width="62" height="800" fill="#45a049"/>')
    s += ['<rect x="20" y="20" width="960" height="760" fill="none" stroke="#e8f5e9" stroke-width="6"/>',
          '<line x1="500" y1="20" x2="500" y2="780" stroke="#e8f5e9" stroke-width="6"/>',
          '<circle cx="500" cy="400" r="90" fill="none" stroke="#e8f5e9" stroke-width="6"/>',
          '<rect x="880" y="250" width="100" height="300" fill="none" stroke="#e8f5e9" stroke-width="6"/>',
          '<circle cx="930" cy="640" r="32" fill="#f5f5f5" stroke="#222" stroke-width="3"/>',
          '<polygon points="930,622 946,634 940,652 920,652 914,634" fill="#222"/>']
    return s


def world():
    s = ['<rect width="1000" height="800" fill="#4f9bd9"/>',
         '<g fill="none" stroke="#7fb8e6" stroke-width="2">']
    for y in range(100, 800, 100):
        s.append(f'<line x1="0" y1="{y}" x2="1000" y2="{y}"/>')
    for x in range(100, 1000, 125):
        s.append(f'<line x1="{x}" y1="0" x2="{x}" y2="800"/>')
    s.append('</g>')
    land = "#7cbf5a"
    s += [f'<path d="M860 150 q60 -40 120 0 q10 80 -30 140 q-40 30 -60 -20 q-40 -50 -30 -120 Z" fill="{land}"/>',
          f'<path d="M880 560 q50 -30 100 10 q0 90 -60 150 q-30 -40 -40 -160 Z" fill="{land}"/>',
          f'<path d="M30 640 q70 -40 160 10 q40 50 0 100 q-90 30 -160 -10 Z" fill="{land}"/>',
          f'<path d="M730 620 q40 -20 80 10 q-10 50 -50 60 q-40 -20 -30 -70 Z" fill="{land}"/>',
          '<ellipse cx="500" cy="795" rx="500" ry="25" fill="#eef6fb"/>']
    return s


def holidays():
    s = ['<rect width="1000" height="800" fill="#8fd3f4"/>',
         '<rect y="560" width="1000" height="240" fill="#f3dd9b"/>',
         '<path d="M0 560 Q125 540 250 560 T500 560 T750 560 T1000 560 V600 H0 Z" fill="#3aa0d8"/>',
         '<circle cx="910" cy="90" r="50" fill="#ffd54f"/>']
    # A palm, a beach umbrella and a ball.
    s += ['<path d="M930 720 Q915 620 935 520" fill="none" stroke="#8d6e63" stroke-width="16"/>',
          '<path d="M935 520 q-60 -10 -90 30 M935 520 q50 -30 65 10 M935 520 q-30 -50 -80 -40 M935 520 q30 -60 60 -50"'
          ' fill="none" stroke="#2e7d32" stroke-width="12" stroke-linecap="round"/>',
          '<line x1="90" y1="780" x2="120" y2="640" stroke="#6d4c41" stroke-width="6"/>',
          '<path d="M40 650 Q120 560 200 630 Z" fill="#e53935"/>',
          '<circle cx="800" cy="740" r="24" fill="#ffeb3b" stroke="#e53935" stroke-width="6"/>']
    return s


def zoo():
    s = ['<rect width="1000" height="800" fill="#cde8a7"/>',
         '<g stroke="#8d6e4a" stroke-width="6">']
    for x in range(10, 1000, 40):
        s.append(f'<line x1="{x}" y1="770" x2="{x}" y2="800"/>')
    s.append('<line x1="0" y1="780" x2="1000" y2="780"/></g>')
    # A giraffe and an elephant on the right, a tree at the top right.
    s += ['<g fill="#f2b84b" stroke="#a66f15" stroke-width="3"><rect x="880" y="560" width="80" height="40" rx="10"/>'
          '<rect x="885" y="600" width="10" height="60"/><rect x="945" y="600" width="10" height="60"/>'
          '<rect x="935" y="440" width="18" height="130"/><ellipse cx="955" cy="435" rx="22" ry="13"/></g>',
          '<g fill="#a38d7c"><circle cx="905" cy="585" r="6"/><circle cx="935" cy="575" r="5"/></g>',
          '<g fill="#9e9e9e" stroke="#616161" stroke-width="3"><ellipse cx="920" cy="710" rx="60" ry="40"/>'
          '<circle cx="975" cy="690" r="25"/><path d="M990 700 q10 40 -5 60" fill="none" stroke-width="10"/></g>',
          '<rect x="935" y="150" width="20" height="90" fill="#795548"/><circle cx="945" cy="120" r="50" fill="#4caf50"/>']
    return s


THEMES = {"architecture": architecture, "fairytale": fairytale, "dark": dark, "egypt": egypt, "cave": cave,
          "sport": sport, "world": world, "holidays": holidays, "zoo": zoo}
# Path colours per theme: road, square fill A, square fill B, number, outline.
PATH_COLOURS = {
    "architecture": ("#9aa0a8", "#f4e6c8", "#d7e3ee", "#34495e", "#5d6d7e"),
    "fairytale": ("#d2b7ec", "#fde2f0", "#fff6c9", "#5b3a8a", "#8e6bbf"),
    "dark": ("#3a4158", "#d9dde8", "#9fb3e0", "#101320", "#000000"),
    "egypt": ("#c99d52", "#fbeccb", "#e8c37b", "#6b4a16", "#8a6420"),
    "cave": ("#8a735a", "#e6d6bd", "#c9b08f", "#3e2f20", "#5a4632"),
    "sport": ("#2e7d32", "#fafafa", "#ffe082", "#1b5e20", "#1b5e20"),
    "world": ("#2f78b5", "#fff8e1", "#c8e6c9", "#0d3c61", "#0d3c61"),
    "holidays": ("#e0b96a", "#ffffff", "#ffe0b2", "#01579b", "#0277bd"),
    "zoo": ("#a9c27a", "#fff3e0", "#f0e0b0", "#4e342e", "#6d4c41"),
}


def path_layer(theme):
    road, fa, fb, number, outline = PATH_COLOURS[theme]
    # The squares' centres stand a little above the points, so a pawn's foot
    # is on the square's lower half.
    centres = [(x, y - 14) for x, y in SQUARES]
    d = "M" + " L".join(f"{x} {y}" for x, y in centres)
    s = [f'<path d="{d}" fill="none" stroke="{road}" stroke-width="34" stroke-linejoin="round" stroke-linecap="round"/>']
    # Start spots (pawns of seats 1..4 stand at x 552..714, y 674) and the
    # finish column (x 22, y 377..593).
    s.append(f'<rect x="518" y="610" width="230" height="78" rx="12" fill="{fa}" stroke="{outline}" stroke-width="4"/>')
    s.append(text("START", 633, 590, 22, number))
    s.append(f'<rect x="2" y="300" width="44" height="305" rx="10" fill="{fb}" stroke="{outline}" stroke-width="4"/>')
    s.append(text("META", 24, 452, 26, number, vertical=True))
    for i, (x, y) in enumerate(centres, start=1):
        fill = fa if i % 2 else fb
        s.append(f'<circle cx="{x}" cy="{y}" r="27" fill="{fill}" stroke="{outline}" stroke-width="4"/>')
        s.append(text(str(i), x, y, 20, number))
    return s


def board(theme, caption):
    body = "".join(f"  {part}\n" for part in THEMES[theme]() + path_layer(theme))
    return svg(WIDTH, HEIGHT, body, f'Board "{caption}": the path of 50 numbered squares, start and finish.')


# ---- Pawns.

def pawn(colour, x, y_bottom, w):
    """A pawn w wide with its foot at (x + w/2, y_bottom)."""
    body, shade = COLOURS[colour]
    h = w * 33 / 25
    cx = x + w / 2
    top = y_bottom - h
    r = w * 0.2
    return (f'<g stroke="#202020" stroke-width="{w * 0.05:.2f}">'
            f'<ellipse cx="{cx:.2f}" cy="{y_bottom - w * 0.11:.2f}" rx="{w * 0.46:.2f}" ry="{w * 0.1:.2f}" fill="{shade}"/>'
            f'<path d="M{cx - w * 0.34:.2f} {y_bottom - w * 0.14:.2f} L{cx - w * 0.12:.2f} {top + r * 2.1:.2f} '
            f'L{cx + w * 0.12:.2f} {top + r * 2.1:.2f} L{cx + w * 0.34:.2f} {y_bottom - w * 0.14:.2f} Z" fill="{body}"/>'
            f'<ellipse cx="{cx:.2f}" cy="{top + r * 2.1:.2f}" rx="{w * 0.2:.2f}" ry="{w * 0.06:.2f}" fill="{shade}"/>'
            f'<circle cx="{cx:.2f}" cy="{top + r * 1.1:.2f}" r="{r:.2f}" fill="{body}"/>'
            f'</g><circle cx="{cx - r * 0.35:.2f}" cy="{top + r * 0.8:.2f}" r="{r * 0.3:.2f}" fill="#f2f2f2"/>')


def single(colour):
    w = 50
    h = w * HEIGHT_OVER_25[1] / 25
    return svg(w, round(h), f"  {pawn(colour, 1, h - 1, w - 2)}\n", f"A {colour} pawn on a white (transparent) ground.")


def combined(letters):
    n = len(letters)
    w = 50
    h = w * HEIGHT_OVER_25[n] / 25
    pw = 30  # each pawn of a group
    ph = pw * 33 / 25
    parts = []
    # Back pawns higher up, the first colour in front at the foot.
    for k in reversed(range(n)):
        x = (k % 2) * (w - pw - 2) + 1
        bottom = h - 1 - k * (h - ph - 2) / (n - 1)
        parts.append(pawn(LETTERS[letters[k]], x, bottom, pw))
    body = "".join(f"  {p}\n" for p in parts)
    names = ", ".join(LETTERS[c] for c in letters)
    return svg(w, round(h), body, f"Pawns sharing a square: {names}.")


def sample(colour):
    body = ('  <rect x="1" y="1" width="38" height="50" rx="6" fill="#e6e6ea" stroke="#9a9aa2" stroke-width="2"/>\n'
            f"  {pawn(colour, 6, 46, 28)}\n")
    return svg(40, 52, body, f"The {colour} pawn's sample in the setup window.")


def main():
    os.makedirs(OUT, exist_ok=True)
    entries = []

    def write(name, text):
        with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
            f.write(text)

    for stem, caption, theme in BOARDS:
        write(stem + ".svg", board(theme, caption))
        entries.append(f"board/{stem}.svg|{stem}.bmp|{WIDTH}|{HEIGHT}")
        entries.append(f"board/{stem}.svg|{stem}m.bmp|100|80")
    for colour in COLOURS:
        write(f"pionek_{colour}.svg", single(colour))
        write(f"pionektlo_{colour}.svg", sample(colour))
        entries.append(f"board/pionektlo_{colour}.svg|pionektlo_{colour}.bmp|40|52")
        for d, w in enumerate(PAWN_WIDTHS, start=1):
            entries.append(f"board/pionek_{colour}.svg|pionek_{colour}{d}.bmp|{w}|{round(w * 33 / 25)}")
    for letters in COMBINED:
        write(f"pionek_{letters}.svg", combined(letters))
        ratio = HEIGHT_OVER_25[len(letters)]
        for d, w in enumerate(PAWN_WIDTHS, start=1):
            entries.append(f"board/pionek_{letters}.svg|pionek_{letters}{d}.bmp|{w}|{round(w * ratio / 25)}")
    with open(os.path.join(ROOT, "board.cmake"), "w", encoding="utf-8") as f:
        f.write("# The board game's pictures, written by tools/board_pictures.py.\n")
        f.write("list(APPEND ORBIK_PICTURE_LIST\n")
        for e in entries:
            f.write(f'  "{e}"\n')
        f.write(")\n")


if __name__ == "__main__":
    main()
