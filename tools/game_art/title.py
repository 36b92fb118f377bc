"""The title backdrop (a clock tower with an observatory dome on a hill at night) and the star badge."""
import math
import random

from . import palette as P
from .canvas import Canvas
from .clockwork import clock_face
from .shapes import (circle, ellipse, fill, fill_outlined, gear, linear, radial, rounded_rect, shadow_under,
                     star, stroke, with_alpha)
from .sky import paint_golden_star, paint_sky, sparkle
from .world import SCREEN_H, SCREEN_W, px, py

TOWER_X = 1100          # the tower's axis, in pixels
TOWER_HALF = 74
TOWER_TOP = 300          # where the drum under the dome starts
HILL_TOP = 540


def make_title_background(path):
    rng = random.Random(7)
    canvas = Canvas(SCREEN_W, SCREEN_H)
    title_box = (px(-4.2), py(2.9), px(4.2), py(1.5))
    buttons_box = (px(-2.0), py(-0.1), px(2.0), py(-2.9))
    paint_sky(canvas, 0, 0, SCREEN_W, SCREEN_H, rng, stars=230, horizon=620, keep_clear=(title_box, buttons_box))
    paint_golden_star(canvas, 165, 118, 17)
    paint_clouds(canvas, rng)
    paint_hills(canvas, rng)
    paint_tower(canvas, rng)
    paint_fireflies(canvas, rng)
    paint_vignette(canvas)
    canvas.save(path)


def paint_clouds(canvas, rng):
    """A few long wisps low over the hills, lit faintly from below by the town."""
    layer = canvas.new_layer()
    for x, y, w in ((300, 470, 260), (760, 430, 200), (40, 520, 180), (1180, 455, 160)):
        for _ in range(5):
            ellipse(layer.ctx, x + rng.uniform(-w * 0.4, w * 0.4), y + rng.uniform(-6, 6), w * rng.uniform(0.25, 0.45),
                    rng.uniform(7, 13))
            fill(layer.ctx, with_alpha(P.NIGHT_HAZE, 0.16))
    canvas.draw(layer.blurred(5))


def hill(ctx, points, bottom=SCREEN_H + 5):
    ctx.move_to(-10, bottom)
    ctx.line_to(-10, points[0][1])
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        mx = (x0 + x1) / 2
        ctx.curve_to(mx, y0, mx, y1, x1, y1)
    ctx.line_to(SCREEN_W + 10, points[-1][1])
    ctx.line_to(SCREEN_W + 10, bottom)
    ctx.close_path()


def paint_hills(canvas, rng):
    ctx = canvas.ctx
    # A low mist over the horizon, then three ranges getting darker as they come near.
    ctx.rectangle(0, 520, SCREEN_W, 140)
    fill(ctx, linear(0, 520, 0, 660, with_alpha(P.NIGHT_HAZE, 0), with_alpha(P.NIGHT_HAZE, 0.35),
                     with_alpha(P.NIGHT_HAZE, 0)))
    hill(ctx, [(-10, 590), (180, 560), (420, 595), (700, 570), (960, 590), (1290, 565)])
    fill(ctx, linear(0, 555, 0, 720, P.HILL_FAR, P.HILL_MID))
    hill(ctx, [(-10, 625), (260, 600), (560, 640), (820, 615), (1290, 630)])
    fill(ctx, linear(0, 600, 0, 720, P.mix(P.HILL_FAR, P.HILL_MID, 0.6), P.HILL_NEAR))
    # A cottage with a lit window and a few trees on the far side of the valley.
    cottage(canvas, 250, 588)
    for x, y, sc in ((190, 592, 0.55), (330, 590, 0.6), (372, 596, 0.45), (95, 600, 0.5)):
        tree(ctx, x, y, sc)
    # The tower's own hill, rising on the right, with a rim of starlight on its crest.
    ctx.move_to(560, 730)
    ctx.curve_to(700, 690, 820, HILL_TOP + 20, TOWER_X, HILL_TOP)
    ctx.curve_to(1180, HILL_TOP - 6, 1250, HILL_TOP + 20, 1300, HILL_TOP + 35)
    ctx.line_to(1300, 730)
    ctx.close_path()
    ctx.save()
    path = ctx.copy_path()
    fill(ctx, linear(0, HILL_TOP, 0, 720, P.mix(P.HILL_NEAR, P.HILL_FAR, 0.35), P.HILL_NEAR))
    ctx.append_path(path)
    stroke(ctx, with_alpha(P.NIGHT_HAZE, 0.55), 1.4)
    ctx.restore()
    # A path winding up to the door.
    ctx.move_to(760, 722)
    ctx.curve_to(860, 650, 980, 600, TOWER_X - 20, HILL_TOP + 4)
    ctx.line_to(TOWER_X + 14, HILL_TOP + 4)
    ctx.curve_to(1010, 610, 920, 660, 860, 722)
    ctx.close_path()
    fill(ctx, linear(0, HILL_TOP, 0, 720, with_alpha(P.NIGHT_HAZE, 0.35), with_alpha(P.NIGHT_LOW, 0.25)))
    # Grass tufts and two round trees along the crest.
    for x, y, s in ((900, 598, 1.0), (1245, 560, 0.8), (640, 700, 0.9)):
        tree(ctx, x, y, s)
    for _ in range(70):
        gx = rng.uniform(600, 1280)
        gy = crest_y(gx) + rng.uniform(2, 60)
        for k in (-1, 0, 1):
            ctx.move_to(gx + k * 2, gy)
            ctx.line_to(gx + k * 4 + rng.uniform(-1, 1), gy - rng.uniform(4, 9))
        stroke(ctx, with_alpha(P.HILL_FAR, 0.8), 1.0)


