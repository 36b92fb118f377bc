"""The clockmaker's library: shelves of books on warm panelled walls, a star chart
hanging in the middle with four empty frames for the letters, a reading lamp and a rug. The letters, the
clockmaker and the chart's lit name are sprites; the chart's frames sit where the scene's slots are."""
import random

import cairo

from . import palette as P
from .canvas import Canvas
from .clockwork import brass_gear
from .shapes import (circle, ellipse, fill, fill_outlined, linear, radial, rounded_rect, shadow_under, star, stroke,
                     with_alpha, wood_grain)
from .world import FLOOR_TOP, SCREEN_H, SCREEN_W, px, py

SLOT_XS = (-1.35, -0.45, 0.45, 1.35)   # world x of the four slots, the scene's Slot0..Slot3
SLOT_Y = 1.2
TILE = 80                               # a letter tile, and a slot's frame inside
CHART = (px(-2.3), py(2.9), px(2.3) - px(-2.3), py(0.45) - py(2.9))   # x, y, width, height
BOOK_COLOURS = ["#7a2e2a", "#2f4d6b", "#3f5f3a", "#6b4a2a", "#5a3a62", "#8a6a2a", "#2a3f4f", "#9a4a2a"]
LETTER_FACE = P.hex_color("#f6e7c1")


def make_library_background(path):
    rng = random.Random(41)
    canvas = Canvas(SCREEN_W, SCREEN_H)
    paint_wall(canvas, rng)
    for x0, x1 in ((20, 370), (910, 1260)):
        paint_bookcase(canvas, rng, x0, x1)
    paint_chart(canvas, rng)
    paint_floor(canvas, rng)
    paint_lamp(canvas)
    canvas.save(path)


def paint_wall(canvas, rng):
    ctx = canvas.ctx
    ctx.rectangle(0, 0, SCREEN_W, FLOOR_TOP)
    fill(ctx, linear(0, 0, 0, FLOOR_TOP, P.mix(P.WOOD_DARK, P.STONE_DARK, 0.5), P.WOOD_DARK, P.WOOD))
    # Tall panels with a lighter moulding.
    for i in range(9):
        x = 10 + i * 142
        rounded_rect(ctx, x + 8, 40, 126, FLOOR_TOP - 70, 6)
        fill_outlined(ctx, linear(x, 0, x + 140, 0, with_alpha(P.WOOD_LIGHT, 0.16), with_alpha(P.WOOD_DARK, 0.3)),
                      1.2, P.OUTLINE, 0.5)
    ctx.rectangle(0, 0, SCREEN_W, 28)
    fill_outlined(ctx, linear(0, 0, 0, 28, P.WOOD_LIGHT, P.WOOD_DARK), 1.2)


def paint_bookcase(canvas, rng, x0, x1):
    ctx = canvas.ctx
    top, bottom = 50, FLOOR_TOP + 6
    shadow_under(canvas, lambda c: c.rectangle(x0 + 6, top + 8, x1 - x0, bottom - top), 10, 0.55)
    ctx.rectangle(x0, top, x1 - x0, bottom - top)
    fill_outlined(ctx, linear(x0, 0, x1, 0, P.WOOD, P.WOOD_LIGHT, P.WOOD), 2.0)
    wood_grain(ctx, x0 + 4, top + 4, x1 - x0 - 8, bottom - top - 8, with_alpha(P.WOOD_DARK, 0.5), rng, lines=10,
               vertical=True)
    shelf_h = (bottom - top - 30) / 5
    for s in range(5):
        y = top + 14 + s * shelf_h
        ctx.rectangle(x0 + 14, y, x1 - x0 - 28, shelf_h - 12)
        fill(ctx, linear(0, y, 0, y + shelf_h, P.mix(P.WOOD_DARK, (0, 0, 0, 1), 0.5), P.WOOD_DARK))
        x = x0 + 16
        while x < x1 - 30:
            w = rng.uniform(12, 24)
            h = rng.uniform(shelf_h * 0.6, shelf_h - 16)
            lean = rng.random() < 0.08
            colour = P.hex_color(rng.choice(BOOK_COLOURS))
            ctx.save()
            ctx.translate(x, y + shelf_h - 12)
            if lean:
                ctx.rotate(-0.18)
            ctx.rectangle(0, -h, w, h)
            fill_outlined(ctx, linear(0, 0, w, 0, P.mix(colour, (1, 1, 1, 1), 0.15), colour,
                                      P.mix(colour, (0, 0, 0, 1), 0.35)), 0.9)
            for band_y in (0.18, 0.82):
                ctx.rectangle(1, -h * band_y - 1.5, w - 2, 3)
                fill(ctx, with_alpha(P.BRASS_LIGHT, 0.75))
            ctx.restore()
            x += w + (10 if lean else rng.uniform(0.5, 2.5))
            if rng.random() < 0.06:
                x += rng.uniform(10, 26)
        ctx.rectangle(x0 + 8, y + shelf_h - 12, x1 - x0 - 16, 9)
        fill_outlined(ctx, linear(0, y + shelf_h - 12, 0, y + shelf_h - 3, P.WOOD_PALE, P.WOOD_DARK), 1.2)


