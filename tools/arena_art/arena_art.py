#!/usr/bin/env python3
"""Draws the arena's pictures: the background of a hall row for each city, and the room crest.

A row is one drawing with the city's numbers: its cloth and rail colours (the same as the city's
card on the city page), seen from above under the lamp on the row's left end, where the table
number stands over the cloth; the rest of the row is the row panel, warmed by the cloth's colour
near the table so that each city reads at a glance.

    python3 tools/arena_art/arena_art.py [--assets DIR]

writes assets/art/arena/table_<city>.svg for the seven cities and the covered table 0, and
assets/art/arena/room.svg.
"""

import argparse
import math
import pathlib

WIDTH, HEIGHT, RADIUS = 1184, 140, 16
PICTURE = 196  # the width of the table's end of the row

# City: (cloth top, cloth middle, cloth bottom), (rail top, rail bottom), light. Row 0 is the
# covered table of a row whose seats have not arrived.
CITIES = {
    0: (("#2b3b4d", "#364a5f", "#2d3e51"), ("#1f2a36", "#121a22"), "#c8d4e0"),
    1: (("#12774a", "#19a165", "#137e4f"), ("#803e1e", "#461e0e"), "#ffecc4"),
    2: (("#144e7f", "#1b69ac", "#155287"), ("#96402a", "#5c1c14"), "#ffe2b0"),
    3: (("#0f6666", "#148a8a", "#106c6c"), ("#b89260", "#785632"), "#e8f4ff"),
    4: (("#6c1422", "#931b2e", "#731524"), ("#603a22", "#301a10"), "#ffd9a0"),
    5: (("#3b4049", "#505762", "#3f444d"), ("#3a3432", "#161414"), "#f0f4ff"),
    6: (("#4e2a7f", "#6939ac", "#522d87"), ("#4c2e38", "#1e1218"), "#ffe6f4"),
    7: (("#195da1", "#227eda", "#1b63ab"), ("#d2aa78", "#966e46"), "#fff4dc"),
}

BALLS = ["#f2c318", "#1f4fb5", "#d3272f", "#5a2d8c", "#f07a1a", "#1b8a4a"]


