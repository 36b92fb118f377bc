"""Inside the observatory dome at night: stone walls, a ribbed dome with its slot open on the stars, the
ring gear that turns it, a desk with an orrery, a wooden floor. The shutter, telescope and lever are
sprites; the left wall stays clear where the lever's plate hangs."""
import math
import random

from . import palette as P
from .canvas import Canvas
from .clockwork import brass_gear
from .shapes import (circle, ellipse, fill, fill_outlined, linear, radial, rounded_rect, shadow_under, stroke,
                     with_alpha, wood_grain)
from .sky import paint_golden_star, paint_sky
from .world import FLOOR_TOP, SCREEN_H, SCREEN_W, px, py

SLOT_LEFT, SLOT_RIGHT, SLOT_BOTTOM = px(1.5), px(3.5), py(0.5)
SLOT_X = (SLOT_LEFT + SLOT_RIGHT) / 2
RING_MID = 305          # the dome's base ring at the screen's middle; it rises towards the sides
LEVER_X = px(-5.0)
LANTERN = (1150, 372)


def ring_y(x):
    """The base ring seen from inside: a circle above eye level, so it dips where it is farthest."""
    t = (x - SCREEN_W / 2) / (SCREEN_W / 2)
    return RING_MID - 84 * t * t


def make_tower_background(path):
    rng = random.Random(31)
    canvas = Canvas(SCREEN_W, SCREEN_H)
    paint_stone_wall(canvas, rng)
    paint_dome(canvas)
    paint_ring(canvas)
    paint_slot_sky(canvas, rng)
    paint_lever_rod(canvas)
    paint_floor(canvas, rng)
    paint_desk(canvas, rng)
    paint_lantern_and_light(canvas)
    canvas.save(path)


def paint_stone_wall(canvas, rng):
    ctx = canvas.ctx
    ctx.rectangle(0, 0, SCREEN_W, FLOOR_TOP)
    fill(ctx, linear(0, 200, 0, FLOOR_TOP, P.STONE_DARK, P.STONE))
    # Courses of blocks, each a little different, bowed like the ring above them.
    y, row = 200, 0
    while y < FLOOR_TOP:
        h = 34
        x = -rng.uniform(0, 60) - (row % 2) * 35
        while x < SCREEN_W:
            w = rng.uniform(62, 92)
            bow = lambda xx: (ring_y(xx) - RING_MID) * (1 - (y - 200) / (FLOOR_TOP - 200)) * 0.6
            x0, x1 = x + 2, x + w - 2
            ctx.move_to(x0, y + 2 + bow(x0))
            ctx.line_to(x1, y + 2 + bow(x1))
            ctx.line_to(x1, y + h - 2 + bow(x1))
            ctx.line_to(x0, y + h - 2 + bow(x0))
            ctx.close_path()
            tone = rng.uniform(-0.5, 0.5)
            base = P.mix(P.STONE, P.STONE_LIGHT if tone > 0 else P.STONE_DARK, abs(tone))
            fill_outlined(ctx, linear(0, y, 0, y + h, P.mix(base, P.STONE_LIGHT, 0.25), base), 1.0, P.STONE_DARK, 0.9)
            if rng.random() < 0.35:
                cx = rng.uniform(x0 + 8, x1 - 8)
                ctx.move_to(cx, y + 6 + bow(cx))
                ctx.line_to(cx + rng.uniform(-6, 6), y + 16 + bow(cx))
                ctx.line_to(cx + rng.uniform(-4, 8), y + 24 + bow(cx))
                stroke(ctx, with_alpha(P.STONE_DARK, 0.7), 0.9)
            x += w
        y += h
        row += 1
    # A small round window on the far wall with the night beyond.
    wx, wy = 790, 440
    shadow_under(canvas, lambda c: circle(c, wx + 4, wy + 6, 46), 6, 0.5)
    circle(ctx, wx, wy, 46)
    fill_outlined(ctx, linear(wx - 46, 0, wx + 46, 0, P.STONE_LIGHT, P.STONE_DARK), 1.6, P.NIGHT_TOP)
    circle(ctx, wx, wy, 36)
    ctx.save()
    ctx.clip_preserve()
    ctx.new_path()
    paint_sky(canvas, wx - 36, wy - 36, 72, 72, rng, stars=14)
    ctx.restore()
    for a in (0, math.pi / 2):
        ctx.move_to(wx + 36 * math.cos(a), wy + 36 * math.sin(a))
        ctx.line_to(wx - 36 * math.cos(a), wy - 36 * math.sin(a))
    stroke(ctx, P.IRON_DARK, 4)
    circle(ctx, wx, wy, 36)
    stroke(ctx, P.IRON_DARK, 5)


