"""A supersampled cairo canvas: drawn at SUPERSAMPLE times the size, box-filtered down when saved, so
every edge is antialiased twice over. Coordinates are the final image's pixels, y down."""
import cairo
import numpy as np
from PIL import Image, ImageFilter

SUPERSAMPLE = 3


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width * SUPERSAMPLE, height * SUPERSAMPLE)
        self.ctx = cairo.Context(self.surface)
        self.ctx.scale(SUPERSAMPLE, SUPERSAMPLE)

    def new_layer(self):
        """An empty canvas of the same size that draws with the same transform."""
        layer = Canvas(self.width, self.height)
        layer.ctx.set_matrix(self.ctx.get_matrix())
        return layer

    def pixels(self):
        """The supersampled pixels as premultiplied RGBA floats from 0 to 1."""
        self.surface.flush()
        h, w = self.surface.get_height(), self.surface.get_width()
        raw = np.ndarray((h, w, 4), np.uint8, buffer=self.surface.get_data(),
                         strides=(self.surface.get_stride(), 4, 1))
        # cairo keeps ARGB32 in native (little-endian) order: B, G, R, A in memory.
        return raw[:, :, [2, 1, 0, 3]].astype(np.float32) / 255.0

    def set_pixels(self, rgba):
        self.surface.flush()
        h, w = self.surface.get_height(), self.surface.get_width()
        raw = np.ndarray((h, w, 4), np.uint8, buffer=self.surface.get_data(),
                         strides=(self.surface.get_stride(), 4, 1))
        raw[:, :, :] = np.clip(rgba[:, :, [2, 1, 0, 3]] * 255.0 + 0.5, 0, 255).astype(np.uint8)
        self.surface.mark_dirty()

    def blurred(self, radius):
        """A new layer holding this one blurred by radius final pixels (premultiplied, so edges keep
        their colour)."""
        image = Image.fromarray(np.clip(self.pixels() * 255 + 0.5, 0, 255).astype(np.uint8), "RGBA")
        image = image.filter(ImageFilter.GaussianBlur(radius * SUPERSAMPLE))
        layer = self.new_layer()
        layer.set_pixels(np.asarray(image).astype(np.float32) / 255.0)
        return layer

    def draw(self, layer, alpha=1.0, operator=cairo.OPERATOR_OVER, dx=0.0, dy=0.0):
        ctx = self.ctx
        ctx.save()
        ctx.identity_matrix()
        ctx.set_operator(operator)
        ctx.set_source_surface(layer.surface, dx * SUPERSAMPLE, dy * SUPERSAMPLE)
        ctx.paint_with_alpha(alpha)
        ctx.restore()

    def save(self, path):
        s = SUPERSAMPLE
        big = self.pixels()
        small = big.reshape(self.height, s, self.width, s, 4).mean(axis=(1, 3))
        alpha = small[:, :, 3:4]
        rgb = np.where(alpha > 1e-4, small[:, :, :3] / np.maximum(alpha, 1e-4), 0.0)
        out = np.concatenate([np.clip(rgb, 0, 1), alpha], axis=2)
        Image.fromarray((out * 255 + 0.5).astype(np.uint8), "RGBA").save(path, optimize=True)
