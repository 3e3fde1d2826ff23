#!/usr/bin/env python3
"""The browser build played in a real browser, held to the native game.

Serves the page with a plain static file server on this machine, starts
Debian's chromium headless and drives it through its DevTools protocol (over
a pipe: nothing else is needed), as a player would: the page loads, a key
starts the game, the title shows, Enter reaches the story and Enter again the
world map, and walking along the road reaches stage 0; Escape ends the game
and a key starts another.

At each of those scenes the game's loop is paused and the browser takes a
screenshot of the canvas, scaled as the player sees it. The screenshot must be
crisp (every picture pixel a uniform square of the page's whole scale), and
the picture in it must be exactly the native game's at the same frame: every
key the browser sent is noted with the frame it reached the game before, the
same input is replayed by the native harness (varnel-replay), and the
screenshot's screen hash must equal the harness's for that frame.

On the way it measures the game's pace (62.5 frames a second, as on the
desktop) and hides the tab (the game must rest: frozen, silent, idle). Then
the same walk is played again, each in a tab of its own and each held to the
native game: by touch alone on a phone-sized screen, by a stubbed controller,
and offline from the service worker; last, the page must refuse a new build
the server has only half uploaded and take a complete one on the next visit.

    web/browser_test.py --site build-web/site --native build [--out DIR]
"""

import argparse
import base64
import fcntl
import functools
import http.server
import json
import os
import queue
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

BROWSER_FLAGS = [
    "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-extensions", "--disable-default-apps", "--mute-audio",
    "--force-color-profile=srgb", "--force-device-scale-factor=1",
    # Frames keep coming while the test waits between keys.
    "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
    "--disable-backgrounding-occluded-windows",
    "--window-size=1100,900", "--remote-debugging-pipe",
]

# The keys the test presses, as the browser reports them, and the replay
# harness's input column each one holds (UDLRFASTQ).
KEYS = {
    "Enter": {"key": "Enter", "code": "Enter", "keyCode": 13, "text": "\r", "column": 7},
    "ArrowUp": {"key": "ArrowUp", "code": "ArrowUp", "keyCode": 38, "column": 0},
    "ArrowDown": {"key": "ArrowDown", "code": "ArrowDown", "keyCode": 40, "column": 1},
    "ArrowLeft": {"key": "ArrowLeft", "code": "ArrowLeft", "keyCode": 37, "column": 2},
    "ArrowRight": {"key": "ArrowRight", "code": "ArrowRight", "keyCode": 39, "column": 3},
    "Escape": {"key": "Escape", "code": "Escape", "keyCode": 27, "column": 8},
}


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Browser:
    """Chromium driven through the DevTools protocol on file descriptors 3 and 4."""

    def __init__(self, executable, profile):
        to_browser_r, to_browser_w = os.pipe()
        from_browser_r, from_browser_w = os.pipe()
        # Above 4, so that putting the child's ends on 3 and 4 overwrites none of them.
        high = [fcntl.fcntl(fd, fcntl.F_DUPFD, 10) for fd in (to_browser_r, from_browser_w)]
        for fd in (to_browser_r, from_browser_w):
            os.close(fd)

        def child_fds():
            os.dup2(high[0], 3)
            os.dup2(high[1], 4)

        self.log = []
        self.process = subprocess.Popen(
            [executable, *BROWSER_FLAGS, f"--user-data-dir={profile}", "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
            pass_fds=(3, 4), preexec_fn=child_fds)
        for fd in high:
            os.close(fd)
        self.writer = os.fdopen(to_browser_w, "wb")
        self.reader = os.fdopen(from_browser_r, "rb")
        self.next_id = 0
        self.replies = {}
        self.replied = threading.Condition()
        self.events = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        threading.Thread(target=self._drain_stderr, daemon=True).start()
        self.session = None

    def _drain_stderr(self):
        for line in self.process.stderr:
            text = line.decode(errors="replace").rstrip()
            # There is no desktop bus here, which the browser says at length.
            if "dbus" not in text and "unexpected operator" not in text:
                self.log.append("chromium: " + text)

    def _read(self):
        buffer = b""
        while True:
            chunk = self.reader.read1(1 << 16)
            if not chunk:
                with self.replied:
                    self.replies[None] = True
                    self.replied.notify_all()
                return
            buffer += chunk
            while b"\0" in buffer:
                raw, buffer = buffer.split(b"\0", 1)
                message = json.loads(raw)
                if "id" in message:
                    with self.replied:
                        self.replies[message["id"]] = message
                        self.replied.notify_all()
                else:
                    self.events.put(message)

    def send(self, method, params=None, session=True, timeout=30):
        self.next_id += 1
        ident = self.next_id
        message = {"id": ident, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        self.writer.write(json.dumps(message).encode() + b"\0")
        self.writer.flush()
        deadline = time.monotonic() + timeout
        with self.replied:
            while ident not in self.replies:
                check(None not in self.replies, f"the browser closed during {method}")
                left = deadline - time.monotonic()
                check(left > 0, f"no answer to {method} in {timeout} s")
                self.replied.wait(left)
            reply = self.replies.pop(ident)
        check("error" not in reply, f"{method}: {reply.get('error')}")
        return reply["result"]

    def open_tab(self, before_load=None):
        """A new tab, the one the test drives from now on; `before_load`: a
        function called with the tab before it loads a page (emulation)."""
        if self.session:
            self.send("Target.closeTarget", {"targetId": self.target}, session=False)
            self.session = None
        target = self.send("Target.createTarget", {"url": "about:blank"}, session=False)
        self.target = target["targetId"]
        attached = self.send("Target.attachToTarget", {"targetId": target["targetId"], "flatten": True},
                             session=False)
        self.session = attached["sessionId"]
        self.send("Runtime.enable")
        self.send("Page.enable")
        self.send("Log.enable")
        # Focus as in a visible window, though none is.
        self.send("Emulation.setFocusEmulationEnabled", {"enabled": True})
        if before_load:
            before_load(self)

    def evaluate(self, expression, timeout=30):
        """The value of a JavaScript expression in the page; a promise's once it settles."""
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout=timeout)
        check("exceptionDetails" not in result,
              f"{expression!r} threw: {result.get('exceptionDetails', {}).get('exception', {}).get('description')}")
        return result["result"].get("value")

    def collect_console(self):
        """The page's console and log lines seen so far, kept for the report."""
        while True:
            try:
                event = self.events.get_nowait()
            except queue.Empty:
                return
            method, params = event.get("method"), event.get("params", {})
            if method == "Runtime.consoleAPICalled":
                text = " ".join(str(arg.get("value", arg.get("description", ""))) for arg in params["args"])
                self.log.append(f"console.{params['type']}: {text}")
            elif method == "Runtime.exceptionThrown":
                details = params["exceptionDetails"]
                self.log.append("exception: " + details.get("exception", {}).get("description", details["text"]))
            elif method == "Log.entryAdded":
                self.log.append(f"log.{params['entry']['level']}: {params['entry']['text']}")

    def key(self, name, down):
        key = KEYS[name]
        params = {"type": ("keyDown" if "text" in key else "rawKeyDown") if down else "keyUp",
                  "key": key["key"], "code": key["code"],
                  "windowsVirtualKeyCode": key["keyCode"], "nativeVirtualKeyCode": key["keyCode"]}
        if down and "text" in key:
            params["text"] = key["text"]
            params["unmodifiedText"] = key["text"]
        self.send("Input.dispatchKeyEvent", params)

    def touch(self, kind, points):
        """A touch event: `points` are (id, x, y) in CSS pixels: for
        touchStart and touchMove every finger down after it, for touchEnd the
        fingers that lift."""
        self.send("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": x, "y": y, "id": ident} for ident, x, y in points]})

    def close(self):
        try:
            self.send("Browser.close", session=False, timeout=10)
        except Failure:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def read_png(data):
    """Width, height and rows of RGB bytes of an 8-bit RGB or RGBA PNG."""
    check(data[:8] == b"\x89PNG\r\n\x1a\n", "the screenshot is not a PNG")
    pos, compressed = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
            check(depth == 8 and colour in (2, 6) and interlace == 0, f"unexpected PNG format {depth}/{colour}")
        elif kind == b"IDAT":
            compressed += chunk
    raw = zlib.decompress(compressed)
    bpp = 3 if colour == 2 else 4
    stride = width * bpp
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for x in range(bpp, stride):
                line[x] = (line[x] + line[x - bpp]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, previous))
        elif kind == 3:
            for x in range(stride):
                left = line[x - bpp] if x >= bpp else 0
                line[x] = (line[x] + ((left + previous[x]) >> 1)) & 255
        elif kind == 4:
            for x in range(stride):
                a = line[x - bpp] if x >= bpp else 0
                b = previous[x]
                c = previous[x - bpp] if x >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    if bpp == 4:
        rows = [bytearray(b for i in range(0, stride, 4) for b in row[i:i + 3]) for row in rows]
    return width, height, rows


