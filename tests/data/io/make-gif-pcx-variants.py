#!/usr/bin/env python3
"""Writes a GIF whose LZW code table fills to 4095 codes and goes on without a clear code
(the "deferred clear"), and an uncompressed PCX (encoding byte 0), each with NAME.ppm
holding its pixels."""
import struct

def write_ppm(name, width, height, pixels):
    with open(name + ".ppm", "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height))
        for p in pixels:
            f.write(bytes(p))


def lzw_without_clear(indices, min_size=8):
    """Standard GIF LZW, but one clear code at the start only: a full table keeps its codes."""
    clear, end = 1 << min_size, (1 << min_size) + 1
    table = {bytes([i]): i for i in range(clear)}
    next_code, size = end + 1, min_size + 1
    out, acc, nbits = bytearray(), 0, 0

    def put(code):
        nonlocal acc, nbits
        acc |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8

    put(clear)
    current = b""
    for i in indices:
        candidate = current + bytes([i])
        if candidate in table:
            current = candidate
            continue
        put(table[current])
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            if next_code - 1 == (1 << size) and size < 12:
                size += 1
        current = bytes([i])
    put(table[current])
    put(end)
    if nbits:
        out.append(acc & 0xFF)
    return bytes(out), next_code


width, height = 64, 100
state = 7
indices = []
for _ in range(width * height):
    state = (state * 1103515245 + 12345) & 0x7FFFFFFF
    indices.append((state >> 16) & 0xFF)
palette = [((i * 37) & 0xFF, (i * 91 + 13) & 0xFF, (255 - i) & 0xFF) for i in range(256)]
data, codes = lzw_without_clear(indices)
assert codes == 4096, codes
blocks = b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255] for i in range(0, len(data), 255))
gif = (b"GIF89a" + struct.pack("<HHBBB", width, height, 0xF7, 0, 0) + b"".join(bytes(c) for c in palette)
       + b"," + struct.pack("<HHHHB", 0, 0, width, height, 0) + bytes([8]) + blocks + b"\0;")
open("gif-deferred-clear.gif", "wb").write(gif)
write_ppm("gif-deferred-clear", width, height, [palette[i] for i in indices])

# PCX, three planes of 8 bits, stored raw (encoding byte 0), odd width and an even bytes-per-line.
width, height, line = 5, 3, 6
pixels = [((x * 60) & 0xFF, (y * 100 + 0xC5) & 0xFF, (x * y * 40 + 0xC1) & 0xFF) for y in range(height) for x in range(width)]
header = struct.pack("<BBBBHHHHHH", 10, 5, 0, 8, 0, 0, width - 1, height - 1, 72, 72) + bytes(48) + bytes([0, 3])
header += struct.pack("<HH", line, 1) + bytes(58)
body = b""
for y in range(height):
    for c in range(3):
        body += bytes(pixels[y * width + x][c] for x in range(width)).ljust(line, b"\0")
open("pcx-uncompressed.pcx", "wb").write(header + body)
write_ppm("pcx-uncompressed", width, height, pixels)
