"""The clockmaker's workshop: plaster and panelled walls, a night window, clocks and gears, a workbench
with tools on the left and the door frame on the right. The door, crate and clockmaker are sprites."""
import math
import random

from . import palette as P
from .canvas import Canvas
from .shapes import (circle, ellipse, fill, fill_outlined, linear, radial, rounded_rect, shadow_under, star, stroke,
                     with_alpha, wood_grain)
from .sky import paint_stars
from .workshop_bench import paint_pegboard, paint_workbench
from .workshop_clocks import paint_grandfather_clock, paint_wall_clocks
from .world import FLOOR_TOP, SCREEN_H, SCREEN_W, px, py

DOOR_LEFT, DOOR_RIGHT, DOOR_TOP = px(3.8), px(5.4), py(0.6)
WAINSCOT_TOP = 470
WINDOW = (530, 78, 220, 250)     # x, y, width, height of the opening


def make_workshop_background(path):
    rng = random.Random(11)
    canvas = Canvas(SCREEN_W, SCREEN_H)
    paint_walls(canvas, rng)
    paint_window(canvas, rng)
    paint_wall_clocks(canvas, rng)
    paint_pegboard(canvas)
    paint_grandfather_clock(canvas, rng)
    paint_door_frame(canvas, rng)
    paint_coat_peg(canvas)
    paint_floor(canvas, rng)
    paint_workbench(canvas, rng)
    paint_lamp_and_light(canvas)
    canvas.save(path)


def paint_walls(canvas, rng):
    ctx = canvas.ctx
    ctx.rectangle(0, 0, SCREEN_W, FLOOR_TOP)
    fill(ctx, linear(0, 0, 0, FLOOR_TOP, P.WALL_SHADE, P.WALL_WARM, P.mix(P.WALL_WARM, P.WALL_SHADE, 0.4)))
    # Plaster: faint blotches so the wall is not a flat sheet.
    blotches = canvas.new_layer()
    for _ in range(60):
        x, y = rng.uniform(0, SCREEN_W), rng.uniform(40, WAINSCOT_TOP)
        ellipse(blotches.ctx, x, y, rng.uniform(20, 70), rng.uniform(10, 35))
        fill(blotches.ctx, with_alpha(P.WALL_SHADE if rng.random() < 0.6 else P.LAMP_BRIGHT, 0.10))
    canvas.draw(blotches.blurred(10))
    # The ceiling beam with its joists.
    ctx.rectangle(0, 0, SCREEN_W, 34)
    fill_outlined(ctx, linear(0, 0, 0, 34, P.WOOD_DARK, P.WOOD), 1.5)
    wood_grain(ctx, 0, 0, SCREEN_W, 34, with_alpha(P.WOOD_DARK, 0.6), rng, lines=4)
    shadow_under(canvas, lambda c: c.rectangle(0, 30, SCREEN_W, 14), 6, 0.35)
    for x in range(60, SCREEN_W, 300):
        shadow_under(canvas, lambda c: c.rectangle(x + 6, 34, 30, 16), 4, 0.35)
        rounded_rect(ctx, x, 26, 30, 18, 3)
        fill_outlined(ctx, linear(x, 0, x + 30, 0, P.WOOD_LIGHT, P.WOOD_DARK), 1.2)
    # Wainscot: vertical boards under a rail.
    ctx.rectangle(0, WAINSCOT_TOP, SCREEN_W, FLOOR_TOP - WAINSCOT_TOP)
    fill(ctx, linear(0, WAINSCOT_TOP, 0, FLOOR_TOP, P.WOOD, P.WOOD_DARK))
    x = 0
    while x < SCREEN_W:
        w = rng.uniform(58, 70)
        tone = rng.uniform(-0.08, 0.08)
        ctx.rectangle(x, WAINSCOT_TOP, w, FLOOR_TOP - WAINSCOT_TOP)
        fill(ctx, with_alpha(P.WOOD_LIGHT if tone > 0 else P.WOOD_DARK, abs(tone) * 2))
        wood_grain(ctx, x + 3, WAINSCOT_TOP, w - 6, FLOOR_TOP - WAINSCOT_TOP, with_alpha(P.WOOD_DARK, 0.55), rng,
                   lines=4, vertical=True, knots=0.15)
        ctx.move_to(x, WAINSCOT_TOP)
        ctx.line_to(x, FLOOR_TOP)
        stroke(ctx, with_alpha(P.OUTLINE, 0.6), 1.4)
        x += w
    rounded_rect(ctx, -4, WAINSCOT_TOP - 10, SCREEN_W + 8, 14, 3)
    fill_outlined(ctx, linear(0, WAINSCOT_TOP - 10, 0, WAINSCOT_TOP + 4, P.WOOD_PALE, P.WOOD), 1.4)
    shadow_under(canvas, lambda c: c.rectangle(0, WAINSCOT_TOP + 4, SCREEN_W, 5), 3, 0.4)
    # Skirting board, where the wall meets the floor.
    ctx.rectangle(-2, FLOOR_TOP - 14, SCREEN_W + 4, 14)
    fill_outlined(ctx, linear(0, FLOOR_TOP - 14, 0, FLOOR_TOP, P.WOOD_LIGHT, P.WOOD_DARK), 1.2)


