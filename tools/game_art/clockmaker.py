"""The old clockmaker, standing: white beard, round brass glasses, leather apron, a magnifier raised in
his right hand. Feet on the image's bottom edge."""
import math

from . import palette as P
from .canvas import Canvas
from .shapes import circle, ellipse, fill, fill_outlined, linear, radial, rounded_rect, shadow_under, stroke, with_alpha

TROUSERS = P.hex_color("#5a4b44")
TROUSERS_SHADE = P.hex_color("#3e322d")
SHOE = P.hex_color("#3a2217")
CHEEK = P.hex_color("#e88f7a")


def make_clockmaker(path):
    canvas = Canvas(180, 300)
    ctx = canvas.ctx
    shadow_under(canvas, lambda c: ellipse(c, 90, 294, 58, 7), 3, 0.45)
    legs_and_shoes(ctx)
    left_arm(ctx)
    torso_and_apron(canvas)
    head(canvas)
    right_arm_with_magnifier(canvas)
    canvas.save(path)


def legs_and_shoes(ctx):
    for x0 in (58, 94):
        ctx.move_to(x0, 205)
        ctx.line_to(x0 + 28, 205)
        ctx.line_to(x0 + 26, 287)
        ctx.line_to(x0 + 2, 287)
        ctx.close_path()
        fill_outlined(ctx, linear(x0, 0, x0 + 28, 0, TROUSERS, TROUSERS_SHADE), 2.0)
    for cx, side in ((68, -1), (112, 1)):
        ctx.move_to(cx - 16 + side * 4, 297)
        ctx.curve_to(cx - 18 + side * 4, 284, cx + 14 + side * 4, 280, cx + 18 + side * 4, 293)
        ctx.line_to(cx + 18 + side * 4, 298)
        ctx.line_to(cx - 16 + side * 4, 298)
        ctx.close_path()
        fill_outlined(ctx, linear(0, 282, 0, 298, P.hex_color("#6b4230"), SHOE), 2.0)
        ellipse(ctx, cx + side * 6, 287, 6, 2.2)
        fill(ctx, (1, 1, 1, 0.25))


def left_arm(ctx):
    # Hangs relaxed at his side: shirt sleeve rolled up to the elbow, then the forearm and hand.
    ctx.move_to(44, 112)
    ctx.curve_to(30, 124, 28, 150, 30, 172)
    ctx.line_to(50, 174)
    ctx.curve_to(52, 152, 56, 132, 60, 120)
    ctx.close_path()
    fill_outlined(ctx, linear(28, 0, 60, 0, P.SHIRT_SHADE, P.SHIRT), 2.0)
    ctx.move_to(31, 176)
    ctx.curve_to(30, 192, 32, 200, 34, 208)
    ctx.line_to(46, 208)
    ctx.curve_to(48, 196, 49, 186, 49, 176)
    ctx.close_path()
    fill_outlined(ctx, linear(30, 0, 50, 0, P.SKIN_SHADE, P.SKIN), 2.0)
    rounded_rect(ctx, 27, 166, 26, 12, 5)
    fill_outlined(ctx, linear(0, 166, 0, 178, P.mix(P.SHIRT, (1, 1, 1, 1), 0.25), P.SHIRT_SHADE), 1.8)
    ellipse(ctx, 40, 214, 10, 11)
    fill_outlined(ctx, radial(37, 210, 12, P.SKIN, P.SKIN_SHADE), 2.0)


