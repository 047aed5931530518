#!/usr/bin/env python3
"""Fails when a file of src/ or tools/ reaches a header of a layer above its
own or of a backend it is not part of, or when a library links one.

The layers are read from the block marked `layers` in docs/architecture.md,
bottom first: a file may reach headers of its own layer and of any layer
listed before it, except layers marked `backend`, which only their own files
reach; a library links likewise, but a layer marked `links-backends` may link
the backends. A header of another library must be one of its public headers
when it has include roots of its own. Tests, benchmarks and fuzz targets may
include anything.

What is read is what the build resolved, not how an include is spelled: the
dependency files the compiler wrote beside each object of a build folder
(every file of compile_commands.json that lies in src/ or tools/), each
header taken by its real path, and the link map the CMake configuration
wrote (layer-links.tsv). So run it after a build.

  scripts/check-layers.py [--build BUILD]     (default build/release)
  scripts/check-layers.py [--build BUILD] --as LAYER FILE ...
      preprocesses each FILE as a file of LAYER (with the compile command of
      one of its files, from LAYER's folder) and checks what it reaches; the
      files beside FILE count as LAYER's. An include that nothing resolves is
      refused too.
"""

import argparse
import json
import re
import shlex
import subprocess
import sys
from dataclasses import dataclass
from functools import cache
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
MARKS = {"backend", "links-backends"}


def report(line):
    print(f"check-layers: {line}", file=sys.stderr)


class Layers:
    """The layer list; a layer is named by its folder under src/ (or by
    tools/ and the tool's folder)."""

    def __init__(self, entries):
        self.names = [name for name, _ in entries]
        self.marks = dict(entries)

    @staticmethod
    def read(document):
        text = document.read_text()
        block = re.search(r"^```layers\n(.*?)^```$", text, re.M | re.S)
        if not block:
            raise ValueError(f"no layer list in {document}")
        entries = []
        for line in block.group(1).splitlines():
            if not line.strip() or line.startswith("#"):
                continue
            name, *marks = line.split()
            if len(marks) > 1 or (marks and marks[0] not in MARKS):
                raise ValueError(f"{document}: cannot read layer line {line!r}")
            entries.append((name, marks[0] if marks else ""))
        return Layers(entries)

    @staticmethod
    def folder(name):
        return ROOT / ("" if name.startswith("tools/") else "src") / name

    @cache
    def of(self, path):
        """The layer of a file or folder given by its real path; None when it
        lies outside src/ and tools/ or in no layer there."""
        try:
            relative = path.relative_to(ROOT)
        except ValueError:
            return None
        key = relative.as_posix() + "/"
        if key.startswith("src/"):
            key = key[len("src/"):]
        elif not key.startswith("tools/"):
            return None
        found = [name for name in self.names if key.startswith(name + "/")]
        return max(found, key=len) if found else None

    def refusal(self, own, target, linking=False):
        """Why a file or library of `own` may not reach `target`; None when
        it may."""
        if target == own:
            return None
        if self.marks[target] == "backend":
            if linking and self.marks[own] == "links-backends":
                return None
            return f"inside the backend {target}"
        if self.names.index(target) > self.names.index(own):
            return f"from {target}, a layer above it"
        return None


def shown(path):
    try:
        return path.relative_to(ROOT).as_posix()
    except ValueError:
        return str(path)


def in_project(path):
    return path == ROOT or ROOT in path.parents


def our_code(path):
    return any(ROOT / folder in path.parents for folder in ("src", "tools"))


def depfile_paths(text, base):
    """The prerequisites of a make rule the compiler wrote, as real paths
    (relative ones taken from `base`)."""
    tokens = re.split(r"(?<!\\)\s+", text.replace("\\\n", " "))
    return [real(base / token.replace("\\ ", " ")) for token in tokens
            if token and not token.endswith(":") and token not in ("-", "<stdin>")]


