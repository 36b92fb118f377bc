"""The tower door, closed (planks, strap hinges, a brass lock plate on its left side) and open (swung into
a stairwell that climbs towards warm light). Both fill the 1.6 x 3 opening of the workshop's frame."""
import random

from . import palette as P
from .canvas import Canvas
from .shapes import (circle, fill, fill_outlined, linear, radial, rounded_rect, shadow_under, stroke, with_alpha,
                     wood_grain)

W, H = 160, 300
KEYHOLE = (30, 150)   # door-local (-0.5, 0.0)


def make_door_closed(path):
    rng = random.Random(21)
    canvas = Canvas(W, H)
    ctx = canvas.ctx
    ctx.rectangle(0, 0, W, H)
    fill(ctx, P.WOOD_DARK)
    for i in range(4):
        x = i * 40
        ctx.rectangle(x, 0, 40, H)
        tone = (0.0, 0.08, -0.05, 0.04)[i]
        fill(ctx, linear(x, 0, x + 40, 0, P.mix(P.WOOD, P.WOOD_LIGHT, 0.5 + tone), P.WOOD,
                         P.mix(P.WOOD, P.WOOD_DARK, 0.4)))
        wood_grain(ctx, x + 3, 0, 34, H, with_alpha(P.WOOD_DARK, 0.6), rng, lines=5, vertical=True)
        ctx.move_to(x, 0)
        ctx.line_to(x, H)
        stroke(ctx, with_alpha(P.OUTLINE, 0.8), 2.0)
    # Two ledges across the back boards, pegged.
    for y in (52, 228):
        shadow_under(canvas, lambda c: c.rectangle(4, y + 4, W - 8, 24), 3, 0.45)
        rounded_rect(ctx, 4, y, W - 8, 22, 2)
        fill_outlined(ctx, linear(0, y, 0, y + 22, P.WOOD_PALE, P.WOOD, P.WOOD_DARK), 1.6)
        wood_grain(ctx, 6, y + 2, W - 12, 18, with_alpha(P.WOOD_DARK, 0.6), rng, lines=3)
    # Iron strap hinges on the right, the hinge side.
    for y in (63, 239):
        ctx.move_to(W, y - 7)
        ctx.line_to(70, y - 5)
        ctx.curve_to(58, y - 5, 58, y + 5, 70, y + 5)
        ctx.line_to(W, y + 7)
        ctx.close_path()
        fill_outlined(ctx, linear(0, y - 7, 0, y + 7, P.IRON_LIGHT, P.IRON, P.IRON_DARK), 1.5)
        for x in (76, 104, 132):
            circle(ctx, x, y, 2.4)
            fill_outlined(ctx, radial(x - 0.7, y - 0.7, 3, P.IRON_LIGHT, P.IRON_DARK), 0.8)
    lock_plate(canvas)
    # The edges darken so the door sits back in its frame.
    ctx.rectangle(0, 0, W, H)
    fill(ctx, linear(0, 0, W, 0, (0, 0, 0, 0.12), (0, 0, 0, 0), (0, 0, 0, 0), (0, 0, 0, 0.25)))
    ctx.rectangle(0, 0, W, H)
    stroke(ctx, with_alpha(P.OUTLINE, 0.9), 3.0, 0)
    canvas.save(path)


def lock_plate(canvas):
    ctx = canvas.ctx
    kx, ky = KEYHOLE
    shadow_under(canvas, lambda c: rounded_rect(c, kx - 14 + 2, ky - 40 + 3, 28, 66, 8), 2.5, 0.5)
    rounded_rect(ctx, kx - 14, ky - 40, 28, 66, 8)
    fill_outlined(ctx, linear(kx - 14, 0, kx + 14, 0, P.BRASS_LIGHT, P.BRASS, P.BRASS_DARK), 1.6)
    rounded_rect(ctx, kx - 11, ky - 37, 22, 60, 6)
    stroke(ctx, with_alpha(P.BRASS_DARK, 0.6), 0.9)
    for y in (ky - 32, ky + 18):
        circle(ctx, kx, y, 2.0)
        fill_outlined(ctx, radial(kx - 0.5, y - 0.5, 2.5, P.BRASS_GLINT, P.BRASS_DARK), 0.7)
    # The round knob above the keyhole.
    circle(ctx, kx, ky - 18, 8)
    fill_outlined(ctx, radial(kx - 3, ky - 21, 10, P.BRASS_GLINT, P.BRASS_LIGHT, P.BRASS_DARK), 1.4)
    circle(ctx, kx - 3, ky - 21, 2)
    fill(ctx, (1, 1, 1, 0.8))
    # The keyhole: a round top and a tapering slot.
    circle(ctx, kx, ky - 1.5, 3.6)
    ctx.move_to(kx - 2, ky)
    ctx.line_to(kx - 3.2, ky + 8)
    ctx.line_to(kx + 3.2, ky + 8)
    ctx.line_to(kx + 2, ky)
    ctx.close_path()
    fill(ctx, P.hex_color("#150b06"))


