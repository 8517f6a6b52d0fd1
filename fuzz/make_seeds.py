#!/usr/bin/env python3
# Writes the fuzz targets' seed corpora (fuzz/corpus/<target>/) from our own
# generated files in a build's run folder, cut down and re-encoded so that
# each seed stays small:  python3 fuzz/make_seeds.py build/run
import os
import struct
import sys

run = sys.argv[1] if len(sys.argv) > 1 else "build/run"
here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(here)


def seed(target, name, data):
    folder = os.path.join(here, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode()
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


# Settings: the shipped file, and one with every rule setting at an end of an int.
seed("settings", "delvo.ini", read(os.path.join(root, "data", "delvo.ini")))
seed("settings", "ends.ini",
     "AIR_INTERVAL 99999999999\nCLIMB_WAIT 2147483647\nAIR_DOWN_SPEED 2147483647\n"
     "AIR_DECREASE_WAIT -2147483648\nPLAYERDIR\nBITMAPSDIR\nFULLSCREEN YES\nGENERAL_VOLUME 300\n")

# Rankings: the default table as the game writes it, and one with a result in it.
rows = [("VOX", 100), ("P.J", 90), ("OMA", 80), ("RLT", 70), ("EBU", 60), ("J.Q", 50), ("YY-", 40),
        ("GAX", 30), ("HUN", 20), ("WEL", 10)]
seed("ranking", "default.scr", "".join("%3s\n%10d\n%10d\n%10d\n" % (n, 100000, v, v) for n, v in rows))
played = rows[:7] + [("DEV", None)] + rows[7:9]
seed("ranking", "played.scr", "".join(
    "%3s\n%10d\n%10d\n%10d\n" % ((n, 1000000, 39, 30) if v is None else (n, 100000, v, v)) for n, v in played))

# Lists, as generated; the targets' folders hold a.bmp and b.bmp, a.wav.
for name in ("blockbg.txt", "charabg.txt", "otherbg.txt"):
    seed("bitmap_list", name, read(os.path.join(run, "data", "bmp", name)))
seed("bitmap_list", "player.txt", read(os.path.join(run, "player", "player.txt")))
seed("bitmap_list", "found.txt", "1 a.bmp\n2 b.bmp nokey\n# 3 a.bmp\n")
seed("music_list", "mod.txt", read(os.path.join(run, "data", "mod", "mod.txt")))
seed("effect_list", "wav.txt", read(os.path.join(run, "data", "wav", "wav.txt")))
seed("effect_list", "found.txt", "12 a.wav\n10 a.wav\n")

# Font layout: glyph width, height, image width, height.
for name, values in (("engrave8", (8, 8, 24, 256)), ("wide16", (16, 16, 48, 512)), ("odd", (32, 7, 100, 20))):
    seed("font_layout", name, struct.pack("<4i", *values))


# WAV: our menu effect cut to its first 64 frames, in the forms the check takes.
def wav(channels, bits, frames, rate=22050, claim=None):
    data = bytes((i * 37) & 255 for i in range(frames * channels * bits // 8))
    align = channels * bits // 8
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * align, align, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", 16) + fmt + b"data" + struct.pack(
        "<I", len(data) if claim is None else claim) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


menu = read(os.path.join(run, "data", "wav", "menu.wav"))
at = menu.index(b"data")
cut = menu[:at + 8 + 128]
cut = cut[:4] + struct.pack("<I", len(cut) - 8) + cut[8:at + 4] + struct.pack("<I", 128) + cut[at + 8:]
seed("wav_header", "menu_start.wav", cut)
seed("wav_header", "mono8.wav", wav(1, 8, 64))
seed("wav_header", "stereo16.wav", wav(2, 16, 32))
seed("wav_header", "claims_more.wav", wav(1, 16, 16, claim=4000))


# BMP: our capsule sprite in every form the check takes.
capsule = read(os.path.join(run, "data", "bmp", "capsule.bmp"))
width, height, bits = struct.unpack("<iiH", capsule[18:26] + capsule[28:30])
offset = struct.unpack("<I", capsule[10:14])[0]
row24 = (width * 3 + 3) // 4 * 4
if bits == 16:
    # The generator writes the screen's own 5-6-5; widen it to (b, g, r) again.
    row16 = (width * 2 + 3) // 4 * 4

    def widen(v):
        return bytes((((v & 31) << 3), ((v >> 5) & 63) << 2, (v >> 11) << 3))

    pixels = [[widen(struct.unpack("<H", capsule[offset + y * row16 + 2 * x: offset + y * row16 + 2 * x + 2])[0])
               for x in range(width)] for y in range(height)]
else:
    pixels = [[capsule[offset + y * row24 + 3 * x: offset + y * row24 + 3 * x + 3] for x in range(width)]
              for y in range(height)]  # bottom-up rows of (b, g, r)


def bmp(info_size, bpp, compression, rows_bytes, palette=b"", masks=b"", top_down=False, colours=0):
    info = struct.pack("<IiiHHIIiiII", info_size, width, -height if top_down else height, 1, bpp, compression,
                       len(rows_bytes), 2835, 2835, colours, 0)
    if info_size > 40:
        info += (masks + bytes(16))[:16] + bytes(info_size - 56)
        masks = b""
    off = 14 + len(info) + len(masks) + len(palette)
    return b"BM" + struct.pack("<IHHI", off + len(rows_bytes), 0, 0, off) + info + masks + palette + rows_bytes


def pad(row):
    return row + bytes(-len(row) % 4)


seed("bmp_header", "capsule24.bmp", capsule if bits == 24 else bmp(40, 24, 0, b"".join(pad(b"".join(r)) for r in pixels)))
seed("bmp_header", "capsule24_topdown.bmp",
     bmp(40, 24, 0, b"".join(pad(b"".join(r)) for r in reversed(pixels)), top_down=True))
to565 = lambda p: struct.pack("<H", (p[2] >> 3) << 11 | (p[1] >> 2) << 5 | p[0] >> 3)
rows565 = b"".join(pad(b"".join(to565(p) for p in r)) for r in pixels)
masks565 = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
seed("bmp_header", "capsule565.bmp", bmp(40, 16, 3, rows565, masks=masks565))
seed("bmp_header", "capsule565_v5.bmp", bmp(124, 16, 3, rows565, masks=masks565))
seed("bmp_header", "capsule32.bmp", bmp(40, 32, 0, b"".join(b"".join(p + b"\0" for p in r) for r in pixels)))
colours = sorted(set(p for r in pixels for p in r))
palette = b"".join(c + b"\0" for c in colours)
rows8 = [bytes(colours.index(p) for p in r) for r in pixels]
seed("bmp_header", "capsule8.bmp", bmp(40, 8, 0, b"".join(pad(r) for r in rows8), palette, colours=len(colours)))
rle = b""
for r in rows8:
    x = 0
    while x < len(r):
        n = 1
        while x + n < len(r) and r[x + n] == r[x] and n < 255:
            n += 1
        rle += bytes((n, r[x]))
        x += n
    rle += b"\0\0"
seed("bmp_header", "capsule_rle8.bmp", bmp(40, 8, 1, rle + b"\0\1", palette, colours=len(colours)))

# Replays: every recorded game of the corpus, as it is (the fuzz target signs
# each mutation again, so the body of a real game is what it works on), and
# the old format's kept files, which are still read.
replays = os.path.join(root, "tests", "replays")
for name in sorted(os.listdir(replays)):
    if name.endswith(".replay"):
        seed("replay", name, read(os.path.join(replays, name)))
for name in sorted(os.listdir(os.path.join(replays, "format-1"))):
    if name.endswith(".replay"):
        seed("replay", "format-1-" + name, read(os.path.join(replays, "format-1", name)))

# Statistics: a new player's file as the game writes it, one after some games
# of each kind that leaves the later stages' lines out, and one at the largest
# figures the reader takes, on lines ending "\r\n".
STATISTICS_LINES = ["GAMES", "METRES", "BLOCKS", "DEEPEST", "BEST_SCORE", "BEST_GOAL_TIME", "PLAY_TIME"] + [
    "STAGE_%d_TIME" % stage for stage in range(1, 11)]


def statistics(seen, figures, end="\n"):
    text = "DELVO STATISTICS 1" + end + "HOW_TO_PLAY_SEEN %d" % seen + end
    for name, values in zip(STATISTICS_LINES, figures):
        text += "%s %d %d %d" % ((name,) + tuple(values)) + end
    return text


seed("statistics", "start.sta", statistics(0, [(0, 0, 0)] * len(STATISTICS_LINES)))
seed("statistics", "played.sta", statistics(1, [
    (14, 3, 2), (2210, 400, 300), (1820, 300, 210), (420, 480, 170), (12034, 4000, 900), (0, 0, 0),
    (211300, 50200, 30100), (4523, 0, 6012), (5210, 0, 0), (6011, 0, 0), (7002, 6990, 0)]))
seed("statistics", "largest.sta", statistics(1, [(999999999999999,) * 3] * len(STATISTICS_LINES), "\r\n"))
