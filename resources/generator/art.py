"""Drawing helpers shared by every picture of the Zelk editor.

Everything is drawn with cairo into premultiplied ARGB surfaces, converted to
straight RGBA with numpy and written with Pillow, so the same sources give
the same bytes on every run.
"""

import math

import cairo
import numpy as np
from PIL import Image


def rgb(hex_value, alpha=1.0):
    """0xRRGGBB to a cairo colour tuple."""
    return (((hex_value >> 16) & 0xFF) / 255.0, ((hex_value >> 8) & 0xFF) / 255.0, (hex_value & 0xFF) / 255.0, alpha)


# The editor's palette.
PURPLE = 0x3E1B5E
PLUM = 0x78366E
MAUVE = 0x523867
PINK = 0xFF018D
TEXT = 0xC7BDD1
TEXT_DIM = 0x8A7A9E
INK = 0x0C0612
BG_TOP = 0x1E1129
BG_BOTTOM = 0x100918
PANEL_TOP = 0x2A1739
PANEL_BOTTOM = 0x1D1029
WELL = 0x0E0815
BODY_TOP = 0x553671
BODY_BOTTOM = 0x221330

FONT_FAMILY = "Inter"
# The fine print (scale numbers, note values, the caption) is set a weight
# above the labels: at a third of the design size thin strokes vanish first.
FONT_FAMILY_HEAVY = "Inter Extra Bold"
# Fine print colour: brighter than TEXT_DIM, a step below the labels' TEXT.
TEXT_FINE = 0xBFB3CC


def use(ctx, source):
    """Sets a colour tuple or a cairo pattern as the source."""
    if isinstance(source, tuple):
        ctx.set_source_rgba(*source)
    else:
        ctx.set_source(source)


def new_surface(width, height):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(surface)
    options = cairo.FontOptions()
    options.set_antialias(cairo.ANTIALIAS_GRAY)
    options.set_hint_style(cairo.HINT_STYLE_NONE)
    options.set_hint_metrics(cairo.HINT_METRICS_OFF)
    ctx.set_font_options(options)
    return surface, ctx


def to_rgba(surface):
    """Premultiplied BGRA surface to a straight-alpha RGBA array."""
    surface.flush()
    w, h, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    raw = np.frombuffer(surface.get_data(), np.uint8).reshape(h, stride)[:, : w * 4].reshape(h, w, 4)
    a = raw[..., 3].astype(np.uint32)
    out = np.zeros((h, w, 4), np.uint8)
    safe = np.maximum(a, 1)
    for dst, src in ((0, 2), (1, 1), (2, 0)):
        c = (raw[..., src].astype(np.uint32) * 255 + safe // 2) // safe
        out[..., dst] = np.where(a > 0, np.minimum(c, 255), 0).astype(np.uint8)
    out[..., 3] = a.astype(np.uint8)
    return out


def save_png(array, path, mode="RGBA"):
    if mode == "RGB":
        rgba = array.astype(np.float64)
        alpha = rgba[..., 3:4] / 255.0
        array = np.clip(rgba[..., :3] * alpha + 0.5, 0, 255).astype(np.uint8)
    Image.fromarray(np.ascontiguousarray(array), mode).save(path, optimize=True)


def render(width, height, draw):
    surface, ctx = new_surface(width, height)
    draw(ctx)
    return to_rgba(surface)


def strip(frame_count, frame_w, frame_h, picture_w, picture_h, draw, horizontal=False):
    """A film strip: draw(ctx, index, fraction) paints one frame of frame_w x frame_h.

    Frames are laid top to bottom (or left to right) from the picture's origin;
    whatever the frames do not cover stays transparent.
    """
    picture = np.zeros((picture_h, picture_w, 4), np.uint8)
    for k in range(frame_count):
        fraction = k / (frame_count - 1) if frame_count > 1 else 0.0
        frame = render(frame_w, frame_h, lambda ctx: draw(ctx, k, fraction))
        if horizontal:
            picture[:frame_h, k * frame_w : (k + 1) * frame_w] = frame
        else:
            picture[k * frame_h : (k + 1) * frame_h, :frame_w] = frame
    return picture


def two_state(width, half_height, draw):
    """Off state on top, on state below: draw(ctx, on)."""
    top = render(width, half_height, lambda ctx: draw(ctx, False))
    bottom = render(width, half_height, lambda ctx: draw(ctx, True))
    return np.concatenate([top, bottom], axis=0)


# ---------------------------------------------------------------------------
# Shapes


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def vgradient(y0, y1, stops):
    g = cairo.LinearGradient(0, y0, 0, y1)
    for offset, colour in stops:
        g.add_color_stop_rgba(offset, *colour)
    return g


def soft_shadow(ctx, cx, cy, radius, strength=0.55):
    g = cairo.RadialGradient(cx, cy, radius * 0.55, cx, cy, radius)
    g.add_color_stop_rgba(0, 0, 0, 0, strength)
    g.add_color_stop_rgba(1, 0, 0, 0, 0)
    use(ctx, g)
    ctx.arc(cx, cy, radius, 0, 2 * math.pi)
    ctx.fill()


def glow(ctx, cx, cy, radius, colour, strength):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, radius)
    r, gr, b, _ = rgb(colour)
    g.add_color_stop_rgba(0, r, gr, b, strength)
    g.add_color_stop_rgba(1, r, gr, b, 0)
    use(ctx, g)
    ctx.arc(cx, cy, radius, 0, 2 * math.pi)
    ctx.fill()


