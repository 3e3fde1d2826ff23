#!/usr/bin/env python3
"""Stage 1, the burning checkpoint: writes assets/stages/stage1.tmj.

Grid (x right, y up):                 (1,4) watch tower   (2,4) last fence: the way out
                      (0,3) burnt house (1,3) road of wrecks
                                        (1,2) alert yard  (2,2) supply tents
                      (0,1) guard hut   (1,1) checkpoint gate
                      (0,0) burning barricade: the start
"""
import os
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmj import Screen, tmj_stage

CONSCRIPT = 8
P100, P500, P1000, P5000, HEALTH, LIFE, AMMO = 24, 25, 26, 27, 30, 31, 32
START, CLEAR_EXIT, ALERT_ZONE = 1, 3, 5
PLATE = 40  # + message kind

BURNING_BARRICADE = Screen(0, 0, [
    "VVVVVV.rr.VVVVVV",
    "Vxaa..xrr.a.xKKV",
    "VK.xx..rr..xx.KV",
    "Va.X...rr..X..aV",
    "Vx..a..cr.a...xV",
    "VKK.x..rc...aKKV",
    "Vqxa...rr..xqQxV",
    "Va.....rr.....aV",
    "VZZZx..rr..xZZZV",
    "Vx.a...rr...a.xV",
    "VKa....rr...axKV",
    "VVKxa..rr..xaKVV",
    "VVVVVVVVVVVVVVVV",
], spawns=[(7, 10, START), (7, 4, HEALTH), (2, 4, P100), (13, 9, P100)], name='burning barricade')

GUARD_HUT = Screen(0, 1, [
    "TTTTTTTTTTTTTTTT",
    "TT..,.....,..TTT",
    "T..RRRR.....,.TT",
    "T..EEEE........T",
    "T..WNWW........T",
    "T.,.....ddddddd.",
    "T......dd......,",
    "T...,..dd...,...",
    "Tb.....dd....b.T",
    "T..G...dd......T",
    "T......dd...,..T",
    "TT.,...dd....TTT",
    "TTTTTT.rr.TTTTTT",
], spawns=[(2, 2, CONSCRIPT), (13, 2, P500)],
    paths=[(2, 2, [(0, 3), (5, 0), (0, -4), (-5, 0), (0, 1)], '0:down, 2:right', 'hut round')],
    name='guard hut')

CHECKPOINT_GATE = Screen(1, 1, [
    "MMMMMM.rr.MMMMMM",
    "M....Z.rr.Z....M",
    "M.J..Z.rr.Z..J.M",
    "M....Z.rr.Z....M",
    "M..............M",
    "........X......M",
    "...............M",
    "....,..........M",
    "M.ZZZ.......ZZZM",
    "M..............M",
    "M.G..,.....,..GM",
    "MM............MM",
    "MMMMMMMMMMMMMMMM",
], spawns=[(4, 4, CONSCRIPT), (11, 7, CONSCRIPT), (14, 9, AMMO), (1, 9, P100)],
    paths=[(4, 4, [(4, 0), (-4, 0)], '1:down*2, 2:left', 'gate sentry west'),
           (11, 7, [(-4, 0), (4, 0)], '1:up*2, 2:right', 'gate sentry east')],
    name='checkpoint gate')

ALERT_YARD = Screen(1, 2, [
    "VVVVVV.rr.VVVVVV",
    "V.....,rr.....GV",
    "V.CC...rr...CC.V",
    "V.C....rr....C.V",
    "V......rr.......",
    "V..Z...rr...Z...",
    "V..Z...rr...Z...",
    "V......rr.....,V",
    "V.nu...rr...nu.V",
    "V......rr......V",
    "VG.....rr.....CV",
    "VV.....rr.....VV",
    "VVVVVV.rr.VVVVVV",
], spawns=[(9, 3, ALERT_ZONE), (4, 2, CONSCRIPT), (11, 4, CONSCRIPT), (2, 6, CONSCRIPT), (7, 11, HEALTH), (1, 1, P500)],
    paths=[(4, 2, [(0, 5), (0, -5)], '0:right, 1:left', 'yard walk')],
    name='alert yard')