def picture_of(width, height, rows, scale):
    """The 256 x 240 picture in a screenshot of the canvas at a whole scale;
    fails where a picture pixel is not one uniform square."""
    check((width, height) == (256 * scale, 240 * scale),
          f"the canvas shows {width} x {height}, not 256 x 240 at scale {scale}")
    picture = []
    for y in range(240):
        block_rows = rows[y * scale:(y + 1) * scale]
        line = bytearray()
        for x in range(256):
            pixel = block_rows[0][x * scale * 3:x * scale * 3 + 3]
            square = pixel * scale
            for row in block_rows:
                if row[x * scale * 3:(x + 1) * scale * 3] != square:
                    raise Failure(f"picture pixel ({x}, {y}) is not a uniform {scale} x {scale} square: "
                                  "the canvas is not scaled crisply")
            line += pixel
        picture.append(line)
    return picture


def screen_hash(picture):
    """The replay harness's screen hash (ReplayHarness::screenHash): FNV-1a 64
    over the screen surface's bytes, blue, green, red and an unused byte, which
    the game leaves 0; from the harness's own starting value."""
    value = 1469598103934665603
    for line in picture:
        for x in range(0, len(line), 3):
            for byte in (line[x + 2], line[x + 1], line[x], 0):
                value = ((value ^ byte) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return f"{value:016x}"


def write_png(path, picture):
    raw = b"".join(b"\0" + bytes(line) for line in picture)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 256, 240, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


class Player:
    """Plays the page: waits on the game's state, presses keys, takes shots."""

    def __init__(self, browser, out):
        self.browser = browser
        self.out = out
        self.shots = []

    def wait(self, what, expression, timeout=30):
        deadline = time.monotonic() + timeout
        # Until the page has loaded, what the expression reads may not be there yet.
        expression = f"(() => {{ try {{ return {expression}; }} catch (e) {{ return false; }} }})()"
        while True:
            value = self.browser.evaluate(expression)
            if value:
                return value
            check(time.monotonic() < deadline, f"waited {timeout} s for {what}")
            time.sleep(0.05)

    def scene(self):
        return self.browser.evaluate("Module.UTF8ToString(Module._varnel_scene())")

    def wait_scene(self, name, timeout=30):
        self.wait(f"the scene {name} (the game shows {self.scene()})",
                  f"Module.UTF8ToString(Module._varnel_scene()) === {json.dumps(name)}", timeout)

    def frame(self):
        return self.browser.evaluate("Module._varnel_frame_counter()")

    def wait_frames(self, count):
        target = self.frame() + count
        self.wait(f"frame {target}", f"Module._varnel_frame_counter() >= {target}")

    def tap(self, name, frames=6):
        """Holds a key for about `frames` frames of the game."""
        self.browser.key(name, True)
        self.wait_frames(frames)
        self.browser.key(name, False)

    def shot(self, label):
        """Pauses the loop, photographs the canvas, notes its frame, goes on."""
        self.browser.evaluate("Module.pauseMainLoop()")
        try:
            # Two rendering updates, so the last frame drawn is on screen.
            self.browser.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))")
            frame = self.frame()
            scene = self.scene()
            box = self.browser.evaluate(
                "(() => { const r = canvas.getBoundingClientRect();"
                " return [r.left + scrollX, r.top + scrollY, r.width, r.height, window.varnelScale,"
                " devicePixelRatio]; })()")
            left, top, width, height, scale, ratio = box
            on_pixels = [value * ratio for value in (left, top, width, height)]
            check(on_pixels[2:] == [256 * scale, 240 * scale] and all(v == int(v) for v in on_pixels),
                  f"the canvas sits at {box}: not 256 x 240 at a whole scale on whole pixels")
            image = self.browser.send("Page.captureScreenshot", {
                "format": "png", "captureBeyondViewport": False,
                "clip": {"x": left, "y": top, "width": width, "height": height, "scale": 1}})
            if ratio != 1:
                check(self.browser.evaluate("devicePixelRatio") == ratio, "the pixel ratio changed")
        finally:
            self.browser.evaluate("Module.resumeMainLoop()")
        screenshot = base64.b64decode(image["data"])
        with open(os.path.join(self.out, f"browser-{label}-scaled.png"), "wb") as f:
            f.write(screenshot)
        picture = picture_of(*read_png(screenshot), scale)
        path = os.path.join(self.out, f"browser-{label}.png")
        write_png(path, picture)
        self.shots.append({"label": label, "frame": frame, "scene": scene, "hash": screen_hash(picture),
                           "path": path, "scale": scale})
        print(f"browser_test: {label}: frame {frame}, scene {scene}, scale {scale}, hash {self.shots[-1]['hash']}")