def paint_chart(canvas, rng):
    """The star chart: parchment in a brass frame, the Lyre drawn on it, and four frames for the name."""
    ctx = canvas.ctx
    x, y, w, h = CHART
    shadow_under(canvas, lambda c: rounded_rect(c, x + 8, y + 10, w, h, 8), 10, 0.55)
    rounded_rect(ctx, x - 10, y - 10, w + 20, h + 20, 10)
    fill_outlined(ctx, linear(x, y, x + w, y + h, P.BRASS_LIGHT, P.BRASS, P.BRASS_DARK), 2.0)
    rounded_rect(ctx, x, y, w, h, 4)
    fill_outlined(ctx, radial(x + w * 0.4, y + h * 0.3, w * 0.8, P.hex_color("#fbf1d8"), P.PARCHMENT,
                              P.PARCHMENT_SHADE), 1.2)
    # The Lyre: a small parallelogram hanging from one bright star, joined by dotted lines.
    lyre = [(x + w * 0.5, y + 26), (x + w * 0.44, y + 52), (x + w * 0.58, y + 56), (x + w * 0.54, y + 82),
            (x + w * 0.40, y + 78)]
    ctx.set_dash([3, 4])
    for a, b in ((0, 1), (0, 2), (1, 2), (1, 4), (2, 3), (3, 4)):
        ctx.move_to(*lyre[a])
        ctx.line_to(*lyre[b])
    stroke(ctx, with_alpha(P.WOOD_DARK, 0.6), 1.2)
    ctx.set_dash([])
    for i, (sx, sy) in enumerate(lyre):
        star(ctx, sx, sy, 9 if i == 0 else 5, 3.5 if i == 0 else 2, 5)
        fill_outlined(ctx, P.hex_color("#3a5a9a") if i else P.hex_color("#2b4fa0"), 0.8)
    # An arrow from the bright star down to the frames: its name goes there.
    ctx.move_to(lyre[0][0] + 40, lyre[0][1] + 2)
    ctx.curve_to(x + w * 0.78, y + 50, x + w * 0.8, y + 70, x + w * 0.72, py(SLOT_Y) - TILE / 2 - 8)
    stroke(ctx, with_alpha(P.WOOD_DARK, 0.55), 1.6)
    ax, ay = x + w * 0.72, py(SLOT_Y) - TILE / 2 - 8
    ctx.move_to(ax - 6, ay - 9)
    ctx.line_to(ax, ay)
    ctx.line_to(ax + 7, ay - 8)
    stroke(ctx, with_alpha(P.WOOD_DARK, 0.55), 1.6)
    for sx in SLOT_XS:
        cx, cy = px(sx), py(SLOT_Y)
        rounded_rect(ctx, cx - TILE / 2 - 4, cy - TILE / 2 - 4, TILE + 8, TILE + 8, 8)
        fill_outlined(ctx, linear(0, cy - TILE / 2, 0, cy + TILE / 2, P.BRASS_DARK, P.BRASS), 1.4)
        rounded_rect(ctx, cx - TILE / 2 + 3, cy - TILE / 2 + 3, TILE - 6, TILE - 6, 6)
        fill(ctx, linear(0, cy - TILE / 2, 0, cy + TILE / 2, P.mix(P.WOOD_DARK, (0, 0, 0, 1), 0.4), P.WOOD_DARK))
    for gx, gy in ((x + 18, y + h - 18), (x + w - 18, y + h - 18)):
        brass_gear(canvas, gx, gy, 13, 10, 4, 0.2)


