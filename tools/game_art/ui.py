"""The user interface's panels: a parchment button for dark text (and its gilded twin for the chosen one
of a set of options), the pause menu's dark panel and the round pause button."""
from . import palette as P
from .shapes import circle, fill, fill_outlined, linear, radial, rounded_rect, shadow_under, stroke, with_alpha

BUTTON_W, BUTTON_H = 320, 72
PANEL_W, PANEL_H = 520, 420
PAUSE = 72


def draw_button(canvas, chosen=False):
    ctx = canvas.ctx
    x, y, w, h, r = 4, 3, BUTTON_W - 8, BUTTON_H - 10, 18
    shadow_under(canvas, lambda c: rounded_rect(c, x, y + 4, w, h, r), 3, 0.45)
    rounded_rect(ctx, x, y, w, h, r)
    face = (P.BRASS_GLINT, P.BRASS_LIGHT, P.BRASS) if chosen else (P.hex_color("#fbf1da"), P.PARCHMENT,
                                                                  P.PARCHMENT_SHADE)
    fill_outlined(ctx, linear(0, y, 0, y + h, *face), 3.0)
    # An inner rule and a bevel: light along the top, a warm shade along the bottom.
    rounded_rect(ctx, x + 6, y + 6, w - 12, h - 12, r - 6)
    stroke(ctx, with_alpha(P.BRASS_DARK, 0.8 if chosen else 0.35), 2.4 if chosen else 1.2)
    ctx.move_to(x + r, y + 3)
    ctx.line_to(x + w - r, y + 3)
    stroke(ctx, (1, 1, 1, 0.7), 1.6)
    for side in (-1, 1):
        cx = BUTTON_W / 2 + side * (w / 2 - 22)
        circle(ctx, cx, y + h / 2, 4)
        fill_outlined(ctx, radial(cx - 1, y + h / 2 - 1, 5, P.BRASS_LIGHT, P.BRASS_DARK), 1.0)


def draw_panel(canvas):
    ctx = canvas.ctx
    x, y, w, h, r = 6, 6, PANEL_W - 12, PANEL_H - 14, 28
    shadow_under(canvas, lambda c: rounded_rect(c, x, y + 5, w, h, r), 5, 0.5)
    rounded_rect(ctx, x, y, w, h, r)
    fill_outlined(ctx, linear(0, y, 0, y + h, with_alpha(P.NIGHT_MID, 0.9), with_alpha(P.NIGHT_TOP, 0.92)), 3.0,
                  P.NIGHT_TOP)
    rounded_rect(ctx, x + 10, y + 10, w - 20, h - 20, r - 10)
    stroke(ctx, with_alpha(P.BRASS_LIGHT, 0.55), 1.6)
    ctx.move_to(x + r, y + 2.5)
    ctx.line_to(x + w - r, y + 2.5)
    stroke(ctx, with_alpha(P.NIGHT_HAZE, 0.8), 1.4)
    for cx, cy in ((x + 24, y + 24), (x + w - 24, y + 24), (x + 24, y + h - 24), (x + w - 24, y + h - 24)):
        circle(ctx, cx, cy, 4)
        fill_outlined(ctx, radial(cx - 1, cy - 1, 5, P.BRASS_LIGHT, P.BRASS_DARK), 1.0, P.NIGHT_TOP)


def draw_pause(canvas):
    ctx = canvas.ctx
    c, r = PAUSE / 2, PAUSE / 2 - 5
    shadow_under(canvas, lambda k: circle(k, c, c + 3, r), 2.5, 0.5)
    circle(ctx, c, c, r)
    fill_outlined(ctx, radial(c - 8, c - 10, r * 1.4, P.hex_color("#fbf1da"), P.PARCHMENT, P.PARCHMENT_SHADE), 3.0)
    circle(ctx, c, c, r - 5)
    stroke(ctx, with_alpha(P.BRASS_DARK, 0.4), 1.2)
    for dx in (-8, 8):
        rounded_rect(ctx, c + dx - 4.5, c - 13, 9, 26, 3)
        fill(ctx, P.OUTLINE)
