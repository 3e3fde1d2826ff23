#!/usr/bin/env python3
"""Fetches and unpacks Debian source packages through a private apt set-up.

    debian-source.py --apt-dir DIR --into DIR [--root /] [NAME=VERSION...]

apt reads a source list of its own under --apt-dir: a deb-src entry for each
of the machine's configured entries of its Debian release (found in
sources.list and sources.list.d, one-line and deb822 alike, each once, with
its Signed-By), and keeps its lists and cache there too. So it runs the same
as root or as a user and writes nothing under /etc. The one exception is a
clean-up: the varnel-deb-src.list and .sources files an earlier version of
scripts/web.sh put in sources.list.d are removed (only when they hold nothing
but deb-src entries, as that version wrote them), with a note saying so.

--root points everything read from the machine (etc/apt, etc/os-release) at
another tree; the tests use it to run this against a temporary machine.
Without packages it only cleans up and writes the source list.
"""

import argparse
import glob
import os
import pwd
import shutil
import subprocess
import sys

STALE = ("varnel-deb-src.list", "varnel-deb-src.sources")

# Options carried from an entry to its deb-src twin: how it is verified.
# One-line option name -> deb822 field name.
KEPT_OPTIONS = {
    "signed-by": "Signed-By",
    "trusted": "Trusted",
    "check-valid-until": "Check-Valid-Until",
    "check-date": "Check-Date",
    "allow-insecure": "Allow-Insecure",
    "allow-weak": "Allow-Weak",
}


def say(message):
    print(f"debian-source: {message}", file=sys.stderr, flush=True)


def fail(message):
    say(message)
    sys.exit(1)


def parse_deb822(text):
    """The stanzas of a deb822 file: lists of (field, raw value lines)."""
    stanzas, fields = [], []
    for line in text.splitlines():
        if line.startswith("#"):
            continue
        if not line.strip():
            if fields:
                stanzas.append(fields)
            fields = []
        elif line[0] in " \t":
            if fields:  # a continuation line (an embedded key, a long list)
                fields[-1][1].append(line)
        elif ":" in line:
            name, value = line.split(":", 1)
            fields.append((name.strip(), [value.strip()]))
    if fields:
        stanzas.append(fields)
    return stanzas


def field(stanza, name):
    for key, lines in stanza:
        if key.lower() == name.lower():
            return lines
    return None


