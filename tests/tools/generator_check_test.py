#!/usr/bin/env python3
"""Tests a content generator's --check on a copy of the content folder: it passes on the committed files, and
fails, naming the file and writing nothing, when a file it makes was edited, is missing, or is one it no longer
makes; writing then puts everything right.

    python3 tests/tools/generator_check_test.py tools/GENERATOR.py FILE
        FILE is one file the generator makes, below content/ ("prototypes/PropCar.json")
"""

import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]


def run(tool, content, *extra):
    done = subprocess.run([sys.executable, str(ROOT / tool), "--content", str(content), *extra],
                          capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


def snapshot(folder):
    return {path: path.read_bytes() for path in folder.rglob("*") if path.is_file()}


def main():
    tool, sample = sys.argv[1], pathlib.PurePosixPath(sys.argv[2])
    failures = []

    def expect(condition, what, output=""):
        if not condition:
            failures.append(what + (f"\n--- output:\n{output}" if output else ""))

    with tempfile.TemporaryDirectory(prefix="generator-check-") as temp:
        content = pathlib.Path(temp) / "content"
        shutil.copytree(ROOT / "content", content)
        target = content / sample
        original = target.read_bytes()

        code, output = run(tool, content, "--check")
        expect(code == 0, "--check fails on the committed content", output)

        # An edited file: reported by name, and the check changes nothing.
        target.write_bytes(original.replace(b"0", b"1", 1) if b"0" in original else original + b" ")
        before = snapshot(content)
        code, output = run(tool, content, "--check")
        expect(code == 1, f"--check passes with {sample} edited", output)
        expect(str(sample) in output and "differs" in output, f"--check does not name the edited {sample}", output)
        expect(snapshot(content) == before, "--check wrote to the content folder")

        # A missing file.
        target.unlink()
        code, output = run(tool, content, "--check")
        expect(code == 1 and str(sample) in output and "missing" in output,
               f"--check does not report {sample} missing", output)

        # A file the tool says it makes but no longer does: a copy of the sample under another name.
        stale = target.with_name("Retired" + target.name)
        stale.write_bytes(original)
        code, output = run(tool, content, "--check")
        expect(code == 1 and stale.name in output, f"--check does not report the stale {stale.name}", output)

        # Writing puts everything right.
        code, output = run(tool, content)
        expect(code == 0, "writing fails", output)
        expect(target.read_bytes() == original, f"writing does not restore {sample}")
        expect(not stale.exists(), f"writing leaves the stale {stale.name}")
        code, output = run(tool, content, "--check")
        expect(code == 0, "--check fails after writing", output)

    for failure in failures:
        print(f"{tool}: {failure}", file=sys.stderr)
    if not failures:
        print(f"{tool}: --check catches an edited, a missing and a stale file")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