def input_log(presses, frames):
    """The replay harness's input log of the presses the game saw, each
    (column, down, up): a button pressed when the game had run `down` frames
    is held from frame down + 1 on."""
    held = [["."] * 9 for _ in range(frames)]
    for column, down, up in presses:
        for frame in range(down, min(up, frames)):
            held[frame][column] = "UDLRFASTQ"[column]
    return "".join("".join(line) + "\n" for line in held)


# A page whose files a server failed to deliver: the folder the test serves
# it from, the file missing there, and what the page must then say.
BROKEN_SITES = [
    ("without-data", "index.data", "data (index.data) could not be loaded"),
    ("without-wasm", "index.wasm", "The game could not start"),
]


class Handler(http.server.SimpleHTTPRequestHandler):
    """The site as a plain static server gives it, and under each broken
    site's folder the same site less one file. `Handler.site`, when set, is
    served in place of the built site (another build of it)."""

    site = None
    requests = []  # the paths asked for while `site` is set

    def translate_path(self, path):
        translated = super().translate_path(path)
        if Handler.site:
            translated = os.path.join(Handler.site, os.path.relpath(translated, self.directory))
        return translated

    def do_GET(self):
        if Handler.site:
            Handler.requests.append(self.path.split("?")[0])
        for folder, missing, _ in BROKEN_SITES:
            if self.path.startswith(f"/{folder}/"):
                self.path = self.path[len(folder) + 1:]
                if self.path.split("?")[0] == "/" + missing:
                    self.send_error(404)
                    return
        super().do_GET()

    def log_message(self, *args):
        pass


