#!/usr/bin/env python3
"""The performance table: every figure measured on one build, with its goal beside it.

    tools/bench_report.py [BUILD ...]        (default: build; `make bench` runs it)

Each BUILD is a build folder (its brawler and tests/bench/brawler_bench are used); with two or more, the
table has one column per build, so the figures of an older commit built elsewhere sit beside today's. The
figures come from the benchmark binary (Google Benchmark, JSON output, the median of REPETITIONS runs of each)
and from whole runs of the game: windowed runs paced for 600 frames, headless runs of the started level, and
timed starts (the median of STARTS). Window figures need a display: without DISPLAY the tool runs itself again
under xvfb-run, and where neither is there it says so.
A figure that a build cannot give (a benchmark it does not have, a log line it does not write) is "n/a".
"""

import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SCRIPTS = ROOT / "tools" / "bench"
FRAME_SECONDS = 1.0 / 60.0
SHORT, LONG = 60, 600  # a paced run's rate is read from the difference of two runs, free of start and exit
STARTS = 9              # timed starts per figure, on a save made by a first run; the median counts
BENCHMARKS = "BM_LevelFrame|BM_LevelFightFrame|BM_RenderFrame|BM_SaveFlush"
REPETITIONS = 5         # runs of each benchmark; the median counts, so that one slow moment of the machine
                        # does not make the figure
NA = "n/a"


def under_display():
    """True when windows can open; re-runs this tool under xvfb-run when that is what it takes."""
    if os.environ.get("DISPLAY"):
        return True
    if os.environ.get("BENCH_REPORT_NO_DISPLAY"):
        return False
    if shutil.which("xvfb-run"):
        os.environ["BENCH_REPORT_NO_DISPLAY"] = "1"  # not again if xvfb-run gave no display after all
        command = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", sys.executable, *sys.argv]
        sys.exit(subprocess.call(command))
    return False


class Run:
    """One run of a program: its wall time, CPU time and stderr lines with when each arrived."""

    def __init__(self, command, env, timeout=120):
        self.lines = []
        start = time.monotonic()
        process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        reader = threading.Thread(target=self._read, args=(process.stderr, start))
        reader.start()
        deadline = start + timeout
        while True:
            pid, status, usage = os.wait4(process.pid, os.WNOHANG)
            if pid:
                break
            if time.monotonic() > deadline:
                process.kill()
                pid, status, usage = os.wait4(process.pid, 0)
                break
            time.sleep(0.002)
        self.wall = time.monotonic() - start
        reader.join()
        process.returncode = os.waitstatus_to_exitcode(status)
        self.ok = process.returncode == 0
        self.cpu = usage.ru_utime + usage.ru_stime
        self.command = command

    def _read(self, stream, start):
        for line in stream:
            self.lines.append((time.monotonic() - start, line.rstrip("\n")))

    def first(self, pattern):
        """(seconds after the start, match) of the first stderr line matching `pattern`, or None."""
        for at, line in self.lines:
            if match := re.search(pattern, line):
                return at, match
        return None

    def failure(self):
        tail = " | ".join(line for _, line in self.lines[-3:])
        return f"{' '.join(map(str, self.command[:4]))}... failed: {tail}"


class Build:
    def __init__(self, folder):
        self.folder = Path(folder)
        self.game = self.folder / "brawler"
        self.bench = self.folder / "tests" / "bench" / "brawler_bench"
        self.problems = []
        self._bench = None

    def env(self, threads="4"):
        env = dict(os.environ)
        env.pop("BENCH_REPORT_NO_DISPLAY", None)
        if threads is None:
            env.pop("LP_NUM_THREADS", None)
        else:
            env["LP_NUM_THREADS"] = threads
        return env

    def game_run(self, args, frames, threads="4", timeout=120, save=None):
        """A run on a fresh save folder, or on `save`."""
        with tempfile.TemporaryDirectory(prefix="bench-report-") as fresh:
            command = [str(self.game), "--save-dir", save or fresh, "--frames", str(frames), *args]
            run = Run(command, self.env(threads), timeout)
        if not run.ok:
            self.problems.append(run.failure())
            return None
        return run

    # --- the benchmark binary ---

    def benchmarks(self):
        if self._bench is None:
            self._bench = {}
            if not self.bench.exists():
                self.problems.append(f"no benchmark binary at {self.bench}")
                return self._bench
            with tempfile.NamedTemporaryFile(suffix=".json") as out:
                command = [str(self.bench), f"--benchmark_filter={BENCHMARKS}", f"--benchmark_out={out.name}",
                           "--benchmark_out_format=json", f"--benchmark_repetitions={REPETITIONS}",
                           "--benchmark_report_aggregates_only=true"]
                result = subprocess.run(command, env=self.env(), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                        text=True)
                try:
                    report = json.loads(Path(out.name).read_text())
                except json.JSONDecodeError:
                    self.problems.append(f"the benchmarks wrote no report: {result.stderr[-300:]}")
                    return self._bench
            for entry in report.get("benchmarks", []):
                if entry.get("error_occurred"):
                    self.problems.append(f"{entry['name']}: {entry.get('error_message')}")
                    continue
                if entry.get("run_type") == "aggregate" and entry.get("aggregate_name") != "median":
                    continue
                name = re.sub(r"/(real_time|min_time:[^/]*|iterations:\d+)$", "", entry.get("run_name", entry["name"]))
                self._bench[name] = entry
        return self._bench

    def benchmark(self, *names):
        """The first of `names` the binary has, with the name found."""
        found = self.benchmarks()
        for name in names:
            if name in found:
                return name, found[name]
        return None, None


