"""The tower's moving parts: the dome shutter, the brass telescope on its tripod, the lever (its wall
plate and handle) and the glow laid over the star at the end."""
import math
import random

from . import palette as P
from .shapes import (circle, ellipse, fill, fill_outlined, linear, radial, rounded_rect, shadow_under, star, stroke,
                     with_alpha, wood_grain)
from .sky import sparkle

SHUTTER_W, SHUTTER_H = 200, 310
TELESCOPE_W, TELESCOPE_H = 300, 60
STAND_W, STAND_H = 100, 200
TRACK_W, TRACK_H = 40, 240
HANDLE_W, HANDLE_H = 80, 50
STEEL = P.hex_color("#556683")
STEEL_LIGHT = P.hex_color("#8596b5")
STEEL_DARK = P.hex_color("#27324a")


def draw_shutter(canvas):
    """Overlapping curved plates, shorter towards the top where the dome bends away."""
    ctx = canvas.ctx
    w, h = SHUTTER_W, SHUTTER_H
    heights = [70, 64, 58, 50, 42, 26]
    y = h
    for i, ph in enumerate(heights):
        top = max(0, y - ph - 6)
        rounded_rect(ctx, 1, top, w - 2, y - top, 4)
        # Across each plate the light rolls over its curve; the lower lip catches the lantern.
        fill_outlined(ctx, linear(0, 0, w, 0, STEEL_DARK, STEEL, STEEL_LIGHT, STEEL, STEEL_DARK), 1.8, P.NIGHT_TOP)
        ctx.rectangle(2, top, w - 4, y - top)
        fill(ctx, linear(0, top, 0, y, (0, 0, 0.05, 0.25), (0, 0, 0, 0), (1, 0.85, 0.6, 0.08)))
        ctx.move_to(4, y - 3)
        ctx.line_to(w - 4, y - 3)
        stroke(ctx, with_alpha(STEEL_LIGHT, 0.7), 1.4)
        if top > 0:
            shadow_under(canvas, lambda c: c.rectangle(0, top - 2, w, 8), 3, 0.5)
        for x in range(12, w - 4, 22):
            circle(ctx, x, y - 9, 2.6)
            fill_outlined(ctx, radial(x - 0.8, y - 9.8, 3.2, STEEL_LIGHT, STEEL_DARK), 0.8, P.NIGHT_TOP)
        y = top + 6
    # Side straps and a pull handle at the bottom edge.
    for x in (0, w - 12):
        ctx.rectangle(x, 0, 12, h)
        fill_outlined(ctx, linear(x, 0, x + 12, 0, STEEL_LIGHT, STEEL_DARK), 1.5, P.NIGHT_TOP)
        for yy in range(14, h, 30):
            circle(ctx, x + 6, yy, 2.2)
            fill(ctx, STEEL_DARK)
    ctx.move_to(w / 2 - 30, h - 30)
    ctx.curve_to(w / 2 - 30, h - 48, w / 2 + 30, h - 48, w / 2 + 30, h - 30)
    stroke(ctx, P.NIGHT_TOP, 7)
    ctx.move_to(w / 2 - 30, h - 30)
    ctx.curve_to(w / 2 - 30, h - 48, w / 2 + 30, h - 48, w / 2 + 30, h - 30)
    stroke(ctx, P.BRASS, 4)
    for x in (w / 2 - 30, w / 2 + 30):
        circle(ctx, x, h - 30, 4.5)
        fill_outlined(ctx, radial(x - 1, h - 31, 5, P.BRASS_LIGHT, P.BRASS_DARK), 1.0, P.NIGHT_TOP)


