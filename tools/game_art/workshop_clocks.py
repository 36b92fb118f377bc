"""The workshop's clocks: a shelf of small ones, round wall clocks, a cuckoo clock, a cluster of wall gears
and the grandfather clock by the door."""

from . import palette as P
from .clockwork import brass_gear, clock_face
from .shapes import (circle, ellipse, fill, fill_outlined, linear, radial, rounded_rect, shadow_under, stroke,
                     with_alpha, wood_grain)
from .world import FLOOR_TOP


def paint_wall_clocks(canvas, rng):
    ctx = canvas.ctx
    # A shelf of clocks between the window and the grandfather clock.
    clock_face(canvas, 860, 120, 30, hours=3.75)
    clock_face(canvas, 452, 150, 26, hours=7.1)
    shelf_y = 262
    shadow_under(canvas, lambda c: c.rectangle(392, shelf_y + 6, 104, 8), 4, 0.45)
    rounded_rect(ctx, 388, shelf_y, 112, 10, 2)
    fill_outlined(ctx, linear(0, shelf_y, 0, shelf_y + 10, P.WOOD_PALE, P.WOOD), 1.3)
    for bx in (402, 482):
        ctx.move_to(bx, shelf_y + 10)
        ctx.line_to(bx, shelf_y + 26)
        ctx.line_to(bx + 6, shelf_y + 10)
        ctx.close_path()
        fill_outlined(ctx, P.WOOD_DARK, 1.0)
    mantel_clock(canvas, 420, shelf_y)
    brass_gear(canvas, 474, shelf_y - 14, 13, 10, 4)
    # A cluster of big gears meshing on the wall, part of the clockmaker's sign.
    brass_gear(canvas, 450, 380, 40, 16, 5, 0.1, tone=0.85)
    brass_gear(canvas, 502, 335, 24, 11, 4, 0.3)
    brass_gear(canvas, 405, 430, 20, 9, 4, 0.5, tone=0.9)
    # A cuckoo-style clock over the workbench.
    x, y = 110, 112
    ctx.move_to(x - 40, y)
    ctx.line_to(x, y - 34)
    ctx.line_to(x + 40, y)
    ctx.close_path()
    fill_outlined(ctx, linear(0, y - 34, 0, y, P.WOOD_LIGHT, P.WOOD_DARK), 1.5)
    rounded_rect(ctx, x - 32, y, 64, 74, 4)
    fill_outlined(ctx, linear(x - 32, 0, x + 32, 0, P.WOOD, P.WOOD_LIGHT, P.WOOD_DARK), 1.5)
    wood_grain(ctx, x - 30, y + 2, 60, 70, with_alpha(P.WOOD_DARK, 0.5), rng, lines=5, vertical=True)
    clock_face(canvas, x, y + 34, 20, hours=1.9)
    for k, length in ((-10, 60), (10, 46)):
        ctx.move_to(x + k, y + 74)
        ctx.line_to(x + k, y + 74 + length)
        stroke(ctx, P.IRON_DARK, 1.0)
        ellipse(ctx, x + k, y + 84 + length, 5, 11)
        fill_outlined(ctx, linear(x + k - 5, 0, x + k + 5, 0, P.BRASS_LIGHT, P.BRASS_DARK), 1.0)


def mantel_clock(canvas, cx, base):
    ctx = canvas.ctx
    ctx.move_to(cx - 24, base)
    ctx.line_to(cx - 24, base - 34)
    ctx.curve_to(cx - 24, base - 62, cx + 24, base - 62, cx + 24, base - 34)
    ctx.line_to(cx + 24, base)
    ctx.close_path()
    fill_outlined(ctx, linear(cx - 24, 0, cx + 24, 0, P.WOOD_LIGHT, P.WOOD, P.WOOD_DARK), 1.4)
    clock_face(canvas, cx, base - 34, 15, hours=11.95)


def paint_grandfather_clock(canvas, rng):
    ctx = canvas.ctx
    cx, top, w = 884, 196, 104
    shadow_under(canvas, lambda c: c.rectangle(cx - w / 2 + 10, top + 10, w, FLOOR_TOP - top - 10), 9, 0.45)
    # Hood, trunk with its glass door, and plinth. The pendulum and the second hand are sprites of their
    # own (idle.py), moved by the scene: the pendulum hangs from (cx, top + 152).
    ctx.move_to(cx - w / 2 - 6, top + 20)
    ctx.curve_to(cx - w / 2, top - 12, cx + w / 2, top - 12, cx + w / 2 + 6, top + 20)
    ctx.close_path()
    fill_outlined(ctx, linear(0, top - 12, 0, top + 20, P.WOOD_LIGHT, P.WOOD_DARK), 1.6)
    rounded_rect(ctx, cx - w / 2, top + 16, w, 118, 4)
    fill_outlined(ctx, linear(cx - w / 2, 0, cx + w / 2, 0, P.WOOD_DARK, P.WOOD, P.WOOD_DARK), 1.6)
    clock_face(canvas, cx, top + 76, 36, hours=10.15)
    trunk_w = w - 22
    rounded_rect(ctx, cx - trunk_w / 2, top + 134, trunk_w, 210, 3)
    fill_outlined(ctx, linear(cx - trunk_w / 2, 0, cx + trunk_w / 2, 0, P.WOOD, P.WOOD_LIGHT, P.WOOD_DARK), 1.6)
    wood_grain(ctx, cx - trunk_w / 2 + 2, top + 136, trunk_w - 4, 206, with_alpha(P.WOOD_DARK, 0.55), rng, lines=7,
               vertical=True)
    glass = (cx - 24, top + 150, 48, 150)
    rounded_rect(ctx, *glass, 22)
    fill_outlined(ctx, linear(0, glass[1], 0, glass[1] + glass[3], P.hex_color("#3a2414"), P.hex_color("#24150b")), 2.4,
                  P.BRASS_DARK)
    ctx.save()
    rounded_rect(ctx, *glass, 22)
    ctx.clip()
    ctx.move_to(glass[0] + 8, glass[1] + glass[3])
    ctx.line_to(glass[0] + 22, glass[1])
    ctx.line_to(glass[0] + 30, glass[1])
    ctx.line_to(glass[0] + 16, glass[1] + glass[3])
    ctx.close_path()
    fill(ctx, (1, 1, 1, 0.08))
    ctx.restore()
    base_y = top + 344
    rounded_rect(ctx, cx - w / 2 - 4, base_y, w + 8, FLOOR_TOP - base_y + 2, 3)
    fill_outlined(ctx, linear(cx - w / 2, 0, cx + w / 2, 0, P.WOOD_DARK, P.WOOD, P.WOOD_DARK), 1.6)
    circle(ctx, cx, top - 8, 6)
    fill_outlined(ctx, radial(cx - 2, top - 10, 7, P.BRASS_GLINT, P.BRASS_DARK), 1.2)
