#!/usr/bin/env python3
"""Plants one fault at a time in the sources and runs the tests that should see it.

Each row of the table (mutants.tsv beside this script) names a file, a text as it stands there,
the same text with a fault, and the ctest regex of the tests to run. For each row the runner
plants the fault, builds the test programs those tests run, runs them, and puts the file back as
it was, whatever happens. A fault that every test survives is a survivor: no test sees it.

A text must occur exactly once in its file, else the row is stale and reported as such. In the
texts, <NL> stands for a line break; everything else is taken literally. A regex column may name
an alias defined by a line "@name<TAB>regex".
"""

import argparse
import json
import os
import re
import signal
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
NEWLINE_MARK = "<NL>"


class Row:
    def __init__(self, line, file, before, after, regex):
        self.line = line
        self.file = file
        self.before = before.replace(NEWLINE_MARK, "\n")
        self.after = after.replace(NEWLINE_MARK, "\n")
        self.regex = regex


def read_table(path):
    aliases = {}
    rows = []
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        if not raw.strip() or raw.startswith("#"):
            continue
        columns = raw.split("\t")
        if raw.startswith("@"):
            if len(columns) != 2:
                sys.exit(f"{path}:{number}: an alias is '@name<TAB>regex'")
            aliases[columns[0]] = columns[1]
            continue
        if len(columns) != 4:
            sys.exit(f"{path}:{number}: expected 4 tab-separated columns, found {len(columns)}")
        file, before, after, regex = columns
        if regex.startswith("@"):
            if regex not in aliases:
                sys.exit(f"{path}:{number}: unknown alias {regex}")
            regex = aliases[regex]
        rows.append(Row(number, file, before, after, regex))
    return rows


class PlantedFault:
    """Plants a row's fault; the file's original bytes come back on leaving, also on a signal."""

    def __init__(self, row):
        self.path = ROOT / row.file
        self.row = row
        self.original = None

    def __enter__(self):
        self.original = self.path.read_bytes()
        text = self.original.decode("utf-8")
        self.path.write_text(text.replace(self.row.before, self.row.after, 1), encoding="utf-8")
        return self

    def __exit__(self, *exc):
        self.path.write_bytes(self.original)
        return False


def occurrences(row):
    path = ROOT / row.file
    if not path.is_file():
        return 0
    return path.read_text(encoding="utf-8").count(row.before)


def run(command, log):
    with open(log, "a", encoding="utf-8") as out:
        out.write(f"\n$ {' '.join(command)}\n")
        out.flush()
        return subprocess.run(command, cwd=ROOT, stdout=out, stderr=subprocess.STDOUT).returncode


def targets_of(build, regex):
    """The build's own programs that the tests matching regex run."""
    listing = subprocess.run(["ctest", "--test-dir", str(build), "-N", "-R", regex, "--show-only=json-v1"],
                             cwd=ROOT, capture_output=True, text=True, check=True)
    names = set()
    for test in json.loads(listing.stdout).get("tests", []):
        # The program itself, or for a script (a desktop scenario) the programs it is given.
        for word in test.get("command") or []:
            if word.startswith("/") and Path(word).resolve().is_relative_to(build.resolve()):
                names.add(Path(word).name)
    return sorted(names)


def build_targets(build, targets, jobs, log):
    if not targets:
        return 0
    return run(["cmake", "--build", str(build), "-j", str(jobs), "--target", *targets], log)


def run_tests(build, regex, jobs, log):
    return run(["ctest", "--test-dir", str(build), "-R", regex, "-j", str(jobs), "--no-tests=error",
                "--output-on-failure"], log)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build", help="the configured build folder")
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("MUTANT_JOBS", "1")))
    parser.add_argument("--table", default=str(Path(__file__).with_name("mutants.tsv")))
    parser.add_argument("--match", default="", help="only rows whose file matches this regex")
    parser.add_argument("--check", action="store_true", help="only report stale rows; build nothing")
    args = parser.parse_args()

    build = (ROOT / args.build)
    rows = [r for r in read_table(Path(args.table)) if re.search(args.match, r.file)]
    stale = [r for r in rows if occurrences(r) != 1]
    for row in stale:
        print(f"stale     {row.file} (table line {row.line}): text found {occurrences(row)} times")
    live = [r for r in rows if r not in stale]
    if args.check:
        print(f"{len(live)} rows ready, {len(stale)} stale")
        return 1 if stale else 0

    logs = build / "mutants"
    logs.mkdir(parents=True, exist_ok=True)
    log = logs / "run.log"
    log.write_text("")
    # A signal ends the run through the normal unwinding, so the planted fault is taken out.
    for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(number, lambda signum, frame: sys.exit(128 + signum))

    # CMake's regular expressions take few groups, so the regexes are not joined into one.
    regexes = sorted({r.regex for r in live})
    all_targets = sorted({t for regex in regexes for t in targets_of(build, regex)})
    print(f"baseline: building {len(all_targets)} test programs and running the tests unchanged ...", flush=True)
    if build_targets(build, all_targets, args.jobs, log) != 0 or any(
            run_tests(build, regex, args.jobs, log) != 0 for regex in regexes):
        print(f"the tests fail without a fault planted; see {log}")
        return 2

    survivors, unbuilt = [], []
    started = time.monotonic()
    try:
        for index, row in enumerate(live, start=1):
            with PlantedFault(row):
                if build_targets(build, targets_of(build, row.regex), args.jobs, log) != 0:
                    verdict = "no build"
                    unbuilt.append(row)
                elif run_tests(build, row.regex, args.jobs, log) != 0:
                    verdict = "killed"
                else:
                    verdict = "SURVIVED"
                    survivors.append(row)
            after = row.after.replace("\n", NEWLINE_MARK)
            print(f"[{index}/{len(live)}] {verdict:8}  {row.file} (table line {row.line}): {after}", flush=True)
    finally:
        # The test programs are left built from the sources as they stand.
        build_targets(build, all_targets, args.jobs, log)

    minutes = (time.monotonic() - started) / 60
    print(f"\n{len(live)} faults planted in {minutes:.0f} min: {len(live) - len(survivors) - len(unbuilt)} killed, "
          f"{len(survivors)} survived, {len(unbuilt)} did not build, {len(stale)} stale rows")
    for row in survivors:
        print(f"survivor: {row.file} (table line {row.line})\n    was:   {row.before!r}\n    fault: {row.after!r}")
    for row in unbuilt:
        print(f"no build: {row.file} (table line {row.line}); see {log}")
    return 1 if survivors or stale or unbuilt else 0


if __name__ == "__main__":
    sys.exit(main())
