#!/usr/bin/env python3
"""Regenerates every embedded picture and the font of the Zelk editor.

    scripts/generate-resources.sh            # writes into resources/
    generate.py --out DIR [--only NAME ...]

The editor lays its controls out on a 641 x 1345 design grid; the positions
below are on that grid and must stay in step with the editor's layout.
"""

import argparse
import math
import os
import re
import subprocess
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art  # noqa: E402
from art import MAUVE, PINK, PLUM, PURPLE, TEXT, TEXT_DIM, TEXT_FINE, rgb  # noqa: E402

GRID_W, GRID_H = 641, 1345

# Control rectangles on the design grid (x, y, w, h).
PRESET_BOX = (55, 45, 277, 40)
SAVE_BUTTON = (450, 38, 70, 140)
DELETE_BUTTON = (495, 38, 70, 140)
PREVIOUS_BUTTON = (345, 37, 70, 140)
NEXT_BUTTON = (395, 37, 70, 140)
POWER_BUTTON = (480, 150, 120, 120)
ATTACK_SLIDER = (52, 808, 250, 94)
RELEASE_SLIDER = (270, 808, 250, 94)
CROSSOVER_SLIDER = (510, 505, 94, 355)
DEPTH_KNOB = (238, 1020, 178, 178)
RATE_KNOB = (86, 430, 209, 209)
SYNC_RATE_KNOB = (86, 435, 209, 209)
GAIN_FADER = (84, 1000, 68, 232)
ATTACK_BIAS_KNOB = (128, 663, 90, 90)
RELEASE_BIAS_KNOB = (340, 663, 90, 90)
CURVE_DISPLAY = (84, 330, 470, 100)
OUTPUT_METER = (530, 1010, 40, 194)

SYNC_NOTES = ["1/32", "1/16", "1/8", "1/4", "1/2", "BAR", "2", "4", "8"]

# The fine print: scale numbers and note values. At the smallest window (a
# third of the grid) this is about 6.5 pixels of Inter Extra Bold, the least
# that still reads; every scale is placed where that size fits.
FINE_SIZE = 19.5
FINE_TRACKING = 1.0
MINUS = "\u2212"

# Knob strips: frame size and the ring radius drawn in it.
BIG_KNOB_FRAME, BIG_KNOB_RADIUS = 178, 80
RATE_KNOB_FRAME, RATE_KNOB_RADIUS = 209, 78

# Gain fader frame: the cap's centre travels from FADER_BOTTOM to FADER_TOP.
FADER_W, FADER_H = 68, 232
FADER_BOTTOM, FADER_TOP = 199.0, 33.0

METER_W, METER_H, METER_FRAMES = 15, 194, 36

THUMB_SIZE, THUMB_RADIUS = 102, 30
# The horizontal track picture is drawn from 20 rows above the slider's top,
# stretched to the slider's height, and the thumbs' centres sit 48 rows
# below its top: so the bar's centre row in the 94-row picture is 68.
H_TRACK_W, H_TRACK_H, H_TRACK_ROW = 171, 94, 68


def centre(rect):
    x, y, w, h = rect
    return x + w / 2.0, y + h / 2.0


# ---------------------------------------------------------------------------
# Controls


def knob_strip(frames, frame, radius, picture_w, picture_h, accent=PINK, steps=0, flat=False):
    def draw(ctx, _k, fraction):
        art.knob(ctx, frame / 2.0, frame / 2.0, radius, fraction, accent, steps, flat)

    return art.strip(frames, frame, frame, picture_w, picture_h, draw)


