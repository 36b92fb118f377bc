"""The one palette every image draws from: deep blue night, warm lamp light, wood, brass, stone."""


def hex_color(code, alpha=1.0):
    code = code.lstrip("#")
    return tuple(int(code[i:i + 2], 16) / 255.0 for i in (0, 2, 4)) + (alpha,)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


NIGHT_TOP = hex_color("#070f2a")
NIGHT_MID = hex_color("#142a5c")
NIGHT_LOW = hex_color("#2c4a86")
NIGHT_HAZE = hex_color("#4a6aa8")
STAR_WHITE = hex_color("#f4f1ff")
STAR_GOLD = hex_color("#ffd35a")
STAR_CORE = hex_color("#fff7d6")

LAMP = hex_color("#ffc46b")
LAMP_BRIGHT = hex_color("#ffe7a8")
WINDOW_GLOW = hex_color("#ffb84a")

WOOD_DARK = hex_color("#4a2a17")
WOOD = hex_color("#7d4d2b")
WOOD_LIGHT = hex_color("#a96f3f")
WOOD_PALE = hex_color("#c8905a")

WALL_WARM = hex_color("#d9a86e")
WALL_SHADE = hex_color("#9c6a41")

BRASS_DARK = hex_color("#6e4a14")
BRASS = hex_color("#c38f2c")
BRASS_LIGHT = hex_color("#f0cd6e")
BRASS_GLINT = hex_color("#fff4c8")

IRON_DARK = hex_color("#262a36")
IRON = hex_color("#4b5263")
IRON_LIGHT = hex_color("#7d869b")

STONE_DARK = hex_color("#232c48")
STONE = hex_color("#3b4668")
STONE_LIGHT = hex_color("#56628a")

HILL_FAR = hex_color("#1b2f5e")
HILL_MID = hex_color("#14244a")
HILL_NEAR = hex_color("#0c1733")

OUTLINE = hex_color("#2a170d")
PARCHMENT = hex_color("#f3e4c2")
PARCHMENT_SHADE = hex_color("#dcc493")
KNOB_RED = hex_color("#c8392e")
KNOB_DARK = hex_color("#7a1b16")
SKIN = hex_color("#f0c29a")
SKIN_SHADE = hex_color("#d99a74")
BEARD = hex_color("#f2f0ea")
BEARD_SHADE = hex_color("#c9c6c0")
SHIRT = hex_color("#4f79a8")
SHIRT_SHADE = hex_color("#35587f")
APRON = hex_color("#8a5a33")
APRON_SHADE = hex_color("#6a4225")
GLOW_WARM = hex_color("#fff1c2")
