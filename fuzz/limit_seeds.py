#!/usr/bin/env python3
"""Writes backup files whose records sit at the limits into fuzz/corpus/backup_restore/:
huge and non-finite numbers, long lists, long names, control characters and
bytes after the record. Each is one zlib stream around one AMF3 value, as the
game writes its backups. A record holding one long text referenced far past the
reader's text limit goes to the backup reader's seeds as well, and, with a
shorter text referenced more often, uncompressed to the AMF3 reader's.
Run from the repository root: python3 fuzz/limit_seeds.py"""
import math
import os
import struct
import zlib

CORPUS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def u29(n):
    n &= 0x1FFFFFFF
    if n < 0x80:
        return bytes([n])
    if n < 0x4000:
        return bytes([(n >> 7) | 0x80, n & 0x7F])
    if n < 0x200000:
        return bytes([(n >> 14) | 0x80, ((n >> 7) & 0x7F) | 0x80, n & 0x7F])
    return bytes([(n >> 22) | 0x80, ((n >> 15) & 0x7F) | 0x80, ((n >> 8) & 0x7F) | 0x80, n & 0xFF])


class Shared(str):
    """A text written in full once, then by reference to the string table."""


def text(s, table):
    if isinstance(s, Shared) and s in table:
        return u29(table.index(s) << 1)
    b = s.encode("utf-8")
    if b:
        table.append(s)  # every inline text but the empty one takes a place in the table
    return u29(len(b) << 1 | 1) + b


def value(v, table):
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
        return b"\x06" + text(v, table)
    if isinstance(v, list):
        return b"\x09" + u29(len(v) << 1 | 1) + b"\x01" + b"".join(value(e, table) for e in v)
    if isinstance(v, dict):
        body = b"".join(text(k, table) + value(e, table) for k, e in v.items())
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


def amf3(record):
    return value(record, [])


def write(folder, name, data):
    os.makedirs(os.path.join(CORPUS, folder), exist_ok=True)
    with open(os.path.join(CORPUS, folder, name), "wb") as f:
        f.write(data)


def main():
    for name, record in SEEDS.items():
        write("backup_restore", name, zlib.compress(amf3(record)))
    # One record followed by a stray byte: not a file this game writes.
    write("backup_restore", "limit_bytes_after_record", zlib.compress(amf3(slot()) + b"\x01"))
    # A MiB of text naming a member of 201 records, referenced by all but the
    # first: 200 MiB of names in a file of about a KiB. The fuzzers take inputs up
    # to 64 KiB, so the uncompressed record repeats a shorter name more often,
    # past the limit all the same.
    by_reference = zlib.compress(amf3(slot(bonuses=[{Shared("x" * (1 << 20)): 1}] * 201)))
    for folder in ("backup_reader", "backup_restore"):
        write(folder, "text_repeated_by_reference", by_reference)
    write("amf3_reader", "text_repeated_by_reference", amf3(slot(bonuses=[{Shared("x" * 50000): 1}] * 1400)))


if __name__ == "__main__":
    main()
