#!/usr/bin/env bash
# Makes the README's pair of cut-outs: one 3D frame of the show (a minaret
# under the flare, at 75 s) drawn at 800 x 600 and at 1600 x 1200, the same
# part of the picture from each, shown at the same size (the small frame
# scaled up as a window shows it). Writes docs/pictures/; look at them
# before committing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target demo data -j "$(nproc)" >&2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clock=7500
for size in 800x600 1600x1200; do
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/release/demo \
    --data build/release/data --fps 100 --start 75 --frames $clock \
    --until $clock --size $size --out "$work/$size" >/dev/null
done
mkdir -p docs/pictures
python3 - "$work" $clock docs/pictures <<'EOF'
"""Cuts the same part out of both frames, 400 x 300 pixels each."""
import struct
import sys
import zlib


def read_png(path):
    """Width, height and rows of RGB(A) bytes of an 8-bit, non-interlaced PNG."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    at, chunks, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, path
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                nearest = min((abs(p - left), 0, left), (abs(p - up), 1, up),
                              (abs(p - corner), 2, corner))[2]
                row[i] = (row[i] + nearest) & 255
        rows.append([tuple(row[x * channels:x * channels + 3])
                     for x in range(width)])
        previous = row
    return rows


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel)
                   for row in rows)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body)))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2,
                                             0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def scaled_up(rows):
    """Twice the size, filtered linearly between pixel centres."""
    height, width = len(rows), len(rows[0])

    def sample(x, y):
        fx, fy = max(x / 2 - 0.25, 0), max(y / 2 - 0.25, 0)
        x0, y0 = int(fx), int(fy)
        x1, y1 = min(x0 + 1, width - 1), min(y0 + 1, height - 1)
        sx, sy = fx - x0, fy - y0
        return tuple(round((rows[y0][x0][c] * (1 - sx) + rows[y0][x1][c] * sx)
                           * (1 - sy) +
                           (rows[y1][x0][c] * (1 - sx) + rows[y1][x1][c] * sx)
                           * sy) for c in range(3))

    return [[sample(x, y) for x in range(2 * width)]
            for y in range(2 * height)]


work, clock, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
name = "%06d.png" % clock
# The part of the 800 x 600 frame: 200 x 150 pixels around the middle
# minaret's top and the flare.
left, top, width, height = 300, 100, 200, 150
small = read_png("%s/800x600/%s" % (work, name))
cut = [row[left:left + width] for row in small[top:top + height]]
write_png("%s/sharpness-800x600.png" % out, scaled_up(cut))
large = read_png("%s/1600x1200/%s" % (work, name))
cut = [row[2 * left:2 * (left + width)]
       for row in large[2 * top:2 * (top + height)]]
write_png("%s/sharpness-1600x1200.png" % out, cut)
EOF
echo "docs/pictures/sharpness-800x600.png and sharpness-1600x1200.png written"
