#!/usr/bin/env python3
"""Writes every picture's SVG source into a folder, one file per picture, named for its PNG.

Usage: make.py OUT_DIR [NAME_FILTER]. render.sh then turns each SVG into its PNG with rsvg-convert.
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))

import characters  # noqa: E402
import disks  # noqa: E402
import places  # noqa: E402
import stills  # noqa: E402
import ui  # noqa: E402


def main():
    out = pathlib.Path(sys.argv[1])
    wanted = sys.argv[2] if len(sys.argv) > 2 else ""
    count = 0
    for module in (places, characters, disks, stills, ui):
        for relative, picture in module.pictures():
            if wanted not in relative:
                continue
            target = out / relative.replace(".png", ".svg")
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_text(picture.render(), encoding="utf-8")
            count += 1
    print(f"{count} pictures")


if __name__ == "__main__":
    main()