def fader_frame(ctx, _k, fraction):
    cx = FADER_W / 2.0
    slot_top, slot_bottom = FADER_TOP - 14, FADER_BOTTOM + 14
    art.rounded_rect(ctx, cx - 5, slot_top, 10, slot_bottom - slot_top, 5)
    art.use(ctx, rgb(art.INK))
    ctx.fill_preserve()
    ctx.set_line_width(1.0)
    art.use(ctx, art.vgradient(slot_top, slot_bottom, [(0, rgb(0x000000, 0.9)), (1, rgb(0x6A4C86, 0.8))]))
    ctx.stroke()

    cap_y = FADER_BOTTOM + (FADER_TOP - FADER_BOTTOM) * fraction
    art.rounded_rect(ctx, cx - 2.5, cap_y, 5, slot_bottom - 3 - cap_y, 2.5)
    art.use(ctx, art.vgradient(FADER_TOP, FADER_BOTTOM, [(0, rgb(PINK)), (1, rgb(PLUM))]))
    ctx.fill()

    cap_w, cap_h = 52, 30
    x0, y0 = cx - cap_w / 2, cap_y - cap_h / 2
    art.rounded_rect(ctx, x0 + 1, y0 + 4, cap_w, cap_h, 6)
    ctx.set_source_rgba(0, 0, 0, 0.45)
    ctx.fill()
    art.rounded_rect(ctx, x0, y0, cap_w, cap_h, 6)
    art.use(ctx, art.vgradient(y0, y0 + cap_h, [(0, rgb(0x6A4888)), (0.48, rgb(0x3E2756)), (0.52, rgb(0x2E1C40)), (1, rgb(0x24142F))]))
    ctx.fill_preserve()
    ctx.set_line_width(1.2)
    art.use(ctx, art.vgradient(y0, y0 + cap_h, [(0, rgb(0xA48BBC, 0.9)), (1, rgb(0x000000, 0.6))]))
    ctx.stroke()
    ctx.rectangle(x0 + 6, cap_y - 1.5, cap_w - 12, 3)
    art.use(ctx, rgb(PINK))
    ctx.fill()


def meter_frame(ctx, _k, fraction):
    """One meter frame: segments lit from the bottom up to the level."""
    pitch = 6.0
    lit_top = METER_H * (1.0 - fraction)
    ctx.rectangle(0, 0, METER_W, METER_H)
    art.use(ctx, rgb(0x120A19))
    ctx.fill()
    gradient = art.vgradient(0, METER_H, [(0, rgb(0xFFD0EA)), (0.12, rgb(PINK)), (0.55, rgb(0xB0206F)), (1, rgb(PLUM))])
    y = METER_H
    while y > 0:
        top = max(0.0, y - pitch + 1.0)
        ctx.rectangle(1, top, METER_W - 2, y - top)
        art.use(ctx, rgb(0x2A1A37))
        ctx.fill()
        if fraction > 0 and y > lit_top:
            t = max(top, lit_top)
            ctx.rectangle(1, t, METER_W - 2, y - t)
            art.use(ctx, gradient)
            ctx.fill()
        y -= pitch


def thumb(ctx):
    art.puck(ctx, THUMB_SIZE / 2.0, THUMB_SIZE / 2.0, THUMB_RADIUS)


def horizontal_track(ctx):
    y = H_TRACK_ROW
    ctx.rectangle(0, y - 5, H_TRACK_W, 10)
    art.use(ctx, rgb(PINK, 0.18))
    ctx.fill()
    ctx.rectangle(0, y - 3, H_TRACK_W, 6)
    art.use(ctx, art.vgradient(y - 3, y + 3, [(0, rgb(0xFF5FB5)), (1, rgb(0xC0006A))]))
    ctx.fill()


def vertical_track(width, height):
    def draw(ctx):
        g = art.cairo.LinearGradient(0, 0, width, 0)
        g.add_color_stop_rgba(0, *rgb(0xC0006A, 0.0))
        g.add_color_stop_rgba(0.25, *rgb(0xC0006A))
        g.add_color_stop_rgba(0.5, *rgb(0xFF5FB5))
        g.add_color_stop_rgba(0.75, *rgb(0xC0006A))
        g.add_color_stop_rgba(1, *rgb(0xC0006A, 0.0))
        art.use(ctx, g)
        ctx.rectangle(0, 0, width, height)
        ctx.fill()

    return draw


def preset_button(glyph, size=70, radius=20):
    def draw(ctx, on):
        art.round_button(ctx, size / 2.0, size / 2.0, radius, on, glyph)

    return draw


def power(size, radius):
    def draw(ctx, on):
        art.power_button(ctx, size / 2.0, size / 2.0, radius, on)

    return draw


def small_icon(glyph):
    def draw(ctx, on):
        art.rounded_rect(ctx, 0.5, 0.5, 15, 15, 4)
        art.use(ctx, rgb(PLUM) if on else rgb(0x2E1C40))
        ctx.fill_preserve()
        ctx.set_line_width(1)
        art.use(ctx, rgb(PINK) if on else rgb(0x6A4C86))
        ctx.stroke()
        glyph(ctx, 8, 8, 15, 0xFFFFFF if on else TEXT)

    return draw


def hover_frame(ctx):
    art.rounded_rect(ctx, 1.5, 1.5, 28, 25, 6)
    art.use(ctx, rgb(PINK, 0.16))
    ctx.fill_preserve()
    ctx.set_line_width(1.5)
    art.use(ctx, rgb(PINK, 0.8))
    ctx.stroke()


