#!/usr/bin/env python3
"""Writes data/PLAYER.DBF, the small example rating list shipped with the program.

Every player in it is made up. The table has the sixteen fields the player dialog reads by
position (number with check digit, name, sex, club, -, birth date, -, -, -, rating, -, ..., title).
Run from the repository root: scripts/make_rating_list.py
"""
import struct

FIELDS = [  # name, type, length
    ("IDNUMBER", "C", 6), ("NAME", "C", 30), ("SEX", "C", 1), ("CLUB", "C", 4),
    ("FED", "C", 3), ("BIRTHDATE", "D", 8), ("STATUS", "C", 1), ("FIDERATING", "N", 4),
    ("FIDEID", "N", 10), ("RATING", "N", 4), ("GAMES", "N", 3), ("PERIOD", "C", 6),
    ("PREVRATING", "N", 4), ("KFACTOR", "N", 2), ("ACTIVE", "L", 1), ("TITLE", "C", 3),
]

PLAYERS = [  # number without check digit, name, sex, club, birth date, rating, title, deleted
    (1234, "VERMEULEN, JAN", "M", 123, "19650314", 2210, "MF ", False),
    (1001, "DE SMET, ANNELIES", "F", 101, "19780902", 2035, "MIF", False),
    (1002, "PEETERS, KOEN", "M", 101, "19900117", 1875, "   ", False),
    (1003, "JANSSENS, ELISE", "F", 117, "20010625", 1642, "   ", False),
    (1004, "LAMBERT, PIERRE", "M", 117, "19571130", 2390, "MI ", False),
    (1005, "DUBOIS, CHANTAL", "F", 204, "19830408", 1988, "MFF", False),
    (1006, "MAES, WOUTER", "M", 123, "19951212", 2478, "GMI", False),
    (1007, "WILLEMS, SARAH", "F", 158, "19990301", 2301, "GMF", False),
    (1008, "CLAES, BART", "M", 158, "19720720", 1710, "MN ", False),
    (1009, "GOOSSENS, LIEN", "F", 231, "20050511", 1420, "   ", False),
    (1010, "MARTIN, LUC", "M", 305, "19480229", 1950, "   ", False),
    (1011, "LEJEUNE, SOPHIE", "F", 305, "19870815", 1805, "   ", False),
    (1012, "WOUTERS, PIETER", "M", 342, "19930930", 2122, "MF ", False),
    (1013, "MERTENS, HILDE", "F", 342, "19690104", 1580, "   ", False),
    (1014, "JACOBS, TOM", "M", 417, "20080218", 1350, "   ", False),
    (1015, "RENARD, MARC", "M", 508, "19610606", 2010, "   ", False),
    (1016, "MICHIELS, ILSE", "F", 417, "19910723", 1733, "   ", False),
    (1017, "HERMANS, DIRK", "M", 231, "19750110", 2268, "MN ", False),
    (1018, "LEMAIRE, JULIE", "F", 204, "20030329", 1498, "   ", False),
    (1019, "VAN DAMME, STIJN", "M", 123, "19850917", 2155, "   ", False),
    (1020, "OLD, DELETED", "M", 101, "19400101", 1500, "   ", True),
]


def check_digit(n):
    s = 5 * (n // 1000) + 4 * (n // 100 % 10) + 3 * (n // 10 % 10) + 2 * (n % 10)
    c = (132 - s) % 11
    return n * 10 + (1 if c == 0 else 0 if c == 10 else c)


def field_text(kind, length, value):
    # Numbers, also those kept in character fields, stand right-aligned: the reader takes the
    # last characters of the field.
    text = str(value)
    return text.rjust(length) if isinstance(value, int) else text.ljust(length)[:length]


def main():
    record_length = 1 + sum(length for _, _, length in FIELDS)
    header_size = 32 + 32 * len(FIELDS) + 1
    out = bytearray(struct.pack("<B3BIHH20x", 3, 124, 1, 1, len(PLAYERS), header_size, record_length))
    for name, kind, length in FIELDS:
        out += struct.pack("<11sc4xBB14x", name.encode(), kind.encode(), length, 0)
    out += b"\r"
    for number, name, sex, club, born, rating, title, deleted in PLAYERS:
        values = [check_digit(number), name, sex, club, "BEL", born, "A", 0, 0, rating, 0,
                  "200601", rating, 20, "T", title]
        record = b"*" if deleted else b" "
        for (_, kind, length), value in zip(FIELDS, values):
            record += field_text(kind, length, value).encode("cp1252")
        assert len(record) == record_length
        out += record
    out += b"\x1a"
    with open("data/PLAYER.DBF", "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
