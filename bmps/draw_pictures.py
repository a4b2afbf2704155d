#!/usr/bin/env python3
"""Draws the tool's pictures and icons into this folder.

Each picture is 32 x 32 pixels, made of a few filled shapes, every pixel
sampled 4 x 4 times for smooth edges. Pictures named .bmp are written as
32-bit BMP files with an alpha channel, icons named .ico as icon files
holding one 32-bit image with its mask, and cursors named .cur as cursor
files of the same kind with their hotspot. Run it again after changing a
drawing; the files it writes are kept in the repository.
"""

import math
import os
import struct

SIZE = 32
SAMPLES = 4


def polygon(points):
    """Inside test of a closed polygon (even-odd rule)."""
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            x1, y1 = points[i]
            x2, y2 = points[(i + 1) % n]
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def arc(cx, cy, r, width, start, end):
    """A piece of a ring from angle start to end, in degrees clockwise from the right."""
    def inside(x, y):
        if not (r - width) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
            return False
        angle = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return start <= angle <= end if start <= end else angle >= start or angle <= end
    return inside


def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def stroke(x0, y0, x1, y1, width):
    """A line with round ends."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2
    return inside


def render(shapes):
    """Composites (shape, colour) pairs in order; gives rows of RGBA."""
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            r = g = b = a = 0.0
            for shape, colour in shapes:
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if shape(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES):
                            hits += 1
                if not hits:
                    continue
                cover = hits / (SAMPLES * SAMPLES) * (colour[3] / 255 if len(colour) > 3 else 1)
                r = colour[0] * cover + r * (1 - cover)
                g = colour[1] * cover + g * (1 - cover)
                b = colour[2] * cover + b * (1 - cover)
                a = 255 * cover + a * (1 - cover)
            # Colours were mixed as premultiplied values; undo that for the file.
            if a > 0:
                row.append((round(r * 255 / a), round(g * 255 / a), round(b * 255 / a), round(a)))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def bgra_bottom_up(rows):
    return b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)


def write_bmp(path, rows):
    pixels = bgra_bottom_up(rows)
    # BITMAPV5HEADER with bit fields, so that the alpha channel is read.
    info = struct.pack("<IiiHHIIiiII", 124, SIZE, SIZE, 1, 32, 3, len(pixels), 2835, 2835, 0, 0)
    info += struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    info += b"sRGB"[::-1] + bytes(36) + struct.pack("<III", 0, 0, 0) + struct.pack("<IIII", 4, 0, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def write_ico(path, rows, hotspot=None):
    """An icon file; with a hotspot (x, y), a cursor file."""
    pixels = bgra_bottom_up(rows)
    mask = bytearray()
    for row in reversed(rows):
        mask_row = bytearray(4)  # 32 pixels, one bit each
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                mask_row[x // 8] |= 0x80 >> (x % 8)
        mask += mask_row
    dib = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image = dib + pixels + bytes(mask)
    # A cursor's entry holds its hotspot where an icon's holds planes and bits.
    kind, first, second = (2,) + hotspot if hotspot else (1, 1, 32)
    directory = struct.pack("<HHH", 0, kind, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, first, second, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(directory + entry + image)


OUTLINE = (40, 40, 40)


def thumb(down):
    """A fist with the thumb raised (or lowered, mirrored top to bottom)."""
    def flip(points):
        return [(x, SIZE - y) for (x, y) in points] if down else points

    def at(shape_points):
        return polygon(flip(shape_points))

    fill = (230, 70, 60) if down else (60, 170, 70)
    sleeve = (60, 90, 160)
    thumb_points = [(11, 15), (14, 4), (17, 4), (18, 8), (17, 14)]
    fist = [(10, 14), (27, 14), (28, 16), (28, 27), (25, 29), (10, 29)]
    cuff = [(4, 14), (10, 14), (10, 29), (4, 29)]
    shapes = [
        (polygon(flip([(p[0] - 1, p[1] - 1) for p in thumb_points] + [(19, 15)])), OUTLINE),
        (at(thumb_points), fill),
        (at([(9, 13), (28.5, 13), (29.5, 16), (29.5, 27.5), (25.5, 30.5), (9, 30.5)]), OUTLINE),
        (at(fist), fill),
        (at([(3, 13), (10, 13), (10, 30.5), (3, 30.5)]), OUTLINE),
        (at(cuff), sleeve),
    ]
    for y in (18.5, 22.5, 26):
        yy = SIZE - y if down else y
        shapes.append((stroke(17, yy, 27, yy, 1.2), OUTLINE))
    return shapes


def warning():
    return [
        (polygon([(16, 1.5), (31, 29), (1, 29)]), OUTLINE),
        (polygon([(16, 4.5), (28.5, 27.5), (3.5, 27.5)]), (250, 200, 30)),
        (polygon([(14.5, 10), (17.5, 10), (16.8, 20), (15.2, 20)]), OUTLINE),
        (circle(16, 23.5, 1.8), OUTLINE),
    ]


def help_book():
    page = (250, 250, 240)
    cover = (40, 90, 170)
    return [
        (polygon([(6, 5), (24, 2), (28, 5), (28, 29), (10, 31), (6, 28)]), OUTLINE),
        (polygon([(7, 5.5), (24, 3), (27, 5.5), (9, 8)]), page),
        (polygon([(9, 8), (27, 5.5), (27, 28.5), (10, 30)]), cover),
        (polygon([(7, 5.5), (9, 8), (10, 30), (7, 27.5)]), (25, 55, 110)),
        (arc(18.5, 12.5, 4.5, 2, 170, 70), page),
        (stroke(19.8, 16.5, 18.5, 18.5, 2), page),
        (stroke(18.5, 18.5, 18.5, 20.5, 2), page),
        (circle(18.5, 24.5, 1.3), page),
    ]


def check():
    return [
        (rounded(2, 2, 30, 30, 5), OUTLINE),
        (rounded(3.5, 3.5, 28.5, 28.5, 4), (255, 255, 255)),
        (stroke(8, 16, 14, 23, 4), (40, 160, 60)),
        (stroke(14, 23, 25, 9, 4), (40, 160, 60)),
    ]


def uncheck():
    return [
        (rounded(2, 2, 30, 30, 5), OUTLINE),
        (rounded(3.5, 3.5, 28.5, 28.5, 4), (255, 255, 255)),
    ]


def open_folder():
    back = (215, 170, 50)
    front = (250, 210, 90)
    return [
        (polygon([(2, 6), (11, 6), (13, 9), (27, 9), (27, 27), (2, 27)]), OUTLINE),
        (polygon([(3, 7), (10.5, 7), (12.5, 10), (26, 10), (26, 26), (3, 26)]), back),
        (polygon([(2, 27), (7, 14), (31, 14), (26, 27)]), OUTLINE),
        (polygon([(3.5, 26), (7.8, 15), (29.5, 15), (25.3, 26)]), front),
    ]


def repair():
    """A table sheet with a spanner across it."""
    shapes = [
        (rounded(2, 3, 24, 27, 2), OUTLINE),
        (rounded(3, 4, 23, 26, 1.5), (255, 255, 255)),
        (polygon([(3, 4), (23, 4), (23, 9), (3, 9)]), (60, 110, 190)),
    ]
    for y in (13, 17, 21):
        shapes.append((stroke(4, y, 22, y, 0.8), (150, 150, 150)))
    shapes.append((stroke(10, 9, 10, 26, 0.8), (150, 150, 150)))
    steel = (120, 125, 135)
    shapes += [
        (stroke(13, 29, 24, 14, 6), OUTLINE),
        (stroke(13, 29, 24, 14, 4), steel),
        (circle(25.5, 11.5, 6), OUTLINE),
        (circle(25.5, 11.5, 5), steel),
        (circle(25.5, 11.5, 2), OUTLINE),
    ]
    return shapes


def duplicate_ids():
    """Two record cards, one behind the other, the front one struck out."""
    shapes = []
    for x, y, fill in ((2, 3, (225, 232, 245)), (8, 10, (255, 255, 255))):
        shapes += [
            (rounded(x, y, x + 21, y + 15, 2), OUTLINE),
            (rounded(x + 1, y + 1, x + 20, y + 14, 1.5), fill),
            (polygon([(x + 1, y + 1), (x + 20, y + 1), (x + 20, y + 5), (x + 1, y + 5)]),
             (60, 110, 190)),
            (stroke(x + 4, y + 9, x + 17, y + 9, 0.8), (150, 150, 150)),
        ]
    red = (200, 40, 40)
    shapes += [
        (circle(24, 24, 7), OUTLINE),
        (circle(24, 24, 6), red),
        (stroke(20.5, 24, 27.5, 24, 2.4), (255, 255, 255)),
    ]
    return shapes


PICTURES = {
    "Help book 3d.bmp": help_book,
    "Thumbs up.bmp": lambda: thumb(False),
    "Warning.bmp": warning,
    "Thumbs down.bmp": lambda: thumb(True),
    "cust_check.ico": check,
    "cust_uncheck.ico": uncheck,
    "fopend.bmp": open_folder,
    "Repair.ico": repair,
    "Kalvio5.ico": duplicate_ids,
}


# The folder browser's rows: a closed folder, an open one, a text document.

def closed_folder():
    back = (215, 170, 50)
    front = (250, 210, 90)
    return [
        (polygon([(2, 6), (11, 6), (13, 9), (29, 9), (29, 27), (2, 27)]), OUTLINE),
        (polygon([(3, 7), (10.5, 7), (12.5, 10), (28, 10), (28, 26), (3, 26)]), back),
        (rounded(2, 12, 29, 27, 1), OUTLINE),
        (rounded(3, 13, 28, 26, 0.5), front),
    ]


def text_document():
    shapes = [
        (polygon([(6, 2), (20, 2), (27, 9), (27, 30), (6, 30)]), OUTLINE),
        (polygon([(7, 3), (19.5, 3), (26, 9.5), (26, 29), (7, 29)]), (255, 255, 255)),
        (polygon([(19, 2), (27, 10), (19, 10)]), OUTLINE),
        (polygon([(20, 4), (25, 9), (20, 9)]), (225, 225, 225)),
    ]
    for y in (13, 17, 21, 25):
        shapes.append((stroke(10, y, 23, y, 1.2), (120, 120, 120)))
    return shapes


PICTURES.update({
    "closed.bmp": closed_folder,
    "open.bmp": open_folder,
    "txt.bmp": text_document,
})


# The grids' header pictures: the order runs descending (up arrow), ascending
# (down arrow), or by another column (a dot).
HEADER_MARK = (70, 80, 100)


def header_arrow(up):
    tip, base = (6, 26) if up else (26, 6)
    return [
        (polygon([(16, tip - 2 if up else tip + 2), (29, base + 1 if up else base - 1),
                  (3, base + 1 if up else base - 1)]), OUTLINE),
        (polygon([(16, tip), (26.5, base - 0.5 if up else base + 0.5),
                  (5.5, base - 0.5 if up else base + 0.5)]), HEADER_MARK),
    ]


def header_point():
    return [(circle(16, 16, 6), OUTLINE), (circle(16, 16, 5), HEADER_MARK)]


PICTURES.update({
    "uparrow.bmp": lambda: header_arrow(True),
    "dnarrow.bmp": lambda: header_arrow(False),
    "point.bmp": header_point,
})


# The yes/no option group's buttons: a tick and a cross, bright while chosen,
# pale ("hell") while not.

def yes_no_button(yes, chosen):
    if yes:
        mark = (40, 160, 60) if chosen else (170, 215, 175)
        strokes = [stroke(8, 16, 14, 23, 4), stroke(14, 23, 25, 9, 4)]
    else:
        mark = (200, 40, 40) if chosen else (230, 170, 170)
        strokes = [stroke(9, 9, 23, 23, 4), stroke(23, 9, 9, 23, 4)]
    edge = OUTLINE if chosen else (160, 160, 160)
    return [(circle(16, 16, 14), edge), (circle(16, 16, 12.8), (255, 255, 255))] + [
        (s, mark) for s in strokes]


PICTURES.update({
    "buttonyes.bmp": lambda: yes_no_button(True, True),
    "buttonyeshell.bmp": lambda: yes_no_button(True, False),
    "buttonno.bmp": lambda: yes_no_button(False, True),
    "buttonnohell.bmp": lambda: yes_no_button(False, False),
})


# The memo window's sheet of paper with its lines of text, and the search
# dialog's magnifying glass.

def paper_sheet():
    shapes = [
        (polygon([(5, 2), (21, 2), (27, 8), (27, 30), (5, 30)]), OUTLINE),
        (polygon([(6, 3), (20.5, 3), (26, 8.5), (26, 29), (6, 29)]), (255, 252, 225)),
        (polygon([(20, 2), (27, 9), (20, 9)]), OUTLINE),
        (polygon([(21, 4), (25, 8), (21, 8)]), (230, 225, 190)),
    ]
    for y in (12, 16, 20, 24):
        shapes.append((stroke(9, y, 23, y, 1.2), (70, 90, 150)))
    return shapes


def magnifier():
    return [
        (stroke(19, 19, 28, 28, 6), OUTLINE),
        (stroke(19, 19, 28, 28, 4), (150, 100, 50)),
        (circle(13, 13, 10), OUTLINE),
        (circle(13, 13, 8.5), (120, 125, 135)),
        (circle(13, 13, 7), (205, 230, 250)),
        (arc(13, 13, 5, 1.5, 190, 260), (255, 255, 255)),
    ]


# The month calendar's move buttons, a month back and forth (one arrow) and a
# year back and forth (two arrows), and its today button: a calendar leaf.
MOVER_MARK = (60, 90, 160)


def mover_arrows(left, count):
    shapes = []
    width = 11 if count == 2 else 14
    start = 16 - width * count / 2
    for i in range(count):
        x0 = start + i * width
        tip, base = (x0, x0 + width) if left else (x0 + width, x0)
        shapes.append((polygon([(tip, 16), (base, 6), (base, 26)]), OUTLINE))
        inset = 1.5 if left else -1.5
        shapes.append((polygon([(tip + inset * 1.4, 16), (base - inset * 0.6, 8.5),
                                (base - inset * 0.6, 23.5)]), MOVER_MARK))
    return shapes


def today_leaf():
    return [
        (rounded(4, 5, 28, 29, 2), OUTLINE),
        (rounded(5, 6, 27, 28, 1.5), (255, 255, 255)),
        (rounded(5, 6, 27, 12, 1.5), (200, 50, 40)),
        (stroke(10, 3, 10, 8, 2), OUTLINE),
        (stroke(22, 3, 22, 8, 2), OUTLINE),
        (circle(16, 20, 4.5), (255, 128, 64)),
    ]


PICTURES.update({
    "Paper018.ico": paper_sheet,
    "search.ico": magnifier,
    "previous.bmp": lambda: mover_arrows(True, 1),
    "next.bmp": lambda: mover_arrows(False, 1),
    "top.bmp": lambda: mover_arrows(True, 2),
    "bottom.bmp": lambda: mover_arrows(False, 2),
    "today16.bmp": today_leaf,
})


# The ordered grid's drag cursor: a pointer whose tip is the hotspot, over a
# row between an up and a down arrow.

def drag_move():
    row = (90, 120, 170)
    return [
        (polygon([(1, 1), (1, 19), (5.5, 15), (9, 22), (12, 20.5), (8.5, 14), (14, 14)]), OUTLINE),
        (polygon([(2.5, 4.5), (2.5, 16), (6, 13), (9.5, 19.5), (10.5, 19), (7, 12.5), (11, 12.5)]),
         (255, 255, 255)),
        (rounded(13, 20, 31, 25, 1), OUTLINE),
        (rounded(14, 21, 30, 24, 0.5), row),
        (polygon([(22, 12), (27, 18), (17, 18)]), OUTLINE),
        (polygon([(22, 31), (27, 27), (17, 27)]), OUTLINE),
    ]


CURSORS = {
    "dragmove.cur": (drag_move, (1, 1)),
}


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    for name, drawing in PICTURES.items():
        rows = render(drawing())
        path = os.path.join(folder, name)
        (write_ico if name.endswith(".ico") else write_bmp)(path, rows)
    for name, (drawing, hotspot) in CURSORS.items():
        write_ico(os.path.join(folder, name), render(drawing()), hotspot)


if __name__ == "__main__":
    main()
