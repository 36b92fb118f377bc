"""The clockmaker's bench and its tools: the pegboard on the wall behind it, the bench with its vise, a
clock being mended, loose gears and an oil can."""

from . import palette as P
from .clockwork import brass_gear, clock_face
from .shapes import (circle, ellipse, fill, fill_outlined, linear, radial, rounded_rect, shadow_under, stroke,
                     with_alpha, wood_grain)
from .world import FLOOR_TOP

BENCH_TOP = 448


def paint_pegboard(canvas):
    ctx = canvas.ctx
    x0, y0, w, h = 18, 230, 340, 190
    shadow_under(canvas, lambda c: c.rectangle(x0 + 4, y0 + 6, w, h), 6, 0.45)
    rounded_rect(ctx, x0, y0, w, h, 4)
    fill_outlined(ctx, linear(0, y0, 0, y0 + h, P.hex_color("#b98858"), P.hex_color("#9a6c42")), 2.0)
    for gy in range(y0 + 14, y0 + h - 6, 18):
        for gx in range(x0 + 14, x0 + w - 6, 18):
            circle(ctx, gx, gy, 1.8)
            fill(ctx, with_alpha(P.WOOD_DARK, 0.7))
    # Tools on pegs: a saw, pliers, screwdrivers, a hammer and calipers.
    tool_saw(canvas, 40, 248)
    for i, (tx, color) in enumerate(((150, P.KNOB_RED), (170, P.hex_color("#d4a13a")), (190, P.SHIRT))):
        screwdriver(canvas, tx, 252, color, 62 + i * 8)
    tool_hammer(canvas, 230, 250)
    tool_pliers(canvas, 300, 250)
    # Loops of brass wire and a hanging pocket watch.
    for rx, ry in ((110, 350), (120, 356)):
        ellipse(ctx, rx, ry, 18, 14)
        stroke(ctx, P.BRASS, 1.6)
    ctx.move_to(338, 268)
    ctx.line_to(338, 296)
    stroke(ctx, P.BRASS_LIGHT, 1.2)
    clock_face(canvas, 338, 308, 11, hours=4.5)


def tool_saw(canvas, x, y):
    ctx = canvas.ctx
    ctx.move_to(x + 28, y + 12)
    for i in range(16):
        ctx.line_to(x + 30 + i * 4 + 2, y + 70 - i * 1.5 + (3 if i % 2 else 0))
    ctx.line_to(x + 96, y + 44)
    ctx.line_to(x + 40, y + 10)
    ctx.close_path()
    fill_outlined(ctx, linear(x + 30, y, x + 96, y + 70, P.IRON_LIGHT, P.IRON), 1.2)
    rounded_rect(ctx, x + 10, y, 34, 24, 8)
    fill_outlined(ctx, linear(0, y, 0, y + 24, P.WOOD_LIGHT, P.WOOD_DARK), 1.3)
    ellipse(ctx, x + 26, y + 12, 9, 5)
    fill(ctx, P.hex_color("#9a6c42"))


def screwdriver(canvas, x, y, color, length):
    ctx = canvas.ctx
    ctx.rectangle(x - 1.5, y + 28, 3, length - 28)
    fill_outlined(ctx, linear(x - 2, 0, x + 2, 0, P.IRON_LIGHT, P.IRON), 0.8)
    rounded_rect(ctx, x - 5, y, 10, 30, 4)
    fill_outlined(ctx, linear(x - 5, 0, x + 5, 0, P.mix(color, (1, 1, 1, 1), 0.35), color, P.mix(color, (0, 0, 0, 1), 0.4)),
                  1.1)


def tool_hammer(canvas, x, y):
    ctx = canvas.ctx
    rounded_rect(ctx, x - 3.5, y + 10, 7, 74, 3)
    fill_outlined(ctx, linear(x - 4, 0, x + 4, 0, P.WOOD_PALE, P.WOOD), 1.1)
    rounded_rect(ctx, x - 16, y, 32, 14, 2)
    fill_outlined(ctx, linear(0, y, 0, y + 14, P.IRON_LIGHT, P.IRON_DARK), 1.2)


def tool_pliers(canvas, x, y):
    ctx = canvas.ctx
    for side in (-1, 1):
        ctx.move_to(x, y + 26)
        ctx.curve_to(x + side * 6, y + 44, x + side * 12, y + 66, x + side * 10, y + 82)
        stroke(ctx, P.OUTLINE, 6.5)
        ctx.move_to(x, y + 26)
        ctx.curve_to(x + side * 6, y + 44, x + side * 12, y + 66, x + side * 10, y + 82)
        stroke(ctx, P.KNOB_RED if side < 0 else P.hex_color("#a8302a"), 4.5)
    ctx.move_to(x - 4, y)
    ctx.line_to(x + 4, y)
    ctx.line_to(x + 3, y + 28)
    ctx.line_to(x - 3, y + 28)
    ctx.close_path()
    fill_outlined(ctx, P.IRON_LIGHT, 1.1)
    circle(ctx, x, y + 26, 3)
    fill_outlined(ctx, P.IRON, 0.8)


