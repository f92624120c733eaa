#!/usr/bin/env python3
"""Draws every cue's picture from its look.

Each cue's look is the object template under assets/obj/cue_*/ that its row names as its model;
the game shades the cue on the table from the same file, so the picture and the model share every
colour and count. The picture lies butt left, tip right, lit from above, in the layout the engine
uses (engine/table/cue_look.h): the same fractions along the cue and the same turned profile, drawn
three times thicker than true so that its rings and inlays read at shop size.

    python3 tools/cue_art/cue_art.py [--assets DIR]

writes assets/art/profile/cues/<template name>.svg for every template and says how many.
"""

import argparse
import math
import pathlib
import sys
import xml.etree.ElementTree as ET

WIDTH, HEIGHT = 464, 52
BUTT_X, TIP_X = 6.0, 458.0
CENTRE_Y = 25.0
PX_PER_UNIT = 11.0  # across the cue; along it the picture is 3.5 px a unit

# Fractions of the length from the tip, as in the engine's layout.
FERRULE, SHAFT, JOINT, FOREARM = 0.008, 0.028, 0.49, 0.505
POINT_TIPS, WRAP, SLEEVE, CAP = 0.56, 0.72, 0.88, 0.985
RING_WIDTH = 0.005
PROFILE = [(0.0, 0.55), (0.30, 0.60), (0.49, 0.80), (0.505, 0.84), (0.72, 1.05), (0.88, 1.22),
           (0.985, 1.30), (1.0, 1.27)]

MOST = {"points": 8, "inlays": 8, "rings": 3}
WORDS = {"wrap": ("none", "linen", "leather"), "figure": ("plain", "straight", "flame", "burl"),
         "metal": ("false", "true")}
COLOURS = ["tip", "ferrule", "shaft", "joint", "forearm", "point", "veneer", "wrap_colour", "ring",
           "sleeve", "inlay", "cap"]
PLAIN = {"rank": 1, "tip": "#2b6cb0", "ferrule": "#f4efe4", "shaft": "#e8d2a0",
         "joint": "#5a3317", "forearm": "#5a3317", "point": "#101820", "veneer": None,
         "wrap_colour": "#101820", "ring": "#ffcf4d", "sleeve": "#5a3317", "inlay": "#ffcf4d",
         "cap": "#101820", "wrap": "none", "figure": "plain", "metal": "false", "points": 0,
         "inlays": 0, "rings": 0}


class LookError(Exception):
    pass


def read_look(path):
    """The look a template holds, over the plain cue's values, as the engine reads it."""
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as error:
        raise LookError(f"{path}: malformed XML ({error})")
    look_node = root.find("look")
    if root.tag != "object" or look_node is None:
        raise LookError(f"{path}: a cue's template holds <object> with a <look>")
    look = dict(PLAIN)
    for name, value in look_node.attrib.items():
        if name in COLOURS:
            if len(value) != 7 or value[0] != "#" or any(c not in "0123456789abcdefABCDEF"
                                                          for c in value[1:]):
                raise LookError(f"{path}: \"{name}\" wants a colour #rrggbb, not \"{value}\"")
            look[name] = value.lower()
        elif name in MOST or name == "rank":
            least, most = (1, 5) if name == "rank" else (0, MOST[name])
            if not value.isdigit() or not least <= int(value) <= most:
                raise LookError(f"{path}: \"{name}\" wants a whole number from {least} to {most}")
            look[name] = int(value)
        elif name in WORDS:
            if value not in WORDS[name]:
                raise LookError(f"{path}: \"{name}\" wants one of {', '.join(WORDS[name])}")
            look[name] = value
        else:
            raise LookError(f"{path}: unknown attribute \"{name}\"")
    return look


def radius(t):
    for (a, ra), (b, rb) in zip(PROFILE, PROFILE[1:]):
        if t <= b:
            return (ra + (rb - ra) * (t - a) / (b - a)) * PX_PER_UNIT
    return PROFILE[-1][1] * PX_PER_UNIT


def x_at(t):
    return TIP_X - t * (TIP_X - BUTT_X)


