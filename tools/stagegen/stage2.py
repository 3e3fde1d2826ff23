#!/usr/bin/env python3
"""Stage 2, training camp A: writes assets/stages/stage2.tmj.

Outside (grid x right, y up):          (1,3) headquarters  (2,3) gatehouse: the switch
                        (0,2) mess tents (1,2) firing range
                        (0,1) barracks  (1,1) drill square
                        (0,0) camp road: the start
Inside: the barracks (0,1), the armoury (1,2) and the gatehouse (2,3), each entered by
the doorway of its building outside.
"""
import os
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmj import Screen, tmj_stage

CONSCRIPT, RIFLEMAN = 8, 9
P100, P500, P1000, P5000, HEALTH, LIFE, AMMO = 24, 25, 26, 27, 30, 31, 32
START, PASSAGE, ALERT_ZONE, GATE_SWITCH = 1, 4, 5, 50
PLATE = 40  # + message kind
LINTEL = 161

CAMP_ROAD = Screen(0, 0, [
    "MMMMMM.kk.MMMMMM",
    "M..,...kk....G.M",
    "M.nu...kk......M",
    "M......kk..CC..M",
    "M..Z...kk......M",
    "M..Z...kk...,..M",
    "M......kk......M",
    "MCC....kk..nu..M",
    "M......kk......M",
    "M.G..,.kk....,.M",
    "M......kk......M",
    "MM.....kk.....MM",
    "MMMMMMMMMMMMMMMM",
], spawns=[(7, 10, START), (12, 5, RIFLEMAN), (7, 6, HEALTH), (7, 3, AMMO), (2, 1, P500), (14, 10, P100)],
    name='camp road')

BARRACKS = Screen(0, 1, [
    "MMMMMM.kk.MMMMMM",
    "M.....,kk......M",
    "M.RRRRR.kk.....M",
    "M.EEEEE..kk....M",
    "M.WNDNW...kk...M",
    "M..........kk...",
    "M...G.......kkkk",
    "M..........,....",
    "M..nu...kk.....M",
    "M.......kk..Z..M",
    "M..,....kk..Z..M",
    "MM......kk....MM",
    "MMMMMM.kk.MMMMMM",
], spawns=[(4, 4, PASSAGE), (12, 2, CONSCRIPT), (13, 6, AMMO), (14, 9, P100)], overlay=[(4, 3, LINTEL)],
    paths=[(12, 2, [(0, 3), (2, 0), (0, -3), (-2, 0)], '0:left', 'barracks round')],
    name='barracks')

MESS_TENTS = Screen(0, 2, [
    "MMMMMMMMMMMMMMMM",
    "M.nu..nu..nu...M",
    "M..............M",
    "M.CC...G..RRRR.M",
    "M.........EEEE.M",
    "M..nu.....WPWW.M",
    "M..............M",
    "M..,....nu.....M",
    "M.G............M",
    "M.....,....,...M",
    "M..nu.....C....M",
    "MM.............M",
    "MMMMMM.kk.MMMMMM",
], spawns=[(11, 5, PLATE + 7), (14, 1, P1000), (2, 11, HEALTH), (13, 8, P500)], name='mess tents')

DRILL_SQUARE = Screen(1, 1, [
    "MMMMMM.kk.MMMMMM",
    "M..............M",
    "M..X..X..X..X..M",
    "M..............M",
    "M.ZZ........ZZ.M",
    "...............M",
    "kkkkkkkkkkk....M",
    "...............M",
    "M.X..X..X..X...M",
    "M..............M",
    "M...ZZZ..ZZZ...M",
    "MG............GM",
    "MMMMMMMMMMMMMMMM",
], spawns=[(1, 1, RIFLEMAN), (14, 9, RIFLEMAN), (8, 11, AMMO), (14, 1, P500)],
    paths=[(1, 1, [(0, 2), (0, -2)], '0:right*2, 1:right', 'drill corner west'),
           (14, 9, [(-12, 0), (12, 0)], '0:up, 1:up*2', 'drill lane')],
    name='drill square')

FIRING_RANGE = Screen(1, 2, [
    "MMMMMMMMMM.kk.MM",
    "M....RRRRR.kk..M",
    "M....EEEEE.kk..M",
    "M....WNDNW.kk..M",
    "M..........kk..M",
    "M.ZZZZZZ...kk..M",
    "M..........kk..M",
    "M.ZZZZZZ...kk..M",
    "M..........kk..M",
    "M.ZZZZZZ...kk..M",
    "M.......kkkkk..M",
    "MM.....kk.....MM",
    "MMMMMM.kk.MMMMMM",
], spawns=[(7, 3, PASSAGE), (1, 8, RIFLEMAN), (14, 4, AMMO), (1, 4, P500)], overlay=[(7, 2, LINTEL)],
    paths=[(1, 8, [(0, -4), (0, 4)], '0:right, 1:right', 'range officer')],
    name='firing range')

