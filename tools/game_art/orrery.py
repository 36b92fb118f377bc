"""The orrery room: a great brass board framed by rails, faint orbits drawn round the sun at its top, the
machine's gears and planets on arms either side. The sun, the planet plates (the bricks), the little star
(the ball) and the brass bar (the paddle) are sprites; the rails sit where the scene's walls are."""
import math
import random

import cairo

from . import palette as P
from .canvas import Canvas
from .clockwork import brass_gear
from .shapes import circle, ellipse, fill, fill_outlined, linear, radial, rounded_rect, shadow_under, star, stroke, with_alpha
from .sky import paint_stars, sparkle
from .world import SCREEN_H, SCREEN_W, px, py

BOARD_LEFT, BOARD_RIGHT = -3.6, 3.6      # inner edges of the side walls, world x
BOARD_TOP, BOARD_BOTTOM = 3.2, -2.2      # inner edges of the top and bottom walls, world y; the bottom clears the subtitle
SUN_Y = 2.65
BRICK_W, BRICK_H = 90, 40
BALL = 36
PADDLE_W, PADDLE_H = 170, 30
SUN = 110
ENAMELS = {"blue": "#3f6fb8", "red": "#b8453f", "green": "#3f9a6a"}


def make_orrery_background(path):
    rng = random.Random(53)
    canvas = Canvas(SCREEN_W, SCREEN_H)
    ctx = canvas.ctx
    ctx.rectangle(0, 0, SCREEN_W, SCREEN_H)
    fill(ctx, radial(SCREEN_W / 2, SCREEN_H * 0.3, SCREEN_W * 0.8, P.hex_color("#26204a"), P.hex_color("#141232"),
                     P.hex_color("#0a0a1c")))
    paint_stars(canvas, 0, 0, SCREEN_W, SCREEN_H, rng, 90)
    paint_machine(canvas, rng)
    paint_board(canvas, rng)
    canvas.save(path)


def paint_machine(canvas, rng):
    """Gears and planets on long arms, left and right of the board."""
    ctx = canvas.ctx
    for gx, gy, r, teeth, tone in ((120, 160, 70, 18, 0.6), (210, 250, 38, 11, 0.7), (1150, 520, 80, 20, 0.6),
                                   (1060, 430, 40, 12, 0.7), (90, 600, 55, 14, 0.55), (1190, 140, 46, 13, 0.55)):
        brass_gear(canvas, gx, gy, r, teeth, 5, rng.uniform(0, 1), tone=tone)
    for (ox, oy), length, angle, colour, size in (((120, 160), 150, 1.1, "#c9a06a", 18),
                                                  ((1150, 520), 170, -2.2, "#6aa0c9", 22),
                                                  ((1190, 140), 120, 2.0, "#c96a6a", 14)):
        ex, ey = ox + length * math.cos(angle), oy + length * math.sin(angle)
        ctx.move_to(ox, oy)
        ctx.line_to(ex, ey)
        stroke(ctx, P.BRASS_DARK, 5)
        ctx.move_to(ox, oy)
        ctx.line_to(ex, ey)
        stroke(ctx, with_alpha(P.BRASS_LIGHT, 0.6), 1.5)
        shadow_under(canvas, lambda c: circle(c, ex + 3, ey + 4, size), 4, 0.5)
        circle(ctx, ex, ey, size)
        tint = P.hex_color(colour)
        fill_outlined(ctx, radial(ex - size * 0.4, ey - size * 0.4, size * 1.5, P.mix(tint, (1, 1, 1, 1), 0.5), tint,
                                  P.mix(tint, (0, 0, 0, 1), 0.6)), 1.2)


def paint_board(canvas, rng):
    ctx = canvas.ctx
    x0, x1 = px(BOARD_LEFT), px(BOARD_RIGHT)
    y0, y1 = py(BOARD_TOP), py(BOARD_BOTTOM)
    shadow_under(canvas, lambda c: c.rectangle(x0 - 10, y0 - 6, x1 - x0 + 30, y1 - y0 + 26), 12, 0.7)
    ctx.rectangle(x0, y0, x1 - x0, y1 - y0)
    fill(ctx, linear(0, y0, 0, y1, P.hex_color("#121a3c"), P.hex_color("#0c1230"), P.hex_color("#070b20")))
    ctx.save()
    ctx.rectangle(x0, y0, x1 - x0, y1 - y0)
    ctx.clip()
    paint_stars(canvas, x0, y0, x1 - x0, y1 - y0, rng, 60)
    sx, sy = px(0), py(SUN_Y)
    for i, r in enumerate((120, 220, 330, 450, 580)):
        ellipse(ctx, sx, sy, r * 1.05, r * 0.78)
        stroke(ctx, with_alpha(P.BRASS_LIGHT, 0.22 - i * 0.03), 1.4)
    circle(ctx, sx, sy, 140)
    fill(ctx, radial(sx, sy, 140, with_alpha(P.LAMP, 0.25), with_alpha(P.LAMP, 0)))
    ctx.restore()
    # The rails: the walls the star bounces off.
    for rx, ry, rw, rh in ((x0 - 30, y0 - 30, 30, y1 - y0 + 60), (x1, y0 - 30, 30, y1 - y0 + 60),
                           (x0 - 30, y0 - 30, x1 - x0 + 60, 30), (x0 - 30, y1, x1 - x0 + 60, 30)):
        rounded_rect(ctx, rx, ry, rw, rh, 6)
        horizontal = rw > rh
        gradient = (linear(0, ry, 0, ry + rh, P.BRASS_LIGHT, P.BRASS, P.BRASS_DARK) if horizontal else
                    linear(rx, 0, rx + rw, 0, P.BRASS_LIGHT, P.BRASS, P.BRASS_DARK))
        fill_outlined(ctx, gradient, 1.6)
    for i in range(16):
        for bx, by in ((x0 - 15, y0 + 20 + i * (y1 - y0 - 40) / 15), (x1 + 15, y0 + 20 + i * (y1 - y0 - 40) / 15)):
            circle(ctx, bx, by, 3)
            fill_outlined(ctx, radial(bx - 1, by - 1, 4, P.BRASS_GLINT, P.BRASS_DARK), 0.8)


