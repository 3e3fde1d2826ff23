#!/usr/bin/env python3
"""The README's dependency tables name exactly the packages that
scripts/install-deps.sh installs, for each of its three lists."""

import os
import re
import sys

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def script_lists():
    with open(os.path.join(REPO, "scripts", "install-deps.sh"), encoding="utf-8") as f:
        text = f.read()
    lists = {}
    for name, body in re.findall(r"^(play|web|test)=\(\n(.*?)^\)", text, re.M | re.S):
        lists[name] = {word for line in body.splitlines() for word in line.split("#")[0].split()}
    return lists


def readme_tables():
    """The package column of each table in the Dependencies section, in order."""
    with open(os.path.join(REPO, "README.md"), encoding="utf-8") as f:
        text = f.read()
    section = text.split("\n## Dependencies\n", 1)[1].split("\n## ", 1)[0]
    tables, rows = [], None
    for line in section.splitlines():
        if line.startswith("|"):
            if rows is None:
                rows = []
                tables.append(rows)
            cell = line.split("|")[1].strip()
            if cell not in ("Package", "---"):
                rows += [name.strip() for name in cell.split(",")]
        else:
            rows = None
    return [set(rows) for rows in tables]


def main():
    lists = script_lists()
    tables = readme_tables()
    failed = False
    # The README's order: to play, to test, for the browser.
    for name, table in zip(("play", "test", "web"), tables):
        script = lists.get(name, set())
        if script != table:
            failed = True
            print(f"{name}: the script installs {sorted(script - table)} that the README does not name, "
                  f"the README names {sorted(table - script)} that the script does not install")
    if len(tables) != 3 or set(lists) != {"play", "test", "web"}:
        failed = True
        print(f"expected three tables and three lists, found {len(tables)} and {sorted(lists)}")
    print("install-deps.sh and the README agree" if not failed else "install-deps.sh and the README disagree")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