def serve(site):
    handler = functools.partial(Handler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def log_keys(browser):
    """Every key the page sees from now on, as [column, held, frame] with the
    frame count the game had reached then, in window.varnelPresses."""
    columns = json.dumps({name: key["column"] for name, key in KEYS.items()})
    browser.evaluate(f"""
      window.varnelPresses = window.varnelPresses || [];
      for (const type of ['keydown', 'keyup'])
        window.addEventListener(type, (e) => {{
          const column = {columns}[e.key];
          if (!e.repeat && column !== undefined)
            varnelPresses.push([column, type === 'keydown', Module._varnel_frame_counter()]);
        }}, true);
      true""")


def play(browser, url, out):
    browser.open_tab()
    opened = time.monotonic()
    browser.send("Page.navigate", {"url": url})
    player = Player(browser, out)

    # The page: ready to start on a key, focused, with the controls under the canvas.
    player.wait("the page to offer to start",
                "document.getElementById('overlay').textContent.includes('press a key to play')", 60)
    ready = time.monotonic()
    check(browser.evaluate("document.activeElement === canvas"), "the canvas does not have the keyboard focus")
    controls = browser.evaluate("document.getElementById('help').textContent")
    for words in ("Move", "Fire", "Enter", "Escape", "F11"):
        check(words in controls, f"the controls under the canvas do not mention {words}")
    check(browser.evaluate("getComputedStyle(canvas).imageRendering") == "pixelated",
          "the canvas is not drawn with crisp pixels")

    log_keys(browser)

    # A key starts the game (the browser allows sound from here on).
    player.tap("Enter", 0)
    pressed = time.monotonic()
    player.wait("the game to start", "Module._varnel_frame_counter() > 0")
    player.wait_scene("Title")
    print(f"browser_test: first visit: the page offered to play {ready - opened:.1f} s after it was opened; "
          f"the game showed its title {time.monotonic() - pressed:.1f} s after the key")
    player.wait_frames(60)
    player.shot("splash")
    # What the game's sound device hands the browser: the loudest sample of
    # every block SDL fills, from here on.
    audio = browser.evaluate("""(() => {
      const audio = Module.SDL2 && Module.SDL2.audio;
      if (!audio || !audio.scriptProcessorNode) return 'no audio device';
      const node = audio.scriptProcessorNode, fill = node.onaudioprocess;
      window.varnelSound = {blocks: 0, loudest: 0};
      node.onaudioprocess = (event) => {
        fill(event);
        varnelSound.blocks += 1;
        for (let c = 0; c < event.outputBuffer.numberOfChannels; c++)
          for (const sample of event.outputBuffer.getChannelData(c))
            varnelSound.loudest = Math.max(varnelSound.loudest, Math.abs(sample));
      };
      return Module.SDL2.audioContext.state;
    })()""")
    check(audio == "running", f"the page's sound is not playing: {audio}")

    # Enter ends the splash; the subtitle types itself, a flash, the title.
    player.tap("Enter")
    player.wait("the title picture", "JSON.parse(Module.UTF8ToString(Module._varnel_scene_state())).phase === 3")
    player.wait_frames(20)
    player.shot("title")
    # Enter on the title starts the story.
    player.tap("Enter")
    player.wait_scene("Intro")
    player.wait_frames(40)
    player.shot("intro")

    # Enter skips the story.
    player.tap("Enter")
    player.wait_scene("Map")
    player.wait_frames(30)
    player.shot("map")
    # The world map waits for the player: time to measure the game's pace.
    measure_pace(player)

    # Along the road to stage 0's marker, a step at a time, as the title demo does.
    for key in ["ArrowUp"] + ["ArrowRight"] * 7 + ["ArrowUp"]:
        check(player.scene() == "Map", f"left the map early, for {player.scene()}")
        player.tap(key, 3)
        player.wait_frames(24)
    player.wait_scene("Stage")
    player.wait_frames(60)
    player.shot("stage0")
    sound = browser.evaluate("varnelSound")
    print(f"browser_test: sound: {sound['blocks']} blocks played, the loudest sample {sound['loudest']:.3f}")
    check(sound["blocks"] > 0 and sound["loudest"] > 0.01, f"the game made no sound in the browser: {sound}")
    check(browser.evaluate("Module._varnel_frame_counter() > 0"), "the game stopped")
    rest_while_hidden(player)
    player.wait_frames(30)
    player.shot("stage0-again")
    # The game names on standard error (the console here) every file it could
    # not load or decode: a picture, a sound, a music (Ogg Vorbis, decoded by
    # SDL_mixer's own decoder in the browser).
    browser.collect_console()
    complaints = [line for line in browser.log if "varnel: " in line or "ERROR: " in line]
    check(not complaints, "the game complained in the browser: " + "; ".join(complaints))
    return player


# The game's pace: one frame per 16 ms of wall time, as on the desktop.
FRAMES_PER_SECOND = 62.5
PACE_TOLERANCE = 0.02
PACE_SECONDS = 10.5
# The longest gap between two display refreshes whose time the game makes up
# (FrameStepper::MaxCatchUpMilliseconds); a longer one is a stall, which runs
# one frame of 16 ms.
STALL_MS = 250


def measure_pace(player):
    """Frames per second over PACE_SECONDS of the page's own clock, counted
    at display refreshes; and the most frames one refresh ran.

    Time the browser itself stalled (no display refresh for longer than
    STALL_MS, which happens only on a machine far busier than it has cores)
    is the game's to pass over, as the desktop's loop does, not to make up:
    the pace is measured over the rest (a stall counting as the one frame it
    runs), and both figures are printed."""
    pace = player.browser.evaluate(f"""new Promise((resolve) => {{
      const first = Module._varnel_frame_counter(), start = performance.now();
      let last = first, most = 0, previous = start, gaps = [];
      const watch = (now) => {{
        const frames = Module._varnel_frame_counter();
        most = Math.max(most, frames - last);
        last = frames;
        gaps.push(now - previous);
        previous = now;
        if (now - start < {PACE_SECONDS * 1000}) {{ requestAnimationFrame(watch); return; }}
        gaps.sort((a, b) => b - a);
        const stalled = gaps.reduce((sum, gap) => sum + (gap > {STALL_MS} ? gap - 16 : 0), 0);
        resolve({{rate: (frames - first) * 1000 / (now - start - stalled), raw: (frames - first) * 1000 / (now - start),
                  stalled: stalled / (now - start), most: most, refreshes: gaps.length,
                  longest: gaps.slice(0, 5).map(Math.round)}});
      }};
      requestAnimationFrame(watch);
    }})""", timeout=PACE_SECONDS + 30)
    print(f"browser_test: pace: {pace['rate']:.2f} frames per second over {PACE_SECONDS} s "
          f"(the desktop's {FRAMES_PER_SECOND}; {pace['raw']:.2f} counting the browser's stalls, "
          f"{100 * pace['stalled']:.1f} % of the time), at most {pace['most']} frames at one of "
          f"{pace['refreshes']} display refreshes; the longest gaps between them {pace['longest']} ms")
    check(pace["stalled"] < 0.25, "the browser stalled for most of the measurement: the machine is too busy to "
          "measure the game's pace")
    check(abs(pace["rate"] - FRAMES_PER_SECOND) <= PACE_TOLERANCE * FRAMES_PER_SECOND,
          f"the game runs at {pace['rate']:.2f} frames per second in the browser, not {FRAMES_PER_SECOND}")
    return pace


def hide_tab(hidden):
    """JavaScript that tells the page its tab is hidden or shown again, as a
    browser does when the player switches tabs or apps (headless, the tab
    itself never is)."""
    state = "hidden" if hidden else "visible"
    return f"""
      Object.defineProperty(document, 'hidden', {{configurable: true, get: () => {str(hidden).lower()}}});
      Object.defineProperty(document, 'visibilityState', {{configurable: true, get: () => '{state}'}});
      document.dispatchEvent(new Event('visibilitychange'));"""


def main_thread_seconds(browser):
    metrics = browser.send("Performance.getMetrics")["metrics"]
    return next(metric["value"] for metric in metrics if metric["name"] == "TaskDuration")


def rest_while_hidden(player, seconds=3):
    """A hidden tab is frozen and silent, and uses next to no processor time;
    shown again it goes on from the same frame with its music, without a
    burst of frames."""
    browser = player.browser
    browser.send("Performance.enable")
    # The same span of play, visible, as the yardstick.
    busy = main_thread_seconds(browser)
    time.sleep(seconds)
    busy = main_thread_seconds(browser) - busy
    browser.evaluate(hide_tab(True) + "true")
    time.sleep(0.2)  # the sound device's last block
    frame, blocks = player.frame(), browser.evaluate("varnelSound.blocks")
    idle = main_thread_seconds(browser)
    time.sleep(seconds)
    idle = main_thread_seconds(browser) - idle
    after = browser.evaluate("({frame: Module._varnel_frame_counter(), blocks: varnelSound.blocks,"
                             " sound: Module.SDL2.audioContext.state})")
    print(f"browser_test: hidden for {seconds} s: frame {frame} -> {after['frame']}, sound {after['sound']}, "
          f"{after['blocks'] - blocks} sound blocks, main thread busy {idle:.3f} s (visible: {busy:.3f} s)")
    check(after["frame"] == frame, f"the hidden game went on from frame {frame} to {after['frame']}")
    check(after["sound"] == "suspended" and after["blocks"] == blocks, f"the hidden game was not silent: {after}")
    check(idle < 0.1 * busy and idle < 0.02 * seconds,
          f"the hidden page kept the processor busy for {idle:.3f} s of {seconds} s (visible: {busy:.3f} s)")
    # Shown again, and from then on the frames each display refresh runs.
    resumed = browser.evaluate(hide_tab(False) + """new Promise((resolve) => {
      const first = Module._varnel_frame_counter();
      let last = first, most = 0, refreshes = 0;
      const watch = () => {
        const frames = Module._varnel_frame_counter();
        most = Math.max(most, frames - last);
        last = frames;
        if (++refreshes < 60) { requestAnimationFrame(watch); return; }
        resolve({first: first, last: frames, most: most, sound: Module.SDL2.audioContext.state});
      };
      requestAnimationFrame(watch);
    })""")
    print(f"browser_test: shown again: frame {resumed['first']} -> {resumed['last']} over 60 refreshes, "
          f"at most {resumed['most']} at one, sound {resumed['sound']}")
    check(resumed["first"] == frame and resumed["last"] > frame, f"the game did not go on from frame {frame}: {resumed}")
    check(resumed["most"] <= 2, f"the game ran a burst of {resumed['most']} frames at one refresh when shown again")
    check(resumed["sound"] == "running", "the game's sound did not come back")


def play_again(player):
    """Escape ends the game, as it closes the desktop window; the page offers
    another, which a key starts from the title."""
    player.browser.key("Escape", True)
    player.wait("the game to end", "Module._varnel_frame_counter() < 0")
    player.browser.key("Escape", False)
    player.wait("the page to offer another game", "!overlay.hidden && overlay.textContent.includes('play again')")
    player.tap("Enter", 0)
    player.wait_scene("Title")
    player.wait_frames(10)
    check(player.browser.evaluate("document.activeElement === canvas && canvas.width === 256"),
          "the new game has no focus or another canvas")
    print("browser_test: Escape ended the game; a key started another")


def broken_pages(browser, base):
    """Each page with a file missing says so, in words, where the game would be."""
    for folder, missing, words in BROKEN_SITES:
        browser.send("Page.navigate", {"url": f"{base}/{folder}/index.html"})
        player = Player(browser, None)
        try:
            player.wait(f"the page without {missing} to say so",
                        f"document.getElementById('overlay').textContent.includes({json.dumps(words)})")
        except Failure:
            shown = browser.evaluate("document.getElementById('overlay').textContent")
            raise Failure(f"without {missing} the page says {shown!r}, not {words!r}")
        print(f"browser_test: without {missing}: {browser.evaluate('overlay.textContent')!r}")


def pair_presses(events):
    """(column, frame down, frame up) for each press the game saw, from
    [column, held, frame] events in the order they came."""
    pressed, presses = {}, []
    for column, held, frame in events:
        if held:
            pressed.setdefault(column, frame)
        elif column in pressed:
            presses.append((column, pressed.pop(column), frame))
    for column, frame in pressed.items():
        presses.append((column, frame, 1 << 30))
    return presses


def replay(native, shots, presses, out, name):
    """The native harness on the same input; its state line for each shot's frame."""
    frames = max(shot["frame"] for shot in shots)
    log = os.path.join(out, f"browser-{name}-input.log")
    with open(log, "w") as f:
        f.write(f"# What the browser test pressed ({name}), by the frame it reached the game before\n")
        f.write(input_log(presses, frames))
    state = os.path.join(out, f"native-{name}-state.jsonl")
    command = [os.path.join(native, "varnel-replay"), "--root", native, "--input", log, "--frames", str(frames),
               "--state", state]
    command += [f"--shot={shot['frame']}:{os.path.join(out, 'native-' + shot['label'] + '.png')}" for shot in shots]
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    with open(state) as f:
        lines = [json.loads(line) for line in f]
    return {line["counter"]: line for line in lines}


def compare(native, shots):
    """Each shot against the native harness's state line for its frame."""
    results = []
    for shot in shots:
        line = native.get(shot["frame"])
        same = line is not None and line["hash"] == shot["hash"] and line["scene"] == shot["scene"]
        results.append(same)
        print(f"browser_test: {shot['label']}: frame {shot['frame']}: browser {shot['scene']} {shot['hash']}, "
              f"native {line['scene'] if line else '-'} {line['hash'] if line else '-'}: "
              f"{'same' if same else 'DIFFERENT'}")
    return all(results)


# A phone held sideways, then upright: CSS pixels, two device pixels to each.
PHONE_LANDSCAPE = {"width": 844, "height": 390, "deviceScaleFactor": 2, "mobile": True,
                   "screenOrientation": {"type": "landscapePrimary", "angle": 90}}
PHONE_PORTRAIT = {"width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True,
                  "screenOrientation": {"type": "portraitPrimary", "angle": 0}}
# The smallest control a thumb hits blind: 12 mm, in CSS pixels (96 to the inch).
SMALLEST_CONTROL = 12 / 25.4 * 96


def as_phone(browser):
    browser.send("Emulation.setDeviceMetricsOverride", PHONE_LANDSCAPE)
    browser.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})