def cottage(canvas, x, base):
    ctx = canvas.ctx
    glow = canvas.new_layer()
    circle(glow.ctx, x + 4, base - 12, 26)
    fill(glow.ctx, radial(x + 4, base - 12, 26, with_alpha(P.WINDOW_GLOW, 0.35), with_alpha(P.WINDOW_GLOW, 0)))
    canvas.draw(glow)
    ctx.rectangle(x - 18, base - 22, 36, 22)
    fill(ctx, P.mix(P.HILL_MID, P.HILL_NEAR, 0.5))
    ctx.move_to(x - 23, base - 21)
    ctx.line_to(x, base - 40)
    ctx.line_to(x + 23, base - 21)
    ctx.close_path()
    fill(ctx, P.HILL_NEAR)
    ctx.rectangle(x + 9, base - 44, 5, 14)
    fill(ctx, P.HILL_NEAR)
    for wx in (x - 11, x + 3):
        ctx.rectangle(wx, base - 15, 7, 7)
        fill(ctx, P.LAMP)


def crest_y(x):
    if x < TOWER_X:
        t = (x - 560) / (TOWER_X - 560)
        return 720 - (720 - HILL_TOP) * math.sin(max(0.0, t) * math.pi / 2)
    return HILL_TOP + (x - TOWER_X) * 0.12


def tree(ctx, x, y, s):
    ctx.move_to(x - 3 * s, y)
    ctx.line_to(x - 2 * s, y - 30 * s)
    ctx.line_to(x + 2 * s, y - 30 * s)
    ctx.line_to(x + 3 * s, y)
    fill(ctx, P.HILL_NEAR)
    for dx, dy, r in ((0, -50, 24), (-14, -38, 17), (15, -36, 18)):
        circle(ctx, x + dx * s, y + dy * s, r * s)
        fill(ctx, linear(0, y - 75 * s, 0, y - 20 * s, P.mix(P.HILL_FAR, P.NIGHT_LOW, 0.4), P.HILL_NEAR))
    ellipse(ctx, x - 6 * s, y - 62 * s, 10 * s, 6 * s)
    fill(ctx, with_alpha(P.NIGHT_HAZE, 0.25))