def entries_deb822(path):
    """(uri, suite, components, {option: raw lines}, origin) of each deb entry."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for stanza in parse_deb822(text):
        types = " ".join(field(stanza, "Types") or []).split()
        enabled = (field(stanza, "Enabled") or ["yes"])[0].lower()
        if "deb" not in types or enabled == "no":
            continue
        options = {}
        for key, lines in stanza:
            for canonical in KEPT_OPTIONS.values():
                if key.lower() == canonical.lower():
                    options[canonical] = lines
        components = " ".join(field(stanza, "Components") or []).split()
        for uri in " ".join(field(stanza, "URIs") or []).split():
            for suite in " ".join(field(stanza, "Suites") or []).split():
                yield uri, suite, components, options, path


def entries_one_line(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for number, line in enumerate(lines, 1):
        line = line.split("#", 1)[0].strip()
        if not line.startswith("deb") or line.split()[0] != "deb":
            continue
        rest = line[3:].strip()
        options = {}
        if rest.startswith("["):
            if "]" not in rest:
                say(f"{path}:{number}: an option list without ']'; skipped")
                continue
            inside, rest = rest[1:].split("]", 1)
            for option in inside.split():
                name, _, value = option.partition("=")
                if name.lower() in KEPT_OPTIONS:
                    options[KEPT_OPTIONS[name.lower()]] = [value]
        words = rest.split()
        if len(words) < 2:
            say(f"{path}:{number}: no archive and suite; skipped")
            continue
        yield words[0], words[1], words[2:], options, f"{path}:{number}"


def machine_entries(etc_apt):
    paths = []
    if os.path.isfile(os.path.join(etc_apt, "sources.list")):
        paths.append(os.path.join(etc_apt, "sources.list"))
    paths += sorted(glob.glob(os.path.join(etc_apt, "sources.list.d", "*.list")))
    paths += sorted(glob.glob(os.path.join(etc_apt, "sources.list.d", "*.sources")))
    for path in paths:
        if os.path.basename(path) in STALE:
            continue
        reader = entries_deb822 if path.endswith(".sources") else entries_one_line
        try:
            yield from reader(path)
        except (OSError, UnicodeDecodeError) as e:
            say(f"{path}: not read ({e}); skipped")


def deb_src_sources(etc_apt, codename):
    """One deb822 stanza per archive and suite of the release, however often
    and in whichever format the machine names it: apt refuses a source list
    that names one archive twice with different Signed-By."""
    chosen = {}
    for uri, suite, components, options, origin in machine_entries(etc_apt):
        if suite != codename and not suite.startswith(codename + "-"):
            continue  # another release or another vendor's archive
        key = (uri.rstrip("/"), suite)
        if key not in chosen:
            chosen[key] = {"components": [], "options": options, "origin": origin}
        entry = chosen[key]
        entry["components"] += [c for c in components if c not in entry["components"]]
        if "Signed-By" in options and "Signed-By" not in entry["options"]:
            entry["options"] = options  # the verified twin wins
    stanzas = []
    for (uri, suite), entry in chosen.items():
        lines = [f"# from {entry['origin']}", "Types: deb-src", f"URIs: {uri}", f"Suites: {suite}"]
        lines.append("Components: " + " ".join(entry["components"] or ["main"]))
        for name, value in entry["options"].items():
            lines.append(f"{name}: {value[0]}".rstrip())
            lines += value[1:]
        stanzas.append("\n".join(lines) + "\n")
    return stanzas


def is_stale(path):
    """Whether a varnel-deb-src file holds only deb-src entries, as the earlier
    scripts/web.sh wrote it (so removing it loses nothing of the owner's)."""
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except (OSError, UnicodeDecodeError):
        return False
    if path.endswith(".sources"):
        return all(" ".join(field(s, "Types") or []).split() == ["deb-src"] for s in parse_deb822(text))
    return all(line.split()[0] == "deb-src" for line in text.splitlines() if line.strip() and not line.startswith("#"))


def remove_stale(etc_apt):
    for name in STALE:
        path = os.path.join(etc_apt, "sources.list.d", name)
        if not os.path.lexists(path):
            continue
        if not os.path.isfile(path) or not is_stale(path):
            say(f"{path} holds more than an earlier scripts/web.sh wrote there; left as it is")
            continue
        remove = [] if os.access(os.path.dirname(path), os.W_OK) else ["sudo"]
        if remove and not shutil.which("sudo"):
            say(f"{path} was left by an earlier scripts/web.sh and may break apt; remove it as root")
            continue
        subprocess.run(remove + ["rm", "-f", "--", path], check=True)
        say(f"removed {path}, left by an earlier scripts/web.sh (this one writes nothing under /etc)")


def codename_of(root):
    try:
        with open(os.path.join(root, "etc", "os-release"), encoding="utf-8") as f:
            for line in f:
                name, _, value = line.strip().partition("=")
                if name == "VERSION_CODENAME":
                    return value.strip("\"'")
    except OSError:
        pass
    fail(f"no VERSION_CODENAME in {os.path.join(root, 'etc', 'os-release')}")


def apt_options(root, apt_dir):
    etc_apt = os.path.join(root, "etc", "apt")
    user = pwd.getpwuid(os.getuid()).pw_name
    options = {
        "Dir::Etc::sourcelist": os.path.join(apt_dir, "sources.list"),
        "Dir::Etc::sourceparts": os.path.join(apt_dir, "sources.list.d"),
        "Dir::State": os.path.join(apt_dir, "state"),
        "Dir::State::lists": os.path.join(apt_dir, "state", "lists"),
        "Dir::Cache": os.path.join(apt_dir, "cache"),
        "Dir::Cache::archives": os.path.join(apt_dir, "cache", "archives"),
        # The machine's keys, for entries verified by them rather than by a
        # Signed-By of their own.
        "Dir::Etc::trusted": os.path.join(etc_apt, "trusted.gpg"),
        "Dir::Etc::trustedparts": os.path.join(etc_apt, "trusted.gpg.d"),
        # As root apt downloads as _apt, who may not write here.
        "APT::Sandbox::User": user,
    }
    return [arg for name, value in options.items() for arg in ("-o", f"{name}={value}")]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default="/", help="the machine's root (a test's temporary tree)")
    parser.add_argument("--apt-dir", required=True, help="apt's private configuration, lists and cache")
    parser.add_argument("--into", required=True, help="where the sources are unpacked")
    parser.add_argument("packages", nargs="*", metavar="NAME=VERSION")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    apt_dir = os.path.abspath(args.apt_dir)
    etc_apt = os.path.join(root, "etc", "apt")

    remove_stale(etc_apt)

    codename = codename_of(root)
    stanzas = deb_src_sources(etc_apt, codename)
    if not stanzas:
        fail(f"apt has no entry for Debian {codename} in {etc_apt}/sources.list or sources.list.d/")
    for sub in ("sources.list.d", "state/lists/partial", "cache/archives/partial"):
        os.makedirs(os.path.join(apt_dir, sub), exist_ok=True)
    # Written whole and then moved into place, so an interrupted run leaves
    # the previous list or none.
    listing = os.path.join(apt_dir, "sources.list.d", "deb-src.sources")
    with open(listing + ".tmp", "w", encoding="utf-8") as f:
        f.write("\n".join(stanzas))
    os.replace(listing + ".tmp", listing)
    open(os.path.join(apt_dir, "sources.list"), "a").close()

    if not args.packages:
        return
    apt = ["apt-get", "-q"] + apt_options(root, apt_dir)
    say(f"apt's sources lists, for {len(stanzas)} archive(s) and suite(s), into {apt_dir}")
    if subprocess.run(apt + ["update"], stdout=subprocess.DEVNULL).returncode != 0:
        fail(f"apt-get update failed for the deb-src entries of {listing}")
    os.makedirs(args.into, exist_ok=True)
    if subprocess.run(apt + ["source", "-qq"] + args.packages, cwd=args.into).returncode != 0:
        fail(f"apt-get source {' '.join(args.packages)} failed")


if __name__ == "__main__":
    main()