def in_ms(entry):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[entry.get("time_unit", "ns")]
    return entry["real_time"] * scale


def paced(build, args, threads="4"):
    """(frames a second, cores busy, how the rate was read) of a paced run, from a SHORT and a LONG run.

    The rate is the run's own count of its frames when it logs one (--verbose); otherwise the difference of
    the two runs' wall times, which also carries the difference of their starts and exits (a few ms)."""
    short = build.game_run(args, SHORT, threads)
    long = build.game_run(["--verbose", *args], LONG, threads)
    if not short or not long or long.wall <= short.wall:
        return None
    seconds = long.wall - short.wall
    cores = (long.cpu - short.cpu) / seconds
    if found := long.first(r"(\d+) frames in ([0-9.]+) s"):
        frames, counted = int(found[1].group(1)), float(found[1].group(2))
        stalls = re.search(r"(\d+) stalls over", found[1].string)
        stalled = f", {stalls.group(1)} stalls over 0.1 s" if stalls else ""
        return (frames - 1) / counted, cores, f"{frames} frames counted by the run{stalled}"
    return (LONG - SHORT) / seconds, cores, f"{LONG} less {SHORT} frames, by wall time"


def figure_window_rate(build, args):
    """The frame rate of a paced run, window or headless."""
    result = paced(build, args)
    return NA if not result else f"{result[0]:.2f} fps ({1000 / result[0]:.2f} ms a frame; {result[2]})"


def figure_cpu(build, threads):
    result = paced(build, ["--autoplay", "--script", str(SCRIPTS / "level-started.script")], threads)
    return NA if not result else f"{result[1]:.2f} cores at {result[0]:.1f} fps"


def frame_mark(run, frame):
    """The seconds of frames a run logged on reaching `frame` (--verbose, every 300 frames), or None."""
    found = run.first(rf"frame {frame} begun after ([0-9.]+) s of frames")
    return found and float(found[1].group(1))


def figure_headless(build, args, first=600, last=3600):
    """Game seconds a wall second over frames first..last, median of three runs.

    From the marks a run logs as it reaches frames first and last, which leave out the start, the first scene's
    load and the exit (their jitter is as large as the fight's 900 frames); for a build without them, from the
    difference of a run to each frame."""
    speeds = []
    for _ in range(3):
        long = build.game_run(["--headless", "--verbose", *args], last)
        if not long:
            return NA
        marks = frame_mark(long, first), frame_mark(long, last)
        if None in marks:
            short = build.game_run(["--headless", *args], first)
            if not short:
                return NA
            marks = short.wall, long.wall
        if marks[1] <= marks[0]:
            return NA
        speeds.append((last - first) * FRAME_SECONDS / (marks[1] - marks[0]))
    return f"{statistics.median(speeds):.0f}x real time"


def figure_fight_bench(build):
    name, entry = build.benchmark("BM_LevelFightFrame/10")
    if not entry:
        return NA
    return f"{FRAME_SECONDS * 1000 / in_ms(entry):.0f}x real time ({in_ms(entry) * 1000:.0f} us a frame)"


def figure_level_frame(build):
    name, entry = build.benchmark("BM_LevelFrame/20", "BM_LevelFrame")
    if not entry:
        return NA
    allocations = entry.get("allocations_per_frame")
    counted = NA if allocations is None else f"{allocations:g}"
    return f"{in_ms(entry) * 1000:.1f} us, {counted} allocations ({name})"


def figure_drawing(build):
    name, entry = build.benchmark("BM_RenderFrame/100", "BM_RenderFrame")
    if not entry:
        return NA
    figures = "100 figures" if name.endswith("/100") else "20 figures: the benchmark has no 100"
    calls = entry.get("drawCalls")
    return f"{in_ms(entry):.2f} ms, {NA if calls is None else f'{calls:g}'} draw calls ({figures})"


def figure_fill(build):
    run = build.game_run(["--verbose", "--script", str(SCRIPTS / "level-panels.script")], LONG)
    found = run and run.first(r"busy ([0-9.]+) ms a frame")
    if not found:
        return NA + " (the build logs no busy time)" if run else NA
    return f"{1000 / float(found[1].group(1)):.0f} fps unpaced (busy {found[1].group(1)} ms a frame)"


