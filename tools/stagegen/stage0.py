#!/usr/bin/env python3
"""Stage 0, crossing the outskirts at night: writes assets/stages/stage0.tmj.

Grid (x right, y up):   (1,3) canal  (2,3) city fence: the way out
                        (1,2) burnt cars
    (0,1) first sentry  (1,1) sandbag line  (2,1) farmhouse (side screen)
    (0,0) ditch road: the start
"""
import os
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmj import Screen, tmj_stage

CONSCRIPT = 8
P100, P500, P1000, HEALTH, AMMO = 24, 25, 26, 30, 32
START, CLEAR_EXIT = 1, 3
PLATE = 40  # + message kind

DITCH_ROAD = Screen(0, 0, [
    "TTTTTT.dd.TTTTTT",
    "Tb...;.dd..,.TTT",
    "T,...,.dd...,.bT",
    "T`..b..dd.....,T",
    "Tb....,dd..b...T",
    "T..Y...dd....`.T",
    "T.,....dd.,....T",
    "T..b...dd...Y..T",
    "T`.....dd..,..bT",
    "T..,...dd......T",
    "Tb.....dd..b...T",
    "TT..,..dd...,.TT",
    "TTTTTTTTTTTTTTTT",
], spawns=[(7, 10, START), (7, 5, P100), (2, 1, P500)], name='ditch road')

FIRST_SENTRY = Screen(0, 1, [
    "TTTTTTTTTTTTTTTT",
    "TTT;;;;TTTTTTTTT",
    "TT;;;:;;TTTTTTTT",
    "T;;;GG;;;TTTTTTT",
    "T;;;;;;;;;.,.TTT",
    "T;,;;;;..,.dddd.",
    "T;;;;;..dddddd..",
    "T;;,;..dd....,..",
    "Tb;;;..dd.,..TTT",
    "TTb;;..dd...TTTT",
    "TTT.,..dd..bTTTT",
    "TTT....dd...TTTT",
    "TTTTTT.dd.TTTTTT",
], spawns=[(4, 5, CONSCRIPT), (2, 2, P100)], name='first sentry')

SANDBAG_LINE = Screen(1, 1, [
    "TTTTTT.dd.TTTTTT",
    "TT..,..dd..,.bTT",
    "T..ZZZ.dd.ZZZ..T",
    "T.,............T",
    "Tb...,...,...,.T",
    "dd.....ddd......",
    "dddddddd.dddddd.",
    ".......,.....,..",
    "T..b........b..T",
    "T.,....G.......T",
    "T.....,....,...T",
    "TTb.....,....TTT",
    "TTTTTTTTTTTTTTTT",
], spawns=[(3, 3, CONSCRIPT), (12, 9, CONSCRIPT), (2, 10, AMMO), (12, 1, P500)],
    paths=[(3, 3, [(9, 0), (-9, 0)], '0:down, 1:down', 'sandbag patrol')],
    name='sandbag line')

FARMHOUSE = Screen(2, 1, [
    "TTTTTTTTTTTTTTTT",
    "TRRRRRRRRRR.,TTT",
    "TEEEEEEEEEE...TT",
    "TWNWWPWWBWW..,.T",
    "T::..;...:....bT",
    "......;.....w..T",
    "..........,....T",
    "...,..Y........T",
    "T.....FFFF.....T",
    "T..,.......,.`.T",
    "Tb...ddd.......T",
    "TT,..ddd....bTTT",
    "TTTTTTTTTTTTTTTT",
], spawns=[(5, 3, PLATE + 5), (10, 9, CONSCRIPT), (13, 2, P1000), (13, 6, HEALTH), (2, 4, P100)],
    name='farmhouse')

BURNT_CARS = Screen(1, 2, [
    "TTTTTT.kk.TTTTTT",
    "T..xx..kk...aa.T",
    "T.qQ...kkx..qQ.T",
    "T..x...kk......T",
    "Ta....xkk..x...T",
    "T...qQ.kk...a..T",
    "T.x....kk.....xT",
    "T......kk....x.T",
    "Taa.qQ.kk......T",
    "T......kk..x.qQT",
    "T...x..kk......T",
    "TT.....kk...aTTT",
    "TTTTTT.dd.TTTTTT",
], spawns=[(10, 4, CONSCRIPT), (14, 1, P500), (1, 10, P100)],
    paths=[(10, 4, [(3, 0), (0, 3), (-3, 0), (0, -3)], '0:left*2', 'car loop')],
    name='burnt cars')

CANAL = Screen(1, 3, [
    "TTTTTTTTTTTTTTTT",
    "T..,...TT..,..TT",
    "T.b.....,.......",
    "T...,......,....",
    "T.....:...,.....",
    "T..,.......b..TT",
    "~~~~~~~HH~~~~~~~",
    "~~~~~~~HH~~~~~~~",
    "T....,.dd...,..T",
    "T.b....dd..b...T",
    "T...,..dd....,.T",
    "TT.....dd.....TT",
    "TTTTTT.dd.TTTTTT",
], spawns=[(3, 4, CONSCRIPT), (1, 9, P500), (13, 10, AMMO)],
    paths=[(3, 4, [(9, 0), (-9, 0)], '0:right, 1:left', 'bank patrol')],
    name='canal')

CITY_FENCE = Screen(2, 3, [
    "AAAAAAAAAAA^^AAA",
    "MMMMMMMMMMM..MMM",
    "..........,....T",
    ".........b.....T",
    "....,..........T",
    "T.,.....,....,.T",
    "~~~T......b....T",
    "~~~T..,........T",
    "TTTT...O...,...T",
    "T,..........,..T",
    "T.Y.....,....bTT",
    "TT`.,........TTT",
    "TTTTTTTTTTTTTTTT",
], spawns=[(11, 0, CLEAR_EXIT), (9, 2, CONSCRIPT), (14, 2, CONSCRIPT), (2, 9, HEALTH), (2, 11, P1000)],
    name='city fence')

SCREENS = [DITCH_ROAD, FIRST_SENTRY, SANDBAG_LINE, FARMHOUSE, BURNT_CARS, CANAL, CITY_FENCE]

if __name__ == '__main__':
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'stages', 'stage0.tmj')
    tmj_stage(SCREENS, ['outside'], 0, 'Outskirts', out)