def panel(ctx, x, y, w, h, r=14):
    """A raised section panel of the console."""
    rounded_rect(ctx, x + 1, y + 3, w, h, r)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.fill()
    rounded_rect(ctx, x, y, w, h, r)
    use(ctx, vgradient(y, y + h, [(0, rgb(PANEL_TOP)), (1, rgb(PANEL_BOTTOM))]))
    ctx.fill_preserve()
    ctx.set_line_width(1.5)
    use(ctx, vgradient(y, y + h, [(0, rgb(0x6A4C86, 0.9)), (1, rgb(MAUVE, 0.35))]))
    ctx.stroke()


def well(ctx, x, y, w, h, r=8):
    """A recessed area: dark fill, shadowed top edge, lit bottom edge."""
    rounded_rect(ctx, x, y, w, h, r)
    use(ctx, rgb(WELL))
    ctx.fill_preserve()
    ctx.set_line_width(1.5)
    use(ctx, vgradient(y, y + h, [(0, rgb(0x000000, 0.8)), (1, rgb(0x6A4C86, 0.7))]))
    ctx.stroke()


# ---------------------------------------------------------------------------
# Text


def select_font(ctx, size, bold=False, heavy=False):
    """Inter Bold or Regular; heavy picks Inter Extra Bold for the fine print."""
    if heavy:
        ctx.select_font_face(FONT_FAMILY_HEAVY, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    else:
        ctx.select_font_face(FONT_FAMILY, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)


def check_fonts():
    """Fails when fontconfig would silently stand another face in for Inter
    Extra Bold (the fine print would then come out thinner)."""
    _, ctx = new_surface(1, 1)
    bold, _ = text_size(ctx, "0123456789", 100, bold=True)
    heavy, _ = text_size(ctx, "0123456789", 100, heavy=True)
    if not heavy > bold:
        raise SystemExit("Inter Extra Bold not found: install fonts-inter")


def text_size(ctx, s, size, bold=False, heavy=False, tracking=0.0):
    """Width of s as text() sets it, and the height of a capital letter."""
    select_font(ctx, size, bold, heavy)
    width = sum(ctx.text_extents(ch).x_advance for ch in s) + tracking * (len(s) - 1)
    return width, ctx.text_extents("H").height


def text(ctx, s, x, y, size, colour=TEXT, bold=False, align="left", tracking=0.0, alpha=1.0, heavy=False):
    """Draws s with its baseline at y; align is left, centre or right of x."""
    select_font(ctx, size, bold, heavy)
    advances = [ctx.text_extents(ch).x_advance for ch in s]
    width = sum(advances) + tracking * (len(s) - 1)
    if align == "centre":
        x -= width / 2
    elif align == "right":
        x -= width
    use(ctx, rgb(colour, alpha))
    for ch, adv in zip(s, advances):
        ctx.move_to(x, y)
        ctx.show_text(ch)
        x += adv + tracking
    return width


def text_middle(ctx, s, x, cy, size, **kwargs):
    """Like text(), with the capital letters centred vertically on cy."""
    _, cap = text_size(ctx, "H", size, kwargs.get("bold", False), kwargs.get("heavy", False))
    return text(ctx, s, x, cy + cap / 2, size, **kwargs)


def text_around(ctx, s, cx, cy, clear_radius, angle, size, **kwargs):
    """Centres s outside a circle: its box just clears clear_radius around
    (cx, cy) in the direction of the cairo angle `angle`."""
    width, cap = text_size(ctx, s, size, kwargs.get("bold", False), kwargs.get("heavy", False), kwargs.get("tracking", 0.0))
    ca, sa = math.cos(angle), math.sin(angle)
    d = clear_radius + abs(ca) * width / 2 + abs(sa) * cap / 2
    kwargs["align"] = "centre"
    return text_middle(ctx, s, cx + d * ca, cy + d * sa, size, **kwargs)


# ---------------------------------------------------------------------------
# Controls


KNOB_START = -135.0
KNOB_SWEEP = 270.0


def knob_angle(fraction):
    """Cairo angle (radians, clockwise from +x) for a knob position 0..1."""
    degrees_from_top = KNOB_START + KNOB_SWEEP * fraction
    return math.radians(degrees_from_top - 90.0)


def knob(ctx, cx, cy, radius, fraction, accent=PINK, steps=0, flat=False):
    """A knob whose ring is `radius` (the outer edge of the value arc).

    The value arc fills from the start to the pointer; `steps` > 0 adds
    detent dots on the ring. `flat` leaves out shadows and shading, for
    strips where file size matters more than depth.
    """
    u = radius / 80.0
    start, angle = knob_angle(0.0), knob_angle(fraction)
    arc_r = radius - 5 * u
    arc_w = 7 * u

    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(arc_w)
    use(ctx, rgb(0x2B1A3A))
    ctx.arc(cx, cy, arc_r, start, knob_angle(1.0))
    ctx.stroke()

    if steps > 1:
        for i in range(steps):
            a = knob_angle(i / (steps - 1))
            ctx.arc(cx + arc_r * math.cos(a), cy + arc_r * math.sin(a), 1.6 * u, 0, 2 * math.pi)
            use(ctx, rgb(0x5B4472))
            ctx.fill()

    if fraction > 0 and flat:
        use(ctx, rgb(accent))
        ctx.arc(cx, cy, arc_r, start, angle)
        ctx.stroke()
    elif fraction > 0:
        ctx.set_line_width(arc_w * 2.2)
        use(ctx, rgb(accent, 0.16))
        ctx.arc(cx, cy, arc_r, start, angle)
        ctx.stroke()
        g = cairo.LinearGradient(cx - radius, cy + radius, cx + radius, cy - radius)
        g.add_color_stop_rgba(0, *rgb(PLUM))
        g.add_color_stop_rgba(1, *rgb(accent))
        use(ctx, g)
        ctx.set_line_width(arc_w)
        ctx.arc(cx, cy, arc_r, start, angle)
        ctx.stroke()

    body_r = radius - 18 * u
    if flat:
        ctx.arc(cx, cy, body_r, 0, 2 * math.pi)
        use(ctx, rgb(0x3A2452))
        ctx.fill()
        ctx.arc(cx, cy, body_r * 0.78, 0, 2 * math.pi)
        use(ctx, rgb(0x2E1C40))
        ctx.fill()
        ca, sa = math.cos(angle), math.sin(angle)
        ctx.set_line_width(6.5 * u)
        use(ctx, rgb(0xEDE6F3))
        ctx.move_to(cx + ca * body_r * 0.2, cy + sa * body_r * 0.2)
        ctx.line_to(cx + ca * (body_r - 7 * u), cy + sa * (body_r - 7 * u))
        ctx.stroke()
        return
    soft_shadow(ctx, cx, cy + 5 * u, body_r + 9 * u)
    ctx.arc(cx, cy, body_r, 0, 2 * math.pi)
    use(ctx, vgradient(cy - body_r, cy + body_r, [(0, rgb(BODY_TOP)), (1, rgb(BODY_BOTTOM))]))
    ctx.fill()
    ctx.arc(cx, cy, body_r - 0.75 * u, 0, 2 * math.pi)
    ctx.set_line_width(1.5 * u)
    use(ctx, vgradient(cy - body_r, cy + body_r, [(0, rgb(0x8E71A8, 0.9)), (0.5, rgb(0x5B4472, 0.2)), (1, rgb(0x000000, 0.5))]))
    ctx.stroke()

    face_r = body_r * 0.78
    ctx.arc(cx, cy, face_r, 0, 2 * math.pi)
    use(ctx, vgradient(cy - face_r, cy + face_r, [(0, rgb(0x2A1838)), (1, rgb(0x442A5B))]))
    ctx.fill()

    ca, sa = math.cos(angle), math.sin(angle)
    ctx.set_line_width(6.5 * u)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    use(ctx, rgb(0x000000, 0.35))
    ctx.move_to(cx + ca * face_r * 0.25, cy + sa * face_r * 0.25 + 1.5 * u)
    ctx.line_to(cx + ca * (body_r - 7 * u), cy + sa * (body_r - 7 * u) + 1.5 * u)
    ctx.stroke()
    use(ctx, rgb(0xEDE6F3))
    ctx.move_to(cx + ca * face_r * 0.25, cy + sa * face_r * 0.25)
    ctx.line_to(cx + ca * (body_r - 7 * u), cy + sa * (body_r - 7 * u))
    ctx.stroke()

    tip_r = arc_r
    ctx.arc(cx + ca * tip_r, cy + sa * tip_r, arc_w * 0.62, 0, 2 * math.pi)
    use(ctx, rgb(0xFFE3F2) if fraction > 0 else rgb(0x8E71A8))
    ctx.fill()


def knob_scale(ctx, cx, cy, r_in, r_out, count, colour=TEXT_DIM, width=2.0, alpha=0.8):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(width)
    use(ctx, rgb(colour, alpha))
    for i in range(count):
        a = knob_angle(i / (count - 1))
        ctx.move_to(cx + r_in * math.cos(a), cy + r_in * math.sin(a))
        ctx.line_to(cx + r_out * math.cos(a), cy + r_out * math.sin(a))
    ctx.stroke()


def puck(ctx, cx, cy, radius, accent=PINK):
    """The thumb of the two-value sliders."""
    soft_shadow(ctx, cx, cy + radius * 0.18, radius * 1.35, 0.6)
    ctx.arc(cx, cy, radius, 0, 2 * math.pi)
    use(ctx, vgradient(cy - radius, cy + radius, [(0, rgb(0x6A4888)), (1, rgb(0x25142F))]))
    ctx.fill()
    ctx.arc(cx, cy, radius - 1.2, 0, 2 * math.pi)
    ctx.set_line_width(2.4)
    use(ctx, rgb(accent, 0.95))
    ctx.stroke()
    inner = radius * 0.55
    ctx.arc(cx, cy, inner, 0, 2 * math.pi)
    use(ctx, vgradient(cy - inner, cy + inner, [(0, rgb(0x25142F)), (1, rgb(0x4A2E63))]))
    ctx.fill()
    ctx.arc(cx, cy, radius * 0.2, 0, 2 * math.pi)
    use(ctx, rgb(accent))
    ctx.fill()


def round_button(ctx, cx, cy, radius, on, glyph):
    """A round push button with a glyph drawn by glyph(ctx, cx, cy, size, colour)."""
    soft_shadow(ctx, cx, cy + radius * 0.15, radius * 1.3, 0.6)
    if on:
        glow(ctx, cx, cy, radius * 1.6, PINK, 0.35)
    ctx.arc(cx, cy, radius, 0, 2 * math.pi)
    top, bottom = (PLUM, 0x4A1F47) if on else (0x4A2E63, 0x1F1029)
    use(ctx, vgradient(cy - radius, cy + radius, [(0, rgb(top)), (1, rgb(bottom))]))
    ctx.fill()
    ctx.arc(cx, cy, radius - 0.75, 0, 2 * math.pi)
    ctx.set_line_width(1.5)
    use(ctx, rgb(PINK, 0.9) if on else rgb(0x7E62A0, 0.7))
    ctx.stroke()
    glyph(ctx, cx, cy, radius, 0xFFFFFF if on else TEXT)


def glyph_pen(ctx, size, width_factor, colour, round_joins=True):
    """Round-capped lines size * width_factor wide in colour, for the glyphs."""
    ctx.set_line_width(size * width_factor)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    if round_joins:
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    use(ctx, rgb(colour))


def chevron(direction):
    def draw(ctx, cx, cy, size, colour):
        d = size * 0.28
        glyph_pen(ctx, size, 0.13, colour)
        if direction in ("left", "right"):
            s = -1 if direction == "left" else 1
            ctx.move_to(cx - s * d * 0.5, cy - d)
            ctx.line_to(cx + s * d * 0.6, cy)
            ctx.line_to(cx - s * d * 0.5, cy + d)
        else:
            s = -1 if direction == "up" else 1
            ctx.move_to(cx - d, cy - s * d * 0.5)
            ctx.line_to(cx, cy + s * d * 0.6)
            ctx.line_to(cx + d, cy - s * d * 0.5)
        ctx.stroke()

    return draw


def save_glyph(ctx, cx, cy, size, colour):
    """A download arrow into a tray."""
    d = size * 0.36
    glyph_pen(ctx, size, 0.11, colour)
    ctx.move_to(cx, cy - d)
    ctx.line_to(cx, cy + d * 0.35)
    ctx.move_to(cx - d * 0.5, cy - d * 0.1)
    ctx.line_to(cx, cy + d * 0.38)
    ctx.line_to(cx + d * 0.5, cy - d * 0.1)
    ctx.move_to(cx - d, cy + d * 0.35)
    ctx.line_to(cx - d, cy + d * 0.85)
    ctx.line_to(cx + d, cy + d * 0.85)
    ctx.line_to(cx + d, cy + d * 0.35)
    ctx.stroke()


def delete_glyph(ctx, cx, cy, size, colour):
    """A waste bin."""
    d = size * 0.36
    glyph_pen(ctx, size, 0.1, colour)
    ctx.move_to(cx - d, cy - d * 0.55)
    ctx.line_to(cx + d, cy - d * 0.55)
    ctx.move_to(cx - d * 0.3, cy - d * 0.55)
    ctx.line_to(cx - d * 0.3, cy - d * 0.85)
    ctx.line_to(cx + d * 0.3, cy - d * 0.85)
    ctx.line_to(cx + d * 0.3, cy - d * 0.55)
    ctx.move_to(cx - d * 0.7, cy - d * 0.35)
    ctx.line_to(cx - d * 0.55, cy + d * 0.9)
    ctx.line_to(cx + d * 0.55, cy + d * 0.9)
    ctx.line_to(cx + d * 0.7, cy - d * 0.35)
    ctx.move_to(cx - d * 0.18, cy - d * 0.1)
    ctx.line_to(cx - d * 0.18, cy + d * 0.6)
    ctx.move_to(cx + d * 0.18, cy - d * 0.1)
    ctx.line_to(cx + d * 0.18, cy + d * 0.6)
    ctx.stroke()


def reset_glyph(ctx, cx, cy, size, colour):
    """A circular arrow."""
    r = size * 0.32
    glyph_pen(ctx, size, 0.11, colour, round_joins=False)
    ctx.arc(cx, cy, r, math.radians(-60), math.radians(220))
    ctx.stroke()
    a = math.radians(-60)
    tx, ty = cx + r * math.cos(a), cy + r * math.sin(a)
    ctx.move_to(tx + size * 0.16, ty - size * 0.02)
    ctx.line_to(tx, ty)
    ctx.line_to(tx + size * 0.03, ty + size * 0.17)
    ctx.stroke()


def power_glyph(ctx, cx, cy, size, colour, width_factor=0.1):
    r = size * 0.36
    glyph_pen(ctx, size, width_factor, colour, round_joins=False)
    ctx.arc(cx, cy + r * 0.08, r, math.radians(-55), math.radians(235))
    ctx.stroke()
    ctx.move_to(cx, cy - r * 1.1)
    ctx.line_to(cx, cy - r * 0.1)
    ctx.stroke()


def power_button(ctx, cx, cy, radius, on):
    """The on/off switch: a ring that lights pink when on."""
    soft_shadow(ctx, cx, cy + radius * 0.12, radius * 1.25, 0.7)
    if on:
        glow(ctx, cx, cy, radius * 1.22, PINK, 0.45)
    ctx.arc(cx, cy, radius, 0, 2 * math.pi)
    use(ctx, vgradient(cy - radius, cy + radius, [(0, rgb(0x4E3168)), (1, rgb(0x1A0D23))]))
    ctx.fill()
    ring = radius * 0.86
    ctx.arc(cx, cy, ring, 0, 2 * math.pi)
    ctx.set_line_width(radius * 0.07)
    use(ctx, rgb(PINK) if on else rgb(0x3A2550))
    ctx.stroke()
    face = radius * 0.74
    ctx.arc(cx, cy, face, 0, 2 * math.pi)
    use(ctx, vgradient(cy - face, cy + face, [(0, rgb(0x24132F)), (1, rgb(0x3E2654))]))
    ctx.fill()
    if on:
        glow(ctx, cx, cy, face, PINK, 0.25)
    power_glyph(ctx, cx, cy, face * 1.15, 0xFFD0EA if on else 0x6E5A85, 0.09)
