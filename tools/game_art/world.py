"""Scene coordinates: 100 pixels per world unit, world origin at the centre of the 1280 x 720 screen,
y up."""
SCREEN_W, SCREEN_H = 1280, 720
PIXELS_PER_UNIT = 100


def px(x):
    return (x + SCREEN_W / PIXELS_PER_UNIT / 2) * PIXELS_PER_UNIT


def py(y):
    return (SCREEN_H / PIXELS_PER_UNIT / 2 - y) * PIXELS_PER_UNIT


FLOOR_TOP = py(-2.4)