def paint_dome(canvas):
    ctx = canvas.ctx

    def dome(c):
        c.move_to(-5, -5)
        c.line_to(SCREEN_W + 5, -5)
        c.line_to(SCREEN_W + 5, ring_y(SCREEN_W))
        for i in range(65):
            x = SCREEN_W - i * SCREEN_W / 64
            c.line_to(x, ring_y(x))
        c.close_path()
    dome(ctx)
    fill(ctx, linear(0, 0, 0, RING_MID, P.hex_color("#0f1730"), P.hex_color("#1f2a4a"), P.hex_color("#2e3a5e")))
    ctx.save()
    dome(ctx)
    ctx.clip()
    # Meridian ribs running from the ring to the zenith above the slot, panels shaded between them.
    zenith = (SLOT_X, -620)
    ribs = [x for x in range(-360, SCREEN_W + 400, 150)]
    for i, (a, b) in enumerate(zip(ribs, ribs[1:])):
        ctx.move_to(a, ring_y(a))
        ctx.curve_to(a, ring_y(a) - 250, (a + zenith[0]) / 2, zenith[1] + 200, *zenith)
        ctx.curve_to((b + zenith[0]) / 2, zenith[1] + 200, b, ring_y(b) - 250, b, ring_y(b))
        ctx.close_path()
        side = ((a + b) / 2 - SLOT_X) / SCREEN_W
        fill(ctx, linear(a, 0, b, 0, with_alpha(P.NIGHT_HAZE, 0.12 if side < 0 else 0.02),
                         with_alpha(P.NIGHT_TOP, 0.25 if side > 0 else 0.1)))
    for a in ribs:
        ctx.move_to(a, ring_y(a))
        ctx.curve_to(a, ring_y(a) - 250, (a + zenith[0]) / 2, zenith[1] + 200, *zenith)
        stroke(ctx, P.hex_color("#0a1024"), 9)
        ctx.move_to(a - 2, ring_y(a))
        ctx.curve_to(a - 2, ring_y(a) - 250, (a + zenith[0]) / 2 - 2, zenith[1] + 200, *zenith)
        stroke(ctx, with_alpha(P.STONE_LIGHT, 0.55), 2)
        # Bolts down each rib.
        for t in (0.12, 0.3, 0.5):
            bx, by = bezier((a, ring_y(a)), (a, ring_y(a) - 250), ((a + zenith[0]) / 2, zenith[1] + 200), zenith, t)
            if by > 0:
                circle(ctx, bx, by, 2.6)
                fill_outlined(ctx, radial(bx - 0.8, by - 0.8, 3, P.IRON_LIGHT, P.IRON_DARK), 0.8)
    # Horizontal purlins between the ribs.
    for k in (0.45, 0.75):
        for i in range(65):
            x = i * SCREEN_W / 64
            y = ring_y(x) - (RING_MID + 40) * k * (1 - 0.25 * ((x - SLOT_X) / SCREEN_W) ** 2)
            ctx.line_to(x, y)
        stroke(ctx, with_alpha(P.hex_color("#0a1024"), 0.8), 5)
    ctx.restore()


def bezier(p0, p1, p2, p3, t):
    u = 1 - t
    return tuple(u ** 3 * a + 3 * u * u * t * b + 3 * u * t * t * c + t ** 3 * d for a, b, c, d in zip(p0, p1, p2, p3))