def draw_telescope(canvas):
    """Eyepiece on the left, objective lens on the right; the pivot clamp sits at the image's centre."""
    ctx = canvas.ctx
    cy = TELESCOPE_H / 2

    def brass(r):
        return linear(0, cy - r, 0, cy + r, P.BRASS_GLINT, P.BRASS_LIGHT, P.BRASS, P.BRASS_DARK)
    # Eyepiece and focuser.
    rounded_rect(ctx, 4, cy - 6, 30, 12, 3)
    fill_outlined(ctx, brass(6), 1.4)
    rounded_rect(ctx, 0, cy - 8, 10, 16, 3)
    fill_outlined(ctx, linear(0, cy - 8, 0, cy + 8, P.IRON_LIGHT, P.IRON_DARK), 1.4)
    rounded_rect(ctx, 22, cy + 4, 8, 12, 2)
    fill_outlined(ctx, brass(6), 1.2)
    # The main tube, widening a little to the lens.
    ctx.move_to(32, cy - 12)
    ctx.line_to(262, cy - 17)
    ctx.line_to(262, cy + 17)
    ctx.line_to(32, cy + 12)
    ctx.close_path()
    fill_outlined(ctx, brass(17), 1.6)
    ctx.move_to(40, cy - 6)
    ctx.line_to(256, cy - 10)
    stroke(ctx, with_alpha(P.BRASS_GLINT, 0.85), 2.0)
    for x in (60, 110, 200):
        r = 12 + (x - 32) / 230 * 5
        rounded_rect(ctx, x - 4, cy - r - 2, 8, 2 * r + 4, 2)
        fill_outlined(ctx, linear(0, cy - r, 0, cy + r, P.BRASS_LIGHT, P.BRASS_DARK), 1.2)
    # The dew cap and the glass at its end.
    rounded_rect(ctx, 258, cy - 22, 38, 44, 4)
    fill_outlined(ctx, brass(22), 1.6)
    ctx.move_to(262, cy - 15)
    ctx.line_to(292, cy - 15)
    stroke(ctx, with_alpha(P.BRASS_GLINT, 0.9), 1.6)
    ellipse(ctx, 296, cy, 4, 19)
    fill_outlined(ctx, linear(0, cy - 19, 0, cy + 19, (0.75, 0.9, 1.0, 1), (0.3, 0.45, 0.7, 1)), 1.3)
    # A finder scope on top and the pivot clamp.
    for x in (128, 176):
        ctx.rectangle(x - 3, cy - 22, 6, 8)
        fill_outlined(ctx, P.BRASS_DARK, 1.0)
    rounded_rect(ctx, 110, cy - 29, 80, 9, 3)
    fill_outlined(ctx, linear(0, cy - 29, 0, cy - 20, P.BRASS_LIGHT, P.BRASS, P.BRASS_DARK), 1.2)
    ellipse(ctx, 190, cy - 24.5, 2, 4.5)
    fill(ctx, (0.6, 0.8, 1.0, 0.9))
    rounded_rect(ctx, 136, cy - 20, 28, 40, 5)
    fill_outlined(ctx, linear(0, cy - 20, 0, cy + 20, P.IRON_LIGHT, P.IRON, P.IRON_DARK), 1.5)
    circle(ctx, 150, cy, 6)
    fill_outlined(ctx, radial(148, cy - 2, 7, P.BRASS_GLINT, P.BRASS, P.BRASS_DARK), 1.2)
    sparkle(ctx, 232, cy - 9, 6, (1, 1, 1, 0.85), 1.0)


def draw_telescope_stand(canvas):
    """A wooden tripod with a brass fork at the top that holds the telescope's pivot just above it."""
    ctx = canvas.ctx
    rng = random.Random(41)
    cx = STAND_W / 2
    shadow_under(canvas, lambda c: ellipse(c, cx, STAND_H - 4, 46, 4), 2.5, 0.5)
    # The back leg, darker, then the front two splayed.
    legs = [((cx, 26), (cx + 4, STAND_H - 6), 0.55), ((cx - 6, 26), (8, STAND_H - 3), 1.0),
            ((cx + 6, 26), (STAND_W - 8, STAND_H - 3), 1.0)]
    for (x0, y0), (x1, y1), tone in legs:
        angle = math.atan2(y1 - y0, x1 - x0)
        nx, ny = -math.sin(angle) * 4.5, math.cos(angle) * 4.5
        ctx.move_to(x0 + nx, y0 + ny)
        ctx.line_to(x1 + nx * 0.8, y1 + ny * 0.8)
        ctx.line_to(x1 - nx * 0.8, y1 - ny * 0.8)
        ctx.line_to(x0 - nx, y0 - ny)
        ctx.close_path()
        fill_outlined(ctx, linear(x0 - 5, 0, x0 + 5, 0, P.mix((0, 0, 0, 1), P.WOOD_LIGHT, tone),
                                  P.mix((0, 0, 0, 1), P.WOOD, tone)), 1.5)
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        stroke(ctx, with_alpha(P.WOOD_DARK, 0.6), 0.8)
        circle(ctx, x1, y1 - 3, 3)
        fill_outlined(ctx, P.BRASS_DARK, 0.8)
    # A brass spreader ring holding the legs, and the fork.
    ctx.move_to(22, 126)
    ctx.line_to(78, 126)
    stroke(ctx, P.OUTLINE, 5)
    ctx.move_to(22, 126)
    ctx.line_to(78, 126)
    stroke(ctx, P.BRASS, 3)
    rounded_rect(ctx, cx - 16, 20, 32, 14, 4)
    fill_outlined(ctx, linear(0, 20, 0, 34, P.WOOD_PALE, P.WOOD_DARK), 1.5)
    wood_grain(ctx, cx - 15, 21, 30, 12, with_alpha(P.WOOD_DARK, 0.5), rng, lines=2)
    for side in (-1, 1):
        ctx.move_to(cx + side * 10, 22)
        ctx.line_to(cx + side * 10, 0)
        stroke(ctx, P.OUTLINE, 7)
        ctx.move_to(cx + side * 10, 22)
        ctx.line_to(cx + side * 10, 0)
        stroke(ctx, P.BRASS, 4.5)
    rounded_rect(ctx, cx - 14, 14, 28, 8, 3)
    fill_outlined(ctx, linear(0, 14, 0, 22, P.BRASS_LIGHT, P.BRASS_DARK), 1.3)