SUPPLY_TENTS = Screen(2, 2, [
    "TTTTTTTTTTTTTTTT",
    "T.nu.nu.nu..,.TT",
    "T..............T",
    "T.C.....,..CC..T",
    "......G........T",
    "...............T",
    "............b..T",
    "T.nu..RRRR.....T",
    "T.....EEEE..,..T",
    "T..,..WPWW.....T",
    "TC.........G...T",
    "TT..,.......CTTT",
    "TTTTTTTTTTTTTTTT",
], spawns=[(7, 9, PLATE + 6), (12, 4, CONSCRIPT), (2, 2, P1000), (14, 9, HEALTH), (3, 10, AMMO)],
    name='supply tents')

ROAD_OF_WRECKS = Screen(1, 3, [
    "TTTTTT.rr.TTTTTT",
    "T..a...rr....xTT",
    "T.qQ...rr..a...T",
    "T..x...rr...qQ.T",
    "T......rc......T",
    "T.a..x.rr...x..T",
    "......qQr.....aT",
    "...x...rr......T",
    ".......rr.qQ...T",
    "Tx.....cr......T",
    "T..qQ..rr...x..T",
    "TT..a..rr....TTT",
    "TTTTTT.rr.TTTTTT",
], spawns=[(9, 2, CONSCRIPT), (13, 1, P500), (1, 9, P100)],
    paths=[(9, 2, [(0, 7), (0, -7)], '0:left, 1:right', 'wreck patrol')],
    name='road of wrecks')

BURNT_HOUSE = Screen(0, 3, [
    "TTTTTTTTTTTTTTTT",
    "TT.;;;;;.....TTT",
    "T.KRRRRK..;....T",
    "T.;EEEE;...Y...T",
    "T.;WBWB;.......T",
    "T;aaxaa;....;..T",
    "T..a.x..........",
    "T.;....;........",
    "T.KK..;......,..",
    "T..;.....;.....T",
    "Tb.....K..;....T",
    "TTT.;......;.TTT",
    "TTTTTTTTTTTTTTTT",
], spawns=[(5, 5, P5000), (2, 9, HEALTH)], name='burnt house')

WATCH_TOWER = Screen(1, 4, [
    "TTTTTTTTTTTTTTTT",
    "T#######.######T",
    "T..............T",
    "T..J........J...",
    "T...............",
    "T.....ZZZZ......",
    "T..............T",
    "T.X..........X.T",
    "T......dd......T",
    "T..G...dd...,..T",
    "T......dd......T",
    "TT.....dd.....TT",
    "TTTTTT.rr.TTTTTT",
], spawns=[(8, 8, ALERT_ZONE), (2, 2, CONSCRIPT), (13, 6, CONSCRIPT), (8, 1, LIFE)],
    paths=[(2, 2, [(11, 0), (-11, 0)], '0:down, 1:down', 'tower walk north'),
           (13, 6, [(-11, 0), (11, 0)], '0:up, 1:up', 'tower walk south')],
    name='watch tower')

LAST_FENCE = Screen(2, 4, [
    "TTTTTTTTTTTTTTTT",
    "T.,....MMMMMMMMM",
    "T......M......>>",
    "..............>>",
    "......,.......>>",
    "...........M..>>",
    "T..b.......MMMMM",
    "T....,.........T",
    "T..........G...T",
    "T.,...b........T",
    "TG.........,...T",
    "TT.....,....TTTT",
    "TTTTTTTTTTTTTTTT",
], spawns=[(15, 3, CLEAR_EXIT), (9, 9, CONSCRIPT), (13, 7, P1000), (1, 9, P100)],
    paths=[(9, 9, [(0, -6), (0, 6)], '1:right*2, 2:up', 'fence sentry')],
    name='last fence')

SCREENS = [BURNING_BARRICADE, GUARD_HUT, CHECKPOINT_GATE, ALERT_YARD, SUPPLY_TENTS, ROAD_OF_WRECKS,
           BURNT_HOUSE, WATCH_TOWER, LAST_FENCE]

if __name__ == '__main__':
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'stages', 'stage1.tmj')
    tmj_stage(SCREENS, ['outside'], 1, 'Checkpoint', out)
