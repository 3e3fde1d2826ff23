#!/usr/bin/env python3
"""Where a build's processor time goes, per target and per translation unit.

    cmake -S . -B build-times --preset play \\
      -DCMAKE_CXX_COMPILER_LAUNCHER="python3;$PWD/scripts/build-times.py;launch;$PWD/build-times/times.tsv"
    python3 scripts/build-times.py total -- cmake --build build-times --target varnel varnel_data
    python3 scripts/build-times.py report build-times/times.tsv

`launch` runs one compile (as CMake's compiler launcher) and appends its
processor time (user + system, of the compiler and its children) and its
output file to the log. `total` runs a command and prints the processor time
of it and everything it started. `report` sums the log by target and lists
the costliest translation units. Processor time, unlike wall time, does not
depend on what else the machine is doing.
"""

import collections
import os
import re
import resource
import subprocess
import sys


def run_timed(cmd):
    """Runs cmd; returns (exit status, user seconds, system seconds)."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    status = subprocess.run(cmd).returncode
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return status, after.ru_utime - before.ru_utime, after.ru_stime - before.ru_stime


def launch(log, cmd):
    status, user, system = run_timed(cmd)
    output = cmd[cmd.index("-o") + 1] if "-o" in cmd else "?"
    with open(log, "a", encoding="utf-8") as f:  # one short line: appends do not interleave
        f.write(f"{user + system:.3f}\t{os.path.abspath(output)}\n")
    return status


def total(cmd):
    status, user, system = run_timed(cmd)
    print(f"build-times: {user + system:.1f} s of processor time ({user:.1f} user, {system:.1f} system); "
          f"at least {(user + system) / 2 / 60:.1f} min on two idle cores", file=sys.stderr)
    return status


def report(log, top=15):
    by_target = collections.Counter()
    units = []
    with open(log, encoding="utf-8") as f:
        for line in f:
            seconds, output = line.rstrip("\n").split("\t")
            match = re.search(r"CMakeFiles/([^/]+)\.dir/(.*)$", output)
            target, unit = (match.group(1), match.group(2)) if match else ("?", output)
            by_target[target] += float(seconds)
            units.append((float(seconds), target, unit))
    whole = sum(by_target.values())
    print(f"{whole:.1f} s of compiler time in {len(units)} compiles")
    print("\nby target:")
    for target, seconds in by_target.most_common():
        print(f"  {seconds:7.1f} s  {100 * seconds / whole:4.1f} %  {target}")
    print(f"\nthe {top} costliest translation units:")
    for seconds, target, unit in sorted(units, reverse=True)[:top]:
        print(f"  {seconds:7.2f} s  {target}: {unit}")
    return 0


def main():
    args = sys.argv[1:]
    if len(args) >= 3 and args[0] == "launch":
        return launch(args[1], args[2:])
    if len(args) >= 3 and args[0] == "total" and args[1] == "--":
        return total(args[2:])
    if len(args) == 2 and args[0] == "report":
        return report(args[1])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
