"""Clock faces and brass gears, drawn wherever the clockmaker's trade shows."""
import math

from . import palette as P
from .shapes import circle, fill, fill_outlined, gear, radial, shadow_under, stroke, with_alpha


def clock_face(canvas, cx, cy, r, hours=10.2, face=None, rim=True, outline=P.OUTLINE):
    """A dial with twelve marks and two hands; hours is the time shown (10.2 is about ten past ten)."""
    ctx = canvas.ctx
    if rim:
        shadow_under(canvas, lambda c: circle(c, cx + r * 0.06, cy + r * 0.1, r * 1.12), max(2, r * 0.1), 0.45)
        circle(ctx, cx, cy, r * 1.12)
        fill_outlined(ctx, radial(cx - r * 0.3, cy - r * 0.3, r * 1.4, P.BRASS_LIGHT, P.BRASS, P.BRASS_DARK),
                      max(1.0, r * 0.035), outline)
    circle(ctx, cx, cy, r)
    if face is None:
        face = radial(cx - r * 0.2, cy - r * 0.25, r * 1.2, P.hex_color("#fffaf0"), P.PARCHMENT, P.PARCHMENT_SHADE)
    fill_outlined(ctx, face, max(0.8, r * 0.03), outline, 0.6)
    for i in range(12):
        a = i * math.pi / 6
        inner = r * (0.74 if i % 3 == 0 else 0.83)
        ctx.move_to(cx + inner * math.cos(a), cy + inner * math.sin(a))
        ctx.line_to(cx + r * 0.9 * math.cos(a), cy + r * 0.9 * math.sin(a))
        stroke(ctx, P.WOOD_DARK, max(0.8, r * (0.06 if i % 3 == 0 else 0.03)))
    minute_angle = (hours % 1) * 2 * math.pi - math.pi / 2
    hour_angle = (hours % 12) / 12 * 2 * math.pi - math.pi / 2
    for angle, length, width in ((hour_angle, 0.5, 0.08), (minute_angle, 0.74, 0.05)):
        ctx.move_to(cx - r * 0.12 * math.cos(angle), cy - r * 0.12 * math.sin(angle))
        ctx.line_to(cx + r * length * math.cos(angle), cy + r * length * math.sin(angle))
        stroke(ctx, P.IRON_DARK, max(1.0, r * width))
    circle(ctx, cx, cy, max(1.2, r * 0.07))
    fill(ctx, P.BRASS_DARK)
    # A glint across the glass.
    ctx.save()
    circle(ctx, cx, cy, r * 0.95)
    ctx.clip()
    ctx.move_to(cx - r, cy - r * 0.2)
    ctx.curve_to(cx - r * 0.5, cy - r * 0.9, cx + r * 0.2, cy - r * 1.0, cx + r * 0.6, cy - r * 0.9)
    ctx.line_to(cx + r, cy - r * 1.2)
    ctx.line_to(cx - r, cy - r * 1.2)
    ctx.close_path()
    fill(ctx, (1, 1, 1, 0.18))
    ctx.restore()


def brass_gear(canvas, cx, cy, r, teeth, spokes=5, turn=0.0, tone=1.0):
    """A brass gear with spokes; tone below 1 darkens it for gears further back."""
    ctx = canvas.ctx
    depth = r * 0.16

    def shade(color):
        return P.mix((0, 0, 0, 1), color, tone)
    shadow_under(canvas, lambda c: gear(c, cx + r * 0.05, cy + r * 0.1, r, teeth, depth), max(1.5, r * 0.08), 0.4)
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(turn)
    gear(ctx, 0, 0, r, teeth, depth)
    fill_outlined(ctx, radial(-r * 0.4, -r * 0.4, r * 1.6, shade(P.BRASS_LIGHT), shade(P.BRASS),
                              shade(P.BRASS_DARK)), max(0.8, r * 0.03))
    # Cut-outs between the spokes show the wall behind as shadow.
    ctx.set_fill_rule(0)
    for i in range(spokes):
        a0 = i * 2 * math.pi / spokes + 0.22
        a1 = (i + 1) * 2 * math.pi / spokes - 0.22
        ctx.new_sub_path()
        ctx.arc(0, 0, r * 0.74, a0, a1)
        ctx.arc_negative(0, 0, r * 0.34, a1 - 0.12, a0 + 0.12)
        ctx.close_path()
    fill(ctx, with_alpha(shade(P.BRASS_DARK), 0.85))
    circle(ctx, 0, 0, r * 0.8)
    stroke(ctx, with_alpha(shade(P.BRASS_LIGHT), 0.5), max(0.6, r * 0.03))
    circle(ctx, 0, 0, r * 0.2)
    fill_outlined(ctx, radial(-r * 0.05, -r * 0.05, r * 0.25, shade(P.BRASS_LIGHT), shade(P.BRASS_DARK)),
                  max(0.6, r * 0.025))
    circle(ctx, 0, 0, r * 0.07)
    fill(ctx, shade(P.IRON_DARK))
    ctx.restore()
