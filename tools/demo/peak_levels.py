#!/usr/bin/env python3
"""Prints the peak level in dBFS of each channel of a float or PCM WAV file."""
import math
import struct
import sys


def read_wav(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise SystemExit(f"{path}: not a WAV file")
    pos, fmt, fmt_body, samples = 12, None, b"", None
    while pos + 8 <= len(data):
        cid, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size]
        if cid == b"fmt ":
            fmt = struct.unpack("<HHIIHH", body[:16])
            fmt_body = body
        elif cid == b"data":
            samples = body
        pos += 8 + size + (size & 1)
    tag, channels, _, _, _, bits = fmt
    if tag == 0xFFFE:  # extensible format: the sub-format's first two bytes carry the tag
        tag = struct.unpack("<H", fmt_body[24:26])[0]
    width = bits // 8
    count = len(samples) // width
    if tag == 3:
        values = struct.unpack("<%d%s" % (count, "f" if width == 4 else "d"), samples[:count * width])
    else:
        scale = float(1 << (bits - 1))
        values = [int.from_bytes(samples[i:i + width], "little", signed=True) / scale
                  for i in range(0, count * width, width)]
    return channels, values


def main(path):
    channels, values = read_wav(path)
    peaks = [max((abs(v) for v in values[c::channels]), default=0.0) for c in range(channels)]
    print(" ".join("%.2f" % (20 * math.log10(p) if p > 0 else -math.inf) for p in peaks))


if __name__ == "__main__":
    main(sys.argv[1])
