#!/usr/bin/env python3
"""Fails on any #include "..." in src/ that goes against the layer order.

The order is the fenced ```layers block of docs/ARCHITECTURE.md: one line per layer,
lowest first, naming the layers it builds on directly. A layer may include itself and
everything it builds on, directly or through another layer. Every folder under src/
must belong to a layer, so a new folder has to be placed before it can be used.
"""
import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_layers(doc):
    text = doc.read_text(encoding="utf-8")
    block = re.search(r"^```layers\n(.*?)^```", text, re.S | re.M)
    if not block:
        sys.exit(f"{doc}: no ```layers block")
    below = {}
    for line in block.group(1).splitlines():
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        name, *deps = line.split()
        for d in deps:
            if d not in below:
                sys.exit(f"{doc}: layer {name} builds on {d}, which is not listed above it")
        below[name] = set(deps).union(*(below[d] for d in deps))
    return below


def layer_of(path, layers):
    """The layer whose folder is the longest prefix of `path` (a path under src/)."""
    parts = path.parts
    best = None
    for name in layers:
        n = pathlib.PurePosixPath(name).parts
        if parts[: len(n)] == n and (best is None or len(n) > len(pathlib.PurePosixPath(best).parts)):
            best = name
    return best


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--doc", required=True, type=pathlib.Path)
    parser.add_argument("--src", required=True, type=pathlib.Path)
    args = parser.parse_args()

    below = read_layers(args.doc)
    faults = []
    files = sorted(p for p in args.src.rglob("*") if p.suffix in (".h", ".hpp", ".cpp", ".cc"))
    for file in files:
        rel = file.relative_to(args.src)
        own = layer_of(rel.parent / "x", below)
        if own is None:
            faults.append(f"{rel}: its folder belongs to no layer")
            continue
        for number, line in enumerate(file.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = pathlib.PurePosixPath(m.group(1))
            if (file.parent / target).exists() and not (args.src / target).exists():
                target = rel.parent / target  # a header next to the file
            other = layer_of(target, below)
            if other is None or other == own or other in below[own]:
                continue
            faults.append(f"{rel}:{number}: {own} includes {target} ({other}), which is not below it")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layer order in {args.doc}")
        return 1
    print(f"{len(files)} files follow the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
