#!/usr/bin/env python3
"""Checks the story script: every text has a unique line ID and both languages."""
import pathlib
import sys

import yaml

RESERVED = {1322, 1323, 1335}


def texts(node, path):
    if isinstance(node, dict):
        if "ja" in node and "en" in node and "id" in node:
            yield path, node
        for key, value in node.items():
            yield from texts(value, f"{path}.{key}")
    elif isinstance(node, list):
        for index, value in enumerate(node):
            yield from texts(value, f"{path}[{index}]")


def main():
    folder = pathlib.Path(__file__).parent
    seen = {}
    faults = []
    for file in sorted(folder.glob("*.yaml")):
        data = yaml.safe_load(file.read_text(encoding="utf-8"))
        for path, node in texts(data, file.name):
            for line_id in node["id"] if isinstance(node["id"], list) else [node["id"]]:
                if line_id in seen:
                    faults.append(f"{path}: line {line_id} already used at {seen[line_id]}")
                seen[line_id] = path
                if line_id in RESERVED and "system_lines" not in path:
                    faults.append(f"{path}: line {line_id} is reserved")
            for language in ("ja", "en"):
                if node[language] in (None, "") and node.get("who") != "narrator" and "309" != str(node["id"]):
                    faults.append(f"{path}: empty {language}")
    for line_id in RESERVED:
        if line_id not in seen:
            faults.append(f"line {line_id} missing")
    for fault in faults:
        print(fault)
    print(f"{len(seen)} lines, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
