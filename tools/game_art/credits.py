"""The ending: the valley and the clock tower of the title, the clockmaker's star shining full above them.
The credits roll up the left, where the sky is kept calm for the text."""
import random

from .canvas import Canvas
from .sky import paint_golden_star, paint_sky
from .title import paint_clouds, paint_fireflies, paint_hills, paint_tower, paint_vignette
from .world import SCREEN_H, SCREEN_W, px, py


def make_credits_background(path):
    rng = random.Random(81)
    canvas = Canvas(SCREEN_W, SCREEN_H)
    text_column = (px(-6.0), 0, px(0.5), py(-2.2))
    paint_sky(canvas, 0, 0, SCREEN_W, SCREEN_H, rng, stars=260, horizon=620, keep_clear=(text_column,))
    paint_golden_star(canvas, px(3.2), py(2.2), 34)
    paint_clouds(canvas, rng)
    paint_hills(canvas, rng)
    paint_tower(canvas, rng)
    paint_fireflies(canvas, rng)
    paint_vignette(canvas)
    canvas.save(path)