def paint_tower(canvas, rng):
    ctx = canvas.ctx
    left, right = TOWER_X - TOWER_HALF, TOWER_X + TOWER_HALF
    base = HILL_TOP + 14
    shadow_under(canvas, lambda c: ellipse(c, TOWER_X + 20, base, 120, 14), 8, 0.5)

    def body(c):
        c.move_to(left - 8, base)
        c.line_to(left, TOWER_TOP)
        c.line_to(right, TOWER_TOP)
        c.line_to(right + 8, base)
        c.close_path()
    body(ctx)
    # Lit from the golden star on the left: bright stone on the left face, shade on the right.
    fill_outlined(ctx, linear(left, 0, right, 0, P.STONE_LIGHT, P.STONE, P.STONE_DARK), 1.6, P.NIGHT_TOP)
    ctx.save()
    body(ctx)
    ctx.clip()
    for row, y in enumerate(range(TOWER_TOP + 14, base, 16)):
        ctx.move_to(left - 10, y)
        ctx.line_to(right + 10, y)
        stroke(ctx, with_alpha(P.NIGHT_TOP, 0.65), 1.1)
        ctx.move_to(left - 10, y + 1.3)
        ctx.line_to(right + 10, y + 1.3)
        stroke(ctx, with_alpha(P.STONE_LIGHT, 0.35), 0.8)
        for x in range(left - 10 + (row % 2) * 18, right + 10, 36):
            ctx.move_to(x, y)
            ctx.line_to(x, y - 16)
            stroke(ctx, with_alpha(P.NIGHT_TOP, 0.5), 0.9)
    ctx.rectangle(left - 10, TOWER_TOP, 30, base - TOWER_TOP)
    fill(ctx, linear(left - 10, 0, left + 20, 0, with_alpha(P.NIGHT_HAZE, 0.35), with_alpha(P.NIGHT_HAZE, 0)))
    ctx.restore()
    # A ledge under the drum and a cornice above the door.
    for y, w in ((TOWER_TOP, TOWER_HALF + 12), (414, TOWER_HALF + 5)):
        rounded_rect(ctx, TOWER_X - w, y - 4, 2 * w, 9, 3)
        fill_outlined(ctx, linear(TOWER_X - w, 0, TOWER_X + w, 0, P.STONE_LIGHT, P.STONE_DARK), 1.2, P.NIGHT_TOP)
    clock_face(canvas, TOWER_X, 362, 36, hours=10.2,
               face=radial(TOWER_X - 8, 354, 44, P.LAMP_BRIGHT, P.LAMP, P.WINDOW_GLOW), outline=P.NIGHT_TOP)
    # Warm windows and the door at the foot.
    for x, y, w, h in ((TOWER_X - 42, 440, 22, 36), (TOWER_X + 20, 440, 22, 36)):
        lit_window(canvas, x, y, w, h)
    lit_window(canvas, TOWER_X - 16, base - 52, 32, 52, door=True)
    paint_dome(canvas)


def lit_window(canvas, x, y, w, h, door=False):
    ctx = canvas.ctx
    glow = canvas.new_layer()
    circle(glow.ctx, x + w / 2, y + h / 2, max(w, h) * 1.4)
    fill(glow.ctx, radial(x + w / 2, y + h / 2, max(w, h) * 1.4, with_alpha(P.WINDOW_GLOW, 0.45),
                          with_alpha(P.WINDOW_GLOW, 0)))
    canvas.draw(glow)

    def arch(c):
        c.move_to(x, y + h)
        c.line_to(x, y + w / 2)
        c.arc(x + w / 2, y + w / 2, w / 2, math.pi, 2 * math.pi)
        c.line_to(x + w, y + h)
        c.close_path()
    arch(ctx)
    fill_outlined(ctx, linear(0, y, 0, y + h, P.LAMP_BRIGHT, P.WINDOW_GLOW), 2.2, P.IRON_DARK)
    if door:
        ctx.move_to(x + w / 2, y + 2)
        ctx.line_to(x + w / 2, y + h)
        stroke(ctx, with_alpha(P.WOOD_DARK, 0.6), 1.2)
    else:
        ctx.move_to(x + w / 2, y + 1)
        ctx.line_to(x + w / 2, y + h)
        ctx.move_to(x, y + h * 0.55)
        ctx.line_to(x + w, y + h * 0.55)
        stroke(ctx, P.IRON_DARK, 1.6)