def paint_window(canvas, rng):
    ctx = canvas.ctx
    x, y, w, h = WINDOW

    def opening(c, grow=0.0):
        c.move_to(x - grow, y + h + grow)
        c.line_to(x - grow, y + w / 2)
        c.arc(x + w / 2, y + w / 2, w / 2 + grow, math.pi, 2 * math.pi)
        c.line_to(x + w + grow, y + h + grow)
        c.close_path()
    shadow_under(canvas, lambda c: opening(c, 16), 8, 0.4, dy=4)
    opening(ctx, 16)
    fill_outlined(ctx, linear(x - 16, 0, x + w + 16, 0, P.WOOD_LIGHT, P.WOOD, P.WOOD_DARK), 1.6)
    opening(ctx)
    ctx.save()
    ctx.clip_preserve()
    fill(ctx, linear(0, y, 0, y + h, P.NIGHT_TOP, P.NIGHT_MID, P.NIGHT_LOW))
    paint_stars(canvas, x, y, w, h, rng, 45)
    # A crescent moon and the rooftops of the town below.
    circle(ctx, x + w * 0.72, y + 70, 22)
    fill(ctx, radial(x + w * 0.72, y + 70, 48, (0.0, with_alpha(P.STAR_CORE, 0.35)), (1.0, with_alpha(P.STAR_CORE, 0))))
    ctx.set_fill_rule(1)
    circle(ctx, x + w * 0.72, y + 70, 18)
    circle(ctx, x + w * 0.72 + 9, y + 64, 16)
    fill(ctx, P.STAR_CORE)
    ctx.set_fill_rule(0)
    roofs = [(0, 40), (30, 58), (55, 30), (85, 52), (120, 22), (150, 48), (185, 35), (220, 55)]
    ctx.move_to(x, y + h)
    for rx, rh in roofs:
        ctx.line_to(x + rx, y + h - rh)
        ctx.line_to(x + rx + 14, y + h - rh - 16)
        ctx.line_to(x + rx + 28, y + h - rh)
    ctx.line_to(x + w, y + h)
    ctx.close_path()
    fill(ctx, P.HILL_NEAR)
    for rx, rh in roofs[1::2]:
        ctx.rectangle(x + rx + 10, y + h - rh + 8, 7, 9)
        fill(ctx, P.WINDOW_GLOW)
    # Reflections on the glass.
    for k in (0.15, 0.55):
        ctx.move_to(x + w * k, y + h)
        ctx.line_to(x + w * k + 40, y)
        ctx.line_to(x + w * k + 62, y)
        ctx.line_to(x + w * k + 22, y + h)
        ctx.close_path()
        fill(ctx, (1, 1, 1, 0.05))
    ctx.restore()
    # Mullions.
    ctx.move_to(x + w / 2, y)
    ctx.line_to(x + w / 2, y + h)
    for frac in (0.42, 0.72):
        ctx.move_to(x, y + h * frac)
        ctx.line_to(x + w, y + h * frac)
    stroke(ctx, P.WOOD_DARK, 6, 0)
    ctx.move_to(x + w / 2 - 1.5, y)
    ctx.line_to(x + w / 2 - 1.5, y + h)
    stroke(ctx, with_alpha(P.WOOD_PALE, 0.6), 1.2, 0)
    opening(ctx)
    stroke(ctx, P.WOOD_DARK, 5)
    # The sill, with an hourglass and a little pot.
    shadow_under(canvas, lambda c: c.rectangle(x - 24, y + h + 14, w + 48, 8), 4, 0.5)
    rounded_rect(ctx, x - 26, y + h, w + 52, 16, 4)
    fill_outlined(ctx, linear(0, y + h, 0, y + h + 16, P.WOOD_PALE, P.WOOD), 1.5)
    hourglass(canvas, x + 30, y + h)
    pot_x = x + w - 36
    rounded_rect(ctx, pot_x - 13, y + h - 22, 26, 22, 4)
    fill_outlined(ctx, linear(pot_x - 13, 0, pot_x + 13, 0, P.hex_color("#c8673e"), P.hex_color("#8e3f22")), 1.3)
    for angle in (-0.9, -0.4, 0.1, 0.6, 1.0):
        ctx.save()
        ctx.translate(pot_x, y + h - 22)
        ctx.rotate(angle)
        ellipse(ctx, 0, -16, 6, 15)
        fill_outlined(ctx, linear(-6, 0, 6, 0, P.hex_color("#6fa052"), P.hex_color("#3e6b33")), 1.1)
        ctx.restore()
    # Curtains tied back on both sides.
    for side in (-1, 1):
        cx = x - 30 if side < 0 else x + w + 30
        ctx.move_to(cx, y - 30)
        ctx.line_to(cx + side * -58, y - 30)
        ctx.curve_to(cx + side * -40, y + 80, cx + side * -2, y + 150, cx + side * -12, y + h + 30)
        ctx.line_to(cx + side * 14, y + h + 30)
        ctx.curve_to(cx + side * 8, y + 160, cx + side * 18, y + 60, cx + side * 14, y - 30)
        ctx.close_path()
        red, deep = P.hex_color("#a8433a"), P.hex_color("#6e2621")
        fill_outlined(ctx, linear(cx - 40, 0, cx + 40, 0, deep, red, deep), 1.5)
        for k in (-0.3, 0.1):
            ctx.move_to(cx + side * (-30 + k * 40), y - 28)
            ctx.curve_to(cx + side * (-20 + k * 30), y + 90, cx + side * (-2 + k * 10), y + 160,
                         cx + side * (-4 + k * 12), y + h + 26)
            stroke(ctx, with_alpha(deep, 0.7), 1.6)
        ellipse(ctx, cx + side * -2, y + 156, 16, 6)
        fill_outlined(ctx, linear(0, y + 150, 0, y + 162, P.BRASS_LIGHT, P.BRASS_DARK), 1.2)
    rounded_rect(ctx, x - 100, y - 38, w + 200, 10, 5)
    fill_outlined(ctx, linear(0, y - 38, 0, y - 28, P.BRASS_LIGHT, P.BRASS_DARK), 1.3)
    for ex in (x - 104, x + w + 104):
        circle(ctx, ex, y - 33, 8)
        fill_outlined(ctx, radial(ex - 2, y - 35, 9, P.BRASS_GLINT, P.BRASS, P.BRASS_DARK), 1.2)