CONTROLS = """(() => {
  const box = (element) => { const r = element.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; };
  const controls = {canvas: box(canvas)};
  for (const element of document.querySelectorAll('#touch [data-control]'))
    controls[element.dataset.control] = box(element);
  controls.visible = getComputedStyle(document.getElementById('touch')).display !== 'none';
  return controls;
})()"""


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


class Thumbs:
    """Fingers on the page's touch controls."""

    def __init__(self, player):
        self.player = player
        self.browser = player.browser
        self.down = {}  # finger id -> (x, y)
        self.controls = self.browser.evaluate(CONTROLS)

    def point(self, control, direction=None):
        left, top, width, height = self.controls[control]
        x, y = left + width / 2, top + height / 2
        if direction:
            dx, dy = {"Up": (0, -1), "Down": (0, 1), "Left": (-1, 0), "Right": (1, 0)}[direction]
            x, y = x + dx * width * 0.35, y + dy * height * 0.35
        return x, y

    def _send(self, kind):
        self.browser.touch(kind, [(ident, x, y) for ident, (x, y) in self.down.items()])

    def put(self, finger, x, y):
        kind = "touchMove" if finger in self.down else "touchStart"
        self.down[finger] = (x, y)
        self._send(kind)

    def lift(self, finger):
        x, y = self.down.pop(finger)
        self.browser.touch("touchEnd", [(finger, x, y)])

    def tap(self, control, frames=6, finger=1):
        self.put(finger, *self.point(control))
        self.player.wait_frames(frames)
        self.lift(finger)


