"""Inside the clockmaker's star: a round chamber of turning brass gears around the star's heart. The cage of
squares in front of the heart, the heart's light and the glitches are sprites."""
import math
import random

from . import palette as P
from .canvas import Canvas
from .clockwork import brass_gear
from .shapes import circle, fill, fill_outlined, linear, radial, rounded_rect, star, stroke, with_alpha
from .sky import paint_stars
from .world import SCREEN_H, SCREEN_W, px, py

HEART = (px(0), py(0.3))
SQUARE = 44
SQUARE_TINTS = ("a", "b", "c")
HEART_GLOW = 420
GLITCH_W, GLITCH_H = 260, 90


def make_finale_background(path):
    rng = random.Random(71)
    canvas = Canvas(SCREEN_W, SCREEN_H)
    ctx = canvas.ctx
    ctx.rectangle(0, 0, SCREEN_W, SCREEN_H)
    fill(ctx, radial(HEART[0], HEART[1], 760, (0.0, P.mix(P.NIGHT_LOW, P.STAR_GOLD, 0.25)), (0.45, P.NIGHT_MID),
                     (1.0, P.NIGHT_TOP)))
    paint_stars(canvas, 0, 0, SCREEN_W, SCREEN_H, rng, 120)
    paint_rings(canvas)
    for x, y, r, teeth, turn in ((150, 140, 120, 18, 0.1), (1140, 150, 105, 16, 0.4), (120, 600, 140, 20, 0.0),
                                 (1170, 590, 130, 19, 0.2), (330, 360, 70, 12, 0.3), (950, 360, 76, 13, 0.5)):
        brass_gear(canvas, x, y, r, teeth, turn=turn, tone=0.75)
    paint_floor_glow(canvas)
    canvas.save(path)


def paint_rings(canvas):
    """Concentric brass rings around the heart, the frame the cage hangs in."""
    ctx = canvas.ctx
    cx, cy = HEART
    for r, width, alpha in ((300, 14, 0.9), (250, 4, 0.6), (345, 3, 0.5)):
        circle(ctx, cx, cy, r)
        stroke(ctx, with_alpha(P.BRASS, alpha), width)
    for i in range(12):
        a = i * math.pi / 6
        x0, y0 = cx + math.cos(a) * 256, cy + math.sin(a) * 256
        x1, y1 = cx + math.cos(a) * 294, cy + math.sin(a) * 294
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        stroke(ctx, P.BRASS_LIGHT, 5)


def paint_floor_glow(canvas):
    ctx = canvas.ctx
    ctx.rectangle(0, SCREEN_H - 120, SCREEN_W, 120)
    fill(ctx, linear(0, SCREEN_H - 120, 0, SCREEN_H, with_alpha(P.NIGHT_TOP, 0), with_alpha(P.NIGHT_TOP, 0.8)))


def draw_square(tint):
    """One square of the cage: a tile of dark glass with a brass rim, cracked by the glitches."""
    colours = {"a": P.NIGHT_LOW, "b": P.STONE_LIGHT, "c": P.NIGHT_HAZE}

    def draw(canvas):
        ctx = canvas.ctx
        rounded_rect(ctx, 2, 2, SQUARE - 4, SQUARE - 4, 4)
        base = colours[tint]
        fill_outlined(ctx, linear(0, 0, SQUARE, SQUARE, P.mix(base, P.STAR_WHITE, 0.3), base), 2.0, P.BRASS_DARK)
        rounded_rect(ctx, 7, 7, SQUARE - 14, SQUARE - 14, 2)
        stroke(ctx, with_alpha(P.BRASS_LIGHT, 0.7), 1.2)
        rng = random.Random(ord(tint))
        ctx.move_to(rng.uniform(8, 20), 6)
        ctx.line_to(rng.uniform(18, 28), rng.uniform(18, 26))
        ctx.line_to(rng.uniform(30, 38), SQUARE - 6)
        stroke(ctx, with_alpha(P.STAR_WHITE, 0.45), 1.0)
    return draw


def draw_heart_glow(canvas):
    """The star's heart set free: a bright golden star in a wide halo."""
    ctx = canvas.ctx
    c = HEART_GLOW / 2
    circle(ctx, c, c, c)
    fill(ctx, radial(c, c, c, (0.0, with_alpha(P.STAR_CORE, 1.0)), (0.2, with_alpha(P.STAR_GOLD, 0.75)),
                     (0.55, with_alpha(P.STAR_GOLD, 0.2)), (1.0, with_alpha(P.STAR_GOLD, 0.0))))
    star(ctx, c, c, 70, 30)
    fill(ctx, radial(c, c, 70, P.STAR_CORE, P.STAR_GOLD))


def draw_heart_dim(canvas):
    """The jammed heart behind the cage: a dull star with a faint halo."""
    ctx = canvas.ctx
    c = HEART_GLOW / 2
    circle(ctx, c, c, c * 0.7)
    fill(ctx, radial(c, c, c * 0.7, with_alpha(P.STAR_GOLD, 0.35), with_alpha(P.STAR_GOLD, 0.0)))
    star(ctx, c, c, 70, 30)
    fill_outlined(ctx, radial(c, c, 70, P.mix(P.STAR_GOLD, P.STONE, 0.4), P.mix(P.BRASS_DARK, P.STONE, 0.4)), 2.0)


def draw_glitch(seed):
    """A tear in the picture: offset bars of magenta, cyan and white noise."""
    def draw(canvas):
        rng = random.Random(seed)
        ctx = canvas.ctx
        colours = ((1.0, 0.15, 0.75), (0.1, 0.95, 1.0), (0.95, 0.95, 1.0), (0.35, 0.2, 1.0))
        y = 4
        while y < GLITCH_H - 6:
            h = rng.uniform(4, 14)
            x = rng.uniform(0, GLITCH_W * 0.35)
            w = rng.uniform(GLITCH_W * 0.3, GLITCH_W - x)
            ctx.rectangle(x, y, w, h)
            fill(ctx, with_alpha(rng.choice(colours), rng.uniform(0.5, 0.9)))
            for _ in range(4):
                ctx.rectangle(rng.uniform(0, GLITCH_W - 10), y + rng.uniform(0, h), rng.uniform(3, 10), 2)
                fill(ctx, with_alpha((1, 1, 1), 0.9))
            y += h + rng.uniform(1, 6)
    return draw
