#!/usr/bin/env python3
"""The page's files beside the game: its pictures as PNG (the touch controls
at their own size, the icon scaled up for home screens), and the service
worker, whose cache is named after everything the page holds, so that a new
build replaces the cache of the last one.

    page_files.py RUN_DIR WEB_SOURCE_DIR PAGE_DIR
"""
import hashlib
import os
import struct
import sys
import zlib

# The page's own background: where the icon is transparent.
BACKGROUND = (16, 16, 24)


def read_bmp(path):
    """Rows of (r, g, b, a) top to bottom: the art generator's 16-bit 5-6-5
    BMPs, magenta transparent."""
    with open(path, 'rb') as f:
        b = f.read()
    if b[:2] != b'BM':
        sys.exit(f'{path}: not a BMP')
    offset, = struct.unpack_from('<I', b, 10)
    width, height = struct.unpack_from('<ii', b, 18)
    bpp, = struct.unpack_from('<H', b, 28)
    if bpp != 16:
        sys.exit(f'{path}: {bpp} bits per pixel, not 16')
    stride = (width * 2 + 3) // 4 * 4
    rows = []
    for y in range(abs(height)):
        at = offset + (abs(height) - 1 - y if height > 0 else y) * stride
        row = []
        for x in range(width):
            v, = struct.unpack_from('<H', b, at + 2 * x)
            r, g, bl = (v >> 11) * 255 // 31, ((v >> 5) & 63) * 255 // 63, (v & 31) * 255 // 31
            row.append((r, g, bl, 0) if v == 0xF81F else (r, g, bl, 255))
        rows.append(row)
    return rows


def write_png(path, rows, scale=1, background=None):
    raw = bytearray()
    for row in rows:
        line = bytearray()
        for r, g, b, a in row:
            if background and a == 0:
                r, g, b, a = background + (255,)
            line += bytes((r, g, b, a)) * scale
        for _ in range(scale):
            raw += b'\0' + line
    width, height = len(rows[0]) * scale, len(rows) * scale

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

    png = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)) +
           chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))
    with open(path, 'wb') as f:
        f.write(png)


def main():
    run, source, page = sys.argv[1:4]
    write_png(os.path.join(page, 'touch.png'), read_bmp(os.path.join(run, 'web', 'touch.bmp')))
    icon = read_bmp(os.path.join(run, 'data', 'bmp', 'icon.bmp'))
    write_png(os.path.join(page, 'icon-192.png'), icon, 6, BACKGROUND)
    write_png(os.path.join(page, 'icon-512.png'), icon, 16, BACKGROUND)
    with open(os.path.join(source, 'manifest.webmanifest'), 'rb') as f:
        manifest = f.read()
    with open(os.path.join(page, 'manifest.webmanifest'), 'wb') as f:
        f.write(manifest)

    # Everything the worker keeps, and a name that changes with any of it.
    files = ['index.html', 'delvo.js', 'delvo.wasm', 'delvo.data', 'manifest.webmanifest',
             'touch.png', 'icon-192.png', 'icon-512.png']
    digest = hashlib.sha256()
    for name in files:
        with open(os.path.join(page, name), 'rb') as f:
            digest.update(name.encode() + b'\0' + f.read())
    with open(os.path.join(source, 'sw.js'), encoding='utf-8') as f:
        worker = f.read()
    worker = worker.replace('@CACHE@', 'delvo-' + digest.hexdigest()[:16])
    worker = worker.replace('@FILES@', ', '.join(f"'./{n}'" for n in files))
    with open(os.path.join(page, 'sw.js'), 'w', encoding='utf-8') as f:
        f.write(worker)


if __name__ == '__main__':
    main()
