#!/usr/bin/env python3
"""Checks the story script: every text has a unique line ID and both languages."""
import itertools
import pathlib
import re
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


def expand(token):
    """Expands shell-style braces: sky_{dawn,day}.png -> sky_dawn.png, sky_day.png."""
    parts = re.split(r"\{([^}]*)\}", token)
    choices = [[part] if index % 2 == 0 else part.split(",") for index, part in enumerate(parts)]
    return ["".join(combination) for combination in itertools.product(*choices)]


def missing_files(folder):
    """Every picture or sound the script names must have been rendered into content/."""
    content = folder.parent.parent / "content"
    names = {path.name for path in content.rglob("*")}
    faults = []
    for file in sorted(folder.glob("*.yaml")):
        for token in sorted(set(re.findall(r"[\w{},./]+\.(?:png|ogg)", file.read_text(encoding="utf-8")))):
            for name in expand(token):
                found = (content / name).exists() if "/" in name else name in names
                if not found:
                    faults.append(f"{file.name}: {name} is not in content/")
    return faults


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
            # A comma in an unquoted text inside braces ends the text there, and what follows it becomes
            # a key without a value.
            for key, value in node.items():
                if value is None and key not in ("ja", "en"):
                    faults.append(f"{path}: text cut at a comma before '{key}' (quote the text)")
            for language in ("ja", "en"):
                if node[language] in (None, "") and node.get("who") != "narrator" and "309" != str(node["id"]):
                    faults.append(f"{path}: empty {language}")
    for line_id in RESERVED:
        if line_id not in seen:
            faults.append(f"line {line_id} missing")
    faults += missing_files(folder)
    for fault in faults:
        print(fault)
    print(f"{len(seen)} lines, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