def f(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


def stations(a, b):
    """The profile's stations between a and b, ends included, so a band follows its taper."""
    return [a] + [s for s, _ in PROFILE if a < s < b] + [b]


def band(a, b, colour, extra=""):
    """The stretch [a, b] of the cue, full height."""
    ts = stations(a, b)
    top = [(x_at(t), CENTRE_Y - radius(t)) for t in ts]
    bottom = [(x_at(t), CENTRE_Y + radius(t)) for t in reversed(ts)]
    points = " ".join(f"{f(x)},{f(y)}" for x, y in top + bottom)
    return f'<polygon points="{points}" fill="{colour}"{extra}/>'


def strip(a, b, lo, hi, colour, opacity):
    """A strip along [a, b] between lo and hi of the radius (-1 top, 1 bottom)."""
    ts = stations(a, b)
    upper = [(x_at(t), CENTRE_Y + lo * radius(t)) for t in ts]
    lower = [(x_at(t), CENTRE_Y + hi * radius(t)) for t in reversed(ts)]
    points = " ".join(f"{f(x)},{f(y)}" for x, y in upper + lower)
    return f'<polygon points="{points}" fill="{colour}" opacity="{opacity}"/>'


def surface_patch(t0, t1, edges, colour, samples=10):
    """A patch on the cue between t0 and t1 whose angular edges (radians round from the side
    facing the eye) each t gives; the part on the near side, projected."""
    upper, lower = [], []
    for i in range(samples + 1):
        t = t0 + (t1 - t0) * i / samples
        lo, hi = edges(t)
        lo, hi = max(lo, -math.pi / 2), min(hi, math.pi / 2)
        if hi <= lo:
            continue
        r = radius(t)
        upper.append((x_at(t), CENTRE_Y + r * math.sin(lo)))
        lower.append((x_at(t), CENTRE_Y + r * math.sin(hi)))
    if len(upper) < 2:
        return ""
    points = " ".join(f"{f(x)},{f(y)}" for x, y in upper + list(reversed(lower)))
    return f'<polygon points="{points}" fill="{colour}"/>'


def ring_spans(edge, away, count):
    spans = []
    for i in range(count):
        a = edge + away * RING_WIDTH * (2 * i + 1)
        b = a + away * RING_WIDTH
        spans.append((min(a, b), max(a, b)))
    return spans


def ring_stack(count):
    return RING_WIDTH * 2 * count + RING_WIDTH


def points_layer(look):
    n = look["points"]
    if n == 0:
        return []
    base = WRAP - ring_stack(look["rings"])
    spacing = 2 * math.pi / n
    out = []
    for k in range(n):
        centre = (k * spacing + math.pi) % (2 * math.pi) - math.pi

        def edges(t, extra=0.0, centre=centre):
            grown = (t - POINT_TIPS) / (base - POINT_TIPS)
            half = 0.42 * grown * spacing + extra
            return centre - half, centre + half

        if look["veneer"]:
            out.append(surface_patch(POINT_TIPS, base, lambda t: edges(t, 0.014 * 2 * math.pi),
                                     look["veneer"]))
        out.append(surface_patch(POINT_TIPS, base, edges, look["point"]))
    return out


def inlays_layer(look):
    n = look["inlays"]
    if n == 0:
        return []
    start = SLEEVE + ring_stack(look["rings"])
    step = (CAP - start) / n
    half_t = min(step * 0.38, 0.007)
    half_angle = 0.25 / 4 * 2 * math.pi  # the shader's diamonds, a quarter of a side wide
    out = []
    for k in range(n):
        c = start + (k + 0.5) * step
        r = radius(c)
        pts = [(x_at(c - half_t), CENTRE_Y), (x_at(c), CENTRE_Y - r * math.sin(half_angle)),
               (x_at(c + half_t), CENTRE_Y), (x_at(c), CENTRE_Y + r * math.sin(half_angle))]
        points = " ".join(f"{f(x)},{f(y)}" for x, y in pts)
        out.append(f'<polygon points="{points}" fill="{look["inlay"]}"/>')
    return out


def wood(a, b, colour, look):
    """Butt wood over [a, b]: its colour, and its figure over it."""
    out = [band(a, b, colour)]
    if look["figure"] != "plain":
        out.append(band(a, b, f'url(#{look["figure"]})'))
    return out


def metal(a, b, colour, look, name):
    """A joint or a ring: polished metal mirrors the lamp in a band along its top."""
    return band(a, b, f"url(#{name})" if look["metal"] == "true" else colour)


def wrap_layer(look):
    if look["wrap"] == "none":
        return wood(WRAP, SLEEVE, look["forearm"], look)
    out = [band(WRAP, SLEEVE, look["wrap_colour"])]
    if look["wrap"] == "linen":
        out.append(band(WRAP, SLEEVE, "url(#linen)"))
    return out


def drawing(look):
    # Under the parts, so that no seam between two of them shows the page through.
    parts = [
        band(SHAFT, JOINT, look["shaft"]),
        band(FOREARM, CAP, look["forearm"]),
        band(0, FERRULE, look["tip"]),
        band(FERRULE, SHAFT, look["ferrule"]),
        band(SHAFT, JOINT, look["shaft"]),
        metal(JOINT, FOREARM, look["joint"], look, "metal_joint"),
        *wood(FOREARM, WRAP, look["forearm"], look),
        *points_layer(look),
        *wrap_layer(look),
        *wood(SLEEVE, CAP, look["sleeve"], look),
        *inlays_layer(look),
        band(CAP, 1.0, look["cap"]),
    ]
    for a, b in ring_spans(WRAP, -1, look["rings"]) + ring_spans(SLEEVE, 1, look["rings"]):
        parts.append(metal(a, b, look["ring"], look, "metal_ring"))
    # Round under the lamp: a soft highlight high on the cue, its lower side in shade.
    parts += [
        strip(0, 1, -1.0, -0.8, "#000000", 0.18),
        strip(0, 1, -0.62, -0.3, "#ffffff", 0.28),
        strip(0, 1, -0.52, -0.42, "#ffffff", 0.3),
        strip(0, 1, 0.25, 0.6, "#000000", 0.18),
        strip(0, 1, 0.6, 1.0, "#000000", 0.38),
    ]
    if look["metal"] == "true":  # the fine cues' deeper lacquer catches a sharper light
        parts.append(strip(JOINT, CAP, -0.5, -0.4, "#ffffff", 0.35))
    return parts


# The patterns of the wrap and of the wood's figures, at the table's scale along the cue: curly
# wood's bands repeat every 2.9 units, a burl's swirls every 4.
PATTERNS = {
    "linen": '<pattern id="linen" width="3" height="3" patternUnits="userSpaceOnUse" '
             'patternTransform="rotate(35)"><rect width="3" height="1.2" fill="#000000" '
             'opacity="0.28"/></pattern>',
    "straight": '<pattern id="straight" width="60" height="3.4" patternUnits="userSpaceOnUse">'
                '<path d="M0,1.2 C15,0.6 30,2 60,1.2" fill="none" stroke="#000000" '
                'stroke-opacity="0.24" stroke-width="0.8"/></pattern>',
    "flame": '<linearGradient id="flame_band"><stop offset="0" stop-color="#ffffff" '
             'stop-opacity="0.2"/><stop offset="0.5" stop-color="#000000" stop-opacity="0.26"/>'
             '<stop offset="1" stop-color="#ffffff" stop-opacity="0.2"/></linearGradient>'
             '<pattern id="flame" width="10" height="60" patternUnits="userSpaceOnUse" '
             'patternTransform="skewX(-12)"><rect width="10" height="60" '
             'fill="url(#flame_band)"/></pattern>',
    "burl": '<pattern id="burl" width="15" height="11" patternUnits="userSpaceOnUse" '
            'patternTransform="rotate(18)"><g fill="none" stroke="#000000" stroke-opacity="0.3" '
            'stroke-width="0.8"><ellipse cx="5" cy="4" rx="3.6" ry="2.2"/>'
            '<ellipse cx="5" cy="4" rx="1.8" ry="1"/><path d="M9,9.5 q3,-2.5 6,0"/>'
            '<path d="M0,9.5 q2,-1.5 4,0"/></g><ellipse cx="5" cy="4" rx="0.8" ry="0.5" '
            'fill="#000000" fill-opacity="0.4"/><ellipse cx="11.5" cy="3" rx="1.6" ry="1.1" '
            'fill="#ffffff" fill-opacity="0.12"/></pattern>',
}


def shade(colour, k, toward="#000000"):
    """`colour` moved the fraction k of the way to `toward`."""
    a = [int(colour[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(toward[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * k):02x}" for x, y in zip(a, b))


def metal_gradient(name, colour):
    stops = [(0, shade(colour, 0.45)), (0.2, shade(colour, 0.6, "#ffffff")), (0.38, colour),
             (0.7, shade(colour, 0.5)), (1, shade(colour, 0.7))]
    inside = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{name}" x1="0" y1="0" x2="0" y2="1">{inside}</linearGradient>'


def svg(look):
    defs = [PATTERNS["linen"]]
    if look["figure"] != "plain":
        defs.append(PATTERNS[look["figure"]])
    if look["metal"] == "true":
        defs += [metal_gradient("metal_joint", look["joint"]),
                 metal_gradient("metal_ring", look["ring"])]
    body = "\n  ".join(p for p in drawing(look) if p)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
            f'viewBox="0 0 {WIDTH} {HEIGHT}">\n  <defs>{"".join(defs)}</defs>\n  {body}\n'
            f'</svg>\n')


def main():
    here = pathlib.Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", type=pathlib.Path, default=here.parent.parent / "assets")
    args = parser.parse_args()
    templates = sorted(args.assets.glob("obj/cue_*/cue_*.xml"))
    if not templates:
        sys.exit(f"no cue templates under {args.assets / 'obj'}")
    out_dir = args.assets / "art" / "profile" / "cues"
    out_dir.mkdir(parents=True, exist_ok=True)
    try:
        looks = [(path.stem, read_look(path)) for path in templates]
    except LookError as error:
        sys.exit(str(error))
    for name, look in looks:
        (out_dir / f"{name}.svg").write_text(svg(look))
    print(f"{len(looks)} cue pictures in {out_dir}")


if __name__ == "__main__":
    main()
