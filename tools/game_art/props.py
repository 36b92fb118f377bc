"""The workshop's loose things: the crate, the brass key (lying, and turned in the lock) and the
doorway's navigation arrow."""
import math
import random

from . import palette as P
from .shapes import (circle, fill, fill_outlined, gear, linear, radial, rounded_rect, shadow_under, stroke,
                     with_alpha, wood_grain)
from .sky import sparkle

CRATE = 120
KEY_W, KEY_H = 80, 40


def draw_crate(canvas):
    ctx = canvas.ctx
    rng = random.Random(5)
    s, edge = CRATE, 15
    # The back boards show through the gaps between the front slats.
    rounded_rect(ctx, 2, 2, s - 4, s - 2, 3)
    fill_outlined(ctx, P.hex_color("#3a2213"), 2.0)
    for i, y in enumerate((edge + 2, edge + 31, edge + 60)):
        h = 27
        ctx.rectangle(edge - 1, y, s - 2 * edge + 2, h)
        fill_outlined(ctx, linear(0, y, 0, y + h, P.WOOD_PALE, P.WOOD_LIGHT, P.WOOD), 1.4)
        wood_grain(ctx, edge, y + 2, s - 2 * edge, h - 4, with_alpha(P.WOOD_DARK, 0.55), rng, lines=3)
    # The diagonal brace, then the frame over it.
    ctx.save()
    ctx.rectangle(edge, edge, s - 2 * edge, s - 2 * edge)
    ctx.clip()
    ctx.move_to(edge - 6, s - edge - 10)
    ctx.line_to(s - edge - 10, edge - 6)
    ctx.line_to(s - edge + 6, edge + 10)
    ctx.line_to(edge + 10, s - edge + 6)
    ctx.close_path()
    fill_outlined(ctx, linear(edge, s - edge, s - edge, edge, P.WOOD, P.WOOD_LIGHT, P.WOOD), 1.5)
    ctx.restore()
    for x, y, w, h in ((0, 0, s, edge), (0, s - edge, s, edge), (0, edge, edge, s - 2 * edge),
                       (s - edge, edge, edge, s - 2 * edge)):
        rounded_rect(ctx, x + 1, y + 1, w - 2, h - 2, 2)
        fill_outlined(ctx, linear(x, y, x + w if h > w else x, y if h > w else y + h, P.WOOD_LIGHT, P.WOOD, P.WOOD_DARK),
                      1.8)
        wood_grain(ctx, x + 3, y + 2, w - 6, h - 4, with_alpha(P.WOOD_DARK, 0.6), rng, lines=2, vertical=h > w)
    # Nails at the corners and a stencilled gear: the clockmaker's mark.
    for x, y in ((7.5, 7.5), (s - 7.5, 7.5), (7.5, s - 7.5), (s - 7.5, s - 7.5), (s / 2, 7.5), (s / 2, s - 7.5)):
        circle(ctx, x, y, 2.2)
        fill_outlined(ctx, radial(x - 0.6, y - 0.6, 2.6, P.IRON_LIGHT, P.IRON_DARK), 0.8)
    gear(ctx, s * 0.66, s * 0.66, 9, 8, 3, hole=3.5)
    ctx.set_fill_rule(1)
    fill(ctx, with_alpha(P.WOOD_DARK, 0.5))
    ctx.set_fill_rule(0)
    # Light from above: the top edge catches it, the bottom sinks into shade.
    ctx.rectangle(1, 1, s - 2, s - 2)
    fill(ctx, linear(0, 0, 0, s, (1, 0.9, 0.7, 0.10), (0, 0, 0, 0), (0, 0, 0, 0.22)))


def draw_key(canvas):
    ctx = canvas.ctx
    cy = KEY_H / 2 - 2
    brass = linear(0, cy - 12, 0, cy + 12, P.BRASS_GLINT, P.BRASS_LIGHT, P.BRASS, P.BRASS_DARK)
    shadow_under(canvas, lambda c: key_outline(c, cy + 3, 1.5), 2, 0.35)
    key_outline(ctx, cy)
    ctx.set_fill_rule(1)
    fill_outlined(ctx, brass, 1.5)
    ctx.set_fill_rule(0)
    # Engraving on the bow and a collar ring.
    circle(ctx, 16, cy, 9.5)
    stroke(ctx, with_alpha(P.BRASS_DARK, 0.6), 0.9)
    for x in (32, 36):
        ctx.move_to(x, cy - 4.5)
        ctx.line_to(x, cy + 4.5)
        stroke(ctx, with_alpha(P.BRASS_DARK, 0.8), 1.0)
    ctx.move_to(38, cy - 1.5)
    ctx.line_to(62, cy - 1.5)
    stroke(ctx, with_alpha(P.BRASS_GLINT, 0.9), 1.0)
    sparkle(ctx, 10, cy - 8, 5, (1, 1, 1, 0.95), 1.0)