def make_door_open(path):
    rng = random.Random(22)
    canvas = Canvas(W, H)
    ctx = canvas.ctx
    # The stairwell: stone walls in shadow, steps climbing to the right into lamplight.
    ctx.rectangle(0, 0, W, H)
    fill(ctx, linear(0, 0, 0, H, P.hex_color("#5a3a24"), P.hex_color("#2a1a12"), P.hex_color("#140c08")))
    for row, y in enumerate(range(0, H, 22)):
        for x in range(-(row % 2) * 20, W, 40):
            rounded_rect(ctx, x + 1.5, y + 1.5, 37, 19, 4)
            fill(ctx, with_alpha(P.hex_color("#6b4a33"), 0.25 + 0.25 * (1 - y / H)))
    light = canvas.new_layer()
    light.ctx.rectangle(0, 0, W, H)
    fill(light.ctx, radial(W * 0.75, -10, 220, (0.0, with_alpha(P.LAMP_BRIGHT, 0.85)), (0.45, with_alpha(P.LAMP, 0.3)),
                           (1.0, with_alpha(P.LAMP, 0))))
    canvas.draw(light)
    step_h, step_w = 26, 30
    for i in range(9):
        x0, y0 = -10 + i * step_w * 0.62, H - (i + 1) * step_h
        lit = min(1.0, 0.25 + i * 0.1)
        ctx.rectangle(x0, y0, W - x0 + 10, step_h)
        fill_outlined(ctx, linear(0, y0, 0, y0 + step_h, P.mix(P.hex_color("#2a1a12"), P.WOOD_LIGHT, lit),
                                  P.mix(P.hex_color("#140c08"), P.WOOD, lit)), 1.4)
        ctx.move_to(x0, y0 + 1)
        ctx.line_to(W, y0 + 1)
        stroke(ctx, with_alpha(P.LAMP_BRIGHT, 0.2 + 0.5 * lit), 1.6)
        wood_grain(ctx, x0 + 2, y0 + 4, W - x0, step_h - 6, with_alpha(P.WOOD_DARK, 0.5), rng, lines=2)
    # A lantern on the stairwell wall.
    lx, ly = 112, 48
    circle(ctx, lx, ly, 34)
    fill(ctx, radial(lx, ly, 34, with_alpha(P.LAMP_BRIGHT, 0.7), with_alpha(P.LAMP, 0)))
    rounded_rect(ctx, lx - 7, ly - 10, 14, 20, 3)
    fill_outlined(ctx, linear(0, ly - 10, 0, ly + 10, P.LAMP_BRIGHT, P.LAMP), 1.4, P.IRON_DARK)
    ctx.move_to(lx - 9, ly - 11)
    ctx.line_to(lx + 9, ly - 11)
    ctx.move_to(lx - 9, ly + 11)
    ctx.line_to(lx + 9, ly + 11)
    stroke(ctx, P.IRON_DARK, 3)
    # The door, swung in on its right-hand hinges: seen nearly edge on, its face in shadow.
    ctx.move_to(W, 0)
    ctx.line_to(W - 34, 14)
    ctx.line_to(W - 34, H - 8)
    ctx.line_to(W, H)
    ctx.close_path()
    fill_outlined(ctx, linear(W - 34, 0, W, 0, P.mix(P.WOOD_DARK, (0, 0, 0, 1), 0.3), P.WOOD), 1.6)
    for k in (0.25, 0.5, 0.75):
        ctx.move_to(W - 34 * (1 - k), 14 * (1 - k))
        ctx.line_to(W - 34 * (1 - k), H - 8 * (1 - k))
        stroke(ctx, with_alpha(P.OUTLINE, 0.6), 1.0)
    ctx.rectangle(W - 40, 14, 6, H - 22)
    fill_outlined(ctx, linear(W - 40, 0, W - 34, 0, P.WOOD_LIGHT, P.WOOD), 1.2)
    circle(ctx, W - 37, 140, 3.5)
    fill_outlined(ctx, radial(W - 38, 139, 4, P.BRASS_LIGHT, P.BRASS_DARK), 1.0)
    # Warm spill across the threshold.
    ctx.rectangle(0, 0, W, H)
    fill(ctx, linear(0, 0, 0, H, (0, 0, 0, 0), (0, 0, 0, 0), (0, 0, 0, 0.3)))
    ctx.rectangle(0, 0, W, H)
    stroke(ctx, with_alpha(P.OUTLINE, 0.9), 3.0, 0)
    canvas.save(path)
