#!/usr/bin/env python3
"""The layer check refuses what breaks the layering however it is spelled,
and lets through what keeps it: probe files preprocessed as files of a
library of the build, and link maps of a few targets.

  check_layers_test.py BUILD [unittest options]
"""

import importlib.machinery
import subprocess
import sys
import types
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CHECK = ROOT / "scripts" / "check-layers.py"
PROBES = Path(__file__).resolve().parent / "probes"
BUILD = None  # set from the command line

loader = importlib.machinery.SourceFileLoader("check_layers", str(CHECK))
check_layers = types.ModuleType(loader.name)
check_layers.__file__ = loader.path
loader.exec_module(check_layers)


def run_check(*arguments):
    return subprocess.run([sys.executable, CHECK, "--build", BUILD, *arguments],
                          capture_output=True, text=True)


class ProbeTest(unittest.TestCase):
    # The probe, the layer it is checked as, the header its refusal names.
    REFUSED = [
        ("AngleIntoHost.cpp", "engine/math", "host/Host.h"),
        ("RelativeIntoBackend.cpp", "platform/d3d", "platform/gl/GlBackend.h"),
        ("InlineIntoHost.cpp", "parts", "host/ShowPlayer.h"),
        ("InternalOfScene.cpp", "parts", "engine/scene/KeyInterpolation.h"),
    ]

    def test_each_probe_is_refused_naming_the_file_and_the_header(self):
        for probe, layer, header in self.REFUSED:
            with self.subTest(probe=probe):
                run = run_check("--as", layer, PROBES / probe)
                self.assertEqual(run.returncode, 1, run.stderr)
                self.assertRegex(
                    run.stderr,
                    rf"check-layers: \S*{probe} \({layer}\) includes "
                    rf"\S*{header}, ")

    def test_public_headers_of_lower_layers_pass(self):
        run = run_check("--as", "parts", PROBES / "KeepsLayering.cpp")
        self.assertEqual(run.returncode, 0, run.stderr)


LAYERS = check_layers.Layers([
    ("platform/d3d", ""),
    ("platform/gl", "backend"),
    ("engine/math", ""),
    ("host", "links-backends"),
])


def link_map(*lines):
    """Lines of `name folder links` (links `;` between them, folder relative
    to the project or `-` for none) as layer-links.tsv writes them."""
    rows = []
    for name, folder, links in (line.split() for line in lines):
        folder = "" if folder == "-" else str(ROOT / folder)
        rows.append(f"{name}\tSTATIC_LIBRARY\t{folder}\t{links.strip('-')}")
    return check_layers.read_link_map("\n".join(rows))


# Targets that keep the layering; each case puts one line of its own in.
KEEPING = [
    "platform_d3d src/platform/d3d -",
    "platform_gl src/platform/gl platform_d3d",
    "platform_native - platform_gl",
    "engine_math src/engine/math platform_d3d",
    "test_support tests/support engine_math",
]


class LinkTest(unittest.TestCase):
    # A target's links (in place of the line of that name in KEEPING), and
    # what its refusal says (None: it may).
    CASES = [
        ("engine_math src/engine/math platform_d3d;PkgConfig::X", None),
        ("host src/host platform_native", None),
        ("tests_all tests/engine platform_gl", None),
        ("platform_d3d src/platform/d3d engine_math",
         "platform_d3d (platform/d3d) links engine_math, from engine/math, "
         "a layer above it"),
        ("engine_math src/engine/math platform_gl",
         "engine_math (engine/math) links platform_gl, inside the backend "
         "platform/gl"),
        ("engine_math src/engine/math platform_native",
         "engine_math (engine/math) links platform_gl (through "
         "platform_native), inside the backend platform/gl"),
        ("engine_math src/engine/math test_support",
         "engine_math (engine/math) links test_support, which is in no layer"),
    ]

    def test_each_library_links_only_what_is_below_it(self):
        for line, refusal in self.CASES:
            with self.subTest(line=line):
                targets = link_map(*KEEPING, line)
                problems = check_layers.link_problems(LAYERS, targets)
                self.assertEqual(problems, [refusal] if refusal else [])


if __name__ == "__main__":
    BUILD = sys.argv.pop(1)
    unittest.main()
