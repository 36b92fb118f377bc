"""The tower's flat roof at night, high over the town: a parapet, slates, the hatch down to the star's
clockwork under fallen stones, and the brass steam vent in the middle. The stones, the spark bomb, the
vent's steam and the weathervane are sprites."""
import math
import random

from . import palette as P
from .canvas import Canvas
from .shapes import (circle, ellipse, fill, fill_outlined, linear, radial, rounded_rect, shadow_under, star,
                     stroke, with_alpha)
from .sky import paint_golden_star, paint_sky
from .world import SCREEN_H, SCREEN_W, px, py

# The roof stands higher than the other scenes' floors, so the subtitles leave the stones and the bomb clear.
FLOOR_TOP = py(-1.8)
VENT_X = px(0.5)
HATCH_X = px(4.2)
STONE_SIZES = {"a": (92, 70), "b": (78, 64), "c": (70, 56), "d": (84, 60)}
BOMB = 64
STEAM_W, STEAM_H = 150, 240
VANE_W, VANE_H = 120, 150


def make_roof_background(path):
    rng = random.Random(61)
    canvas = Canvas(SCREEN_W, SCREEN_H)
    paint_sky(canvas, 0, 0, SCREEN_W, FLOOR_TOP, rng, stars=200, horizon=FLOOR_TOP - 60)
    paint_golden_star(canvas, px(-2.6), py(2.6), 15)
    paint_town(canvas, rng)
    paint_parapet(canvas, rng)
    paint_deck(canvas, rng)
    paint_hatch(canvas)
    paint_vent(canvas)
    canvas.save(path)


def paint_town(canvas, rng):
    """The roofs of the town far below, seen over the parapet: dark gables with a few warm windows."""
    ctx = canvas.ctx
    base = FLOOR_TOP - 70
    ctx.rectangle(0, base - 30, SCREEN_W, 100)
    fill(ctx, linear(0, base - 30, 0, base + 70, with_alpha(P.NIGHT_HAZE, 0.0), with_alpha(P.NIGHT_HAZE, 0.45)))
    x = -20
    while x < SCREEN_W:
        w, h = rng.uniform(40, 80), rng.uniform(18, 46)
        ctx.move_to(x, base + 40)
        ctx.line_to(x, base - h + 14)
        ctx.line_to(x + w / 2, base - h)
        ctx.line_to(x + w, base - h + 14)
        ctx.line_to(x + w, base + 40)
        ctx.close_path()
        fill(ctx, P.mix(P.HILL_MID, P.HILL_NEAR, rng.random()))
        for _ in range(rng.randint(0, 2)):
            wx, wy = x + rng.uniform(8, w - 14), base - h + rng.uniform(20, 34)
            ctx.rectangle(wx, wy, 6, 7)
            fill(ctx, with_alpha(P.WINDOW_GLOW, rng.uniform(0.5, 0.9)))
        x += w * rng.uniform(0.7, 1.0)


def paint_parapet(canvas, rng):
    """A low stone wall along the back of the roof, with crenels."""
    ctx = canvas.ctx
    top, bottom = FLOOR_TOP - 62, FLOOR_TOP + 4
    ctx.rectangle(0, top + 14, SCREEN_W, bottom - top - 14)
    fill_outlined(ctx, linear(0, top, 0, bottom, P.STONE_LIGHT, P.STONE_DARK), 1.2, P.STONE_DARK)
    x = 0
    while x < SCREEN_W:
        ctx.rectangle(x + 4, top, 52, 18)
        fill_outlined(ctx, linear(0, top, 0, top + 18, P.STONE_LIGHT, P.STONE), 1.0, P.STONE_DARK)
        x += 86
    for row in range(3):
        y = top + 18 + row * 15
        offset = (row % 2) * 30
        for x in range(-offset, SCREEN_W, 60):
            ctx.move_to(x, y)
            ctx.line_to(x, y + 15)
            stroke(ctx, with_alpha(P.STONE_DARK, 0.7), 1.0)
        ctx.move_to(0, y)
        ctx.line_to(SCREEN_W, y)
        stroke(ctx, with_alpha(P.STONE_DARK, 0.6), 0.8)


