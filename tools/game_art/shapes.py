"""Paths, fills and effects shared by the images."""
import math

import cairo

from .palette import OUTLINE


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.close_path()


def star(ctx, cx, cy, outer, inner, points=5, turn=-math.pi / 2):
    ctx.new_sub_path()
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / points
        ctx.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


def gear(ctx, cx, cy, radius, teeth, depth, hole=0.0):
    """A gear's outline: trapezoid teeth on a disc, with an optional axle hole (even-odd fill)."""
    ctx.new_sub_path()
    step = 2 * math.pi / teeth
    for i in range(teeth):
        a = i * step
        for frac, r in ((0.0, radius), (0.18, radius + depth), (0.5, radius + depth), (0.68, radius)):
            ctx.line_to(cx + r * math.cos(a + frac * step), cy + r * math.sin(a + frac * step))
    ctx.close_path()
    if hole:
        circle(ctx, cx, cy, hole)


def linear(x0, y0, x1, y1, *stops):
    """A linear gradient from (offset, colour) pairs, or from colours spread evenly."""
    gradient = cairo.LinearGradient(x0, y0, x1, y1)
    _add_stops(gradient, stops)
    return gradient


def radial(cx, cy, r, *stops, inner=0.0, fx=None, fy=None):
    gradient = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, inner, cx, cy, r)
    _add_stops(gradient, stops)
    return gradient


def _add_stops(gradient, stops):
    # (offset, colour) pairs have two items; a bare colour has four.
    if stops and len(stops[0]) == 2:
        for offset, color in stops:
            gradient.add_color_stop_rgba(offset, *color)
    else:
        for i, color in enumerate(stops):
            gradient.add_color_stop_rgba(i / max(1, len(stops) - 1), *color)


def set_paint(ctx, source):
    """source is a cairo pattern or an RGBA tuple."""
    if isinstance(source, cairo.Pattern):
        ctx.set_source(source)
    else:
        ctx.set_source_rgba(*source)


def fill_outlined(ctx, source, width=1.5, outline=OUTLINE, outline_alpha=0.85):
    """Fills the current path with source and strokes it with the soft dark outline every shape wears."""
    set_paint(ctx, source)
    ctx.fill_preserve()
    ctx.set_source_rgba(outline[0], outline[1], outline[2], outline[3] * outline_alpha)
    ctx.set_line_width(width)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def fill(ctx, source):
    set_paint(ctx, source)
    ctx.fill()


def stroke(ctx, color, width, cap=cairo.LINE_CAP_ROUND):
    ctx.set_source_rgba(*color)
    ctx.set_line_width(width)
    ctx.set_line_cap(cap)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def with_alpha(color, alpha):
    return color[:3] + (alpha,)


def shadow_under(canvas, draw_shape, radius, alpha=0.45, dx=0.0, dy=0.0, color=(0, 0, 0)):
    """Paints a soft shadow of the shape draw_shape(ctx) makes as a path, offset and blurred."""
    layer = canvas.new_layer()
    draw_shape(layer.ctx)
    layer.ctx.set_source_rgba(*color, 1)
    layer.ctx.fill()
    canvas.draw(layer.blurred(radius), alpha, dx=dx, dy=dy)


def glow_around(canvas, art, color, radius, strength=1.0):
    """Paints a soft halo of color around the opaque parts of the layer art, under it."""
    halo = art.new_layer()
    halo.ctx.identity_matrix()
    halo.ctx.set_source_rgba(*color[:3], 1)
    halo.ctx.mask_surface(art.surface, 0, 0)
    blurred = halo.blurred(radius)
    canvas.draw(blurred, min(1.0, strength))
    if strength > 1.0:
        canvas.draw(blurred, strength - 1.0)


def wood_grain(ctx, x, y, w, h, color, rng, lines=6, vertical=False, width=0.8, knots=0.6):
    """Wavy grain strokes along a board, clipped to it, with the odd knot."""
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    length, across = (h, w) if vertical else (w, h)
    for i in range(lines):
        offset = across * (i + 0.5 + rng.uniform(-0.3, 0.3)) / lines
        phase, amplitude = rng.uniform(0, 6.28), rng.uniform(0.6, 2.2)
        wave = rng.uniform(0.015, 0.045)
        steps = max(8, int(length / 6))
        for s in range(steps + 1):
            t = s * length / steps
            d = offset + amplitude * math.sin(phase + t * wave)
            px, py = (x + d, y + t) if vertical else (x + t, y + d)
            ctx.line_to(px, py) if s else ctx.move_to(px, py)
        stroke(ctx, with_alpha(color, color[3] * rng.uniform(0.5, 1.0)), width * rng.uniform(0.7, 1.3))
    if rng.random() < knots:
        t, d = rng.uniform(0.2, 0.8) * length, rng.uniform(0.3, 0.7) * across
        kx, ky = (x + d, y + t) if vertical else (x + t, y + d)
        rx, ry = (across * 0.09, across * 0.2) if vertical else (across * 0.2, across * 0.09)
        for k in range(2):
            ellipse(ctx, kx, ky, rx * (1 - 0.45 * k), ry * (1 - 0.45 * k))
            stroke(ctx, with_alpha(color, color[3] * 0.9), width)
    ctx.restore()
