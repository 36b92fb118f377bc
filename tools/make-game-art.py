#!/usr/bin/env python3
"""Draws every image of the demo game into game/data/art/ and game/data/ui/."""
import os
import sys

sys.dont_write_bytecode = True  # keep the package folder free of caches nobody commits
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from game_art import (clockmaker, credits, door, finale, glow, idle, library, orrery, props, roof, title,  # noqa: E402
                      tower, tower_props, ui, workshop)

T = tower_props
L = library
O = orrery
R = roof
F = finale
DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "game", "data")

IMAGES = {
    "art/title_bg.png": title.make_title_background,
    "art/badge_star.png": title.make_badge,
    "art/workshop_bg.png": workshop.make_workshop_background,
    "art/clockmaker.png": clockmaker.make_clockmaker,
    "art/door_closed.png": door.make_door_closed,
    "art/door_open.png": door.make_door_open,
    "art/crate.png": lambda path: glow.save_plain(path, props.CRATE, props.CRATE, props.draw_crate),
    "art/crate_highlight.png": lambda path: glow.save_glowing(path, props.CRATE, props.CRATE, props.draw_crate),
    "art/key.png": lambda path: glow.save_plain(path, props.KEY_W, props.KEY_H, props.draw_key),
    "art/key_highlight.png": lambda path: glow.save_glowing(path, props.KEY_W, props.KEY_H, props.draw_key,
                                                           margin=12, radius=4.5),
    "art/key_in_lock.png": lambda path: glow.save_plain(path, 40, 60, props.draw_key_in_lock),
    "art/tower_bg.png": tower.make_tower_background,
    "art/arrow_up.png": lambda path: glow.save_plain(path, 80, 80, props.draw_arrow_up),
    "art/shutter.png": lambda path: glow.save_plain(path, T.SHUTTER_W, T.SHUTTER_H, T.draw_shutter),
    "art/telescope.png": lambda path: glow.save_plain(path, T.TELESCOPE_W, T.TELESCOPE_H, T.draw_telescope),
    "art/telescope_stand.png": lambda path: glow.save_plain(path, T.STAND_W, T.STAND_H, T.draw_telescope_stand),
    "art/lever_track.png": lambda path: glow.save_plain(path, T.TRACK_W, T.TRACK_H, T.draw_lever_track),
    "art/lever_handle.png": lambda path: glow.save_plain(path, T.HANDLE_W, T.HANDLE_H, T.draw_lever_handle),
    "art/lever_handle_highlight.png": lambda path: glow.save_glowing(path, T.HANDLE_W, T.HANDLE_H,
                                                                    T.draw_lever_handle, margin=12, radius=4.5),
    "art/star_glow.png": lambda path: glow.save_plain(path, 200, 200, T.draw_star_glow),
    "art/roof_bg.png": roof.make_roof_background,
    **{f"art/roof_stone_{k}.png": (lambda k: lambda path: glow.save_plain(path, *R.STONE_SIZES[k], R.draw_stone(k)))(k)
       for k in R.STONE_SIZES},
    "art/spark_bomb.png": lambda path: glow.save_plain(path, R.BOMB, R.BOMB, R.draw_bomb),
    "art/spark_bomb_highlight.png": lambda path: glow.save_glowing(path, R.BOMB, R.BOMB, R.draw_bomb,
                                                                  margin=12, radius=4.5),
    "art/roof_steam.png": lambda path: glow.save_plain(path, R.STEAM_W, R.STEAM_H, R.draw_steam),
    "art/hatch_open.png": lambda path: glow.save_plain(path, R.HATCH_W, R.HATCH_H, R.draw_hatch_open),
    "art/weathervane.png": lambda path: glow.save_plain(path, R.VANE_W, R.VANE_H, R.draw_weathervane),
    "art/finale_bg.png": finale.make_finale_background,
    **{f"art/cage_square_{t}.png": (lambda t: lambda path: glow.save_plain(path, F.SQUARE, F.SQUARE, F.draw_square(t)))(t)
       for t in F.SQUARE_TINTS},
    "art/heart_dim.png": lambda path: glow.save_plain(path, F.HEART_GLOW, F.HEART_GLOW, F.draw_heart_dim),
    "art/heart_glow.png": lambda path: glow.save_plain(path, F.HEART_GLOW, F.HEART_GLOW, F.draw_heart_glow),
    **{f"art/glitch_{i}.png": (lambda i: lambda path: glow.save_plain(path, F.GLITCH_W, F.GLITCH_H, F.draw_glitch(90 + i)))(i)
       for i in range(3)},
    "art/credits_bg.png": credits.make_credits_background,
    "art/pendulum.png": lambda path: glow.save_plain(path, idle.PENDULUM_W, idle.PENDULUM_H, idle.draw_pendulum),
    "art/second_hand.png": lambda path: glow.save_plain(path, idle.SECOND_HAND, idle.SECOND_HAND,
                                                       idle.draw_second_hand),
    "art/twinkle.png": lambda path: glow.save_plain(path, idle.TWINKLE, idle.TWINKLE, idle.draw_twinkle),
    "art/lantern_halo.png": lambda path: glow.save_plain(path, idle.LANTERN_HALO, idle.LANTERN_HALO,
                                                        idle.draw_lantern_halo),
    "art/library_bg.png": library.make_library_background,
    "art/library_glow.png": lambda path: glow.save_plain(path, 420, 130, L.draw_slot_glow),
    **{f"art/letter_{c.lower()}.png": (lambda c: lambda path: glow.save_plain(path, L.TILE, L.TILE, L.draw_letter(c)))(c)
       for c in "VEGARL"},
    "art/orrery_bg.png": orrery.make_orrery_background,
    "art/orrery_sun.png": lambda path: glow.save_plain(path, O.SUN, O.SUN, O.draw_sun),
    "art/orrery_sun_lit.png": lambda path: glow.save_plain(path, 260, 260, O.draw_sun_lit),
    "art/orrery_ball.png": lambda path: glow.save_plain(path, O.BALL, O.BALL, O.draw_ball),
    "art/orrery_paddle.png": lambda path: glow.save_plain(path, O.PADDLE_W, O.PADDLE_H, O.draw_paddle),
    "art/orrery_paddle_highlight.png": lambda path: glow.save_glowing(path, O.PADDLE_W, O.PADDLE_H, O.draw_paddle,
                                                                     margin=12, radius=4.5),
    **{f"art/brick_{colour}.png": (lambda colour: lambda path: glow.save_plain(path, O.BRICK_W, O.BRICK_H,
                                                                             O.draw_brick(colour)))(colour)
       for colour in O.ENAMELS},
    "ui/button.png": lambda path: glow.save_plain(path, ui.BUTTON_W, ui.BUTTON_H, ui.draw_button),
    "ui/button_chosen.png": lambda path: glow.save_plain(path, ui.BUTTON_W, ui.BUTTON_H,
                                                        lambda canvas: ui.draw_button(canvas, chosen=True)),
    "ui/panel.png": lambda path: glow.save_plain(path, ui.PANEL_W, ui.PANEL_H, ui.draw_panel),
    "ui/pause.png": lambda path: glow.save_plain(path, ui.PAUSE, ui.PAUSE, ui.draw_pause),
}


def main():
    only = set(sys.argv[1:])
    for name, make in IMAGES.items():
        if only and name not in only:
            continue
        path = os.path.normpath(os.path.join(DATA, name))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        make(path)
        print(f"{name}: {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
