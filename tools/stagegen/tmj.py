"""A drafting aid: writes a first Tiled map (.tmj) for a new stage from text layouts.

Write a small script of your own (outside the repository) that builds Screen objects
and calls tmj_stage once. The .tmj it writes is from then on the stage's only source,
edited in Tiled: this module refuses to overwrite an existing map, so no script can
undo a designer's edit.
"""
import json
import os

SCREEN_W, SCREEN_H = 16, 13

# Outdoor tiles by layout character (codes from assets/TILES.md).
OUTDOORS = {
    '.': 2, ',': 3, '`': 4, ';': 5, ':': 6, '7': 7, 'd': 8, 'e': 9, 'm': 10, 'k': 11,
    'r': 12, 'c': 13, '|': 14, '-': 15, 's': 16, 'o': 18, 'p': 19, 'S': 20, 'U': 21,
    'H': 22, '=': 23, '^': 24, 'v': 25, '<': 26, '>': 27, 'h': 28, 'D': 29, 'a': 30,
    'x': 31, '1': 1, '~': 32, 'R': 33, 'E': 34, 'W': 35, 'N': 36, 'B': 37, 'P': 38,
    'L': 39, 'I': 40, 'T': 41, 'b': 42, 'O': 43, 'Y': 44, 'F': 45, 'f': 46, 'M': 47,
    'C': 48, 'G': 49, 'Z': 50, 'q': 51, 'Q': 52, 'X': 53, 'K': 54, 'n': 55, 'u': 56,
    'l': 57, 'w': 58, 'V': 69, 'A': 70, 'J': 71, '#': 72, 'j': 68,
}

# Indoor tiles by layout character.
INDOORS = {
    '.': 1, ',': 2, ':': 3, ';': 4, 'c': 5, 'w': 12, 'b': 13, 'o': 16, 'k': 17,
    'S': 20, 'U': 21, 'D': 29, 'h': 28, '^': 24, 'v': 25, '<': 26, '>': 27, 'r': 8,
    'R': 33, 'E': 34, 'W': 35, 'V': 36, 'p': 37, 'P': 38, 'L': 39, 'I': 40, 'K': 41,
    'k2': 42, 'F': 43, 'A': 44, 'T': 45, 'Q': 46, 'C': 50, 'X': 51, 'Y': 49, 'M': 47,
    'N': 48, '~': 32, 'B': 61, 'O': 64,
}

# World map tiles by layout character.
MAPTILES = {
    '.': 0, ',': 1, '-': 2, '|': 3, '+': 4, 'F': 5, '7': 6, 'L': 7, 'J': 8, 'T': 9,
    'W': 10, 'E': 11, '3': 12, 'm': 14, 'n': 15, 'H': 17, '=': 16, 'p': 20, 'c': 21,
    'q': 26, 'S': 27, ';': 28, '_': 30, '~': 32, 'w': 33, 'C': 34, 'K': 35, '#': 36,
    't': 37, 'h': 38, 'D': 39, 'B': 40, 'G': 41, 'x': 42, 'Y': 43, 'O': 44, 'Z': 45,
    'M': 46, 'X': 47, 'f': 48, 'o': 49, 'Q': 50, 'U': 51,
}

TILESET_FILES = {'outdoors': 'outdoors.tsj', 'indoors': 'indoors.tsj', 'base': 'base.tsj'}


def parse_rows(rows, legend, what):
    if len(rows) != SCREEN_H:
        raise SystemExit(f"{what}: {len(rows)} rows, expected {SCREEN_H}")
    out = []
    for r, row in enumerate(rows):
        if len(row) != SCREEN_W:
            raise SystemExit(f"{what}: row {r} has {len(row)} cells, expected {SCREEN_W}: {row!r}")
        line = []
        for c, ch in enumerate(row):
            if ch not in legend:
                raise SystemExit(f"{what}: row {r} column {c}: unknown tile character {ch!r}")
            line.append(legend[ch])
        out.append(line)
    return out


class Screen:
    """One 16 x 13 block: tile rows, overlay and spawn cells, patrols."""

    def __init__(self, gx, gy, rows, tileset='outdoors', spawns=(), overlay=(), paths=(), name='', group='outside'):
        self.gx, self.gy = gx, gy
        self.group = group
        self.tileset = tileset
        legend = OUTDOORS if tileset == 'outdoors' else INDOORS
        self.tiles = parse_rows(rows, legend, f"screen {name or (gx, gy)}")
        self.spawns = list(spawns)      # (col, row, code)
        self.overlay = list(overlay)    # (col, row, code)
        self.paths = list(paths)        # (col, row, [(dx, dy) steps in tiles], waits, name)
        self.name = name
        for c, r, code in self.spawns:
            t = self.tiles[r][c]
            solid = t >= 33
            wall_mounted = 40 <= code <= 50 and code != 48
            if solid != wall_mounted:
                where = 'a wall' if solid else 'floor'
                raise SystemExit(f"screen {name or (gx, gy)}: spawn {code} at {c},{r} stands on {where} (tile {t})")