def paint_slot_sky(canvas, rng):
    ctx = canvas.ctx
    top, bottom = -2, SLOT_BOTTOM
    shadow_under(canvas, lambda c: c.rectangle(SLOT_LEFT - 18, top, SLOT_RIGHT - SLOT_LEFT + 36, bottom - top + 12),
                 8, 0.6)
    # Rails either side, on which the shutter runs.
    for x in (SLOT_LEFT - 16, SLOT_RIGHT):
        ctx.rectangle(x, top, 16, bottom - top + 8)
        fill_outlined(ctx, linear(x, 0, x + 16, 0, P.IRON_LIGHT, P.IRON, P.IRON_DARK), 1.4, P.NIGHT_TOP)
        for y in range(20, int(bottom), 38):
            circle(ctx, x + 8, y, 2.4)
            fill_outlined(ctx, radial(x + 7, y - 1, 3, P.IRON_LIGHT, P.IRON_DARK), 0.8)
    ctx.save()
    ctx.rectangle(SLOT_LEFT, top, SLOT_RIGHT - SLOT_LEFT, bottom - top)
    ctx.clip()
    paint_sky(canvas, SLOT_LEFT, top, SLOT_RIGHT - SLOT_LEFT, bottom - top, rng, stars=55, horizon=bottom + 120)
    paint_golden_star(canvas, px(2.5), py(2.8), 15)
    ctx.restore()
    rounded_rect(ctx, SLOT_LEFT - 20, bottom - 4, SLOT_RIGHT - SLOT_LEFT + 40, 14, 3)
    fill_outlined(ctx, linear(0, bottom - 4, 0, bottom + 10, P.IRON_LIGHT, P.IRON_DARK), 1.4, P.NIGHT_TOP)


def paint_ring(canvas):
    """The dome's base ring: a brass rack the dome turns on, with a gear meshed into it."""
    ctx = canvas.ctx
    band = 26

    def ring(c, top_off, bottom_off):
        for i in range(65):
            x = i * SCREEN_W / 64
            c.line_to(x, ring_y(x) + top_off)
        for i in range(65):
            x = SCREEN_W - i * SCREEN_W / 64
            c.line_to(x, ring_y(x) + bottom_off)
        c.close_path()
    shadow_under(canvas, lambda c: ring(c, 0, band + 12), 6, 0.6)
    ring(ctx, -4, band)
    fill_outlined(ctx, linear(0, RING_MID - 60, 0, RING_MID + band, P.WOOD_LIGHT, P.WOOD, P.WOOD_DARK), 1.6, P.NIGHT_TOP)
    ring(ctx, band - 10, band)
    fill(ctx, with_alpha(P.BRASS, 0.9))
    for i in range(128):
        x = i * SCREEN_W / 127
        ctx.rectangle(x - 2, ring_y(x) + band - 10, 4, 4)
    fill(ctx, P.BRASS_DARK)
    for i in range(33):
        x = 20 + i * 40
        circle(ctx, x, ring_y(x) + 7, 2.2)
        fill_outlined(ctx, radial(x - 0.6, ring_y(x) + 6.4, 3, P.BRASS_LIGHT, P.BRASS_DARK), 0.7)
    for gx, r, teeth in ((330, 24, 12), (372, 14, 9)):
        brass_gear(canvas, gx, ring_y(gx) + band + r * 0.6, r, teeth, 5, 0.3, tone=0.75)


def paint_lever_rod(canvas):
    """A chain from a pulley on the ring down to the lever's plate, so the lever plainly works the dome."""
    ctx = canvas.ctx
    pulley_y = ring_y(LEVER_X) + 13
    bottom = py(0.6) + 4
    for i, y in enumerate(range(int(pulley_y), int(bottom), 9)):
        if i % 2:
            rounded_rect(ctx, LEVER_X - 1.5, y - 1, 3, 11, 1.5)
        else:
            rounded_rect(ctx, LEVER_X - 3.5, y, 7, 10, 3.5)
        stroke(ctx, P.IRON_LIGHT, 1.6)
    circle(ctx, LEVER_X, pulley_y, 13)
    fill_outlined(ctx, radial(LEVER_X - 4, pulley_y - 4, 16, P.IRON_LIGHT, P.IRON, P.IRON_DARK), 1.4, P.NIGHT_TOP)
    circle(ctx, LEVER_X, pulley_y, 4)
    fill_outlined(ctx, P.BRASS, 1.0, P.NIGHT_TOP)