def torso_and_apron(canvas):
    ctx = canvas.ctx
    ctx.move_to(60, 104)
    ctx.curve_to(44, 106, 40, 116, 42, 130)
    ctx.curve_to(44, 160, 50, 190, 54, 212)
    ctx.line_to(126, 212)
    ctx.curve_to(130, 190, 136, 160, 138, 130)
    ctx.curve_to(140, 116, 136, 106, 120, 104)
    ctx.close_path()
    fill_outlined(ctx, linear(42, 0, 138, 0, P.SHIRT_SHADE, P.SHIRT, P.SHIRT_SHADE), 2.0)
    # A waistcoat edge peeks out beside the apron bib.
    for side in (-1, 1):
        ctx.move_to(90 + side * 30, 108)
        ctx.curve_to(90 + side * 34, 140, 90 + side * 34, 180, 90 + side * 36, 206)
        stroke(ctx, with_alpha(P.SHIRT_SHADE, 0.9), 1.4)
    # The apron: a bib on two straps, then a wide skirt to the knees.
    for side in (-1, 1):
        ctx.move_to(90 + side * 22, 128)
        ctx.line_to(90 + side * 30, 104)
        stroke(ctx, P.OUTLINE, 6.5)
        ctx.move_to(90 + side * 22, 128)
        ctx.line_to(90 + side * 30, 104)
        stroke(ctx, P.APRON_SHADE, 4.5)

    def apron(c):
        c.move_to(66, 126)
        c.line_to(114, 126)
        c.curve_to(116, 150, 118, 170, 122, 182)
        c.curve_to(132, 196, 136, 230, 134, 252)
        c.curve_to(110, 258, 70, 258, 46, 252)
        c.curve_to(44, 230, 48, 196, 58, 182)
        c.curve_to(62, 170, 64, 150, 66, 126)
        c.close_path()
    apron(ctx)
    fill_outlined(ctx, linear(46, 0, 134, 0, P.APRON_SHADE, P.APRON, P.hex_color("#9c6a3e"), P.APRON_SHADE), 2.0)
    ctx.save()
    apron(ctx)
    ctx.clip()
    for x in (62, 78, 100, 118):
        ctx.move_to(x, 186)
        ctx.curve_to(x + 2, 210, x - 1, 232, x + 1, 258)
        stroke(ctx, with_alpha(P.APRON_SHADE, 0.6), 1.2)
    ctx.restore()
    # Waist tie, a pocket with a screwdriver and a rule, and a watch chain.
    ctx.move_to(56, 184)
    ctx.curve_to(80, 188, 100, 188, 124, 184)
    stroke(ctx, P.OUTLINE, 5.5)
    ctx.move_to(56, 184)
    ctx.curve_to(80, 188, 100, 188, 124, 184)
    stroke(ctx, P.hex_color("#c9a06a"), 3.5)
    rounded_rect(ctx, 96, 132, 7, 20, 2)
    fill_outlined(ctx, P.KNOB_RED, 1.2)
    rounded_rect(ctx, 106, 136, 6, 18, 1)
    fill_outlined(ctx, P.hex_color("#e2c27a"), 1.2)
    rounded_rect(ctx, 90, 146, 26, 24, 4)
    fill_outlined(ctx, linear(0, 146, 0, 170, P.hex_color("#9c6a3e"), P.APRON_SHADE), 1.6)
    ctx.move_to(92, 150)
    ctx.line_to(114, 150)
    stroke(ctx, with_alpha(P.hex_color("#e2c27a"), 0.7), 0.9)
    ctx.move_to(68, 150)
    ctx.curve_to(72, 164, 80, 166, 84, 160)
    stroke(ctx, P.BRASS_LIGHT, 1.4)
    circle(ctx, 84, 160, 4)
    fill_outlined(ctx, radial(83, 159, 5, P.BRASS_GLINT, P.BRASS), 1.0)