@cache
def real(path):
    return path.resolve()


@cache
def exists(path):
    return path.exists()


def include_problems(layers, unit, source, own, reached, layer_of, public):
    """A line naming the first header `source` (of the layer `own`) reaches,
    in the order they are included, that breaks the layering or is internal
    to another library, with the count of the others; none when there are
    none. `layer_of` places a header, `public` holds the public headers of
    the libraries with include roots, by their folders. Headers of the
    system include roots of the compile `unit` are not ours."""
    system = unit.system_roots()
    reached = [header for header in reached if header != source and
               not any(root in header.parents for root in system)]
    refused = [(header, reason) for header in reached
               for reason in [header_refusal(layers, own, header, layer_of,
                                             public)] if reason]
    if not refused:
        return []
    header, reason = refused[0]
    more = f" (and {len(refused) - 1} more past it)" if len(refused) > 1 else ""
    return [f"{shown(source)} ({own}) includes {shown(header)}, {reason}{more}"]


def header_refusal(layers, own, header, layer_of, public):
    """Why a file of `own` may not reach `header`; None when it may."""
    if not exists(header):
        return "which no include root of its library holds"
    if not in_project(header):
        return None  # the system's and the libraries' headers
    target = layer_of(header)
    if target is None:
        return "which is in no layer"
    reason = layers.refusal(own, target)
    if not reason and target != own and header not in public.get(
            layers.folder(target), [header]):
        reason = f"internal to {target}"
    return reason


def public_headers(build, targets):
    """The headers in each library's public include root (see
    cmake/ShowLibrary.cmake), by the library's folder; a library without
    roots has none here."""
    public = {}
    for name, target in targets.items():
        root = build / "include-roots" / name / "public"
        if target.folder and root.is_dir():
            public[target.folder] = {real(path) for path in root.rglob("*")
                                     if path.is_file()}
    return public


@dataclass
class Compile:
    """One entry of compile_commands.json."""
    source: Path
    folder: Path
    arguments: list

    def object_file(self):
        return self.folder / self.arguments[self.arguments.index("-o") + 1]

    def system_roots(self):
        """The folders of -isystem: what the compile takes as the system's
        (the web build's stand-ins for parts of the C++ library among
        them)."""
        return [real(self.folder / root) for flag, root in
                zip(self.arguments, self.arguments[1:]) if flag == "-isystem"]


def read_compiles(build):
    database = build / "compile_commands.json"
    compiles = []
    for entry in json.loads(database.read_text()):
        folder = Path(entry["directory"])
        arguments = expanded(entry.get("arguments")
                             or shlex.split(entry["command"]), folder)
        source = (folder / entry["file"]).resolve()
        compiles.append(Compile(source, folder, arguments))
    return compiles


def expanded(arguments, folder):
    """The arguments with each response file (@FILE, from `folder`) replaced
    by the arguments it holds."""
    return [inner for argument in arguments
            for inner in (shlex.split((folder / argument[1:]).read_text())
                          if argument.startswith("@") else [argument])]


def check_build(layers, build, compiles, public):
    problems = []
    checked = 0
    for unit in compiles:
        own = layers.of(unit.source)
        if own is None:
            if our_code(unit.source):
                problems.append(f"{shown(unit.source)}: in no layer")
            continue
        depfile = Path(str(unit.object_file()) + ".d")
        if not depfile.exists():
            raise FileNotFoundError(
                f"{shown(unit.source)} has no dependency file {depfile}: "
                f"build {shown(build)} first")
        reached = depfile_paths(depfile.read_text(), unit.folder)
        problems += include_problems(layers, unit, unit.source, own, reached,
                                     layers.of, public)
        checked += 1
    return problems, checked


@dataclass
class Target:
    kind: str
    folder: Path | None
    links: list