def paint_dome(canvas):
    ctx = canvas.ctx
    drum_w, drum_h = TOWER_HALF + 6, 34
    top = TOWER_TOP - drum_h
    rounded_rect(ctx, TOWER_X - drum_w, top, 2 * drum_w, drum_h, 3)
    fill_outlined(ctx, linear(TOWER_X - drum_w, 0, TOWER_X + drum_w, 0, P.STONE_LIGHT, P.STONE, P.STONE_DARK),
                  1.4, P.NIGHT_TOP)
    for i in range(5):
        x = TOWER_X - drum_w + 14 + i * (2 * drum_w - 28) / 4
        rounded_rect(ctx, x - 5, top + 9, 10, 16, 4)
        fill(ctx, P.WINDOW_GLOW)
    # The dome: copper-green night metal, ribbed, with the open slot and the telescope peeking out.
    r = drum_w + 4
    cy = top + 2

    def dome(c):
        c.move_to(TOWER_X - r, cy)
        c.arc(TOWER_X, cy, r, math.pi, 2 * math.pi)
        c.close_path()
    dome(ctx)
    metal = P.hex_color("#3d6b7a")
    fill_outlined(ctx, radial(TOWER_X - r * 0.45, cy - r * 0.6, r * 1.5, P.hex_color("#6fa3ac"), metal,
                              P.hex_color("#1d3340")), 1.6, P.NIGHT_TOP)
    ctx.save()
    dome(ctx)
    ctx.clip()
    for k in (-0.66, -0.33, 0.33, 0.66):
        ctx.move_to(TOWER_X + k * r, cy)
        ctx.curve_to(TOWER_X + k * r, cy - r * 0.6, TOWER_X + k * r * 0.4, cy - r * 0.95, TOWER_X, cy - r)
        stroke(ctx, with_alpha(P.hex_color("#1d3340"), 0.7), 1.2)
    # The slot, open, with warm light inside.
    ctx.move_to(TOWER_X - 11, cy)
    ctx.line_to(TOWER_X - 11, cy - r + 6)
    ctx.line_to(TOWER_X + 11, cy - r + 6)
    ctx.line_to(TOWER_X + 11, cy)
    ctx.close_path()
    fill(ctx, linear(0, cy - r, 0, cy, P.WOOD_DARK, P.WINDOW_GLOW))
    ctx.restore()
    # The telescope, pointing up-left at the star.
    ctx.save()
    ctx.translate(TOWER_X, cy - r * 0.45)
    ctx.rotate(math.radians(-150))
    rounded_rect(ctx, 0, -5, 62, 10, 3)
    fill_outlined(ctx, linear(0, -5, 0, 5, P.BRASS_LIGHT, P.BRASS, P.BRASS_DARK), 1.2)
    rounded_rect(ctx, 56, -7, 12, 14, 2)
    fill_outlined(ctx, linear(0, -7, 0, 7, P.BRASS_LIGHT, P.BRASS_DARK), 1.2)
    ctx.restore()
    circle(ctx, TOWER_X, cy - r - 4, 4)
    fill_outlined(ctx, radial(TOWER_X - 1, cy - r - 5, 5, P.BRASS_LIGHT, P.BRASS_DARK), 1.0)
    sparkle(ctx, TOWER_X - r * 0.55, cy - r * 0.62, 7, with_alpha(P.STAR_WHITE, 0.7), 1.0)


def paint_fireflies(canvas, rng):
    layer = canvas.new_layer()
    for _ in range(22):
        x, y = rng.uniform(560, 1270), rng.uniform(540, 710)
        if y < crest_y(x):
            continue
        circle(layer.ctx, x, y, rng.uniform(1.2, 2.2))
        fill(layer.ctx, with_alpha(P.LAMP_BRIGHT, rng.uniform(0.6, 1.0)))
    canvas.draw(layer.blurred(3), 1.0)
    canvas.draw(layer, 0.8)


def paint_vignette(canvas):
    ctx = canvas.ctx
    ctx.rectangle(0, 0, SCREEN_W, SCREEN_H)
    fill(ctx, radial(SCREEN_W / 2, SCREEN_H / 2, SCREEN_W * 0.72, (0.55, (0, 0, 0.05, 0)), (1.0, (0, 0, 0.05, 0.45))))


def make_badge(path):
    size = 120
    canvas = Canvas(size, size)
    ctx = canvas.ctx
    c = size / 2
    # Two ribbon tails behind the medal.
    for side in (-1, 1):
        ctx.move_to(c + side * 8, c + 10)
        ctx.line_to(c + side * 30, c + 56)
        ctx.line_to(c + side * 22, c + 50)
        ctx.line_to(c + side * 16, c + 58)
        ctx.line_to(c + side * 0, c + 16)
        ctx.close_path()
        fill_outlined(ctx, linear(c, c, c + side * 30, c + 58, P.hex_color("#3f63b0"), P.hex_color("#22397a")), 1.4)
    shadow_under(canvas, lambda k: circle(k, c + 1.5, c - 2.5, 40), 3, 0.45)
    circle(ctx, c, c - 5, 40)
    fill_outlined(ctx, radial(c - 14, c - 20, 56, P.BRASS_GLINT, P.BRASS_LIGHT, P.BRASS, P.BRASS_DARK), 2.0)
    gear(ctx, c, c - 5, 33, 18, 3)
    stroke(ctx, with_alpha(P.BRASS_DARK, 0.55), 1.2)
    circle(ctx, c, c - 5, 30)
    fill(ctx, radial(c + 8, c + 6, 40, P.BRASS_LIGHT, P.BRASS, P.BRASS_DARK))
    star(ctx, c + 1.2, c - 3.2, 25, 11)
    fill(ctx, with_alpha(P.BRASS_DARK, 0.6))
    star(ctx, c, c - 5, 25, 11)
    fill_outlined(ctx, radial(c - 6, c - 14, 30, P.STAR_CORE, P.STAR_GOLD, P.BRASS), 1.2, P.BRASS_DARK, 0.9)
    ellipse(ctx, c - 14, c - 26, 10, 5)
    fill(ctx, with_alpha(P.BRASS_GLINT, 0.5))
    sparkle(ctx, c + 25, c - 32, 9, with_alpha((1, 1, 1, 1), 0.95), 1.4)
    canvas.save(path)
