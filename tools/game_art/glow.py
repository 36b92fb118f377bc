"""Highlighted twins of sprites: the same drawing, centred on a canvas grown by a margin so a soft light
halo fits around it. The drawing lands on exactly the same world spot as the plain sprite."""
from . import palette as P
from .canvas import Canvas
from .shapes import glow_around


def save_plain(path, width, height, draw):
    canvas = Canvas(width, height)
    draw(canvas)
    canvas.save(path)


def save_glowing(path, width, height, draw, margin=16, radius=6.0, strength=1.8, color=P.GLOW_WARM):
    art = Canvas(width + 2 * margin, height + 2 * margin)
    art.ctx.translate(margin, margin)
    draw(art)
    canvas = art.new_layer()
    glow_around(canvas, art, color, radius, strength)
    canvas.draw(art)
    canvas.save(path)
