"""What the content generators share: the note a generated JSON file carries at its top, and writing the files
or checking them.

Every generator (tools/make_*.py, tools/synth_sounds.py) takes the same options:

    python3 tools/GENERATOR.py                  write its files into content/
    python3 tools/GENERATOR.py --check          write nothing; exit 1 naming every file whose committed content
                                                differs from what the tool makes (CTest runs this for each)
    python3 tools/GENERATOR.py --content DIR    work on DIR instead of content/ (the tests use a copy)

A generated JSON file starts with "generatedBy": "tools/GENERATOR.py — edit the tool, not this file"; the content
loader accepts that one key at the top of a prototype, asset, clip or controller file and ignores it. A file
that says a tool made it, but that the tool no longer makes, is reported by --check and removed by writing.
Sounds are WAV files and carry no note; the folder content/sounds/ is synth_sounds.py's.
"""

import argparse
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
KEY = "generatedBy"


def tool_name(tool_file):
    return "tools/" + pathlib.Path(tool_file).name


def note(tool_file):
    return f"{tool_name(tool_file)} — edit the tool, not this file"


def stamped(tree, tool_file):
    """The tree with the note as its first key."""
    return {KEY: note(tool_file), **{k: v for k, v in tree.items() if k != KEY}}


def note_line(tool_file):
    """The note as the first line inside a JSON object, for generators that lay out their JSON by hand."""
    return f'  "{KEY}": {json.dumps(note(tool_file), ensure_ascii=False)},'


def parser(description):
    """The shared options; a generator may add its own before parsing."""
    p = argparse.ArgumentParser(description=description)
    p.add_argument("--check", action="store_true",
                   help="write nothing; exit 1 naming the files that differ from what this tool makes")
    p.add_argument("--content", type=pathlib.Path, default=CONTENT, metavar="DIR",
                   help="the content folder to write or check (default: the repository's content/)")
    return p


def shown(path):
    try:
        return str(path.resolve().relative_to(ROOT))
    except ValueError:
        return str(path)


def made_by(path, tool_file):
    """True when the JSON file says this tool made it (its first lines carry the note)."""
    try:
        with open(path, encoding="utf-8") as f:
            head = f.read(400)
    except OSError:
        return False
    return f'"{KEY}": {json.dumps(note(tool_file), ensure_ascii=False)}' in head


def finish(files, args, tool_file, stamped_folders=(), owned=()):
    """Writes `files` ({path below the content folder: text or bytes}) or, with --check, compares them.

    A file the tool no longer makes is stale: a JSON file with this tool's note in one of `stamped_folders`, or
    any file matching one of the `owned` patterns ("sounds/*.wav"), that is not among `files`. Returns the exit
    code."""
    name = tool_name(tool_file)
    content = args.content
    wanted = {content / relative: data.encode("utf-8") if isinstance(data, str) else data
              for relative, data in files.items()}
    mine = {path for folder in stamped_folders for path in (content / folder).glob("*.json")
            if made_by(path, tool_file)}
    mine |= {path for pattern in owned for path in content.glob(pattern)}
    leftovers = sorted(path for path in mine if path not in wanted)
    if args.check:
        stale = []
        for path, data in wanted.items():
            try:
                if path.read_bytes() == data:
                    continue
            except OSError:
                pass
            stale.append(f"{shown(path)} differs from what {name} makes" if path.exists()
                         else f"{shown(path)} is missing")
        stale += [f"{shown(path)} says {name} makes it, but {name} no longer does" for path in leftovers]
        for line in stale:
            print(f"{name} --check: {line}", file=sys.stderr)
        if stale:
            print(f"{name} --check: run python3 {name} and commit what it writes", file=sys.stderr)
        return 1 if stale else 0
    written = 0
    for path, data in wanted.items():
        if path.exists() and path.read_bytes() == data:
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
        written += 1
    for path in leftovers:
        path.unlink()
        print(f"{name}: removed {shown(path)}, which it no longer makes")
    print(f"{name}: {written} of {len(wanted)} files changed")
    return 0
