"""Checks the include graph between the folders of src/: no folder may
include a folder that includes it back, directly or through others, and the
play field and the game's rules include no SDL or libmikmod header, directly
or through the project headers they include. Prints the graph."""
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
NO_LIBRARY = ("field", "game")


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
    edges = {}
    files = list(sources())
    for folder, path in files:
        edges.setdefault(folder, set())
        for kind, name in includes(path):
            target = name.split("/")[0]
            if kind == '"' and "/" in name and target != folder:
                edges[folder].add(target)
    for folder in sorted(edges):
        print(f"{folder:9} -> {' '.join(sorted(edges[folder]))}")
    failed = False
    # A folder that reaches itself through its includes is in a cycle.
    for start in sorted(edges):
        stack, reached = list(edges[start]), set()
        while stack:
            node = stack.pop()
            if node in reached:
                continue
            reached.add(node)
            stack += edges.get(node, ())
        if start in reached:
            print(f"{start} includes a folder that includes it back")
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