def paint_workbench(canvas, rng):
    ctx = canvas.ctx
    x0, x1, top = -10, 420, BENCH_TOP
    shadow_under(canvas, lambda c: c.rectangle(x0, FLOOR_TOP - 6, x1 - x0 + 20, 16), 8, 0.5)
    # Legs with a stretcher, a drawer front and the thick top.
    for lx in (20, x1 - 44):
        ctx.rectangle(lx, top + 20, 24, FLOOR_TOP - top - 16)
        fill_outlined(ctx, linear(lx, 0, lx + 24, 0, P.WOOD_LIGHT, P.WOOD_DARK), 1.5)
    ctx.rectangle(40, FLOOR_TOP - 60, x1 - 90, 14)
    fill_outlined(ctx, linear(0, FLOOR_TOP - 60, 0, FLOOR_TOP - 46, P.WOOD, P.WOOD_DARK), 1.3)
    ctx.rectangle(x0, top + 18, x1 - x0, 44)
    fill_outlined(ctx, linear(0, top + 18, 0, top + 62, P.WOOD, P.WOOD_DARK), 1.5)
    for dx in (110, 270):
        rounded_rect(ctx, dx - 56, top + 24, 112, 32, 3)
        fill_outlined(ctx, linear(0, top + 24, 0, top + 56, P.WOOD_LIGHT, P.WOOD), 1.2)
        rounded_rect(ctx, dx - 12, top + 36, 24, 7, 3)
        fill_outlined(ctx, linear(0, top + 36, 0, top + 43, P.BRASS_LIGHT, P.BRASS_DARK), 1.0)
    # A crate of spare parts and a box under the bench, in shadow.
    rounded_rect(ctx, 200, FLOOR_TOP - 44, 90, 44, 3)
    fill_outlined(ctx, linear(0, FLOOR_TOP - 44, 0, FLOOR_TOP, P.WOOD_DARK, P.hex_color("#2e1a0e")), 1.3)
    for gx, gr in ((225, 12), (252, 9), (270, 11)):
        brass_gear(canvas, gx, FLOOR_TOP - 44, gr, 9, 4, gx * 0.1, tone=0.55)
    ctx.rectangle(200, FLOOR_TOP - 30, 90, 30)
    fill_outlined(ctx, linear(0, FLOOR_TOP - 30, 0, FLOOR_TOP, P.WOOD, P.WOOD_DARK), 1.3)
    ctx.rectangle(x0, top, x1 - x0, 20)
    fill_outlined(ctx, linear(0, top, 0, top + 20, P.WOOD_PALE, P.WOOD_LIGHT, P.WOOD), 1.6)
    wood_grain(ctx, x0, top + 2, x1 - x0, 16, with_alpha(P.WOOD_DARK, 0.55), rng, lines=4)
    ctx.move_to(x0, top + 1.5)
    ctx.line_to(x1, top + 1.5)
    stroke(ctx, with_alpha(P.LAMP_BRIGHT, 0.5), 1.2)
    # On the bench: a vise, a clock being mended, scattered gears, an oil can and a loupe.
    vise(canvas, 52, top)
    open_clock(canvas, 330, top)
    for gx, gr, teeth in ((150, 9, 8), (170, 6, 7), (190, 11, 9)):
        brass_gear(canvas, gx, top - 4, gr, teeth, 4, gx * 0.07)
    oil_can(canvas, 236, top)
    ellipse(ctx, 200, top - 2, 16, 3)
    fill(ctx, (0, 0, 0, 0.25))


def vise(canvas, x, top):
    ctx = canvas.ctx
    rounded_rect(ctx, x - 26, top - 10, 52, 12, 2)
    fill_outlined(ctx, linear(0, top - 10, 0, top + 2, P.IRON_LIGHT, P.IRON_DARK), 1.3)
    for jx in (x - 22, x + 6):
        rounded_rect(ctx, jx, top - 42, 16, 34, 2)
        fill_outlined(ctx, linear(jx, 0, jx + 16, 0, P.IRON_LIGHT, P.IRON, P.IRON_DARK), 1.3)
    ctx.move_to(x + 22, top - 26)
    ctx.line_to(x + 52, top - 26)
    stroke(ctx, P.IRON_LIGHT, 4)
    ctx.move_to(x + 50, top - 40)
    ctx.line_to(x + 50, top - 12)
    stroke(ctx, P.IRON_DARK, 3)
    for yy in (top - 40, top - 12):
        circle(ctx, x + 50, yy, 3.5)
        fill_outlined(ctx, P.IRON_LIGHT, 1.0)


def open_clock(canvas, cx, top):
    """A clock with its back open on the bench: a dial and the gear train beside it."""
    ctx = canvas.ctx
    ellipse(ctx, cx, top - 1, 44, 5)
    fill(ctx, (0, 0, 0, 0.3))
    rounded_rect(ctx, cx - 36, top - 64, 72, 64, 6)
    fill_outlined(ctx, linear(cx - 36, 0, cx + 36, 0, P.WOOD_LIGHT, P.WOOD, P.WOOD_DARK), 1.5)
    rounded_rect(ctx, cx - 28, top - 58, 56, 52, 4)
    fill(ctx, P.hex_color("#2a180d"))
    brass_gear(canvas, cx - 10, top - 36, 14, 12, 4, 0.2)
    brass_gear(canvas, cx + 12, top - 24, 10, 9, 4, 0.5)
    brass_gear(canvas, cx + 10, top - 46, 7, 8, 3, 0.1)
    clock_face(canvas, cx + 62, top - 12, 13, hours=5.6)


def oil_can(canvas, cx, top):
    ctx = canvas.ctx
    ctx.move_to(cx + 10, top - 20)
    ctx.line_to(cx + 34, top - 44)
    stroke(ctx, P.IRON_DARK, 3.2)
    ctx.move_to(cx + 10, top - 20)
    ctx.line_to(cx + 34, top - 44)
    stroke(ctx, P.BRASS_LIGHT, 1.6)
    ellipse(ctx, cx, top - 10, 16, 10)
    fill_outlined(ctx, radial(cx - 5, top - 14, 18, P.BRASS_LIGHT, P.BRASS, P.BRASS_DARK), 1.3)
    rounded_rect(ctx, cx - 5, top - 26, 10, 8, 2)
    fill_outlined(ctx, P.BRASS, 1.1)