def hourglass(canvas, cx, base):
    ctx = canvas.ctx
    h = 40
    for yy in (base - 5, base - h):
        rounded_rect(ctx, cx - 14, yy, 28, 5, 2)
        fill_outlined(ctx, linear(0, yy, 0, yy + 5, P.WOOD_LIGHT, P.WOOD_DARK), 1.1)
    ctx.move_to(cx - 10, base - h + 5)
    ctx.curve_to(cx - 10, base - h / 2, cx - 1, base - h / 2, cx - 1, base - h / 2)
    ctx.curve_to(cx - 1, base - h / 2, cx - 10, base - h / 2, cx - 10, base - 5)
    ctx.line_to(cx + 10, base - 5)
    ctx.curve_to(cx + 10, base - h / 2, cx + 1, base - h / 2, cx + 1, base - h / 2)
    ctx.curve_to(cx + 1, base - h / 2, cx + 10, base - h / 2, cx + 10, base - h + 5)
    ctx.close_path()
    fill_outlined(ctx, (0.85, 0.92, 1.0, 0.35), 1.0)
    ctx.move_to(cx - 7, base - 5)
    ctx.curve_to(cx - 5, base - 14, cx + 5, base - 14, cx + 7, base - 5)
    ctx.close_path()
    ctx.move_to(cx - 4, base - h + 12)
    ctx.line_to(cx + 4, base - h + 12)
    ctx.line_to(cx, base - h / 2)
    ctx.close_path()
    fill(ctx, P.hex_color("#e6b867"))
    for sx in (cx - 12, cx + 12):
        ctx.move_to(sx, base - h + 5)
        ctx.line_to(sx, base - 5)
        stroke(ctx, P.WOOD_DARK, 2.2)