def paint_floor(canvas, rng):
    ctx = canvas.ctx
    ctx.rectangle(0, FLOOR_TOP, SCREEN_W, SCREEN_H - FLOOR_TOP)
    deep = P.mix(P.WOOD_DARK, P.STONE_DARK, 0.45)
    mid = P.mix(P.WOOD, P.STONE, 0.4)
    fill(ctx, linear(0, FLOOR_TOP, 0, SCREEN_H, deep, mid))
    y, row = FLOOR_TOP, 0
    while y < SCREEN_H:
        h = 18 + row * 7
        x = -rng.uniform(0, 240)
        while x < SCREEN_W:
            w = rng.uniform(240, 400)
            tone = rng.uniform(-1, 1)
            ctx.rectangle(x, y, w, h)
            fill(ctx, with_alpha(P.WOOD_LIGHT if tone > 0 else P.WOOD_DARK, abs(tone) * 0.15))
            wood_grain(ctx, x + 4, y + 1, w - 8, h - 2, with_alpha(deep, 0.7), rng, lines=2 + row // 2)
            ctx.move_to(x, y)
            ctx.line_to(x, y + h)
            stroke(ctx, with_alpha(P.NIGHT_TOP, 0.7), 1.3)
            x += w
        ctx.move_to(0, y + h)
        ctx.line_to(SCREEN_W, y + h)
        stroke(ctx, with_alpha(P.NIGHT_TOP, 0.7), 1.4)
        y += h
        row += 1
    ctx.rectangle(0, FLOOR_TOP, SCREEN_W, 26)
    fill(ctx, linear(0, FLOOR_TOP, 0, FLOOR_TOP + 26, (0, 0, 0.05, 0.45), (0, 0, 0, 0)))
    # A round rug under the telescope.
    ellipse(ctx, px(-1.5), FLOOR_TOP + 52, 230, 34)
    fill_outlined(ctx, radial(px(-1.5), FLOOR_TOP + 52, 230, P.hex_color("#3a4f8a"), P.hex_color("#26366a")), 1.5,
                  P.NIGHT_TOP)
    ellipse(ctx, px(-1.5), FLOOR_TOP + 52, 200, 26)
    stroke(ctx, with_alpha(P.STAR_GOLD, 0.55), 2)
    for i in range(8):
        a = i * math.pi / 4
        cx, cy = px(-1.5) + 160 * math.cos(a), FLOOR_TOP + 52 + 18 * math.sin(a)
        circle(ctx, cx, cy, 3)
        fill(ctx, with_alpha(P.STAR_GOLD, 0.6))


def paint_desk(canvas, rng):
    ctx = canvas.ctx
    x0, x1, top = 980, 1290, 492
    shadow_under(canvas, lambda c: c.rectangle(x0 + 10, FLOOR_TOP - 6, x1 - x0, 14), 7, 0.55)
    for lx in (x0 + 14, x1 - 50):
        ctx.rectangle(lx, top + 16, 18, FLOOR_TOP - top - 14)
        fill_outlined(ctx, linear(lx, 0, lx + 18, 0, P.WOOD, P.WOOD_DARK), 1.4)
    ctx.rectangle(x0, top + 14, x1 - x0, 30)
    fill_outlined(ctx, linear(0, top + 14, 0, top + 44, P.WOOD, P.WOOD_DARK), 1.4)
    rounded_rect(ctx, x0 + 70, top + 20, 100, 18, 3)
    fill_outlined(ctx, linear(0, top + 20, 0, top + 38, P.WOOD_LIGHT, P.WOOD), 1.1)
    circle(ctx, x0 + 120, top + 29, 3)
    fill(ctx, P.BRASS)
    ctx.rectangle(x0 - 6, top, x1 - x0 + 6, 15)
    fill_outlined(ctx, linear(0, top, 0, top + 15, P.WOOD_PALE, P.WOOD), 1.5)
    wood_grain(ctx, x0, top + 2, x1 - x0, 11, with_alpha(P.WOOD_DARK, 0.55), rng, lines=3)
    # A star chart, held flat by a book, and a stack of books.
    ctx.save()
    ctx.translate(x0 + 70, top - 2)
    ctx.scale(1, 0.35)
    rounded_rect(ctx, -50, -60, 110, 70, 3)
    ctx.restore()
    fill_outlined(ctx, linear(0, top - 24, 0, top, P.PARCHMENT, P.PARCHMENT_SHADE), 1.2)
    for sx, sy in ((40, -14), (62, -10), (80, -16), (96, -9), (54, -6)):
        circle(ctx, x0 + sx, top + sy, 1.4)
        fill(ctx, P.SHIRT_SHADE)
    ctx.move_to(x0 + 40, top - 14)
    ctx.line_to(x0 + 62, top - 10)
    ctx.line_to(x0 + 80, top - 16)
    ctx.line_to(x0 + 96, top - 9)
    stroke(ctx, with_alpha(P.SHIRT_SHADE, 0.6), 0.8)
    for i, (h, color) in enumerate(((14, P.KNOB_RED), (12, P.SHIRT_SHADE), (16, P.hex_color("#3e6b50")))):
        y = top - 14 * (i + 1) + (2 if i == 2 else 0)
        rounded_rect(ctx, x0 + 220 + i * 3, y, 70 - i * 6, 13, 2)
        fill_outlined(ctx, linear(0, y, 0, y + 13, P.mix(color, (1, 1, 1, 1), 0.2), color), 1.2)
        ctx.rectangle(x0 + 222 + i * 3, y + 3, 66 - i * 6, 2)
        fill(ctx, with_alpha(P.PARCHMENT, 0.8))
    orrery(canvas, x0 + 160, top)


def orrery(canvas, cx, base):
    ctx = canvas.ctx
    rounded_rect(ctx, cx - 22, base - 10, 44, 10, 3)
    fill_outlined(ctx, linear(0, base - 10, 0, base, P.WOOD_LIGHT, P.WOOD_DARK), 1.3)
    ctx.move_to(cx, base - 10)
    ctx.line_to(cx, base - 74)
    stroke(ctx, P.BRASS_DARK, 3)
    ellipse(ctx, cx, base - 74, 52, 12)
    stroke(ctx, P.BRASS, 1.6)
    ellipse(ctx, cx, base - 74, 30, 7)
    stroke(ctx, P.BRASS, 1.4)
    circle(ctx, cx, base - 74, 11)
    fill_outlined(ctx, radial(cx - 3, base - 77, 13, P.STAR_CORE, P.STAR_GOLD, P.BRASS), 1.3)
    for px_, py_, r, color in ((cx - 48, base - 70, 5, P.SHIRT), (cx + 28, base - 77, 4, P.KNOB_RED),
                               (cx + 36, base - 66, 6, P.hex_color("#7aa37a"))):
        circle(ctx, px_, py_, r)
        fill_outlined(ctx, radial(px_ - r * 0.3, py_ - r * 0.3, r * 1.3, P.mix(color, (1, 1, 1, 1), 0.4), color), 1.1)


def paint_lantern_and_light(canvas):
    ctx = canvas.ctx
    lx, ly = LANTERN
    light = canvas.new_layer()
    light.ctx.rectangle(0, 0, SCREEN_W, SCREEN_H)
    fill(light.ctx, radial(lx, ly + 40, 460, (0.0, with_alpha(P.LAMP, 0.45)), (0.35, with_alpha(P.LAMP, 0.16)),
                           (1.0, with_alpha(P.LAMP, 0.0))))
    canvas.draw(light)
    ctx.move_to(lx - 30, ly - 40)
    ctx.line_to(lx, ly - 40)
    ctx.line_to(lx, ly - 26)
    stroke(ctx, P.IRON_DARK, 3)
    rounded_rect(ctx, lx - 34, ly - 46, 8, 14, 2)
    fill_outlined(ctx, P.IRON, 1.0, P.NIGHT_TOP)
    circle(ctx, lx, ly, 50)
    fill(ctx, radial(lx, ly, 50, with_alpha(P.LAMP_BRIGHT, 0.55), with_alpha(P.LAMP, 0)))
    ctx.move_to(lx - 12, ly - 26)
    ctx.line_to(lx + 12, ly - 26)
    ctx.line_to(lx, ly - 36)
    ctx.close_path()
    fill_outlined(ctx, P.IRON, 1.2, P.NIGHT_TOP)
    rounded_rect(ctx, lx - 11, ly - 24, 22, 34, 3)
    fill_outlined(ctx, linear(0, ly - 24, 0, ly + 10, P.LAMP_BRIGHT, P.LAMP), 1.4, P.IRON_DARK)
    ellipse(ctx, lx, ly - 4, 3, 6)
    fill(ctx, (1, 1, 1, 0.9))
    for x in (lx - 11, lx, lx + 11):
        ctx.move_to(x, ly - 24)
        ctx.line_to(x, ly + 10)
    stroke(ctx, P.IRON_DARK, 2)
    rounded_rect(ctx, lx - 14, ly + 10, 28, 6, 2)
    fill_outlined(ctx, P.IRON, 1.2, P.NIGHT_TOP)
    # The room falls into the night towards its edges.
    ctx.rectangle(0, 0, SCREEN_W, SCREEN_H)
    fill(ctx, radial(SCREEN_W / 2, SCREEN_H * 0.55, SCREEN_W * 0.75, (0.5, (0, 0, 0.04, 0)), (1.0, (0, 0, 0.04, 0.5))))
