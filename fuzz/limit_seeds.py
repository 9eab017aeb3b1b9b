#!/usr/bin/env python3
"""Writes backup files whose records sit at the limits into fuzz/corpus/backup_restore/:
huge and non-finite numbers, long lists, long names, control characters and
bytes after the record. Each is one zlib stream around one AMF3 value, as the
game writes its backups.  Run from the repository root: python3 fuzz/limit_seeds.py"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "backup_restore")


def u29(n):
    n &= 0x1FFFFFFF
    if n < 0x80:
        return bytes([n])
    if n < 0x4000:
        return bytes([(n >> 7) | 0x80, n & 0x7F])
    if n < 0x200000:
        return bytes([(n >> 14) | 0x80, ((n >> 7) & 0x7F) | 0x80, n & 0x7F])
    return bytes([(n >> 22) | 0x80, ((n >> 15) & 0x7F) | 0x80, ((n >> 8) & 0x7F) | 0x80, n & 0xFF])


def text(s):
    b = s.encode("utf-8")
    return u29(len(b) << 1 | 1) + b


def value(v):
    if v is None:
        return b"\x01"
    if v is False:
        return b"\x02"
    if v is True:
        return b"\x03"
    if isinstance(v, int) and -(1 << 28) <= v < (1 << 28):
        return b"\x04" + u29(v)
    if isinstance(v, (int, float)):
        return b"\x05" + struct.pack(">d", float(v))
    if isinstance(v, str):
        return b"\x06" + text(v)
    if isinstance(v, list):
        return b"\x09" + u29(len(v) << 1 | 1) + b"\x01" + b"".join(value(e) for e in v)
    if isinstance(v, dict):
        body = b"".join(text(k) + value(e) for k, e in v.items())
        return b"\x0a\x0b\x01" + body + b"\x01"
    raise TypeError(v)


def slot(**changes):
    record = {
        "gameSKU": "tulloscrisporahd",
        "rank": 7, "score": 5600, "tips": 4200, "day": 9, "playername": "Wenna",
        "unlocked": [0, 1, 1], "stars": [0, 1, 0], "seals": [0, 0, 0], "visits": [0, 3, 2], "first": [0, 1, 1],
        "inventory": [["wall1", 0, 1, 1, 0]],
    }
    record.update(changes)
    return record


INF, NAN = math.inf, math.nan
SEEDS = {
    "limit_rank_1e12": slot(rank=1e12),
    "limit_rank_1e300": slot(rank=1e300),
    "limit_rank_infinity": slot(rank=INF),
    "limit_rank_nan": slot(rank=NAN),
    "limit_rank_fraction": slot(rank=2.5),
    "limit_rank_past_titles": slot(rank=70),
    "limit_numbers_not_finite": slot(score=NAN, tips=INF, day=-INF, tickets=INF, allmoney=NAN),
    "limit_numbers_huge": slot(score=1.7976931348623157e308, tips=-1e308, day=1e15, numnapkins=1e300,
                               ribbon=-INF, lastmonth=NAN),
    "limit_long_lists": slot(unlocked=[1] * 20000, stars=[3] * 20000, visits=[1e300] * 5000,
                             toppings=[NAN] * 5000, bonuses=["x" * 40] * 2000,
                             inventory=[["wall1", 1e12, INF, NAN, -1]] * 3000),
    "limit_long_name": slot(playername="W" * 200000, waitername="\u00e9" * 50000, character="z" * 70000),
    "limit_control_characters": slot(playername="\x00\x01\x1b[2J\n\r\t\x7f\u202e\ufeff",
                                     **{"\x00key": 1, "bad\nkey": "\x1b]0;title\x07"},
                                     lobby=[["\x00", 1, 2], ["poster\x1b", NAN, INF]]),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, record in SEEDS.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(zlib.compress(value(record)))
    # One record followed by a stray byte: not a file this game writes.
    with open(os.path.join(OUT, "limit_bytes_after_record"), "wb") as f:
        f.write(zlib.compress(value(slot()) + b"\x01"))


if __name__ == "__main__":
    main()
