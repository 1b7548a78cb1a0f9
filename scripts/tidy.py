#!/usr/bin/env python3
"""clang-tidy, with the checks of .clang-tidy, over our source files in the build's compile
commands (generated code left out).

A file is checked again only when its key changed since it last passed: the key covers
clang-tidy's version, .clang-tidy, the file's compile command and the content of the file and of
every header it includes (the system's too), with the tree's and the build's folders written as
names so that another clone of the same files has the same keys. The headers come from the
build's dependency records (ninja -t deps); where those may be out of date (an input newer than
the object file, or no object yet), and always with CI set, the compiler lists them afresh. The
keys of passing files are kept under LINT_STAMPS (default <build>/lint-stamps/).

usage: tidy.py <build folder> <jobs>
"""
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def our_sources():
    listed = subprocess.run(["git", "ls-files", "*.cpp"], cwd=ROOT, check=True,
                            capture_output=True, text=True).stdout.split()
    return {str(ROOT / name) for name in listed}


def compile_commands(build):
    """source path -> (command, object path relative to the build folder)"""
    commands = {}
    for entry in json.loads((build / "compile_commands.json").read_text()):
        command = entry["command"]
        words = shlex.split(command)
        output = words[words.index("-o") + 1] if "-o" in words else None
        commands[str(Path(entry["directory"], entry["file"]).resolve())] = (command, output)
    return commands


def recorded_dependencies(build):
    """object path -> list of input paths, for objects whose record ninja holds as valid"""
    listing = subprocess.run(["ninja", "-C", str(build), "-t", "deps"], check=True,
                             capture_output=True, text=True).stdout
    records = {}
    current = None
    for line in listing.splitlines():
        header = re.match(r"^(\S.*): #deps \d+, deps mtime \d+ \((\w+)\)$", line)
        if header:
            current = header.group(1) if header.group(2) == "VALID" else None
            if current:
                records[current] = []
        elif line.startswith("    ") and current:
            records[current].append(line.strip())
    return records


class Contents:
    """Hashes of file contents, each file read once per run."""

    def __init__(self):
        self.known = {}

    def digest(self, path):
        if path not in self.known:
            try:
                self.known[path] = hashlib.sha256(Path(path).read_bytes()).hexdigest()
            except OSError:
                self.known[path] = "missing"
        return self.known[path]


def record_is_current(source, paths, build, output):
    """Whether nothing the build recorded for output changed after it was built."""
    if source not in paths:
        return False
    try:
        built = os.stat(build / output).st_mtime_ns
        return all(os.stat(path).st_mtime_ns <= built for path in paths)
    except OSError:
        return False


def listed_by_compiler(command, build):
    """The files the compile command reads, as the preprocessor lists them; None on failure."""
    words = shlex.split(command)
    kept = []
    skip = False
    for word in words:
        if skip:
            skip = False
        elif word in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
        elif word not in ("-c", "-MD", "-MMD"):
            kept.append(word)
    run = subprocess.run(kept + ["-M"], cwd=build, capture_output=True, text=True)
    if run.returncode != 0:
        return None
    rule = run.stdout.replace("\\\n", " ")
    return rule.split(":", 1)[1].split() if ":" in rule else None


def relocatable(text, build):
    """text with the build's and the tree's folders written as names."""
    return text.replace(str(build), "<build>").replace(str(ROOT), "<tree>")


def key_of(source, command, inputs, build, contents, tidy_version):
    """The file's key, or None when the files it reads cannot be told."""
    paths = [str((build / path).resolve()) for path in inputs or []]
    if inputs is None or not record_is_current(source, paths, build, command[1]):
        inputs = listed_by_compiler(command[0], build)
        if inputs is None:
            return None
        paths = [str((build / path).resolve()) for path in inputs]
    digest = hashlib.sha256()
    digest.update(tidy_version.encode())
    digest.update(contents.digest(str(ROOT / ".clang-tidy")).encode())
    digest.update(relocatable(command[0], build).encode())
    # In the order of the relocated names: the folders' own names would sort another clone's
    # files elsewhere among the system's headers.
    for path in sorted(paths, key=lambda path: relocatable(path, build)):
        digest.update(relocatable(path, build).encode() + b"\0" + contents.digest(path).encode())
    return digest.hexdigest()


def main():
    build = (ROOT / (sys.argv[1] if len(sys.argv) > 1 else "build")).resolve()
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else os.cpu_count()
    # CI lists every file's headers afresh rather than trust the build's records.
    afresh = bool(os.environ.get("CI"))
    commands = compile_commands(build)
    sources = sorted(our_sources() & commands.keys())
    records = {} if afresh else recorded_dependencies(build)
    stamps = Path(os.environ.get("LINT_STAMPS") or build / "lint-stamps")
    contents = Contents()
    tidy_version = subprocess.run(["clang-tidy", "--version"], check=True,
                                  capture_output=True, text=True).stdout

    def keyed(source):
        command = commands[source]
        key = key_of(source, command, records.get(command[1]), build, contents, tidy_version)
        return source, key, stamps / (os.path.relpath(source, ROOT) + ".key")

    def passed_before(key, stamp):
        return key is not None and stamp.is_file() and stamp.read_text() == key

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        pending = [item for item in pool.map(keyed, sources) if not passed_before(*item[1:])]
    print(f"clang-tidy: {len(pending)} of {len(sources)} files to check", flush=True)

    def check(item):
        source, key, stamp = item
        run = subprocess.run(["clang-tidy", "--quiet", "-p", str(build), source],
                             capture_output=True, text=True)
        if run.returncode == 0 and key is not None:
            stamp.parent.mkdir(parents=True, exist_ok=True)
            stamp.write_text(key)
        return source, run

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        for source, run in pool.map(check, pending):
            if run.returncode != 0:
                failed += 1
                sys.stdout.write(run.stdout)
                sys.stderr.write(run.stderr)
                print(f"clang-tidy: {os.path.relpath(source, ROOT)} failed", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
