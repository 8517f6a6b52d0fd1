"""Checks the include graph between the folders of src/ against the layer
picture in HACKING.md: each folder stands on a row, and includes only
folders on rows below its own (a sideways include between two folders of
one row only where SIDEWAYS allows it). The play field and the game's rules
include no SDL or libmikmod header, directly or through the project headers
they include. Prints the graph."""
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
NO_LIBRARY = ("field", "game")

# The rows of the picture, top to bottom.
ROWS = (
    ("shell",),
    ("screens",),
    ("ranking",),
    ("game", "render", "replay"),
    ("field", "frame", "input"),
    ("sound", "assets"),
    ("settings",),
    ("platform",),
)
# Includes between folders of one row that the picture allows (none now).
SIDEWAYS = set()
ROW_OF = {folder: row for row, folders in enumerate(ROWS) for folder in folders}


def sources():
    for folder in sorted(os.listdir(ROOT)):
        path = os.path.join(ROOT, folder)
        if not os.path.isdir(path):
            continue
        for name in sorted(os.listdir(path)):
            if name.endswith((".cpp", ".h")):
                yield folder, f"{folder}/{name}"


def includes(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        return INCLUDE.findall(f.read())


def library_headers(path, seen):
    """The SDL and libmikmod headers a project file pulls in, with the chain."""
    if path in seen:
        return []
    seen.add(path)
    found = []
    for kind, name in includes(path):
        if kind == "<" and (name.startswith("SDL") or name.startswith("mikmod")):
            found.append(f"{path} <{name}>")
        elif kind == '"' and os.path.exists(os.path.join(ROOT, name)):
            found += [f"{path} -> {chain}" for chain in library_headers(name, seen)]
    return found


def main():
    edges, where = {}, {}
    files = list(sources())
    for folder, path in files:
        edges.setdefault(folder, set())
        for kind, name in includes(path):
            target = name.split("/")[0]
            if kind == '"' and "/" in name and target != folder:
                edges[folder].add(target)
                where.setdefault((folder, target), path)
    for folder in sorted(edges):
        print(f"{folder:9} -> {' '.join(sorted(edges[folder]))}")
    failed = False
    for folder in sorted(edges):
        if folder not in ROW_OF:
            print(f"{folder} is on no row of the layer picture")
            failed = True
            continue
        for target in sorted(edges[folder]):
            if target not in ROW_OF:
                print(f"{where[folder, target]} includes {target}, which is on no row of the layer picture")
                failed = True
            elif ROW_OF[target] < ROW_OF[folder]:
                print(f"{where[folder, target]} includes {target}, which stands above {folder}")
                failed = True
            elif ROW_OF[target] == ROW_OF[folder] and (folder, target) not in SIDEWAYS:
                print(f"{where[folder, target]} includes {target} sideways, which the picture does not allow")
                failed = True
    for folder, path in files:
        if folder in NO_LIBRARY:
            for chain in library_headers(path, set()):
                print(f"library header in the rules: {chain}")
                failed = True
                break
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
