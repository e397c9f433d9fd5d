#!/usr/bin/env python3
"""Writes BMP variants byte by byte, each with NAME.ppm holding the pixels a reader must give
(channels of n bits scaled as (v * 255 + max / 2) / max, alpha composited over white)."""
import struct

W, H = 6, 4


def scale(v, mask):
    if mask == 0:
        return 0
    shift = (mask & -mask).bit_length() - 1
    top = mask >> shift
    return (((v & mask) >> shift) * 255 + top // 2) // top


def over_white(c, a):
    return (c * a + 255 * (255 - a) + 127) // 255


def masked(p, masks):
    r, g, b = (scale(p, m) for m in masks[:3])
    if len(masks) < 4 or masks[3] == 0:
        return (r, g, b)
    a = scale(p, masks[3])
    return (over_white(r, a), over_white(g, a), over_white(b, a))


def write_ppm(name, rows):
    with open(name + ".ppm", "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (len(rows[0]), len(rows)))
        for row in rows:
            for p in row:
                f.write(bytes(p))


def file_header(size, offset):
    return b"BM" + struct.pack("<IHHI", size, 0, 0, offset)


def info_header(size, width, height, bpp, compression, masks=(), colors=0, image_size=0):
    body = struct.pack("<iiHHIIiiII", width, height, 1, bpp, compression, image_size, 2835, 2835, colors, 0)
    body += b"".join(struct.pack("<I", m) for m in masks)
    return struct.pack("<I", size) + body.ljust(size - 4, b"\0")[: size - 4]


def pad(row):
    return row + b"\0" * (-len(row) % 4)


def write_bmp(name, header, extra, pixels):
    offset = 14 + len(header) + len(extra)
    data = header + extra + pixels
    with open(name + ".bmp", "wb") as f:
        f.write(file_header(14 + len(data), offset) + data)


def bitfields(name, header_size, bpp, masks, raw, compression=3, masks_after=()):
    """raw[y][x]: stored pixel values, top row first; the file is bottom-up."""
    size = bpp // 8
    pixels = b"".join(pad(b"".join(v.to_bytes(size, "little") for v in row)) for row in reversed(raw))
    in_header = masks if header_size > 40 else ()
    after = b"".join(struct.pack("<I", m) for m in masks_after)
    write_bmp(name, info_header(header_size, W, H, bpp, compression, in_header), after, pixels)
    write_ppm(name, [[masked(v, masks) for v in row] for row in raw])


def values(bits_list, seed):
    """Pixel values mixing the extremes and middles of every channel."""
    out = []
    for y in range(H):
        row = []
        for x in range(W):
            v = 0
            for i, (shift, bits) in enumerate(bits_list):
                top = (1 << bits) - 1
                picks = [0, 1, top // 2, top // 2 + 1, top - 1, top]
                v |= picks[(x + y * 2 + i * 3 + seed) % len(picks)] << shift
            row.append(v)
        out.append(row)
    return out


# 16-bit: R5G6B5 with the masks after a 40-byte header; X1R5G5B5 and A1R5G5B5 in a 56-byte (V3) header.
m565 = (0xF800, 0x07E0, 0x001F)
bitfields("bmp-r5g6b5", 40, 16, m565, values([(11, 5), (5, 6), (0, 5)], 0), masks_after=m565)
m555 = (0x7C00, 0x03E0, 0x001F, 0)
bitfields("bmp-v3-x1r5g5b5", 56, 16, m555, [[v | 0x8000 * (x % 2) for x, v in enumerate(row)]
                                             for row in values([(10, 5), (5, 5), (0, 5)], 1)])
m1555 = (0x7C00, 0x03E0, 0x001F, 0x8000)
bitfields("bmp-v3-a1r5g5b5", 56, 16, m1555, values([(10, 5), (5, 5), (0, 5), (15, 1)], 2))
# 32-bit in a 108-byte (V4) header: X8R8G8B8 with junk in the unused byte, and A8R8G8B8.
m8888 = (0x00FF0000, 0x0000FF00, 0x000000FF)
bitfields("bmp-v4-x8r8g8b8", 108, 32, m8888 + (0,), values([(16, 8), (8, 8), (0, 8), (24, 8)], 3))
bitfields("bmp-v4-a8r8g8b8", 108, 32, m8888 + (0xFF000000,), values([(16, 8), (8, 8), (0, 8), (24, 8)], 4))
# 10-bit channels and a 2-bit alpha, the four masks after a 40-byte header (BI_ALPHABITFIELDS).
m1010 = (0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000)
bitfields("bmp-alphabitfields-10bit", 40, 32, m1010, values([(20, 10), (10, 10), (0, 10), (30, 2)], 5),
          compression=6, masks_after=m1010)

palette = [(0, 0, 0), (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0), (0, 255, 255),
           (255, 0, 255), (255, 255, 255), (128, 64, 32), (10, 200, 90), (66, 66, 66), (200, 150, 250),
           (1, 2, 3), (250, 128, 7), (90, 90, 200), (30, 160, 60)]
pal4 = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
indices = [[(x * 3 + y * 5) % 16 for x in range(W)] for y in range(H)]
expected = [[palette[i] for i in row] for row in indices]

# 24-bit stored top-down (negative height).
rgb = [[palette[(i + 7) % 16] for i in row] for row in indices]
pixels = b"".join(pad(b"".join(bytes((b, g, r)) for r, g, b in row)) for row in rgb)
write_bmp("bmp-topdown-24", info_header(40, W, -H, 24, 0), b"", pixels)
write_ppm("bmp-topdown-24", rgb)

# OS/2 2.x: a 64-byte header, 8-bit palette of four-byte entries.
pixels = b"".join(pad(bytes(row)) for row in reversed(indices))
os2 = struct.pack("<IIIHHII", 64, W, H, 1, 8, 0, 0).ljust(64, b"\0")
write_bmp("bmp-os2v2-8", os2, pal4, pixels)
write_ppm("bmp-os2v2-8", expected)


def rle_file(name, bpp, compression, data, rows):
    header = info_header(40, W, H, bpp, compression, colors=16, image_size=len(data))
    write_bmp(name, header, pal4, data)
    write_ppm(name, [[palette[i] for i in row] for row in rows])


# RLE8, bottom row first: a run, an absolute run, end of line; a delta; end of bitmap early.
# Skipped pixels take palette colour 0.
rle8 = bytes([3, 1, 0, 3, 4, 5, 6, 0, 0, 0,          # row 0: 1 1 1 4 5 6
              2, 9, 0, 2, 2, 1, 2, 7, 0, 0,          # row 1: 9 9, delta 2 right 1 up, 7 7
              0, 1])
rows8 = [[0] * W for _ in range(H)]
rows8[3] = [1, 1, 1, 4, 5, 6]
rows8[2][0:2] = [9, 9]
rows8[1][4:6] = [7, 7]
rle_file("bmp-rle8-delta", 8, 1, rle8, rows8)

# RLE4: runs alternate two nibbles; an absolute run of 5 is padded to a word.
rle4 = bytes([6, 0x12, 0, 0,                          # row 0: 1 2 1 2 1 2
              0, 5, 0x34, 0x56, 0x70, 0, 1, 0xFF, 0, 0,  # row 1: 3 4 5 6 7 15
              4, 0xAB, 0, 0,                          # row 2: 10 11 10 11 . .
              6, 0xCC, 0, 1])                         # row 3: 12 x 6
rows4 = [[12] * 6, [10, 11, 10, 11, 0, 0], [3, 4, 5, 6, 7, 15], [1, 2, 1, 2, 1, 2]]
rle_file("bmp-rle4", 4, 2, rle4, rows4)