def figure_start(build, args):
    """Milliseconds from the start of the process to its first frame on screen, median of STARTS."""
    marked, whole = [], []
    with tempfile.TemporaryDirectory(prefix="bench-report-") as save:
        # A player's start: the save is there already, from a first run.
        if not build.game_run(args, 1, save=save):
            return NA
        for _ in range(STARTS):
            run = build.game_run(["--verbose", *args], 1, save=save)
            if not run:
                return NA
            if found := run.first(r"first frame shown"):
                marked.append(found[0] * 1000)
            whole.append(run.wall * 1000)
    if marked:
        return f"{statistics.median(marked):.0f} ms"
    return f"<= {statistics.median(whole):.0f} ms (whole 1-frame run; the build logs no first frame)"


def figure_flush(build):
    name, entry = build.benchmark("BM_SaveFlush")
    if not entry:
        return NA
    fdatasyncs, fsyncs = entry.get("fdatasyncs"), entry.get("fsyncs")
    syncs = NA if fdatasyncs is None else f"{fdatasyncs:g} fdatasync + {fsyncs:g} fsync"
    return f"{in_ms(entry):.2f} ms, {syncs}"


def main():
    builds = [Build(folder) for folder in (sys.argv[1:] or ["build"])]
    for build in builds:
        if not build.game.exists():
            sys.exit(f"bench_report: no game at {build.game}; build it first (make build)")
    display = under_display()
    no_display = "unavailable: no display and no xvfb-run"
    sandbox = ["--scene", "Sandbox"]
    wave = Path(tempfile.gettempdir()) / f"bench-report-{os.getpid()}.wav"
    level = ["--autoplay", "--script", str(SCRIPTS / "level-started.script")]
    cores = str(os.cpu_count() or 1)
    rows = [
        ("windowed frame rate, paced, Sandbox", "60.00 fps held", True, lambda b: figure_window_rate(b, sandbox)),
        ("windowed frame rate, paced, level", "60.00 fps held", True, lambda b: figure_window_rate(b, level)),
        # The pacer alone, without the GPU's share of a loaded machine: a headless run writing its sound is paced.
        ("paced frame rate, headless with --audio-out, Sandbox", "60.00 fps held", False,
         lambda b: figure_window_rate(b, ["--headless", "--audio-out", str(wave), *sandbox])),
        ("CPU of a paced level run, default threads", "20-40 % below one thread per core", True,
         lambda b: figure_cpu(b, None)),
        (f"CPU of a paced level run, one thread per core ({cores})", "(for comparison)", True,
         lambda b: figure_cpu(b, cores)),
        ("headless speed, started level with its fight", ">= 1000x", False, lambda b: figure_headless(b, level)),
        # The bot wins the level after about 21 s (frame 1270); this window holds nothing but the fight.
        ("headless speed, the fight alone (frames 300-1200)", ">= 1000x", False,
         lambda b: figure_headless(b, level, 300, 1200)),
        ("headless speed, Sandbox", "(for comparison)", False, lambda b: figure_headless(b, sandbox)),
        ("headless fight frame, 10 enemies (benchmark)", ">= 1000x", False, figure_fight_bench),
        ("level frame, 20 dummies (benchmark)", "keep 56 us, 0 allocations", False, figure_level_frame),
        ("100 figures drawn (benchmark)", "<= 4 ms, <= 150 draw calls", True, figure_drawing),
        ("fill in the level, LP_NUM_THREADS=4, every panel up", ">= 60 fps", True, figure_fill),
        ("windowed start to first frame", "<= 100 ms", True, lambda b: figure_start(b, [])),
        ("windowed start to an interactive menu", "<= 300 ms", True,
         lambda b: figure_start(b, ["--scene", "MainMenu"])),
        ("save flush (benchmark)", "<= 2 ms, fewer syncs than 5 fdatasync + 1 fsync", False, figure_flush),
    ]
    load_before = os.getloadavg()[0]
    table = []
    for title, goal, needs_window, measure in rows:
        figures = [no_display if needs_window and not display else measure(build) for build in builds]
        table.append((title, *figures, goal))
        print(f"  measured: {title}", file=sys.stderr, flush=True)

    columns = [str(b.folder) for b in builds] if len(builds) > 1 else ["now"]
    heads = ("figure", *columns, "goal")
    # Every figure is a share of the machine: a busy one says so beside them.
    print(f"\nLP_NUM_THREADS for the benchmarks and the fill: 4; machine: {cores} cores, load average "
          f"{load_before:.1f} at the start and {os.getloadavg()[0]:.1f} at the end")
    print("| " + " | ".join(heads) + " |")
    print("|" + "---|" * len(heads))
    for row in table:
        print("| " + " | ".join(row) + " |")
    for build in builds:
        for problem in build.problems:
            print(f"{build.folder}: {problem}", file=sys.stderr)
    wave.unlink(missing_ok=True)


if __name__ == "__main__":
    main()
