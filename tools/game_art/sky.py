"""The night sky every scene shares: a deep blue gradient, scattered twinkling stars and the golden star."""
import math

import cairo

from . import palette as P
from .shapes import circle, fill, linear, radial, star, with_alpha


def paint_sky(canvas, x, y, w, h, rng, stars=160, horizon=None, keep_clear=()):
    """Fills the rectangle with night; keep_clear lists (x0, y0, x1, y1) boxes that get fewer stars, so
    text laid over them stays calm."""
    ctx = canvas.ctx
    horizon = y + h if horizon is None else horizon
    ctx.rectangle(x, y, w, h)
    fill(ctx, linear(0, y, 0, horizon, (0.0, P.NIGHT_TOP), (0.55, P.NIGHT_MID), (0.9, P.NIGHT_LOW),
                     (1.0, P.NIGHT_HAZE)))
    # A faint band of the galaxy across the sky.
    band = canvas.new_layer()
    b = band.ctx
    b.save()
    b.translate(x + w * 0.5, y + h * 0.45)
    b.rotate(-0.35)
    b.scale(w * 0.75, h * 0.12)
    circle(b, 0, 0, 1)
    b.restore()
    fill(b, radial(x + w * 0.5, y + h * 0.45, w * 0.5, with_alpha(P.NIGHT_HAZE, 0.22),
                   with_alpha(P.NIGHT_HAZE, 0.0)))
    canvas.draw(band.blurred(max(6, w * 0.02)))
    paint_stars(canvas, x, y, w, h, rng, stars, keep_clear)


def paint_stars(canvas, x, y, w, h, rng, count, keep_clear=()):
    ctx = canvas.ctx
    for _ in range(count):
        sx, sy = x + rng.uniform(0, w), y + rng.uniform(0, h)
        if any(x0 < sx < x1 and y0 < sy < y1 for x0, y0, x1, y1 in keep_clear) and rng.random() < 0.8:
            continue
        size = rng.random() ** 3 * 1.9 + 0.45
        tint = P.mix(P.STAR_WHITE, P.STAR_GOLD, rng.random() * 0.35)
        alpha = rng.uniform(0.45, 1.0)
        if size > 1.5:
            circle(ctx, sx, sy, size * 3.2)
            fill(ctx, radial(sx, sy, size * 3.2, with_alpha(tint, 0.28 * alpha), with_alpha(tint, 0)))
            sparkle(ctx, sx, sy, size * 3.4, with_alpha(tint, 0.7 * alpha), 0.5)
        circle(ctx, sx, sy, size)
        fill(ctx, with_alpha(tint, alpha))


def sparkle(ctx, cx, cy, length, color, width):
    """Four thin rays, the glint of a bright point."""
    for angle in (0, math.pi / 2):
        dx, dy = math.cos(angle) * length, math.sin(angle) * length
        ctx.move_to(cx - dx, cy - dy)
        ctx.line_to(cx + dx, cy + dy)
        gradient = linear(cx - dx, cy - dy, cx + dx, cy + dy, with_alpha(color, 0), color, with_alpha(color, 0))
        ctx.set_source(gradient)
        ctx.set_line_width(width)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()


def paint_golden_star(canvas, cx, cy, size):
    """The clockmaker's star: a wide warm halo, long soft rays and a five-pointed core."""
    ctx = canvas.ctx
    circle(ctx, cx, cy, size * 4.5)
    fill(ctx, radial(cx, cy, size * 4.5, (0.0, with_alpha(P.STAR_GOLD, 0.55)), (0.25, with_alpha(P.STAR_GOLD, 0.18)),
                     (1.0, with_alpha(P.STAR_GOLD, 0.0))))
    for angle, length, width in ((0, 5.5, 0.3), (math.pi / 4, 3.0, 0.2)):
        layer = canvas.new_layer()
        layer.ctx.translate(cx, cy)
        layer.ctx.rotate(angle)
        layer.ctx.translate(-cx, -cy)
        sparkle(layer.ctx, cx, cy, size * length, with_alpha(P.STAR_CORE, 0.95), size * width)
        canvas.draw(layer.blurred(size * 0.08))
    star(ctx, cx, cy, size, size * 0.45)
    fill(ctx, radial(cx, cy, size, P.STAR_CORE, P.STAR_GOLD))
    circle(ctx, cx, cy, size * 0.35)
    fill(ctx, radial(cx, cy, size * 0.5, (0.0, (1, 1, 1, 1)), (1.0, with_alpha(P.STAR_CORE, 0))))