def key_outline(ctx, cy, dx=0.0):
    """The key's silhouette: a ring bow with a four-leaf cut-out, a collar, the shaft and a toothed bit."""
    ctx.new_sub_path()
    ctx.arc(16 + dx, cy, 13, 0, 2 * math.pi)
    ctx.close_path()
    for a in range(4):
        ang = a * math.pi / 2 + math.pi / 4
        circle(ctx, 16 + dx + 4 * math.cos(ang), cy + 4 * math.sin(ang), 3.6)
    rounded_rect(ctx, 28 + dx, cy - 5.5, 11, 11, 2)
    rounded_rect(ctx, 37 + dx, cy - 3, 38, 6, 2)
    ctx.move_to(58 + dx, cy + 2)
    for x, y in ((58, 14), (62, 14), (62, 10), (66, 10), (66, 15), (70, 15), (70, 8), (74, 8), (74, 2)):
        ctx.line_to(x + dx, cy + y)
    ctx.close_path()


def draw_key_in_lock(canvas):
    """The key turned in the keyhole (the image's centre): the bow stands up out of the plate."""
    ctx = canvas.ctx
    cx, cy = 20, 30
    bow_y, bow_r = cy - 17, 11
    brass = linear(cx - 14, 0, cx + 14, 0, P.BRASS_DARK, P.BRASS_LIGHT, P.BRASS_GLINT, P.BRASS, P.BRASS_DARK)
    shadow_under(canvas, lambda c: (rounded_rect(c, cx - 2, cy - 8, 9, 12, 3), circle(c, cx + 3, bow_y + 3, bow_r)),
                 2.5, 0.45)
    circle(ctx, cx, cy, 6.5)
    fill_outlined(ctx, radial(cx - 2, cy - 2, 8, P.BRASS_LIGHT, P.BRASS_DARK), 1.2)
    rounded_rect(ctx, cx - 3.5, cy - 9, 7, 11, 2.5)
    fill_outlined(ctx, brass, 1.3)
    rounded_rect(ctx, cx - 5.5, bow_y + bow_r - 3, 11, 5, 2)
    fill_outlined(ctx, brass, 1.3)
    ctx.new_sub_path()
    ctx.arc(cx, bow_y, bow_r, 0, 2 * math.pi)
    ctx.close_path()
    for a in range(4):
        ang = a * math.pi / 2 + math.pi / 4
        circle(ctx, cx + 3.4 * math.cos(ang), bow_y + 3.4 * math.sin(ang), 3.0)
    ctx.set_fill_rule(1)
    fill_outlined(ctx, radial(cx - 4, bow_y - 4, 15, P.BRASS_GLINT, P.BRASS_LIGHT, P.BRASS, P.BRASS_DARK), 1.4)
    ctx.set_fill_rule(0)
    sparkle(ctx, cx - 5, bow_y - 6, 4, (1, 1, 1, 0.9), 0.9)


def draw_arrow_up(canvas):
    ctx = canvas.ctx

    def chevron(c, dy=0.0):
        c.move_to(12, 54 + dy)
        c.line_to(40, 26 + dy)
        c.line_to(68, 54 + dy)
    shadow = canvas.new_layer()
    chevron(shadow.ctx, 4)
    stroke(shadow.ctx, (0, 0, 0, 1), 22)
    canvas.draw(shadow.blurred(4), 0.5)
    chevron(ctx)
    stroke(ctx, with_alpha(P.OUTLINE, 0.9), 21)
    chevron(ctx)
    ctx.set_source(linear(0, 20, 0, 62, (1, 1, 1, 1), P.hex_color("#ebe4d6")))
    ctx.set_line_width(15)
    ctx.set_line_cap(1)
    ctx.set_line_join(1)
    ctx.stroke()
    ctx.move_to(18, 50)
    ctx.line_to(40, 28)
    stroke(ctx, (1, 1, 1, 0.9), 3)