def paint_floor(canvas, rng):
    ctx = canvas.ctx
    ctx.rectangle(0, FLOOR_TOP, SCREEN_W, SCREEN_H - FLOOR_TOP)
    fill(ctx, linear(0, FLOOR_TOP, 0, SCREEN_H, P.WOOD_DARK, P.WOOD))
    y, row = FLOOR_TOP, 0
    while y < SCREEN_H:
        h = 20 + row * 8
        x = -rng.uniform(0, 200)
        while x < SCREEN_W:
            w = rng.uniform(200, 360)
            tone = rng.uniform(-1, 1)
            ctx.rectangle(x, y, w, h)
            fill(ctx, with_alpha(P.WOOD_LIGHT if tone > 0 else P.WOOD_DARK, abs(tone) * 0.2))
            wood_grain(ctx, x + 4, y + 1, w - 8, h - 2, with_alpha(P.WOOD_DARK, 0.6), rng, lines=2 + row // 2)
            ctx.move_to(x, y)
            ctx.line_to(x, y + h)
            stroke(ctx, with_alpha(P.OUTLINE, 0.7), 1.2)
            x += w
        y += h
        row += 1
    ctx.rectangle(0, FLOOR_TOP, SCREEN_W, 22)
    fill(ctx, linear(0, FLOOR_TOP, 0, FLOOR_TOP + 22, (0, 0, 0, 0.4), (0, 0, 0, 0)))
    # A long red rug where the letters lie.
    ellipse(ctx, px(0.4), FLOOR_TOP + 46, 420, 30)
    fill_outlined(ctx, radial(px(0.4), FLOOR_TOP + 46, 420, P.hex_color("#8a2f2a"), P.hex_color("#5e1d1a")), 1.5)
    ellipse(ctx, px(0.4), FLOOR_TOP + 46, 390, 22)
    stroke(ctx, with_alpha(P.STAR_GOLD, 0.5), 2)


def paint_lamp(canvas):
    """A reading lamp on the right bookcase's foot, throwing a warm pool over the floor."""
    ctx = canvas.ctx
    light = canvas.new_layer()
    ellipse(light.ctx, 1040, FLOOR_TOP + 30, 260, 60)
    fill(light.ctx, radial(1040, FLOOR_TOP + 30, 260, with_alpha(P.LAMP, 0.35), with_alpha(P.LAMP, 0)))
    canvas.draw(light, operator=cairo.OPERATOR_ADD)
    glow = canvas.new_layer()
    circle(glow.ctx, 1040, 455, 170)
    fill(glow.ctx, radial(1040, 455, 170, with_alpha(P.LAMP_BRIGHT, 0.35), with_alpha(P.LAMP, 0)))
    canvas.draw(glow, operator=cairo.OPERATOR_ADD)
    ctx.move_to(1040, 468)
    ctx.line_to(1040, FLOOR_TOP + 10)
    stroke(ctx, P.BRASS_DARK, 5)
    ellipse(ctx, 1040, FLOOR_TOP + 12, 30, 7)
    fill_outlined(ctx, P.BRASS, 1.2)
    ctx.move_to(1008, 470)
    ctx.line_to(1072, 470)
    ctx.line_to(1058, 430)
    ctx.line_to(1022, 430)
    ctx.close_path()
    fill_outlined(ctx, linear(0, 430, 0, 470, P.hex_color("#3f6a4a"), P.hex_color("#24412c")), 1.4)


def draw_letter(character):
    """A brass-rimmed ivory tile with the letter engraved in dark ink."""
    def draw(canvas):
        ctx = canvas.ctx
        s = TILE
        shadow_under(canvas, lambda c: rounded_rect(c, 5, 7, s - 8, s - 8, 9), 3, 0.45)
        rounded_rect(ctx, 2, 2, s - 6, s - 6, 9)
        fill_outlined(ctx, linear(0, 2, s, s, P.BRASS_LIGHT, P.BRASS, P.BRASS_DARK), 1.6)
        rounded_rect(ctx, 8, 8, s - 18, s - 18, 6)
        fill_outlined(ctx, radial(s * 0.4, s * 0.35, s * 0.7, P.hex_color("#fffaf0"), LETTER_FACE,
                                  P.PARCHMENT_SHADE), 1.0, P.BRASS_DARK)
        ctx.select_font_face("DejaVu Serif", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
        ctx.set_font_size(44)
        ext = ctx.text_extents(character)
        tx = (s - 4) / 2 - ext.x_bearing - ext.width / 2
        ty = (s - 4) / 2 - ext.y_bearing - ext.height / 2
        ctx.move_to(tx + 1, ty + 1.5)
        ctx.text_path(character)
        fill(ctx, with_alpha(P.BRASS_GLINT, 0.9))
        ctx.move_to(tx, ty)
        ctx.text_path(character)
        fill(ctx, P.hex_color("#2a1a3a"))
    return draw


def draw_slot_glow(canvas):
    """The light that runs through the four frames once the star's name is spelled."""
    ctx = canvas.ctx
    w, h = canvas.width, canvas.height
    rounded_rect(ctx, 6, 6, w - 12, h - 12, 16)
    fill(ctx, radial(w / 2, h / 2, w / 2, with_alpha(P.hex_color("#d8ecff"), 0.95), with_alpha(P.hex_color("#9ecbff"), 0)))
    for sx in SLOT_XS:
        cx = w / 2 + (px(sx) - px(0))
        rounded_rect(ctx, cx - TILE / 2 - 6, h / 2 - TILE / 2 - 6, TILE + 12, TILE + 12, 10)
        stroke(ctx, with_alpha(P.hex_color("#f4faff"), 1.0), 5)