def draw_sun(canvas):
    ctx = canvas.ctx
    c, r = SUN / 2, SUN * 0.3
    circle(ctx, c, c, c)
    fill(ctx, radial(c, c, c, with_alpha(P.LAMP_BRIGHT, 0.5), with_alpha(P.LAMP, 0)))
    for i in range(12):
        a = i * math.pi / 6
        ctx.move_to(c + r * 1.1 * math.cos(a - 0.12), c + r * 1.1 * math.sin(a - 0.12))
        ctx.line_to(c + r * 1.6 * math.cos(a), c + r * 1.6 * math.sin(a))
        ctx.line_to(c + r * 1.1 * math.cos(a + 0.12), c + r * 1.1 * math.sin(a + 0.12))
        fill(ctx, P.BRASS_LIGHT)
    circle(ctx, c, c, r)
    fill_outlined(ctx, radial(c - r * 0.3, c - r * 0.3, r * 1.4, P.STAR_CORE, P.STAR_GOLD, P.BRASS), 1.4)


def draw_sun_lit(canvas):
    """The blaze that fills the sun once the star reaches it."""
    ctx = canvas.ctx
    c = canvas.width / 2
    circle(ctx, c, c, c)
    fill(ctx, radial(c, c, c, with_alpha(P.STAR_CORE, 0.95), with_alpha(P.STAR_GOLD, 0.6),
                     with_alpha(P.LAMP, 0)))
    sparkle(ctx, c, c, c * 0.95, with_alpha(P.STAR_WHITE, 0.9), 3)


def draw_ball(canvas):
    ctx = canvas.ctx
    c = BALL / 2
    circle(ctx, c, c, c)
    fill(ctx, radial(c, c, c, with_alpha(P.STAR_WHITE, 0.7), with_alpha(P.hex_color("#9ecbff"), 0)))
    star(ctx, c, c, c * 0.62, c * 0.28, 5)
    fill_outlined(ctx, radial(c - 2, c - 2, c, P.STAR_WHITE, P.hex_color("#cfe4ff")), 0.8, P.hex_color("#3a5a9a"))


def draw_paddle(canvas):
    ctx = canvas.ctx
    w, h = PADDLE_W, PADDLE_H
    shadow_under(canvas, lambda c: rounded_rect(c, 4, 6, w - 8, h - 8, h / 2 - 4), 3, 0.5)
    rounded_rect(ctx, 2, 2, w - 4, h - 6, (h - 6) / 2)
    fill_outlined(ctx, linear(0, 2, 0, h - 4, P.BRASS_GLINT, P.BRASS_LIGHT, P.BRASS, P.BRASS_DARK), 1.6)
    for x in (18, w - 18):
        circle(ctx, x, h / 2 - 2, 4)
        fill_outlined(ctx, radial(x - 1, h / 2 - 3, 5, P.IRON_LIGHT, P.IRON_DARK), 0.8)
    ctx.rectangle(36, h / 2 - 4, w - 72, 3)
    fill(ctx, with_alpha(P.BRASS_DARK, 0.6))


def draw_brick(colour):
    """A planet plate: an enamelled tile in a brass rim with a small planet painted on it."""
    def draw(canvas):
        ctx = canvas.ctx
        w, h = BRICK_W, BRICK_H
        tint = P.hex_color(ENAMELS[colour])
        shadow_under(canvas, lambda c: rounded_rect(c, 4, 6, w - 8, h - 8, 7), 3, 0.5)
        rounded_rect(ctx, 2, 2, w - 6, h - 6, 7)
        fill_outlined(ctx, linear(0, 0, 0, h, P.BRASS_LIGHT, P.BRASS_DARK), 1.4)
        rounded_rect(ctx, 6, 6, w - 14, h - 14, 5)
        fill(ctx, linear(0, 6, 0, h - 8, P.mix(tint, (1, 1, 1, 1), 0.3), tint, P.mix(tint, (0, 0, 0, 1), 0.4)))
        cx, cy = w / 2 - 2, h / 2 - 2
        ellipse(ctx, cx, cy, 17, 5)
        stroke(ctx, with_alpha(P.BRASS_GLINT, 0.8), 1.3)
        circle(ctx, cx, cy, 8)
        fill_outlined(ctx, radial(cx - 3, cy - 3, 10, P.STAR_WHITE, P.mix(tint, (1, 1, 1, 1), 0.5)), 0.8)
    return draw