def bands_thumb(ctx):
    art.rounded_rect(ctx, 3, 5, 30, 36, 6)
    ctx.set_source_rgba(0, 0, 0, 0.4)
    ctx.fill()
    art.rounded_rect(ctx, 3, 3, 30, 36, 6)
    art.use(ctx, art.vgradient(3, 39, [(0, rgb(0x6A4888)), (1, rgb(0x25142F))]))
    ctx.fill_preserve()
    ctx.set_line_width(1.5)
    art.use(ctx, rgb(PINK))
    ctx.stroke()
    for dy in (-6, 0, 6):
        ctx.rectangle(10, 21 + dy - 1, 16, 2)
        art.use(ctx, rgb(TEXT, 0.8))
        ctx.fill()


def value_box(ctx):
    art.well(ctx, 1, 1, 224, 51, 10)
    art.text_middle(ctx, "20 Hz - 20 kHz", 113, 26.5, 20, colour=TEXT, align="centre", tracking=0.5)


def sync_toggle(ctx, on):
    art.soft_shadow(ctx, 80, 60, 78, 0.45)
    art.rounded_rect(ctx, 12, 26, 136, 62, 31)
    art.use(ctx, art.vgradient(26, 88, [(0, rgb(PLUM if on else 0x4A2E63)), (1, rgb(0x3A1738 if on else 0x1F1029))]))
    ctx.fill_preserve()
    ctx.set_line_width(2)
    art.use(ctx, rgb(PINK) if on else rgb(0x7E62A0, 0.7))
    ctx.stroke()
    if on:
        art.glow(ctx, 40, 57, 14, PINK, 0.6)
    ctx.arc(40, 57, 6, 0, 2 * math.pi)
    art.use(ctx, rgb(PINK) if on else rgb(0x3A2550))
    ctx.fill()
    art.text_middle(ctx, "SYNC", 94, 57, 22, colour=0xFFFFFF if on else TEXT, bold=True, align="centre", tracking=2)


# ---------------------------------------------------------------------------
# Background


def crossover_y(freq):
    """Centre of a crossover thumb on the grid for a frequency (skew 0.4)."""
    x, y, w, h = CROSSOVER_SLIDER
    travel = h - w
    proportion = ((freq - 20.0) / (20000.0 - 20.0)) ** 0.4
    return y + w / 2.0 + travel * (1.0 - proportion)