def paint_deck(canvas, rng):
    """The roof's slate deck, lit by the star from the upper left."""
    ctx = canvas.ctx
    ctx.rectangle(0, FLOOR_TOP, SCREEN_W, SCREEN_H - FLOOR_TOP)
    fill(ctx, linear(0, FLOOR_TOP, 0, SCREEN_H, P.IRON_LIGHT, P.IRON_DARK))
    for row, y in enumerate(range(int(FLOOR_TOP), SCREEN_H, 22)):
        offset = (row % 2) * 34
        for x in range(-offset, SCREEN_W + 68, 68):
            rounded_rect(ctx, x + 2, y + 2, 64, 19, 3)
            tone = rng.uniform(-0.3, 0.3)
            base = P.mix(P.IRON, P.IRON_LIGHT if tone > 0 else P.IRON_DARK, abs(tone))
            fill_outlined(ctx, linear(0, y, 0, y + 22, P.mix(base, P.IRON_LIGHT, 0.25), base), 0.8, P.IRON_DARK, 0.8)
    ctx.rectangle(0, FLOOR_TOP, SCREEN_W, 5)
    fill(ctx, with_alpha(P.STONE_LIGHT, 0.6))


def paint_hatch(canvas):
    """The wooden trapdoor down into the star's clockwork, shut, with iron bands."""
    ctx = canvas.ctx
    x, y, w, h = HATCH_X - 80, FLOOR_TOP + 14, 160, 46
    shadow_under(canvas, lambda c: rounded_rect(c, x, y + 4, w, h, 6), 5, 0.5)
    rounded_rect(ctx, x, y, w, h, 6)
    fill_outlined(ctx, linear(0, y, 0, y + h, P.WOOD_LIGHT, P.WOOD_DARK), 1.6)
    for bx in (x + 28, x + w - 36):
        ctx.rectangle(bx, y, 8, h)
        fill_outlined(ctx, P.IRON, 0.8, P.IRON_DARK)
    circle(ctx, HATCH_X, y + h / 2, 7)
    fill_outlined(ctx, P.BRASS, 1.0)


def paint_vent(canvas):
    """The brass steam vent: a squat pipe with a flared grille mouth, standing on the deck."""
    ctx = canvas.ctx
    x, top, bottom = VENT_X, FLOOR_TOP - 58, FLOOR_TOP + 18
    shadow_under(canvas, lambda c: ellipse(c, x, bottom, 70, 10), 6, 0.6)
    ctx.rectangle(x - 42, top + 14, 84, bottom - top - 14)
    fill_outlined(ctx, linear(x - 42, 0, x + 42, 0, P.BRASS_DARK, P.BRASS_LIGHT, P.BRASS, P.BRASS_DARK), 1.6)
    for ry in (top + 34, bottom - 14):
        ctx.rectangle(x - 46, ry, 92, 8)
        fill_outlined(ctx, linear(x - 46, 0, x + 46, 0, P.BRASS_DARK, P.BRASS_GLINT, P.BRASS_DARK), 1.0)
    ellipse(ctx, x, top + 14, 58, 14)
    fill_outlined(ctx, linear(x - 58, 0, x + 58, 0, P.BRASS, P.BRASS_GLINT, P.BRASS_DARK), 1.6)
    ellipse(ctx, x, top + 14, 46, 9)
    fill(ctx, P.IRON_DARK)
    for gx in range(-36, 40, 12):
        ctx.move_to(x + gx, top + 7)
        ctx.line_to(x + gx, top + 21)
        stroke(ctx, P.BRASS_DARK, 2.0)


def draw_stone(size):
    def draw(canvas):
        w, h = STONE_SIZES[size]
        ctx = canvas.ctx
        rng = random.Random(ord(size))
        points = []
        for i in range(9):
            a = 2 * math.pi * i / 9
            r = rng.uniform(0.82, 1.0)
            points.append((w / 2 + math.cos(a) * (w / 2 - 3) * r, h / 2 + math.sin(a) * (h / 2 - 3) * r))
        ctx.move_to(*points[0])
        for p in points[1:]:
            ctx.line_to(*p)
        ctx.close_path()
        fill_outlined(ctx, radial(w * 0.35, h * 0.3, w * 0.8, P.STONE_LIGHT, P.STONE, P.STONE_DARK), 1.6, P.NIGHT_TOP)
        for _ in range(3):
            cx, cy = rng.uniform(w * 0.25, w * 0.75), rng.uniform(h * 0.3, h * 0.7)
            ctx.move_to(cx, cy)
            ctx.line_to(cx + rng.uniform(-10, 10), cy + rng.uniform(4, 10))
            stroke(ctx, with_alpha(P.NIGHT_TOP, 0.6), 1.0)
    return draw


