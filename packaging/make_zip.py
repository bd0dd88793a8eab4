#!/usr/bin/env python3
"""Writes a zip of one folder that depends on nothing but the files' contents
and names: entries sorted, one fixed time, attributes as Windows sets them.
Usage: make_zip.py FOLDER ARCHIVE EPOCH (the folder becomes the archive's top folder)."""
import os
import sys
import time
import zipfile


def main() -> None:
    folder, archive, epoch = sys.argv[1], sys.argv[2], int(sys.argv[3])
    # Zip times are local times of two-second steps from 1980 on.
    stamp = time.gmtime(max(epoch, 315532800))[:6]
    top = os.path.basename(os.path.normpath(folder))
    entries = []
    for parent, dirs, files in os.walk(folder):
        dirs.sort()
        relative = os.path.relpath(parent, folder)
        prefix = top if relative == "." else top + "/" + relative.replace(os.sep, "/")
        entries.append((prefix + "/", None))
        entries.extend((prefix + "/" + name, os.path.join(parent, name)) for name in sorted(files))
    with zipfile.ZipFile(archive + ".part", "w") as zip_file:
        for name, path in entries:
            info = zipfile.ZipInfo(name, stamp)
            info.create_system = 0  # MS-DOS attributes, as Windows' own zip writes
            if path is None:
                info.external_attr = 0x10  # directory
                zip_file.writestr(info, b"")
                continue
            info.external_attr = 0x20  # archive
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as source:
                zip_file.writestr(info, source.read(), compresslevel=9)
    os.replace(archive + ".part", archive)


if __name__ == "__main__":
    main()