HEADQUARTERS = Screen(1, 3, [
    "MMMMMMMMMMMMMMMM",
    "M..RRRRRRRRRR..M",
    "M..EEEEEEEEEE..M",
    "M..WLWNWWNWLW..M",
    "M...Z......Z....",
    "M...............",
    "M..l........l...",
    "M..............M",
    "M..G.........,.M",
    "M...ZZ....ZZ...M",
    "M..........kk..M",
    "MM.........kk.MM",
    "MMMMMMMMMM.kk.MM",
], spawns=[(7, 6, ALERT_ZONE), (2, 5, RIFLEMAN), (14, 8, CONSCRIPT), (6, 4, CONSCRIPT), (2, 11, HEALTH), (11, 11, HEALTH),
            (14, 1, P1000)],
    paths=[(2, 5, [(11, 0), (0, 2), (-11, 0), (0, -2)], '0:right', 'hq round'),
           (14, 8, [(0, -4), (0, 4)], '0:left, 1:left', 'hq gate watch')],
    name='headquarters')

GATEHOUSE = Screen(2, 3, [
    "MMMMMMMMMMMMMMMM",
    "M..RRRRRR..JJJ.M",
    "M..EEEEEE......M",
    "M..WWNDWW......M",
    "...............M",
    "...............M",
    "...............M",
    "M.ZZ......ZZ...M",
    "M..............M",
    "M..X..X...G....M",
    "M..............M",
    "MM.....,.....MMM",
    "MMMMMMMMMMMMMMMM",
], spawns=[(6, 3, PASSAGE), (12, 5, RIFLEMAN), (6, 4, HEALTH), (12, 10, P500)], overlay=[(6, 2, LINTEL)],
    paths=[(12, 5, [(0, 3), (0, -3)], '0:left*2, 1:left', 'gatehouse guard')],
    name='gatehouse')

# Inside: the same blocks on the second grid layer.
BARRACKS_HALL = Screen(0, 1, [
    "RRRRRRRRRRRRRRRR",
    "RWWVWWWWWWVWWWWR",
    "RB.B.B.B..Y.Y.YR",
    "R..............R",
    "R..............R",
    "RB.B.B.B...ww..R",
    "R..........ww..R",
    "R..........ww..R",
    "RCC.......OO...R",
    "R..............R",
    "R..............R",
    "RWWWDWWWWWWWWWWR",
    "RRRRRRRRRRRRRRRR",
], tileset='indoors', group='inside',
    spawns=[(4, 11, PASSAGE), (9, 2, P1000), (14, 10, AMMO), (12, 7, CONSCRIPT)],
    name='barracks hall')

ARMOURY = Screen(1, 2, [
    "RRRRRRRRRRRRRRRR",
    "RWWWLWWWWWWLWWWR",
    "RCC.......CCC.XR",
    "R..............R",
    "RFF..FFFF..FF..R",
    "R..............R",
    "R..............R",
    "RFF..FFFF..FF..R",
    "R..............R",
    "RX............CR",
    "R..............R",
    "RWWWWWWDWWWWWWWR",
    "RRRRRRRRRRRRRRRR",
], tileset='indoors', group='inside',
    spawns=[(7, 11, PASSAGE), (13, 3, RIFLEMAN), (3, 2, AMMO), (14, 3, P5000), (1, 10, HEALTH)],
    paths=[(13, 3, [(0, 3), (-10, 0), (0, -3), (10, 0)], '0:left', 'armoury round')],
    name='armoury')

GATEHOUSE_ROOM = Screen(2, 3, [
    "RRRRRRRRRRRRRRRR",
    "RWWWWWWLMMLWWWWR",
    "R..............R",
    "R..QT......TQ..R",
    "R..............R",
    "R..~~~~..~~~~..R",
    "R..............R",
    "RO............OR",
    "R..............R",
    "RY............YR",
    "R..............R",
    "RWWWWWDWWWWWWWWR",
    "RRRRRRRRRRRRRRRR",
], tileset='indoors', group='inside',
    spawns=[(6, 11, PASSAGE), (7, 1, GATE_SWITCH), (2, 4, RIFLEMAN), (13, 4, RIFLEMAN), (6, 10, HEALTH), (14, 10, P1000)],
    paths=[(2, 4, [(0, 4), (0, -4)], '0:right, 1:right', 'switch guard west'),
           (13, 4, [(0, 4), (0, -4)], '0:left, 1:left', 'switch guard east')],
    name='gatehouse room')

SCREENS = [CAMP_ROAD, BARRACKS, MESS_TENTS, DRILL_SQUARE, FIRING_RANGE, HEADQUARTERS, GATEHOUSE,
           BARRACKS_HALL, ARMOURY, GATEHOUSE_ROOM]

if __name__ == '__main__':
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'stages', 'stage2.tmj')
    tmj_stage(SCREENS, ['outside', 'inside'], 2, 'Training camp A', out)