def head(canvas):
    ctx = canvas.ctx
    cx, cy = 90, 62
    for side in (-1, 1):
        ellipse(ctx, cx + side * 32, cy + 6, 7, 10)
        fill_outlined(ctx, P.SKIN_SHADE, 1.8)
    circle(ctx, cx, cy, 32)
    fill_outlined(ctx, radial(cx - 8, cy - 12, 40, P.hex_color("#f7d4b0"), P.SKIN, P.SKIN_SHADE), 2.0)
    # Bald crown with a shine; white tufts over the ears.
    ellipse(ctx, cx - 10, cy - 22, 9, 5)
    fill(ctx, (1, 1, 1, 0.4))
    for side in (-1, 1):
        ctx.move_to(cx + side * 22, cy - 22)
        ctx.curve_to(cx + side * 40, cy - 26, cx + side * 44, cy - 6, cx + side * 38, cy + 4)
        ctx.curve_to(cx + side * 42, cy + 10, cx + side * 36, cy + 18, cx + side * 30, cy + 14)
        ctx.curve_to(cx + side * 32, cy + 2, cx + side * 30, cy - 10, cx + side * 22, cy - 22)
        ctx.close_path()
        fill_outlined(ctx, linear(cx, cy - 20, cx + side * 40, cy + 10, P.BEARD, P.BEARD_SHADE), 1.6)
    # The beard: a fluffy cloud from ear to ear, down over the chest.
    ctx.move_to(cx - 30, cy + 4)
    bumps = [(-34, 26), (-30, 46), (-20, 64), (-8, 76), (8, 76), (20, 64), (30, 46), (34, 26), (30, 4)]
    prev = (-30, 4)
    for bx, by in bumps:
        mx, my = (prev[0] + bx) / 2, (prev[1] + by) / 2
        nx, ny = mx * 1.18, my * 1.0 + 4
        ctx.curve_to(cx + nx, cy + ny, cx + nx, cy + ny, cx + bx, cy + by)
        prev = (bx, by)
    ctx.curve_to(cx + 20, cy + 18, cx - 20, cy + 18, cx - 30, cy + 4)
    ctx.close_path()
    fill_outlined(ctx, linear(0, cy + 4, 0, cy + 78, P.BEARD, P.BEARD_SHADE), 2.0)
    for dx, y0, y1 in ((-14, 34, 62), (0, 38, 72), (14, 34, 62), (-24, 28, 48), (24, 28, 48)):
        ctx.move_to(cx + dx, cy + y0)
        ctx.curve_to(cx + dx - 3, cy + (y0 + y1) / 2, cx + dx + 2, cy + y1 - 6, cx + dx, cy + y1)
        stroke(ctx, with_alpha(P.BEARD_SHADE, 0.8), 1.2)
    # Smile, moustache and nose.
    ctx.move_to(cx - 7, cy + 26)
    ctx.curve_to(cx - 3, cy + 31, cx + 3, cy + 31, cx + 7, cy + 26)
    ctx.close_path()
    fill_outlined(ctx, P.hex_color("#8a3a34"), 1.4)
    for side in (-1, 1):
        ctx.move_to(cx, cy + 16)
        ctx.curve_to(cx + side * 8, cy + 12, cx + side * 20, cy + 14, cx + side * 24, cy + 24)
        ctx.curve_to(cx + side * 16, cy + 26, cx + side * 8, cy + 26, cx, cy + 22)
        ctx.close_path()
        fill_outlined(ctx, linear(0, cy + 12, 0, cy + 26, P.BEARD, P.BEARD_SHADE), 1.6)
    for side in (-1, 1):
        ellipse(ctx, cx + side * 17, cy + 10, 7, 4.5)
        fill(ctx, with_alpha(CHEEK, 0.45))
    ellipse(ctx, cx, cy + 10, 7.5, 6.5)
    fill_outlined(ctx, radial(cx - 2, cy + 8, 9, P.hex_color("#f3b296"), P.hex_color("#df8c72")), 1.6)
    ellipse(ctx, cx - 2.5, cy + 7.5, 2.2, 1.5)
    fill(ctx, (1, 1, 1, 0.6))
    # Kind eyes behind round brass glasses, under bushy brows.
    for side in (-1, 1):
        ex = cx + side * 12
        circle(ctx, ex, cy - 2, 3.2)
        fill(ctx, P.hex_color("#2b2b3a"))
        circle(ctx, ex - 1, cy - 3.2, 1.1)
        fill(ctx, (1, 1, 1, 1))
        for color, width in ((P.OUTLINE, 6.0), (P.BEARD, 4.2)):
            ctx.move_to(ex - 8, cy - 12)
            ctx.curve_to(ex - 4, cy - 17, ex + 4, cy - 17, ex + 8.5, cy - 13)
            stroke(ctx, color, width)
        circle(ctx, ex, cy - 2, 9.5)
        fill(ctx, (0.85, 0.93, 1.0, 0.18))
        circle(ctx, ex, cy - 2, 9.5)
        stroke(ctx, P.OUTLINE, 3.6)
        circle(ctx, ex, cy - 2, 9.5)
        stroke(ctx, P.BRASS, 2.0)
        ctx.arc(ex, cy - 2, 7, math.radians(200), math.radians(250))
        stroke(ctx, (1, 1, 1, 0.7), 1.2)
    ctx.move_to(cx - 3, cy - 3)
    ctx.curve_to(cx - 1, cy - 6, cx + 1, cy - 6, cx + 3, cy - 3)
    stroke(ctx, P.BRASS, 1.8)


