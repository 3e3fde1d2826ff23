#!/usr/bin/env python3
"""Writes assets/stages/map.tmj, the world map: outskirts at the bottom, the city in
the middle, the fortress at the top. Only the markers of the stages already built are
placed; the others come with their stages (see assets/stages/notes/map.md)."""
import os
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmj import tmj_map

ROWS = [
    "MMMOYYQQQQYYOMMM",  # the fortress
    "MM#YcccccccccY#M",  # its courtyard
    "M##YYYYYYYcYYUUM",
    "##GBBGCCCCSCCUU#",  # the cliff; stairs up at column 10
    "#F---7hhGGpGGUU#",  # the old quarter's terrace (west), the ministry pavement (column 10)
    "#|hhG_hGBBXBBBt#",  # a ledge drops from the terrace; the barricade at column 10
    "#L---W---qW--7.#",  # the avenue; stage 2 at the crossing guards the way east
    "#tthhFttt|hhU|t#",
    "..,.t,...m.UU|..",  # stage 1, the checkpoint on the north bank
    "wwwwwwwwwHwwwwww",  # the river: one bridge north
    "..#,..,.tm...t..",  # stage 0 at the bridge's foot
    ".#F------J..,.#.",
    "..|.t..,...t....",  # the start
]

MARKERS = [
    (2, 12, 1),    # walker start
    (9, 10, 8),    # stage 0: the only way north
    (9, 8, 9),     # stage 1
    (9, 6, 10),    # stage 2: the way east
]

if __name__ == '__main__':
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'stages', 'map.tmj')
    tmj_map(ROWS, MARKERS, out)