def play_by_touch(browser, url, out):
    """A phone: from the title to stage 0 by the on-screen controls alone,
    sliding one thumb over the d-pad and firing with the other."""
    browser.open_tab(as_phone)
    browser.send("Page.navigate", {"url": url})
    player = Player(browser, out)
    player.wait("the page to offer to start by a tap",
                "document.getElementById('overlay').textContent.includes('Tap to play')", 60)
    # Every press of an on-screen control, as the game's button and the frame
    # it reached the game before (the page's `touch` is the controls' object).
    browser.evaluate("""
      window.varnelPresses = [];
      const send = touch.send;
      touch.send = (button, held) => {
        varnelPresses.push([button, held, Module._varnel_frame_counter()]);
        send(button, held);
      };
      true""")
    check(not browser.evaluate(CONTROLS)["visible"], "the touch controls show before the game has started")
    # A tap on the picture starts the game, with its sound.
    thumbs = Thumbs(player)
    thumbs.tap("canvas", 0)
    player.wait("the game to start", "Module._varnel_frame_counter() > 0")
    thumbs = Thumbs(player)
    controls = thumbs.controls
    check(controls["visible"], "no touch controls on a touch screen")
    for name in ("pad", "Fire", "Start"):
        check(min(controls[name][2:]) >= SMALLEST_CONTROL,
              f"the {name} control is {controls[name][2:]} CSS pixels, under 12 mm")
    # Sideways, the controls are beside the picture where the screen has room.
    for name in ("pad", "Fire"):
        check(not overlaps(controls[name], controls["canvas"]), f"in landscape the {name} control covers the picture")
    player.wait_scene("Title")
    player.wait_frames(60)
    check(browser.evaluate("Module.SDL2.audioContext.state") == "running", "a tap did not start the sound")
    thumbs.tap("Start")
    player.wait("the title picture", "JSON.parse(Module.UTF8ToString(Module._varnel_scene_state())).phase === 3")
    player.wait_frames(20)
    player.shot("touch-title")
    thumbs.tap("Start")
    player.wait_scene("Intro")
    player.wait_frames(40)
    player.shot("touch-intro")
    thumbs.tap("Start")
    player.wait_scene("Map")
    player.wait_frames(30)
    player.shot("touch-map")
    # Along the road to stage 0 with one thumb that never lifts: onto a
    # direction, back to the dead centre, on to the next.
    for direction in ["Up"] + ["Right"] * 7 + ["Up"]:
        check(player.scene() == "Map", f"left the map early, for {player.scene()}")
        thumbs.put(1, *thumbs.point("pad", direction))
        player.wait_frames(3)
        thumbs.put(1, *thumbs.point("pad"))
        player.wait_frames(24)
    thumbs.lift(1)
    player.wait_scene("Stage")
    player.wait_frames(60)
    player.shot("touch-stage0")
    # Two thumbs at once: walking right while firing.
    thumbs.put(1, *thumbs.point("pad", "Right"))
    player.wait_frames(4)
    thumbs.tap("Fire", 8, finger=2)
    player.wait_frames(4)
    thumbs.lift(1)
    player.wait_frames(20)
    player.shot("touch-fired")
    presses = browser.evaluate("varnelPresses")
    check(any(column == 4 and held for column, held, _ in presses), "the Fire button never fired")
    check(browser.evaluate("scrollX === 0 && scrollY === 0 && visualViewport.scale === 1"),
          "the page scrolled or zoomed under the thumbs")

    # Upright, the controls go under the picture.
    browser.send("Emulation.setDeviceMetricsOverride", PHONE_PORTRAIT)
    player.wait("the page to fit the upright screen", "innerHeight > innerWidth")
    time.sleep(0.3)
    upright = browser.evaluate(CONTROLS)
    picture_bottom = upright["canvas"][1] + upright["canvas"][3]
    for name in ("pad", "Fire", "Start"):
        check(upright[name][1] >= picture_bottom, f"upright, the {name} control is not under the picture: {upright}")
    print(f"browser_test: touch: controls beside the picture sideways, under it upright; "
          f"{sum(1 for _, held, _ in presses if held)} presses")
    return player, presses