def tmj_stage(screens, groups, stage_number, title, path):
    cols = max(s.gx for s in screens) + 1
    rows = max(s.gy for s in screens) + 1
    width, height = cols * SCREEN_W, rows * SCREEN_H
    used = []
    for s in screens:
        if s.tileset not in used:
            used.append(s.tileset)
    firstgid = {}
    tilesets = []
    gid = 1
    for name in used:
        firstgid[name] = gid
        tilesets.append({'firstgid': gid, 'source': 'tilesets/' + TILESET_FILES[name]})
        gid += 256
    spawn_gid = gid
    tilesets.append({'firstgid': spawn_gid, 'source': 'tilesets/spawns.tsj'})

    layers = []
    next_id = [1]
    next_obj = [1]

    def new_id():
        next_id[0] += 1
        return next_id[0] - 1

    for gi, group in enumerate(groups):
        base = [0] * (width * height)
        over = [0] * (width * height)
        spawn = [0] * (width * height)
        objects = []
        for s in screens:
            if s.group != group:
                continue
            ox = s.gx * SCREEN_W
            oy = (rows - 1 - s.gy) * SCREEN_H
            fg = firstgid[s.tileset]
            for r in range(SCREEN_H):
                for c in range(SCREEN_W):
                    base[(oy + r) * width + ox + c] = s.tiles[r][c] + fg
            for c, r, code in s.overlay:
                over[(oy + r) * width + ox + c] = code + fg
            for c, r, code in s.spawns:
                spawn[(oy + r) * width + ox + c] = code + spawn_gid
            for c, r, steps, waits, pname in s.paths:
                pts = [{'x': 0, 'y': 0}]
                x = y = 0
                for dx, dy in steps:
                    x += dx * 16
                    y += dy * 16
                    pts.append({'x': x, 'y': y})
                obj = {'id': next_obj[0], 'name': pname, 'polyline': pts, 'rotation': 0, 'type': '',
                       'visible': True, 'width': 0, 'height': 0,
                       'x': (ox + c) * 16 + 8, 'y': (oy + r) * 16 + 8}
                if waits:
                    obj['properties'] = [{'name': 'waits', 'type': 'string', 'value': waits}]
                next_obj[0] += 1
                objects.append(obj)

        def tile_layer(name, data, opacity=1):
            return {'data': data, 'height': height, 'id': new_id(), 'name': name, 'opacity': opacity,
                    'type': 'tilelayer', 'visible': True, 'width': width, 'x': 0, 'y': 0}
        children = [tile_layer('base', base), tile_layer('overlay', over), tile_layer('spawn', spawn, 0.75)]
        if objects:
            children.append({'draworder': 'topdown', 'id': new_id(), 'name': 'paths', 'objects': objects,
                             'opacity': 1, 'type': 'objectgroup', 'visible': True, 'x': 0, 'y': 0})
        layers.append({'id': new_id(), 'layers': children, 'name': group, 'opacity': 1, 'type': 'group',
                       'visible': gi == 0, 'x': 0, 'y': 0})

    doc = {
        'compressionlevel': -1, 'height': height, 'infinite': False, 'layers': layers,
        'nextlayerid': next_id[0], 'nextobjectid': next_obj[0], 'orientation': 'orthogonal',
        'properties': [{'name': 'name', 'type': 'string', 'value': title},
                       {'name': 'stage', 'type': 'int', 'value': stage_number}],
        'renderorder': 'right-down', 'tiledversion': '1.8.2', 'tileheight': 16, 'tilesets': tilesets,
        'tilewidth': 16, 'type': 'map', 'version': '1.8', 'width': width,
    }
    write_json(doc, path)


def tmj_map(rows, markers, path):
    tiles = parse_rows(rows, MAPTILES, 'world map')
    base = [tiles[r][c] + 1 for r in range(SCREEN_H) for c in range(SCREEN_W)]
    marks = [0] * (SCREEN_W * SCREEN_H)
    for c, r, code in markers:
        marks[r * SCREEN_W + c] = code + 257
    over = [0] * (SCREEN_W * SCREEN_H)

    def tile_layer(i, name, data):
        return {'data': data, 'height': SCREEN_H, 'id': i, 'name': name, 'opacity': 1, 'type': 'tilelayer',
                'visible': True, 'width': SCREEN_W, 'x': 0, 'y': 0}
    doc = {
        'compressionlevel': -1, 'height': SCREEN_H, 'infinite': False,
        'layers': [tile_layer(1, 'base', base), tile_layer(2, 'overlay', over), tile_layer(3, 'markers', marks)],
        'nextlayerid': 4, 'nextobjectid': 1, 'orientation': 'orthogonal', 'renderorder': 'right-down',
        'tiledversion': '1.8.2', 'tileheight': 16,
        'tilesets': [{'firstgid': 1, 'source': 'tilesets/map.tsj'},
                     {'firstgid': 257, 'source': 'tilesets/markers.tsj'}],
        'tilewidth': 16, 'type': 'map', 'version': '1.8', 'width': SCREEN_W,
    }
    write_json(doc, path)


def write_json(doc, path):
    if os.path.exists(path):
        raise SystemExit(f"{path} exists: it is the source now; edit it in Tiled, or remove it to draft anew")
    text = json.dumps(doc, indent=1)
    tmp = path + '.tmp'
    with open(tmp, 'w') as f:
        f.write(text + '\n')
    os.replace(tmp, path)
