#!/usr/bin/env python3
"""Fails when a function that the web build tells asyncify never waits
(its -sASYNCIFY_REMOVE list, SHOW_NEVER_WAITS in cmake/Web.cmake) can
unwind, or when an entry of the list matches no function of the module.

Links the program again as its build folder links it (the command CMake
wrote in link.txt), without the list and with asyncify's advice: asyncify
then names every function that can change the state (unwind or rewind) and
why. Indirect calls are taken as never waiting, as the list itself takes
them, so what is found is a chain of direct calls from a listed function to
one that yields.

  scripts/check-never-waits.py LINK_TXT
      LINK_TXT: CMakeFiles/<program>.dir/link.txt in the program's build
      folder of a web build
"""

import re
import shlex
import subprocess
import sys
import tempfile
from pathlib import Path

REMOVE = "-sASYNCIFY_REMOVE="
ADVICE = re.compile(r"^\[asyncify\] (.+) can change the state due to (.+)$",
                    re.M)


def report(line):
    print(f"check-never-waits: {line}", file=sys.stderr)


def patterns_of(argument):
    """The entries of a -sASYNCIFY_REMOVE=['a','b*'] argument."""
    listed = argument[len(REMOVE):].strip("[]")
    return [entry.strip().strip("'\"") for entry in listed.split(",")
            if entry.strip()]


def matcher(pattern):
    """Asyncify's matching: `*` stands for any run of characters."""
    return re.compile(".*".join(re.escape(part) for part in pattern.split("*")))


def leb128(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def function_names(wasm):
    """The function names of a module's name section."""
    names = []
    at = 8  # past the magic number and the version
    while at < len(wasm):
        section, at = wasm[at], at + 1
        size, at = leb128(wasm, at)
        end = at + size
        if section == 0:
            length, inside = leb128(wasm, at)
            if wasm[inside:inside + length] == b"name":
                names += subsection_names(wasm, inside + length, end)
        at = end
    return names


def subsection_names(wasm, at, end):
    names = []
    while at < end:
        kind, at = wasm[at], at + 1
        size, at = leb128(wasm, at)
        if kind == 1:  # function names
            count, inside = leb128(wasm, at)
            for _ in range(count):
                _, inside = leb128(wasm, inside)
                length, inside = leb128(wasm, inside)
                names.append(wasm[inside:inside + length].decode())
                inside += length
        at += size
    return names


def advised_link(link_txt, output):
    """The link command of link.txt without the remove list, asking for
    asyncify's advice and a module that keeps its function names; and the
    list's entries."""
    arguments = shlex.split(link_txt.read_text())
    patterns = []
    command = []
    skip = False
    for argument in arguments:
        if skip:
            command.append(str(output))
            skip = False
        elif argument.startswith(REMOVE):
            patterns = patterns_of(argument)
        else:
            command.append(argument)
            skip = argument == "-o"
    return command + ["-sASYNCIFY_ADVISE=1", "-sASYNCIFY_IGNORE_INDIRECT=1",
                      "--profiling-funcs"], patterns


def unescaped(name):
    """A name of the advice with its escapes (`\\28` for `(` and the like)
    written out."""
    return re.sub(r"\\([0-9a-f]{2})", lambda hex: chr(int(hex[1], 16)), name)


def problems_of(patterns, advice, names):
    problems = []
    waits = {unescaped(name): unescaped(reason)
             for name, reason in ADVICE.findall(advice)}
    for pattern in patterns:
        matches = matcher(pattern)
        named = [name for name in names if matches.fullmatch(name)]
        if not named:
            problems.append(f"'{pattern}' matches no function of the module")
        for name in named:
            if name in waits:
                problems.append(f"{name} is on the list as '{pattern}' but can "
                                f"unwind (due to {waits[name]})")
    return problems


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    link_txt = Path(sys.argv[1]).resolve()
    with tempfile.TemporaryDirectory() as scratch:
        output = Path(scratch) / "advised.js"
        command, patterns = advised_link(link_txt, output)
        if not patterns:
            report(f"{link_txt} links with no {REMOVE} list")
            return 2
        run = subprocess.run(command, cwd=link_txt.parents[2],
                             capture_output=True, text=True)
        if run.returncode != 0:
            report(f"the advised link failed: {run.stderr.strip()}")
            return 2
        names = function_names(output.with_suffix(".wasm").read_bytes())
    advice = run.stdout + run.stderr
    if not names or not ADVICE.search(advice):
        report("the advised link gave no function names or no advice")
        return 2
    problems = problems_of(patterns, advice, names)
    for problem in problems:
        report(problem)
    if problems:
        return 1
    report(f"the {len(patterns)} entries of the list match functions that "
           "never wait")
    return 0


if __name__ == "__main__":
    sys.exit(main())