# A standard controller as the Gamepad API gives it, present before the page
# loads: the buttons the game's mapping reads, by their standard numbers, and
# the replay harness's input column of each.
PAD_BUTTONS = {"A": (0, 4), "Start": (9, 7), "Up": (12, 0), "Down": (13, 1), "Left": (14, 2), "Right": (15, 3)}
GAMEPAD_STUB = """(() => {
  const pad = {id: 'Varnel Test Pad (STANDARD GAMEPAD Vendor: 1234 Product: 5678)', index: 0, connected: true,
               mapping: 'standard', timestamp: 1, axes: [0, 0, 0, 0],
               buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}))};
  let plugged = true;
  navigator.getGamepads = () => [plugged ? pad : null, null, null, null];
  const announce = (type) => {
    const event = new Event(type);
    event.gamepad = pad;
    window.dispatchEvent(event);
  };
  window.varnelPresses = [];
  window.varnelPad = {
    press(button, column, held) {
      pad.buttons[button] = {pressed: held, touched: held, value: held ? 1 : 0};
      pad.timestamp += 1;
      varnelPresses.push([column, held, Module._varnel_frame_counter()]);
    },
    unplug() { plugged = false; pad.connected = false; announce('gamepaddisconnected'); },
    plug() { plugged = true; pad.connected = true; pad.timestamp += 1; announce('gamepadconnected'); },
  };
})();"""


def play_by_gamepad(browser, url, out):
    """A controller connected before the page loads plays from the title to
    stage 0; unplugged and plugged in again, it still does."""
    browser.open_tab(lambda tab: tab.send("Page.addScriptToEvaluateOnNewDocument", {"source": GAMEPAD_STUB}))
    browser.send("Page.navigate", {"url": url})
    player = Player(browser, out)
    player.wait("the page to offer to start",
                "document.getElementById('overlay').textContent.includes('press a key to play')", 60)
    # A watch on what the page says about controllers.
    browser.evaluate("""
      window.varnelNotices = [];
      new MutationObserver(() => { if (!notice.hidden) varnelNotices.push(notice.textContent); })
        .observe(notice, {childList: true, attributes: true});
      true""")
    check(browser.evaluate("notice.textContent") == "controller connected",
          "the page does not say that a controller is connected")

    def press(name, frames=6):
        button, column = PAD_BUTTONS[name]
        browser.evaluate(f"varnelPad.press({button}, {column}, true)")
        player.wait_frames(frames)
        browser.evaluate(f"varnelPad.press({button}, {column}, false)")

    # The browser lets sound start only on a key or a click: a key starts the game.
    browser.key("Enter", True)
    browser.key("Enter", False)
    player.wait("the game to start", "Module._varnel_frame_counter() > 0")
    player.wait_scene("Title")
    player.wait_frames(60)
    press("Start")
    player.wait("the title picture", "JSON.parse(Module.UTF8ToString(Module._varnel_scene_state())).phase === 3")
    player.wait_frames(20)
    player.shot("pad-title")
    press("Start")
    player.wait_scene("Intro")
    player.wait_frames(40)
    press("A")  # the next page of the story
    player.wait_frames(40)
    player.shot("pad-intro")
    press("Start")
    player.wait_scene("Map")
    player.wait_frames(30)
    for direction in ["Up"] + ["Right"] * 7 + ["Up"]:
        check(player.scene() == "Map", f"left the map early, for {player.scene()}")
        press(direction, 3)
        player.wait_frames(24)
    player.wait_scene("Stage")
    player.wait_frames(60)
    player.shot("pad-stage0")

    # Unplugged and plugged in again after the page loaded: the page says so
    # once, and the controller pauses the stage with Start.
    browser.evaluate("varnelPad.unplug()")
    player.wait_frames(10)
    browser.evaluate("varnelNotices.length = 0; varnelPad.plug()")
    player.wait_frames(10)
    press("Start")
    player.wait_frames(30)
    # The notice shows over the picture for a moment.
    player.wait("the notice to go", "notice.hidden", 10)
    player.shot("pad-paused")
    notices = browser.evaluate("varnelNotices")
    check(notices == ["controller connected"], f"plugged in again, the page said {notices}")
    print("browser_test: gamepad: connected before the page loaded and again after; the page said so once")
    return player, browser.evaluate("varnelPresses")