def draw_lever_track(canvas):
    ctx = canvas.ctx
    w, h = TRACK_W, TRACK_H
    shadow_under(canvas, lambda c: rounded_rect(c, 3, 4, w - 4, h - 6, 8), 2.5, 0.6)
    rounded_rect(ctx, 1, 1, w - 4, h - 4, 8)
    fill_outlined(ctx, linear(0, 0, w, 0, P.IRON_LIGHT, P.IRON, P.IRON_DARK), 1.8, P.NIGHT_TOP)
    rounded_rect(ctx, 4, 4, w - 10, h - 10, 6)
    stroke(ctx, with_alpha(P.IRON_LIGHT, 0.5), 1.0)
    rounded_rect(ctx, w / 2 - 6, 22, 10, h - 48, 5)
    fill_outlined(ctx, linear(0, 0, w, 0, P.hex_color("#07080d"), P.IRON_DARK), 1.4, P.NIGHT_TOP)
    for y in (10, h - 14):
        circle(ctx, w / 2 - 1, y, 3)
        fill_outlined(ctx, radial(w / 2 - 2, y - 1, 3.5, P.IRON_LIGHT, P.IRON_DARK), 0.9, P.NIGHT_TOP)
        ctx.move_to(w / 2 - 3, y)
        ctx.line_to(w / 2 + 1, y)
        stroke(ctx, P.IRON_DARK, 0.8)
    # Marks beside the slot: brass up top (shut) down to red at the bottom (open).
    for i in range(9):
        y = 30 + i * (h - 64) / 8
        ctx.move_to(5, y)
        ctx.line_to(11 if i % 4 else 13, y)
        stroke(ctx, P.mix(P.BRASS_LIGHT, P.KNOB_RED, i / 8), 1.6)


def draw_lever_handle(canvas):
    """The slider block on the left (it rides in the track's slot), a brass arm and the red knob."""
    ctx = canvas.ctx
    cy = HANDLE_H / 2
    shadow_under(canvas, lambda c: (rounded_rect(c, 6, cy - 4, 50, 12, 4), circle(c, 62, cy + 3, 15)), 2.5, 0.45)
    rounded_rect(ctx, 2, cy - 12, 18, 24, 4)
    fill_outlined(ctx, linear(0, cy - 12, 0, cy + 12, P.IRON_LIGHT, P.IRON, P.IRON_DARK), 1.5, P.NIGHT_TOP)
    ctx.move_to(14, cy - 5)
    ctx.line_to(52, cy - 4)
    ctx.line_to(52, cy + 4)
    ctx.line_to(14, cy + 5)
    ctx.close_path()
    fill_outlined(ctx, linear(0, cy - 5, 0, cy + 5, P.BRASS_GLINT, P.BRASS, P.BRASS_DARK), 1.4)
    circle(ctx, 11, cy, 3.5)
    fill_outlined(ctx, radial(10, cy - 1, 4, P.BRASS_LIGHT, P.BRASS_DARK), 1.0)
    circle(ctx, 62, cy, 15)
    fill_outlined(ctx, radial(56, cy - 6, 19, P.hex_color("#ff8a73"), P.KNOB_RED, P.KNOB_DARK), 1.6)
    ellipse(ctx, 57, cy - 7, 5.5, 3.5)
    fill(ctx, (1, 1, 1, 0.65))
    circle(ctx, 68, cy + 6, 2)
    fill(ctx, (1, 1, 1, 0.25))


def draw_star_glow(canvas):
    """A soft golden bloom with rays, brightest in the middle, fading to nothing well inside the edges."""
    ctx = canvas.ctx
    c, r = 100, 98
    circle(ctx, c, c, r)
    fill(ctx, radial(c, c, r, (0.0, with_alpha(P.STAR_CORE, 0.95)), (0.12, with_alpha(P.STAR_CORE, 0.6)),
                     (0.35, with_alpha(P.STAR_GOLD, 0.25)), (0.7, with_alpha(P.STAR_GOLD, 0.07)),
                     (1.0, with_alpha(P.STAR_GOLD, 0.0))))
    rays = canvas.new_layer()
    for i in range(8):
        length = r * (0.95 if i % 2 == 0 else 0.55)
        a = i * math.pi / 4
        rays.ctx.move_to(c, c)
        rays.ctx.line_to(c + length * math.cos(a), c + length * math.sin(a))
        rays.ctx.set_source(radial(c, c, length, with_alpha(P.STAR_CORE, 0.9), with_alpha(P.STAR_GOLD, 0)))
        rays.ctx.set_line_width(5 if i % 2 == 0 else 3)
        rays.ctx.set_line_cap(1)
        rays.ctx.stroke()
    canvas.draw(rays.blurred(2.5))
    star(ctx, c, c, 16, 7)
    fill(ctx, radial(c, c, 16, (1, 1, 1, 0.9), with_alpha(P.STAR_CORE, 0.5)))