def paint_door_frame(canvas, rng):
    ctx = canvas.ctx
    trim = 24
    shadow_under(canvas, lambda c: c.rectangle(DOOR_LEFT - trim + 6, DOOR_TOP - trim - 10 + 8,
                                               DOOR_RIGHT - DOOR_LEFT + 2 * trim, FLOOR_TOP - DOOR_TOP + trim),
                 8, 0.5)
    # The opening behind the door: a dark stairwell, mostly hidden by the door sprite.
    ctx.rectangle(DOOR_LEFT, DOOR_TOP, DOOR_RIGHT - DOOR_LEFT, FLOOR_TOP - DOOR_TOP)
    fill(ctx, linear(0, DOOR_TOP, 0, FLOOR_TOP, P.hex_color("#1a1010"), P.hex_color("#2a1a12")))
    for x, w in ((DOOR_LEFT - trim, trim), (DOOR_RIGHT, trim)):
        ctx.rectangle(x, DOOR_TOP, w, FLOOR_TOP - DOOR_TOP)
        fill_outlined(ctx, linear(x, 0, x + w, 0, P.WOOD_LIGHT, P.WOOD, P.WOOD_DARK), 1.6)
        wood_grain(ctx, x + 2, DOOR_TOP, w - 4, FLOOR_TOP - DOOR_TOP, with_alpha(P.WOOD_DARK, 0.6), rng, lines=3,
                   vertical=True)
        ctx.move_to(x + w * 0.35, DOOR_TOP)
        ctx.line_to(x + w * 0.35, FLOOR_TOP)
        stroke(ctx, with_alpha(P.WOOD_DARK, 0.5), 1.0)
    lintel = (DOOR_LEFT - trim - 10, DOOR_TOP - trim - 10, DOOR_RIGHT - DOOR_LEFT + 2 * trim + 20, trim + 10)
    rounded_rect(ctx, *lintel, 3)
    fill_outlined(ctx, linear(0, lintel[1], 0, lintel[1] + lintel[3], P.WOOD_PALE, P.WOOD, P.WOOD_DARK), 1.6)
    wood_grain(ctx, lintel[0], lintel[1] + 2, lintel[2], lintel[3] - 4, with_alpha(P.WOOD_DARK, 0.6), rng, lines=3)
    # A little brass star over the door: the way to the tower.
    cx, cy = (DOOR_LEFT + DOOR_RIGHT) / 2, lintel[1] + lintel[3] / 2
    star(ctx, cx, cy, 11, 5)
    fill_outlined(ctx, radial(cx - 3, cy - 3, 12, P.BRASS_GLINT, P.BRASS_LIGHT, P.BRASS), 1.2, P.BRASS_DARK)
    # Inner shadow where the door sits in its frame.
    ctx.save()
    ctx.rectangle(DOOR_LEFT, DOOR_TOP, DOOR_RIGHT - DOOR_LEFT, FLOOR_TOP - DOOR_TOP)
    ctx.clip()
    ctx.rectangle(DOOR_LEFT, DOOR_TOP, 6, FLOOR_TOP - DOOR_TOP)
    ctx.rectangle(DOOR_LEFT, DOOR_TOP, DOOR_RIGHT - DOOR_LEFT, 6)
    fill(ctx, (0, 0, 0, 0.5))
    ctx.restore()