def right_arm_with_magnifier(canvas):
    ctx = canvas.ctx
    # Upper arm down to the elbow, forearm bent up to hold the magnifier by his shoulder.
    ctx.move_to(124, 110)
    ctx.curve_to(142, 118, 152, 140, 154, 164)
    ctx.line_to(136, 170)
    ctx.curve_to(134, 150, 128, 136, 118, 126)
    ctx.close_path()
    fill_outlined(ctx, linear(118, 0, 154, 0, P.SHIRT, P.SHIRT_SHADE), 2.0)
    ctx.move_to(138, 168)
    ctx.curve_to(144, 150, 148, 134, 150, 120)
    ctx.line_to(162, 124)
    ctx.curve_to(160, 140, 158, 156, 154, 170)
    ctx.close_path()
    fill_outlined(ctx, linear(138, 0, 162, 0, P.SKIN, P.SKIN_SHADE), 2.0)
    ctx.save()
    ctx.translate(146, 166)
    ctx.rotate(-0.25)
    rounded_rect(ctx, -12, -6, 26, 12, 5)
    ctx.restore()
    fill_outlined(ctx, linear(0, 160, 0, 172, P.mix(P.SHIRT, (1, 1, 1, 1), 0.25), P.SHIRT_SHADE), 1.8)
    # The magnifier: wooden handle in his fist, brass rim, a lens that catches the lamp.
    lx, ly, r = 152, 80, 17
    ctx.move_to(156, 122)
    ctx.line_to(153, ly + r + 2)
    stroke(ctx, P.OUTLINE, 7.5)
    ctx.move_to(156, 122)
    ctx.line_to(153, ly + r + 2)
    stroke(ctx, P.WOOD, 5.0)
    circle(ctx, lx, ly, r + 3)
    fill_outlined(ctx, radial(lx - 6, ly - 6, r * 1.6, P.BRASS_GLINT, P.BRASS, P.BRASS_DARK), 2.0)
    circle(ctx, lx, ly, r - 1)
    fill(ctx, radial(lx - 5, ly - 6, r * 1.5, (0.92, 0.97, 1.0, 0.75), (0.6, 0.78, 0.9, 0.55), (0.35, 0.5, 0.65, 0.6)))
    ctx.arc(lx, ly, r - 5, math.radians(195), math.radians(260))
    stroke(ctx, (1, 1, 1, 0.9), 2.4)
    circle(ctx, lx + 6, ly + 6, 2)
    fill(ctx, (1, 1, 1, 0.7))
    ellipse(ctx, 156, 122, 9, 8)
    fill_outlined(ctx, radial(153, 119, 11, P.SKIN, P.SKIN_SHADE), 2.0)
    ctx.move_to(150, 120)
    ctx.curve_to(154, 117, 158, 117, 162, 120)
    stroke(ctx, with_alpha(P.OUTLINE, 0.6), 1.0)