def draw_bomb(canvas):
    """The clockmaker's spark bomb: a round iron shell with a brass band and a curling fuse."""
    ctx = canvas.ctx
    c, r = BOMB / 2, BOMB / 2 - 8
    cy = c + 5
    circle(ctx, c, cy, r)
    fill_outlined(ctx, radial(c - 8, cy - 8, r * 1.4, P.IRON_LIGHT, P.IRON, P.IRON_DARK), 1.6, P.NIGHT_TOP)
    ctx.rectangle(c - r, cy - 3, 2 * r, 6)
    fill(ctx, with_alpha(P.BRASS, 0.9))
    rounded_rect(ctx, c - 7, cy - r - 7, 14, 9, 2)
    fill_outlined(ctx, P.BRASS, 1.0)
    ctx.move_to(c, cy - r - 7)
    ctx.curve_to(c + 2, cy - r - 14, c + 12, cy - r - 12, c + 14, cy - r - 18)
    stroke(ctx, P.PARCHMENT_SHADE, 2.2)
    circle(ctx, c + 14, cy - r - 18, 3)
    fill(ctx, P.STAR_GOLD)
    circle(ctx, c - 8, cy - 9, 4)
    fill(ctx, with_alpha(P.STAR_WHITE, 0.35))


def draw_steam(canvas):
    """A soft column of steam rising from the vent, widest and faintest at the top."""
    layer = canvas.new_layer()
    ctx = layer.ctx
    for i in range(9):
        t = i / 8
        cx = STEAM_W / 2 + math.sin(t * 5) * 10
        cy = STEAM_H - 20 - t * (STEAM_H - 60)
        ellipse(ctx, cx, cy, 22 + 30 * t, 16 + 14 * t)
        fill(ctx, with_alpha(P.STAR_WHITE, 0.5 * (1 - t) + 0.08))
    canvas.draw(layer.blurred(7))


def draw_weathervane(canvas):
    """A brass star on an arrow, turning in the wind above the parapet."""
    ctx = canvas.ctx
    cx = VANE_W / 2
    ctx.move_to(cx, VANE_H)
    ctx.line_to(cx, 40)
    stroke(ctx, P.BRASS_DARK, 4)
    ctx.move_to(10, 60)
    ctx.line_to(VANE_W - 14, 60)
    stroke(ctx, P.BRASS, 3)
    ctx.move_to(VANE_W - 6, 60)
    ctx.line_to(VANE_W - 22, 50)
    ctx.line_to(VANE_W - 22, 70)
    ctx.close_path()
    fill_outlined(ctx, P.BRASS_LIGHT, 1.0)
    ctx.rectangle(6, 50, 14, 20)
    fill_outlined(ctx, P.BRASS, 1.0)
    star(ctx, cx, 28, 22, 10)
    fill_outlined(ctx, radial(cx, 28, 22, P.BRASS_GLINT, P.BRASS), 1.2)


HATCH_W, HATCH_H = 176, 62


def draw_hatch_open(canvas):
    """The trapdoor thrown open: a dark square hole with the star's gold light welling up from below."""
    ctx = canvas.ctx
    x, y, w, h = 8, 8, HATCH_W - 16, HATCH_H - 16
    rounded_rect(ctx, x, y, w, h, 6)
    fill_outlined(ctx, linear(0, y, 0, y + h, P.NIGHT_TOP, P.mix(P.NIGHT_TOP, P.STAR_GOLD, 0.55)), 2.0, P.WOOD_DARK)
    glow = canvas.new_layer()
    ellipse(glow.ctx, HATCH_W / 2, y + h * 0.7, w * 0.4, h * 0.3)
    fill(glow.ctx, with_alpha(P.STAR_GOLD, 0.8))
    canvas.draw(glow.blurred(6))
    for i in range(5):
        ctx.rectangle(x + 14 + i * 8, y + 6 + i * 7, w - 28 - i * 16, 3)
        fill(ctx, with_alpha(P.WOOD, 0.9 - i * 0.12))
