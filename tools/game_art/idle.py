"""Sprites of the scenes' idle life, each centred on the point it turns or pulses about: the grandfather
clock's pendulum and second hand, a twinkling star and the tower lantern's halo."""
from . import palette as P
from .shapes import circle, fill, fill_outlined, radial, stroke, with_alpha
from .sky import sparkle

# The pendulum hangs from the middle of its image, so the sprite turns about its pivot; the rod and
# bob fill the lower half.
PENDULUM_W, PENDULUM_H = 30, 268
PENDULUM_ROD = 110
PENDULUM_BOB = (118, 13)  # centre below the pivot, radius
SECOND_HAND = 64
TWINKLE = 24
LANTERN_HALO = 160


def draw_pendulum(canvas):
    ctx = canvas.ctx
    cx, pivot = PENDULUM_W / 2, PENDULUM_H / 2
    drop, radius = PENDULUM_BOB
    ctx.move_to(cx, pivot)
    ctx.line_to(cx, pivot + PENDULUM_ROD)
    stroke(ctx, P.BRASS_DARK, 2.0)
    circle(ctx, cx, pivot + drop, radius)
    fill_outlined(ctx, radial(cx - 4, pivot + drop - 4, radius + 2, P.BRASS_GLINT, P.BRASS, P.BRASS_DARK), 1.3)


def draw_second_hand(canvas):
    """A thin red hand pointing up from the middle, with a short tail and a brass cap."""
    ctx = canvas.ctx
    c = SECOND_HAND / 2
    ctx.move_to(c, c + 7)
    ctx.line_to(c, c - 29)
    stroke(ctx, P.KNOB_DARK, 1.3)
    circle(ctx, c, c, 2.2)
    fill(ctx, P.BRASS_DARK)


def draw_twinkle(canvas):
    """A bright point with four rays, for a star that comes and goes."""
    ctx = canvas.ctx
    c = TWINKLE / 2
    circle(ctx, c, c, c - 1)
    fill(ctx, radial(c, c, c - 1, with_alpha(P.STAR_CORE, 0.45), with_alpha(P.STAR_GOLD, 0)))
    sparkle(ctx, c, c, c - 1, with_alpha(P.STAR_WHITE, 0.9), 1.0)
    circle(ctx, c, c, 1.6)
    fill(ctx, P.STAR_CORE)


def draw_lantern_halo(canvas):
    """Warm light that fades to nothing at the edge; the scene pulses its opacity."""
    ctx = canvas.ctx
    c = LANTERN_HALO / 2
    circle(ctx, c, c, c)
    fill(ctx, radial(c, c, c, (0.0, with_alpha(P.LAMP_BRIGHT, 0.7)), (0.4, with_alpha(P.LAMP, 0.3)),
                     (1.0, with_alpha(P.LAMP, 0.0))))