def play_offline(browser, url, out):
    """Played once, the page plays again with no connection: the service worker
    serves it all."""
    browser.open_tab()
    browser.send("Page.navigate", {"url": url})
    player = Player(browser, out)
    player.wait("the page to offer to start",
                "document.getElementById('overlay').textContent.includes('press a key to play')", 60)
    build = player.wait("the service worker to keep the game",
                        "navigator.serviceWorker.ready.then(async (registration) => {"
                        "  const names = (await caches.keys()).filter((name) => name.startsWith('varnel-'));"
                        "  return registration.active && registration.active.state === 'activated' && names.length === 1"
                        "    && (await (await caches.open(names[0])).keys()).length > 4 && names[0]; })", 120)
    browser.send("Network.enable")
    browser.send("Network.emulateNetworkConditions",
                 {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    try:
        check(browser.evaluate("fetch('not-kept.txt', {cache: 'no-store'}).then(() => 'online', () => 'offline')") == "offline",
              "the browser is still online")
        browser.send("Page.reload", {"ignoreCache": False})
        player.wait("the page to load with no connection",
                    "document.getElementById('overlay').textContent.includes('press a key to play')", 60)
        log_keys(browser)
        player.tap("Enter", 0)
        player.wait("the game to start", "Module._varnel_frame_counter() > 0")
        player.wait_scene("Title")
        player.wait_frames(60)
        player.tap("Enter")
        player.wait("the title picture", "JSON.parse(Module.UTF8ToString(Module._varnel_scene_state())).phase === 3")
        player.tap("Enter")
        player.wait_scene("Intro")
        player.tap("Enter")
        player.wait_scene("Map")
        player.wait_frames(30)
        player.shot("offline-map")
    finally:
        browser.send("Network.emulateNetworkConditions",
                     {"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    print(f"browser_test: offline: the page and the game came from the service worker's {build}")
    return player, browser.evaluate("varnelPresses")


def another_build(site, out, name, torn=False, marked=True):
    """A copy of the site, uploaded now (its files dated now), as the next
    build would be: its page marked, its service worker written anew by the
    build's own script. Torn: as a server half-way through uploading it
    serves it, the page not yet the one the service worker lists. Not marked:
    the same build again."""
    folder = os.path.join(out, name)
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(site, folder, copy_function=shutil.copy)
    if not marked:
        return folder
    page = os.path.join(folder, "index.html")
    with open(page) as f:
        html = f.read()
    with open(page, "w") as f:
        f.write(html.replace("<head>", '<head>\n<meta name="varnel-test-build" content="next">', 1))
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(folder, "sw.js")) as f:
        files = ",".join(line.split("'")[1] for line in f if line.startswith("  '"))
    subprocess.run(["cmake", f"-DSITE={folder}", f"-DTEMPLATE={os.path.join(here, 'sw.js.in')}", f"-DFILES={files}",
                    "-P", os.path.join(here, "site-version.cmake")], check=True, stdout=subprocess.DEVNULL)
    if torn:
        with open(page, "a") as f:
            f.write("<!-- still uploading -->\n")
    return folder


SERVICE_WORKER = """navigator.serviceWorker.getRegistration().then(async (registration) => {
  await registration.update().catch(() => {});
  while (registration.installing) await new Promise((resolve) => setTimeout(resolve, 100));
  return {waiting: !!registration.waiting, caches: (await caches.keys()).filter((name) => name.startsWith('varnel-')),
          next: !!document.querySelector('meta[name=varnel-test-build]')};
})"""


def new_builds(browser, url, site, out):
    """A new build reaches a page that has kept an older one on its next
    visit, whole: a build the server has only half uploaded is not taken, and
    a complete one takes over (with a reload) before a game starts."""
    browser.open_tab()
    browser.send("Page.navigate", {"url": url})
    player = Player(browser, out)
    player.wait("the page", "document.getElementById('overlay').textContent.includes('press a key to play')", 60)
    before = browser.evaluate(SERVICE_WORKER)
    check(len(before["caches"]) == 1 and not before["next"], f"the page did not start from one kept build: {before}")
    try:
        Handler.site = another_build(site, out, "torn-build", torn=True)
        browser.send("Page.navigate", {"url": url})
        player.wait("the page", "document.getElementById('overlay').textContent.includes('press a key to play')", 60)
        torn = browser.evaluate(SERVICE_WORKER, timeout=120)
        check(torn == {"waiting": False, "caches": before["caches"], "next": False},
              f"a half-uploaded build was taken: {torn} (before: {before})")
        # Refused for what it is, not for want of asking: the new worker fetched it all.
        asked = set(Handler.requests)
        check({"/sw.js", "/index.html", "/index.data"} <= asked, f"the new build was never fetched whole: {asked}")
        print(f"browser_test: a half-uploaded build was refused; the page stayed the kept build {before['caches']}")

        Handler.site = another_build(site, out, "next-build")
        browser.send("Page.navigate", {"url": url})
        # The new build installs beside the old, takes over and reloads the page.
        player.wait("the next build's page", "!!document.querySelector('meta[name=varnel-test-build]')", 120)
        player.wait("the page", "document.getElementById('overlay').textContent.includes('press a key to play')", 60)
        after = browser.evaluate(SERVICE_WORKER, timeout=120)
        check(after["next"] and len(after["caches"]) == 1 and after["caches"] != before["caches"],
              f"the next build did not replace the kept one: {after} (before: {before})")
        player.tap("Enter", 0)
        player.wait_scene("Title")
        print(f"browser_test: the next build took over on the next visit: {after['caches']}")
        # And back to the build under test (uploaded again), for what follows.
        Handler.site = another_build(site, out, "build-again", marked=False)
        browser.send("Page.navigate", {"url": url})
        player.wait("the build under test's page", "!document.querySelector('meta[name=varnel-test-build]') &&"
                    " document.getElementById('overlay').textContent.includes('press a key to play')", 120)
        back = browser.evaluate(SERVICE_WORKER, timeout=120)
        check(back["caches"] == before["caches"] and not back["next"], f"the build under test did not come back: {back}")
    except BaseException:
        Handler.site = None
        raise


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--site", required=True, help="the built page (build-web/site)")
    parser.add_argument("--native", required=True, help="the native build with varnel-replay and data/")
    parser.add_argument("--out", help="where screenshots and logs go (default: a temporary folder)")
    parser.add_argument("--chromium", default=shutil.which("chromium") or "/usr/bin/chromium")
    args = parser.parse_args()
    out = args.out or tempfile.mkdtemp(prefix="varnel-browser-")
    os.makedirs(out, exist_ok=True)
    server = serve(os.path.abspath(args.site))
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    profile = tempfile.mkdtemp(prefix="varnel-chromium-")
    browser = Browser(args.chromium, profile)
    failed = None
    shots = 0
    try:
        # Each way of playing, each in a tab of its own, held to the native
        # game on the same input.
        games = []
        player = play(browser, url, out)
        presses = browser.evaluate("varnelPresses")
        play_again(player)
        games.append(("keyboard", player, presses))
        games.append(("touch", *play_by_touch(browser, url, out)))
        games.append(("gamepad", *play_by_gamepad(browser, url, out)))
        # Before going offline: DevTools' offline emulation reaches the
        # service worker too, and outlasts the tab.
        new_builds(browser, url, os.path.abspath(args.site), out)
        games.append(("offline", *play_offline(browser, url, out)))
        broken_pages(browser, url.rsplit("/", 1)[0])
        same = True
        for name, player, presses in games:
            native = replay(os.path.abspath(args.native), player.shots, pair_presses(presses), out, name)
            same = compare(native, player.shots) and same
            shots += len(player.shots)
        if not same:
            failed = "the browser's screens differ from the native game's (pictures in " + out + ")"
    except (Failure, subprocess.CalledProcessError) as error:
        failed = str(error)
    finally:
        browser.collect_console()
        browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    with open(os.path.join(out, "browser.log"), "w") as f:
        f.write("\n".join(browser.log) + "\n")
    if failed:
        print("browser_test: FAILED: " + failed, file=sys.stderr)
        print("browser_test: the browser's log:\n  " + "\n  ".join(browser.log[-40:]), file=sys.stderr)
        return 1
    print(f"browser_test: {shots} screens the same in the browser and the native game")
    return 0


if __name__ == "__main__":
    sys.exit(main())
