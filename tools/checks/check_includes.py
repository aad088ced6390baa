#!/usr/bin/env python3
"""Checks every #include of the tree against the table of allowed edges between
top-level folders (include-edges.txt next to this script).

    check_includes.py [--root DIR] [--table FILE]

Prints one line per include that runs against the layers and exits with 1, or
prints nothing and exits with 0.
"""
import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".inl")
SKIPPED_DIRS = {"build", "docs", "testdata"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def read_table(path):
    """Answers {folder: set of folders it may include}; a folder may include itself."""
    table = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            if ":" not in line:
                raise SystemExit(f"{path}:{number}: expected 'folder: folders it may include'")
            folder, allowed = line.split(":", 1)
            folder = folder.strip()
            table[folder] = set(allowed.split()) | {folder}
    return table


def source_files(root):
    for directory, subdirs, files in os.walk(root):
        subdirs[:] = sorted(d for d in subdirs if not d.startswith(".") and d not in SKIPPED_DIRS)
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(directory, name), root)


def included_folder(root, source, bracket, target, table):
    """The top-level folder an include reaches, or None for a header outside the tree."""
    if bracket == '"':
        beside = os.path.normpath(os.path.join(os.path.dirname(source), target))
        if not beside.startswith("..") and os.path.isfile(os.path.join(root, beside)):
            return beside.split(os.sep, 1)[0]
    first = target.split("/", 1)[0]
    return first if first in table else None


def check(root, table):
    problems = []
    for source in source_files(root):
        folder = source.split(os.sep, 1)[0]
        if folder == source:
            continue  # a file at the root of the tree belongs to no layer
        allowed = table.get(folder, {folder})
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                reached = included_folder(root, source, match.group(1), match.group(2), table)
                if reached is None or reached in allowed:
                    continue
                may = " ".join(sorted(allowed - {folder}, key=list(table).index)) or "nothing"
                problems.append(
                    f"{source}:{number}: {folder}/ may not include {reached}/ "
                    f"(#include {match.group(1)}{match.group(2)}{'>' if match.group(1) == '<' else chr(34)}); "
                    f"{folder}/ may include: {may}")
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.normpath(os.path.join(here, "..", "..")))
    parser.add_argument("--table", default=os.path.join(here, "include-edges.txt"))
    args = parser.parse_args()
    table = read_table(args.table)
    problems = check(args.root, table)
    for problem in problems:
        print(problem)
    if problems:
        print(f"\n{len(problems)} include(s) run against the layers. The allowed edges are in "
              f"{os.path.relpath(args.table, args.root)}; docs/architecture.md says how a lower layer "
              "reaches one above it (an interface it owns, registered by the composition in app/).")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