def table_row(cloth, rail, light, racked):
    x0, y0, w, h = 22, 30, 152, 92  # the rail, seen from above
    inset = 10
    cx, cy = x0 + w / 2, y0 + h / 2
    pockets = [(x0 + inset + dx * (w - 2 * inset) / 2, y)
               for dx in (0, 1, 2) for y in (y0 + inset, y0 + h - inset)]
    rack = []
    for column in range(3):
        for row in range(column + 1):
            rack.append((cx + 30 + column * 9, cy + (row - column / 2) * 9.4))
    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
        f'viewBox="0 0 {WIDTH} {HEIGHT}">',
        "<defs>",
        f'<clipPath id="row"><rect width="{WIDTH}" height="{HEIGHT}" rx="{RADIUS}"/></clipPath>',
        '<linearGradient id="panel" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#29445f"/><stop offset="1" stop-color="#1d3248"/>'
        "</linearGradient>",
        '<linearGradient id="warm" x1="0" y1="0" x2="1" y2="0">'
        f'<stop offset="0" stop-color="{cloth[1]}" stop-opacity="0.30"/>'
        f'<stop offset="0.42" stop-color="{cloth[1]}" stop-opacity="0"/></linearGradient>',
        '<linearGradient id="room" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#0d1724"/><stop offset="1" stop-color="#101824"/>'
        "</linearGradient>",
        f'<radialGradient id="lamp" cx="{cx / PICTURE:.3f}" cy="0.42" r="0.62">'
        f'<stop offset="0" stop-color="{light}" stop-opacity="0.34"/>'
        f'<stop offset="0.55" stop-color="{light}" stop-opacity="0.08"/>'
        f'<stop offset="1" stop-color="{light}" stop-opacity="0"/></radialGradient>',
        '<linearGradient id="cloth" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{cloth[0]}"/><stop offset="0.6" stop-color="{cloth[1]}"/>'
        f'<stop offset="1" stop-color="{cloth[2]}"/></linearGradient>',
        '<linearGradient id="rail" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{rail[0]}"/><stop offset="1" stop-color="{rail[1]}"/>'
        "</linearGradient>",
        '<radialGradient id="shine" cx="0.35" cy="0.3" r="0.7">'
        '<stop offset="0" stop-color="#ffffff" stop-opacity="0.8"/>'
        '<stop offset="0.4" stop-color="#ffffff" stop-opacity="0"/></radialGradient>',
        "</defs>",
        '<g clip-path="url(#row)">',
        f'<rect width="{WIDTH}" height="{HEIGHT}" fill="url(#panel)"/>',
        f'<rect width="{WIDTH}" height="{HEIGHT}" fill="url(#warm)"/>',
        f'<rect width="{PICTURE}" height="{HEIGHT}" fill="url(#room)"/>',
        f'<rect x="{x0 + 4}" y="{y0 + 6}" width="{w}" height="{h}" rx="12" fill="#000000" '
        'fill-opacity="0.35"/>',
        f'<rect x="{x0}" y="{y0}" width="{w}" height="{h}" rx="12" fill="url(#rail)"/>',
        f'<rect x="{x0 + inset}" y="{y0 + inset}" width="{w - 2 * inset}" '
        f'height="{h - 2 * inset}" rx="4" fill="url(#cloth)"/>',
        f'<line x1="{x0 + inset + (w - 2 * inset) * 0.25:.1f}" y1="{y0 + inset}" '
        f'x2="{x0 + inset + (w - 2 * inset) * 0.25:.1f}" y2="{y0 + h - inset}" '
        'stroke="#ffffff" stroke-opacity="0.14" stroke-width="1"/>',
    ]
    for px, py in pockets:
        parts.append(f'<circle cx="{px:.1f}" cy="{py:.1f}" r="5.5" fill="#050505"/>')
    if racked:
        parts.append(f'<circle cx="{x0 + 34}" cy="{cy:.1f}" r="4.4" fill="#f4efe4"/>')
    for i, (bx, by) in enumerate(rack if racked else []):
        colour = "#111111" if i == 4 else BALLS[i % len(BALLS)]
        parts.append(f'<circle cx="{bx:.1f}" cy="{by:.1f}" r="4.4" fill="{colour}"/>')
        parts.append(f'<circle cx="{bx:.1f}" cy="{by:.1f}" r="4.4" fill="url(#shine)"/>')
    parts += [
        f'<rect width="{PICTURE}" height="{HEIGHT}" fill="url(#lamp)"/>',
        f'<rect x="{PICTURE}" y="0" width="1.5" height="{HEIGHT}" fill="#ffffff" '
        'fill-opacity="0.10"/>',
        "</g>",
        f'<rect x="0.75" y="0.75" width="{WIDTH - 1.5}" height="{HEIGHT - 1.5}" rx="{RADIUS}" '
        'fill="none" stroke="#ffffff" stroke-opacity="0.12" stroke-width="1.5"/>',
        "</svg>",
    ]
    return "\n".join(parts) + "\n"


def room_crest():
    """A gold shield with a dark field for the room's number and a star above it."""
    star = []
    for i in range(10):
        r = 6 if i % 2 == 0 else 2.6
        angle = math.pi / 2 + i * math.pi / 5
        star.append(f"{48 + r * math.cos(angle):.2f},{21 - r * math.sin(angle):.2f}")
    return "\n".join([
        '<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">',
        "<defs>",
        '<linearGradient id="gold" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#ffd95e"/><stop offset="1" stop-color="#f0a11b"/>'
        "</linearGradient>",
        '<linearGradient id="field" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#1f3449"/><stop offset="1" stop-color="#0e1b2a"/>'
        "</linearGradient>",
        "</defs>",
        '<path d="M48 6 L82 16 L82 44 C82 67 67 81 48 92 C29 81 14 67 14 44 L14 16 Z" '
        'fill="#a8680a"/>',
        '<path d="M48 4 L80 13 L80 42 C80 64 66 78 48 88 C30 78 16 64 16 42 L16 13 Z" '
        'fill="url(#gold)"/>',
        '<path d="M48 11 L73 18 L73 42 C73 59 62 70 48 79 C34 70 23 59 23 42 L23 18 Z" '
        'fill="url(#field)"/>',
        f'<polygon points="{" ".join(star)}" fill="url(#gold)"/>',
        "</svg>",
    ]) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = pathlib.Path(__file__).resolve().parents[2]
    parser.add_argument("--assets", type=pathlib.Path, default=root / "assets")
    out = parser.parse_args().assets / "art" / "arena"
    out.mkdir(parents=True, exist_ok=True)
    for city, (cloth, rail, light) in CITIES.items():
        (out / f"table_{city}.svg").write_text(table_row(cloth, rail, light, city != 0))
    (out / "room.svg").write_text(room_crest())
    print(f"arena_art: {len(CITIES)} rows and the room crest in {out}")


if __name__ == "__main__":
    main()
