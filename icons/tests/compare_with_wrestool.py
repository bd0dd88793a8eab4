#!/usr/bin/env python3
"""Compares the group icons our loader listed, module by module, with what
icoutils' wrestool lists for the same files, in order. Every PE file of the
folder must be in our list (16-bit modules are not ours to read).

Usage: compare_with_wrestool.py LIST FOLDER
"""
import re
import subprocess
import sys
from pathlib import Path


def ours(path):
    modules, current = {}, None
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.startswith("# "):
            current = modules.setdefault(line[2:], [])
        else:
            current.append(line)
    return modules


def wrestools(module):
    out = subprocess.run(["wrestool", "-l", "-t14", str(module)], capture_output=True).stdout
    names = []
    for match in re.finditer(rb"--name=(?:'([^']*)'|(\S+))", out):
        name = (match.group(1) or match.group(2)).decode("utf-8", "replace")
        if not names or names[-1] != name:  # one line per language
            names.append(name)
    return names


def is_pe(module):
    head = module.read_bytes()[:4096] if module.stat().st_size else b""
    if head[:2] != b"MZ" or len(head) < 64:
        return False
    at = int.from_bytes(head[0x3C:0x40], "little")
    with module.open("rb") as f:
        f.seek(at)
        return f.read(4) == b"PE\0\0"


def main():
    listed = ours(Path(sys.argv[1]))
    folder = Path(sys.argv[2])
    failures, groups = [], 0
    for module in sorted(p for p in folder.iterdir() if p.is_file()):
        if module.name not in listed:
            if is_pe(module):
                failures.append(f"{module.name}: a PE module we did not open")
            continue
        expected = wrestools(module)
        groups += len(expected)
        if expected != listed[module.name]:
            failures.append(f"{module.name}: wrestool {expected}, ours {listed[module.name]}")
    for failure in failures:
        print(failure)
    if failures:
        sys.exit(1)
    print(f"{len(listed)} modules, {groups} group icons match wrestool")


main()