def paint_coat_peg(canvas):
    """Beside the door: the clockmaker's hat and scarf on a peg rail, and a key board with one hook bare."""
    ctx = canvas.ctx
    x0, y = 1220, 292
    shadow_under(canvas, lambda c: c.rectangle(x0 + 3, y + 4, 62, 14), 3, 0.45)
    rounded_rect(ctx, x0, y, 64, 14, 3)
    fill_outlined(ctx, linear(0, y, 0, y + 14, P.WOOD_LIGHT, P.WOOD_DARK), 1.4)
    for px_ in (x0 + 16, x0 + 46):
        circle(ctx, px_, y + 7, 4)
        fill_outlined(ctx, radial(px_ - 1, y + 6, 5, P.BRASS_LIGHT, P.BRASS_DARK), 1.0)
    # A long striped scarf hanging from the right peg.
    sx = x0 + 46
    ctx.save()
    ctx.move_to(sx - 10, y + 8)
    ctx.curve_to(sx - 14, y + 40, sx - 6, y + 76, sx - 10, y + 104)
    ctx.line_to(sx + 8, y + 104)
    ctx.curve_to(sx + 12, y + 70, sx + 4, y + 36, sx + 10, y + 8)
    ctx.close_path()
    path = ctx.copy_path()
    fill_outlined(ctx, linear(sx - 12, 0, sx + 12, 0, P.hex_color("#3e6b50"), P.hex_color("#5b8f6c")), 1.4)
    ctx.append_path(path)
    ctx.clip()
    for k in range(3):
        ctx.rectangle(sx - 20, y + 28 + k * 26, 40, 9)
        fill(ctx, with_alpha(P.PARCHMENT, 0.75))
    ctx.restore()
    for k in range(5):
        ctx.move_to(sx - 8 + k * 4, y + 104)
        ctx.line_to(sx - 8 + k * 4, y + 113)
        stroke(ctx, P.hex_color("#3e6b50"), 1.6)
    # A soft felt hat on the left peg.
    hx = x0 + 16
    ellipse(ctx, hx, y + 22, 26, 6)
    fill_outlined(ctx, linear(0, y + 16, 0, y + 28, P.hex_color("#6b4a3a"), P.hex_color("#3e2a20")), 1.4)
    ctx.move_to(hx - 15, y + 21)
    ctx.curve_to(hx - 18, y - 14, hx + 18, y - 14, hx + 15, y + 21)
    ctx.close_path()
    fill_outlined(ctx, linear(hx - 16, 0, hx + 16, 0, P.hex_color("#7d5844"), P.hex_color("#4d3428")), 1.4)
    ctx.rectangle(hx - 15.5, y + 13, 31, 5)
    fill(ctx, P.hex_color("#2e1c14"))
    # The key board: three hooks with keys and the bare one where the tower key belongs.
    kx, ky = 1220, 418
    shadow_under(canvas, lambda c: c.rectangle(kx + 3, ky + 4, 52, 34), 3, 0.45)
    rounded_rect(ctx, kx, ky, 52, 34, 4)
    fill_outlined(ctx, linear(0, ky, 0, ky + 34, P.WOOD_LIGHT, P.WOOD), 1.4)
    for i in range(3):
        hx = kx + 10 + i * 16
        ctx.move_to(hx, ky + 8)
        ctx.line_to(hx, ky + 12)
        stroke(ctx, P.BRASS_DARK, 1.6)
        if i != 1:
            ctx.move_to(hx, ky + 12)
            ctx.line_to(hx, ky + 28)
            stroke(ctx, P.IRON_LIGHT if i == 0 else P.BRASS, 2.0)
            circle(ctx, hx, ky + 14, 3.5)
            stroke(ctx, P.IRON_LIGHT if i == 0 else P.BRASS, 1.6)