def read_link_map(text):
    """The targets of layer-links.tsv, by name."""
    targets = {}
    for line in text.splitlines():
        name, kind, folder, links = line.split("\t")
        links = [re.sub(r"^\$<LINK_ONLY:(.*)>$", r"\1", link)
                 for link in links.split(";") if link]
        targets[name] = Target(kind, Path(folder).resolve() if folder else None,
                               links)
    return targets


def linked(targets, name):
    """The targets a link to `name` brings: a library of no files of its own
    stands for those it links."""
    target = targets.get(name)
    if target is None:
        return []  # a library from outside the project
    if target.folder is not None:
        return [name]
    return [leaf for link in target.links for leaf in linked(targets, link)]


def link_problems(layers, targets):
    problems = []
    for name, target in sorted(targets.items()):
        own = layers.of(target.folder) if target.folder else None
        if own is None:
            continue  # tests, benchmarks, what stands for other libraries
        for link in target.links:
            for leaf in linked(targets, link):
                linked_layer = layers.of(targets[leaf].folder)
                via = f" (through {link})" if leaf != link else ""
                if linked_layer is None:
                    problems.append(f"{name} ({own}) links {leaf}{via}, "
                                    "which is in no layer")
                    continue
                reason = layers.refusal(own, linked_layer, linking=True)
                if reason:
                    problems.append(f"{name} ({own}) links {leaf}{via}, "
                                    f"{reason}")
    return problems


def probe_command(unit, beside):
    """The compile command of `unit`, made to preprocess standard input
    and write its dependencies (missing headers too) to standard output;
    quoted includes also find the files in the folder `beside`."""
    arguments = []
    skip = False
    for argument in unit.arguments:
        if skip:
            skip = False
        elif argument in ("-o", "-MT", "-MF", "-MQ"):
            skip = True
        elif argument in ("-c", "-MD", "-MMD") or (
                (unit.folder / argument).resolve() == unit.source):
            pass
        else:
            arguments.append(argument)
    return arguments + ["-iquote", str(beside), "-M", "-MG", "-x", "c++", "-"]


def check_probes(layers, layer, probes, compiles, public):
    folder = layers.folder(layer)
    own = [c for c in compiles if layers.of(c.source) == layer]
    if not own:
        raise ValueError(f"the build compiles no file of {layer}")
    problems = []
    for probe in probes:
        probe = probe.resolve()
        beside = probe.parent

        def layer_of(header):
            return layer if beside in header.parents else layers.of(header)

        run = subprocess.run(probe_command(own[0], beside),
                             input=probe.read_text(), cwd=folder,
                             capture_output=True, text=True)
        if run.returncode != 0:
            raise RuntimeError(f"{shown(probe)}: {run.stderr.strip()}")
        reached = depfile_paths(run.stdout, folder)
        problems += include_problems(layers, own[0], probe, layer, reached,
                                     layer_of, public)
    return problems


def main():
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", type=Path, default=ROOT / "build" / "release")
    parser.add_argument("--as", dest="layer", metavar="LAYER")
    parser.add_argument("probes", nargs="*", type=Path, metavar="FILE")
    options = parser.parse_args()
    try:
        layers = Layers.read(ROOT / "docs" / "architecture.md")
        build = options.build.resolve()
        compiles = read_compiles(build)
        targets = read_link_map((build / "layer-links.tsv").read_text())
        public = public_headers(build, targets)
        if options.layer:
            problems = check_probes(layers, options.layer, options.probes,
                                    compiles, public)
            summary = f"{len(options.probes)} file(s) as {options.layer}"
        else:
            problems, checked = check_build(layers, build, compiles, public)
            problems += link_problems(layers, targets)
            summary = f"{checked} files, {len(targets)} targets"
    except (OSError, ValueError, RuntimeError) as error:
        report(error)
        return 2
    for problem in problems:
        report(problem)
    if problems:
        report(f"{len(problems)} file(s) or link(s) break the layering")
        return 1
    report(f"every include and link keeps the layering ({summary})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