def background(ctx, brand="ZELK", subtitle="THREE-BAND PUMP"):
    W, H = GRID_W, GRID_H
    ctx.rectangle(0, 0, W, H)
    art.use(ctx, art.vgradient(0, H, [(0, rgb(art.BG_TOP)), (1, rgb(art.BG_BOTTOM))]))
    ctx.fill()
    art.glow(ctx, 150, 200, 330, PURPLE, 0.55)
    art.glow(ctx, 560, 1150, 300, PURPLE, 0.25)

    # Preset bar.
    art.panel(ctx, 24, 22, 593, 96, 16)
    x, y, w, h = PRESET_BOX
    art.rounded_rect(ctx, x - 7, y - 5, w + 14, h + 10, 10)
    art.use(ctx, art.vgradient(y - 5, y + h + 5, [(0, rgb(0xBDB0CB)), (0.15, rgb(0xDDD4E7)), (1, rgb(0xC7BDD1))]))
    ctx.fill_preserve()
    ctx.set_line_width(1.5)
    art.use(ctx, rgb(art.INK, 0.9))
    ctx.stroke()
    art.text(ctx, "PRESET", x - 2, 109, 14, colour=TEXT_DIM, bold=True, tracking=2.5)
    art.well(ctx, 352, 46, 208, 54, 27)
    art.text(ctx, "BROWSE", 405, 109, 12, colour=TEXT_DIM, heavy=True, tracking=2, align="centre")
    art.text(ctx, "SAVE  DEL", 508, 109, 12, colour=TEXT_DIM, heavy=True, tracking=2, align="centre")

    # Brand and power switch.
    art.text(ctx, "NORVASK", 46, 163, 15, colour=TEXT_DIM, bold=True, tracking=7)
    ctx.select_font_face(art.FONT_FAMILY, art.cairo.FONT_SLANT_NORMAL, art.cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(118)
    tracking = 4
    xpos = 40
    for ch in brand:
        ctx.move_to(xpos, 262)
        ctx.text_path(ch)
        xpos += ctx.text_extents(ch).x_advance + tracking
    g = art.cairo.LinearGradient(40, 170, 330, 262)
    g.add_color_stop_rgba(0, *rgb(0xFF4FAE))
    g.add_color_stop_rgba(1, *rgb(PLUM))
    art.use(ctx, g)
    ctx.fill()
    art.text(ctx, subtitle, 46, 296, 19, colour=TEXT, bold=True, tracking=6.5)

    px, py = centre(POWER_BUTTON)
    art.well(ctx, px - 58, py - 58, 116, 116, 58)
    art.text(ctx, "POWER", px, 300, 17, colour=TEXT, bold=True, tracking=3, align="centre")

    # Main console.
    art.panel(ctx, 24, 312, 593, 634, 18)

    x, y, w, h = CURVE_DISPLAY
    art.rounded_rect(ctx, x - 7, y - 7, w + 14, h + 14, 9)
    art.use(ctx, rgb(art.INK))
    ctx.fill_preserve()
    ctx.set_line_width(1.5)
    art.use(ctx, rgb(0x6A4C86, 0.8))
    ctx.stroke()
    ctx.rectangle(x, y, w, h)
    art.use(ctx, art.vgradient(y, y + h, [(0, rgb(0xB8A6CA)), (0.55, rgb(0x7A5F94)), (1, rgb(0x3C2052))]))
    ctx.fill()
    ctx.set_line_width(1)
    for i in range(1, 4):
        yy = y + h * 0.99 * i / 4.0
        ctx.move_to(x, round(yy) + 0.5)
        ctx.line_to(x + w, round(yy) + 0.5)
    for i in range(1, 10):
        xx = x + w * i / 10.0
        ctx.move_to(round(xx) + 0.5, y)
        ctx.line_to(round(xx) + 0.5, y + h)
    art.use(ctx, rgb(0x1E1029, 0.16))
    ctx.stroke()
    ctx.rectangle(x, y, w, h * 0.45)
    art.use(ctx, art.vgradient(y, y + h * 0.45, [(0, rgb(0xFFFFFF, 0.10)), (1, rgb(0xFFFFFF, 0.0))]))
    ctx.fill()

    # Rate: the note values of the synced knob around its ring.
    rx, _ = centre(RATE_KNOB)
    ry = (centre(RATE_KNOB)[1] + centre(SYNC_RATE_KNOB)[1]) / 2.0
    art.glow(ctx, rx, ry + 6, 100, 0x000000, 0.45)
    for i, note in enumerate(SYNC_NOTES):
        art.text_around(ctx, note, rx, ry, 83, art.knob_angle(i / 8.0), FINE_SIZE, colour=TEXT, heavy=True, tracking=FINE_TRACKING)
    art.text(ctx, "RATE", rx, 633, 22, colour=TEXT, bold=True, tracking=4, align="centre")

    # Attack and release: bias knob above, segment slider below.
    for label, knob_rect, slider_rect in (("ATTACK", ATTACK_BIAS_KNOB, ATTACK_SLIDER), ("RELEASE", RELEASE_BIAS_KNOB, RELEASE_SLIDER)):
        kx, ky = centre(knob_rect)
        art.glow(ctx, kx, ky + 3, 50, 0x000000, 0.5)
        art.knob_scale(ctx, kx, ky, 47, 53, 11, width=1.8)
        art.text(ctx, label, kx - 55, ky - 1, 17, colour=TEXT, bold=True, tracking=1.5, align="right")
        art.text(ctx, "BIAS", kx - 55, ky + 19, 15, colour=TEXT_DIM, bold=True, tracking=2.5, align="right")
        sx, sy, sw, sh = slider_rect
        left, right = sx + 0.5 * sh, sx + sw - 0.6 * sh + 0.1 * sh
        gy = sy + 48
        art.well(ctx, left - 26, gy - 8, right - left + 52, 16, 8)
        for i in range(11):
            tx = left + (right - 0.1 * sh - left) * i / 10.0
            ctx.rectangle(round(tx) - 1, gy + 21, 2, 8 if i % 5 == 0 else 5)
        art.use(ctx, rgb(TEXT_DIM))
        ctx.fill()
        art.text(ctx, "SEGMENT", (left + right) / 2.0, 930, 15, colour=TEXT_DIM, bold=True, tracking=2.5, align="centre")

    # Crossover: vertical slot, frequency scale at its left, where there is
    # room for it (the panel ends a few pixels right of the slider).
    cx = CROSSOVER_SLIDER[0] + CROSSOVER_SLIDER[2] / 2.0
    top, bottom = crossover_y(20000.0), crossover_y(20.0)
    art.text(ctx, "BANDS", cx, 482, 20, colour=TEXT, bold=True, tracking=3, align="centre")
    art.well(ctx, cx - 7, top - 24, 14, bottom - top + 48, 7)
    for freq, label in ((20000, "20k"), (5000, "5k"), (1000, "1k"), (200, "200"), (20, "20")):
        fy = crossover_y(freq)
        ctx.rectangle(cx - 43, round(fy) - 1, 7, 2)
        art.use(ctx, rgb(TEXT_DIM))
        ctx.fill()
        art.text_middle(ctx, label, cx - 51, fy, FINE_SIZE, colour=TEXT_FINE, heavy=True, tracking=FINE_TRACKING, align="right")
    art.text_middle(ctx, "HZ", cx - 51, top - 34, 17, colour=TEXT_FINE, heavy=True, tracking=2, align="right")

    # Output section: gain fader, depth knob, level meter.
    art.panel(ctx, 24, 962, 593, 338, 18)
    fx, fy, fw, fh = GAIN_FADER
    fcx = fx + fw / 2.0
    art.glow(ctx, fcx, fy + fh / 2.0, 70, 0x000000, 0.35)
    for i in range(9):
        ty = fy + FADER_BOTTOM + (FADER_TOP - FADER_BOTTOM) * i / 8.0
        long_tick = i % 4 == 0
        ctx.rectangle(fx + fw + 2, round(ty) - 1, 10 if long_tick else 6, 2 if long_tick else 1.5)
        art.use(ctx, rgb(TEXT_DIM, 1.0 if long_tick else 0.75))
        ctx.fill()
        if long_tick:
            art.text_middle(ctx, (MINUS + "12", "0", "+12")[i // 4], fx + fw + 19, ty, FINE_SIZE, colour=TEXT_FINE, heavy=True, tracking=FINE_TRACKING)
    art.text(ctx, "GAIN", fcx + 8, 1272, 22, colour=TEXT, bold=True, tracking=4, align="centre")

    dx, dy = centre(DEPTH_KNOB)
    art.glow(ctx, dx, dy + 6, 98, 0x000000, 0.45)
    art.knob_scale(ctx, dx, dy, 92, 100, 11, width=2.0)
    for fraction, label in ((0.0, "0"), (1.0, "100")):
        art.text_around(ctx, label, dx, dy, 103, art.knob_angle(fraction), FINE_SIZE, colour=TEXT_FINE, heavy=True, tracking=FINE_TRACKING)
    art.text(ctx, "DEPTH", dx, 1272, 22, colour=TEXT, bold=True, tracking=4, align="centre")

    # The meter's dB scale sits at its left: the panel leaves no room for it
    # at the right.
    mx, my, mw, mh = OUTPUT_METER
    art.well(ctx, mx - 6, my - 6, 35, mh + 12, 5)
    for db in (0, -3, -6, -12, -24):
        level = 10 ** (db / 20.0)
        ty = my + mh * (1.0 - level)
        ctx.rectangle(mx - 16, round(ty) - 1, 6, 2)
        art.use(ctx, rgb(TEXT_DIM))
        ctx.fill()
        art.text_middle(ctx, MINUS + str(-db) if db else "0", mx - 24, ty, FINE_SIZE, colour=TEXT_FINE, heavy=True, tracking=FINE_TRACKING, align="right")
    art.text(ctx, "OUT", mx + 12, 1272, 22, colour=TEXT, bold=True, tracking=4, align="centre")

    art.text(ctx, "NORVASK  \u00b7  ZELK  1.1", W / 2.0, 1329, 17, colour=TEXT_DIM, heavy=True, tracking=3.5, align="centre")


# ---------------------------------------------------------------------------
# Pictures that nothing in the editor reads; they keep the same look.


def gui_composite(pictures):
    """The whole editor at its default settings, for previews and the manual."""
    surface, ctx = art.new_surface(GRID_W, GRID_H)

    def place(array, src, dst):
        sx, sy, sw, sh = src
        dx, dy, dw, dh = dst
        part = np.ascontiguousarray(array[sy : sy + sh, sx : sx + sw])
        premultiplied = part.astype(np.uint32)
        a = premultiplied[..., 3:4]
        bgra = np.concatenate([premultiplied[..., 2:3] * a // 255, premultiplied[..., 1:2] * a // 255, premultiplied[..., 0:1] * a // 255, a], axis=2).astype(np.uint8)
        img = art.cairo.ImageSurface.create_for_data(bytearray(bgra.tobytes()), art.cairo.FORMAT_ARGB32, sw, sh, sw * 4)
        ctx.save()
        ctx.translate(dx, dy)
        ctx.scale(dw / sw, dh / sh)
        ctx.set_source_surface(img, 0, 0)
        ctx.get_source().set_filter(art.cairo.FILTER_GOOD)
        ctx.paint()
        ctx.restore()

    place(pictures["zelk_BG.png"], (0, 0, GRID_W, GRID_H), (0, 0, GRID_W, GRID_H))
    knobs = pictures["zelkFKnob178x178x129.png"]
    place(knobs, (0, 64 * 178, 178, 178), DEPTH_KNOB)
    place(knobs, (0, 64 * 178, 178, 178), ATTACK_BIAS_KNOB)
    place(knobs, (0, 64 * 178, 178, 178), RELEASE_BIAS_KNOB)
    place(pictures["knob_depth_277x277px.png"], (0, 3 * 209, 209, 209), SYNC_RATE_KNOB)
    place(pictures["new_101x272x60.png"], (31 * 68, 0, 68, 232), GAIN_FADER)
    for name, rect in (("left.png", PREVIOUS_BUTTON), ("right.png", NEXT_BUTTON), ("Save_File.png", SAVE_BUTTON), ("Delete_File.png", DELETE_BUTTON)):
        x, y, w, h = rect
        place(pictures[name], (0, 0, 70, 70), (x, y, w, h // 2))
    place(pictures["zelk_bypass.png"], (0, 120, 120, 120), POWER_BUTTON)
    meter = pictures["zelkVU_4216x232x60.png"]
    mx, my, mw, mh = OUTPUT_METER
    place(meter, (0, 24 * 194, 15, 194), (mx, my, mw // 4, mh))
    place(meter, (0, 22 * 194, 15, 194), (mx + mw // 3, my, mw // 4, mh))
    track, tab = pictures["bias_slider_bar.png"], pictures["slider_tab.png"]
    for rect, lower, upper in ((ATTACK_SLIDER, 0.1, 1.0), (RELEASE_SLIDER, 0.1, 1.0)):
        sx, sy, sw, sh = rect
        l0, l1 = 47, sw - 56
        lo, hi = l0 + (l1 - l0) * lower, l0 + (l1 - l0) * upper
        place(track, (0, 0, 171, 94), (sx + lo - 0.36 * sh, sy - 20, hi - lo + 0.72 * sh, sh))
        place(tab, (0, 0, 102, 102), (sx + lo - 0.5 * sh, sy + 1, sh, sh))
        place(tab, (0, 0, 102, 102), (sx + hi - 0.4 * sh, sy + 1, sh, sh))
    band = pictures["band_slider_bar.png"]
    sx, sy, sw, sh = CROSSOVER_SLIDER
    lo, hi = sh - sw, 0
    place(band, (0, 0, 11, 276), (sx + sw / 6.7, sy + hi + sh // 7, sw // 8, lo - hi))
    place(tab, (0, 0, 102, 102), (sx, sy + lo, sw, sw))
    place(tab, (0, 0, 102, 102), (sx, sy + hi, sw, sw))

    x, y, w, h = CURVE_DISPLAY
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    g = art.cairo.LinearGradient(0, y + h, 0, y)
    g.add_color_stop_rgba(0, *rgb(PINK))
    g.add_color_stop_rgba(1, 0, 0, 0, 1)
    art.use(ctx, g)
    ctx.set_line_width(4)
    for i in range(w):
        phase = (i / 117.5) % 1.0
        if phase < 0.5:
            v = 0.5 + 0.5 * math.sin(min(1.0, phase / 0.45) * math.pi / 2)
        else:
            v = 1.0 - 0.5 * math.sin(min(1.0, (phase - 0.5) / 0.45) * math.pi / 2)
        py = y + (1.0 - v) * h * 0.99
        if i == 0:
            ctx.move_to(x + i, py)
        else:
            ctx.line_to(x + i, py)
    ctx.stroke()
    ctx.restore()
    return art.to_rgba(surface)


def vorda_background(ctx):
    """Background of the smaller sister layout (575 x 999)."""
    W, H = 575, 999
    ctx.rectangle(0, 0, W, H)
    art.use(ctx, art.vgradient(0, H, [(0, rgb(art.BG_TOP)), (1, rgb(art.BG_BOTTOM))]))
    ctx.fill()
    art.glow(ctx, 420, 160, 300, PURPLE, 0.5)
    art.panel(ctx, 20, 20, 535, 80, 14)
    art.rounded_rect(ctx, 40, 38, 300, 44, 10)
    art.use(ctx, rgb(TEXT))
    ctx.fill()
    art.text(ctx, "NORVASK", 40, 150, 14, colour=TEXT_DIM, bold=True, tracking=7)
    art.text(ctx, "VORDA", 36, 230, 84, colour=PINK, bold=True, tracking=4)
    art.panel(ctx, 20, 270, 535, 400, 16)
    for i, label in enumerate(("LENGTH", "SHAPE", "TONE")):
        kx = 115 + i * 172
        art.glow(ctx, kx, 430, 95, 0x000000, 0.45)
        art.knob_scale(ctx, kx, 430, 70, 78, 11)
        art.text(ctx, label, kx, 540, 18, colour=TEXT, bold=True, tracking=3, align="centre")
    art.well(ctx, 60, 590, 455, 52, 10)
    art.panel(ctx, 20, 690, 535, 280, 16)
    art.text(ctx, "BANDS", 287, 730, 18, colour=TEXT, bold=True, tracking=3, align="centre")
    art.well(ctx, 60, 760, 455, 20, 10)
    art.text(ctx, "POWER", 287, 940, 16, colour=TEXT, bold=True, tracking=3, align="centre")


def vorda_pixelmap(ctx):
    """Hit map of the sister layout: one flat colour per control region."""
    ctx.rectangle(0, 0, 575, 999)
    art.use(ctx, rgb(0x000000))
    ctx.fill()
    regions = [
        ((40, 38, 300, 44), 0x10_20_30),
        ((50, 360, 130, 130), 0x40_00_00),
        ((222, 360, 130, 130), 0x50_00_00),
        ((394, 360, 130, 130), 0x60_00_00),
        ((60, 590, 455, 52), 0x00_40_00),
        ((60, 750, 455, 40), 0x00_50_00),
        ((237, 820, 100, 100), 0x00_00_40),
    ]
    for (x, y, w, h), colour in regions:
        ctx.rectangle(x, y, w, h)
        art.use(ctx, rgb(colour))
        ctx.fill()


def vorda_preview():
    surface, ctx = art.new_surface(575, 999)
    vorda_background(ctx)
    for i in range(3):
        art.knob(ctx, 115 + i * 172, 430, 62, (0.35, 0.6, 0.8)[i])
    art.puck(ctx, 200, 770, 22)
    art.puck(ctx, 420, 770, 22)
    art.power_button(ctx, 287, 870, 42, True)
    return art.to_rgba(surface)


# ---------------------------------------------------------------------------
# Font


FONT_SOURCE = "/usr/share/fonts/opentype/inter/Inter-Thin.otf"
FONT_COPYRIGHT = "/usr/share/doc/fonts-inter/copyright"
LATIN = "U+0020-007E,U+00A0-017F,U+0192,U+0218-021B,U+02C6-02C7,U+02D8-02DD,U+2013-2014,U+2018-201E,U+2020-2022,U+2026,U+2030,U+2039-203A,U+2044,U+20AC,U+2122,U+2212"


def make_font(out_dir):
    target = os.path.join(out_dir, "basic_sans_serif_7.ttf")
    subprocess.run(
        [sys.executable, "-m", "fontTools.subset", FONT_SOURCE, "--unicodes=" + LATIN, "--layout-features=kern,liga,calt,case,tnum", "--output-file=" + target],
        check=True,
    )
    from fontTools.ttLib import TTFont

    font = TTFont(target)
    assert font.sfntVersion == "OTTO" and "CFF " in font and font["OS/2"].usWeightClass == 100
    write_licence(out_dir)


def write_licence(out_dir):
    """The SIL Open Font License of Inter, taken from the package's copyright file."""
    with open(FONT_COPYRIGHT, encoding="utf-8") as f:
        lines = f.read().splitlines()
    start = lines.index("License: OFL-1.1")
    body = []
    for line in lines[start + 1 :]:
        if line and not line.startswith(" "):
            break
        body.append("" if line.strip() == "." else line[1:])
    copyright_line = next(l.split(":", 1)[1].strip() for l in lines if l.startswith("Copyright:"))
    with open(os.path.join(out_dir, "OFL.txt"), "w", encoding="utf-8") as f:
        f.write("basic_sans_serif_7.ttf is a Latin subset of Inter Thin.\n\n")
        f.write("Copyright " + copyright_line + "\n\n")
        f.write("This Font Software is licensed under the SIL Open Font License, Version 1.1.\n\n")
        f.write("\n".join(body).strip() + "\n")


# ---------------------------------------------------------------------------


def build_pictures():
    """Every picture, by file name. Order follows dependencies, not the table."""
    p = {}
    p["zelkVU_4216x232x60.png"] = art.strip(METER_FRAMES, METER_W, METER_H, 15, 6984, meter_frame)
    p["band_slider_bar.png"] = art.render(11, 276, vertical_track(11, 276))
    p["Delete_File.png"] = art.two_state(70, 70, preset_button(art.delete_glyph))
    p["bias_slider_bar.png"] = art.render(H_TRACK_W, H_TRACK_H, horizontal_track)
    p["left.png"] = art.two_state(70, 70, preset_button(art.chevron("left")))
    p["new_101x272x60.png"] = art.strip(62, FADER_W, FADER_H, 4216, 232, fader_frame, horizontal=True)
    p["zelk_BG.png"] = art.render(GRID_W, GRID_H, background)
    p["zelk_bypass.png"] = art.two_state(120, 120, power(120, 46))
    p["zelk_small_91x91x129.png"] = knob_strip(129, 91, 41, 92, 11740, flat=True)
    p["zelkFKnob178x178x129.png"] = knob_strip(129, BIG_KNOB_FRAME, BIG_KNOB_RADIUS, 179, 22962)
    p["right.png"] = art.two_state(70, 70, preset_button(art.chevron("right")))
    p["Save_File.png"] = art.two_state(70, 70, preset_button(art.save_glyph))
    p["slider_tab.png"] = art.render(THUMB_SIZE, THUMB_SIZE, thumb)
    p["x_slider_bar.png"] = art.render(11, 171, vertical_track(11, 171))
    p["P_Down.png"] = art.two_state(16, 16, small_icon(art.chevron("down")))
    p["P_Over.png"] = art.render(31, 28, hover_frame)
    p["P_Reset.png"] = art.two_state(16, 16, small_icon(art.reset_glyph))
    p["P_Save.png"] = art.two_state(16, 16, small_icon(art.save_glyph))
    p["P_Up.png"] = art.two_state(16, 16, small_icon(art.chevron("up")))
    p["button_save_49x49.png"] = art.two_state(49, 49, preset_button(art.save_glyph, 49, 20))
    p["button_right_40x40.png"] = art.two_state(40, 40, preset_button(art.chevron("right"), 40, 16))
    p["button_left_40x40.png"] = art.two_state(40, 40, preset_button(art.chevron("left"), 40, 16))
    p["button_delete_49x49.png"] = art.two_state(49, 49, preset_button(art.delete_glyph, 49, 20))
    p["bands_slider.png"] = art.render(36, 45, bands_thumb)
    p["bands_value.png"] = art.render(226, 53, value_box)
    p["button_power_111x111.png"] = art.two_state(111, 111, power(111, 44))
    p["button_sync_160x111.png"] = art.two_state(160, 111, sync_toggle)
    p["Vorda_bg.png"] = art.render(575, 999, vorda_background)
    p["Vorda_Pixelmap.png"] = art.render(575, 999, vorda_pixelmap)
    p["Vorda_preview.png"] = vorda_preview()
    p["knob_depth_277x277px.png"] = knob_strip(9, RATE_KNOB_FRAME, RATE_KNOB_RADIUS, 209, 1881, steps=9)
    p["knob_length_277x277px.png"] = knob_strip(99, 122, 55, 122, 12078, flat=True)
    p["knob_shape_277x277px.png"] = knob_strip(129, 277, 124, 277, 35733, accent=0xFF4FAE, flat=True)
    p["knob_tone_277x277px.png"] = knob_strip(129, 277, 124, 277, 35733, accent=0xD46BFF, flat=True)
    p["zelk_GUI.png"] = gui_composite(p)
    return p


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--only", nargs="*", help="write only these files (the font is basic_sans_serif_7.ttf)")
    args = parser.parse_args()
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    wanted = set(args.only or [])

    if not wanted or "basic_sans_serif_7.ttf" in wanted:
        make_font(out)
    art.check_fonts()
    pictures = build_pictures()
    for name, array in pictures.items():
        if wanted and name not in wanted:
            continue
        mode = "RGB" if name == "Vorda_preview.png" else "RGBA"
        art.save_png(array, os.path.join(out, name), mode)
        print("wrote", name, "%dx%d" % (array.shape[1], array.shape[0]))


if __name__ == "__main__":
    main()