def paint_floor(canvas, rng):
    ctx = canvas.ctx
    ctx.rectangle(0, FLOOR_TOP, SCREEN_W, SCREEN_H - FLOOR_TOP)
    fill(ctx, linear(0, FLOOR_TOP, 0, SCREEN_H, P.WOOD, P.WOOD_LIGHT, P.WOOD))
    # Planks running across, rows widening towards the viewer.
    y, row = FLOOR_TOP, 0
    while y < SCREEN_H:
        h = 18 + row * 7
        x = -rng.uniform(0, 200)
        while x < SCREEN_W:
            w = rng.uniform(220, 380)
            tone = rng.uniform(-1, 1)
            ctx.rectangle(x, y, w, h)
            fill(ctx, with_alpha(P.WOOD_PALE if tone > 0 else P.WOOD_DARK, abs(tone) * 0.18))
            wood_grain(ctx, x + 4, y + 1, w - 8, h - 2, with_alpha(P.WOOD_DARK, 0.5), rng, lines=2 + row // 2)
            ctx.move_to(x, y)
            ctx.line_to(x, y + h)
            stroke(ctx, with_alpha(P.OUTLINE, 0.7), 1.3)
            for ny in (y + h * 0.3, y + h * 0.7):
                circle(ctx, x + 6, ny, 1.1)
                fill(ctx, with_alpha(P.IRON_DARK, 0.6))
            x += w
        ctx.move_to(0, y + h)
        ctx.line_to(SCREEN_W, y + h)
        stroke(ctx, with_alpha(P.OUTLINE, 0.75), 1.4)
        ctx.move_to(0, y + 1.5)
        ctx.line_to(SCREEN_W, y + 1.5)
        stroke(ctx, with_alpha(P.WOOD_PALE, 0.3), 1.0)
        y += h
        row += 1
    # Shadow along the wall and a worn rug.
    ctx.rectangle(0, FLOOR_TOP, SCREEN_W, 24)
    fill(ctx, linear(0, FLOOR_TOP, 0, FLOOR_TOP + 24, (0, 0, 0, 0.35), (0, 0, 0, 0)))
    rx0, rx1, ry0, ry1 = 400, 900, 640, 708
    ctx.move_to(rx0 + 30, ry0)
    ctx.line_to(rx1 - 30, ry0)
    ctx.line_to(rx1, ry1)
    ctx.line_to(rx0, ry1)
    ctx.close_path()
    fill_outlined(ctx, linear(0, ry0, 0, ry1, P.hex_color("#8e3a30"), P.hex_color("#6a2a24")), 1.5)
    ctx.move_to(rx0 + 44, ry0 + 8)
    ctx.line_to(rx1 - 44, ry0 + 8)
    ctx.line_to(rx1 - 18, ry1 - 9)
    ctx.line_to(rx0 + 18, ry1 - 9)
    ctx.close_path()
    stroke(ctx, with_alpha(P.hex_color("#e0b45a"), 0.8), 2.2)
    for i in range(7):
        t = (i + 0.5) / 7
        cx, cy = rx0 + 40 + t * (rx1 - rx0 - 80), (ry0 + ry1) / 2
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(1, 0.45)
        ctx.rotate(math.pi / 4)
        ctx.rectangle(-10, -10, 20, 20)
        ctx.restore()
        fill(ctx, with_alpha(P.hex_color("#e0b45a"), 0.55))


def paint_lamp_and_light(canvas):
    """The hanging lamp over the bench and the warm light it throws, with the corners falling to dark."""
    ctx = canvas.ctx
    lx, ly = 300, 178
    light = canvas.new_layer()
    light.ctx.rectangle(0, 0, SCREEN_W, SCREEN_H)
    fill(light.ctx, radial(lx, ly + 60, 520, (0.0, with_alpha(P.LAMP_BRIGHT, 0.42)), (0.4, with_alpha(P.LAMP, 0.14)),
                           (1.0, with_alpha(P.LAMP, 0.0))))
    canvas.draw(light)
    ctx.rectangle(0, 0, SCREEN_W, SCREEN_H)
    fill(ctx, radial(500, 330, 900, (0.45, (0.1, 0.04, 0.0, 0.0)), (1.0, (0.1, 0.04, 0.0, 0.5))))
    ctx.move_to(lx, 34)
    ctx.line_to(lx, ly - 22)
    stroke(ctx, P.IRON_DARK, 2.0)
    circle(ctx, lx, ly + 6, 15)
    fill(ctx, radial(lx, ly + 6, 40, (0.0, P.LAMP_BRIGHT), (0.4, with_alpha(P.LAMP, 0.6)), (1.0, with_alpha(P.LAMP, 0))))
    circle(ctx, lx, ly + 6, 60)
    fill(ctx, radial(lx, ly + 6, 60, with_alpha(P.LAMP_BRIGHT, 0.35), with_alpha(P.LAMP, 0)))
    ctx.move_to(lx - 34, ly + 6)
    ctx.curve_to(lx - 30, ly - 18, lx - 12, ly - 24, lx, ly - 24)
    ctx.curve_to(lx + 12, ly - 24, lx + 30, ly - 18, lx + 34, ly + 6)
    ctx.close_path()
    fill_outlined(ctx, linear(lx - 34, 0, lx + 34, 0, P.hex_color("#3f6b58"), P.hex_color("#5e9077"),
                              P.hex_color("#2c4a3e")), 1.5)
    ctx.move_to(lx - 34, ly + 6)
    ctx.line_to(lx + 34, ly + 6)
    stroke(ctx, P.BRASS_LIGHT, 2.0)
