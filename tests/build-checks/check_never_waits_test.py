#!/usr/bin/env python3
"""The check of the list of code that never waits reads asyncify's advice
and the module's names as emscripten writes them."""

import importlib.machinery
import types
import unittest
from pathlib import Path

CHECK = Path(__file__).resolve().parents[2] / "scripts" / "check-never-waits.py"
loader = importlib.machinery.SourceFileLoader("check_never_waits", str(CHECK))
check_never_waits = types.ModuleType(loader.name)
check_never_waits.__file__ = loader.path
loader.exec_module(check_never_waits)

NAMES = ["Scene3D::Render(IDirect3DDevice8*)", "Scene3D::Load(char const*)",
         "PageGlSurface::Swap()", "emscripten_sleep"]
ADVICE = """[asyncify] emscripten_sleep is an import that can change the state
[asyncify] PageGlSurface::Swap() can change the state due to initial scan
[asyncify] Scene3D::Load\\28char\\20const*\\29 can change the state due to PageGlSurface::Swap\\28\\29
"""


class ProblemsTest(unittest.TestCase):
    # The list's entries, and what the check says of them.
    CASES = [
        ("-sASYNCIFY_REMOVE=['Scene3D::Render*']", []),
        ("-sASYNCIFY_REMOVE=['Scene3D::*']",
         ["Scene3D::Load(char const*) is on the list as 'Scene3D::*' but can "
          "unwind (due to PageGlSurface::Swap())"]),
        ("-sASYNCIFY_REMOVE=['Scene3D::Render*','Mesh::*']",
         ["'Mesh::*' matches no function of the module"]),
    ]

    def test_listed_functions_that_unwind_and_entries_that_match_nothing(self):
        for argument, problems in self.CASES:
            with self.subTest(argument=argument):
                patterns = check_never_waits.patterns_of(argument)
                self.assertEqual(
                    check_never_waits.problems_of(patterns, ADVICE, NAMES),
                    problems)

    def test_names_are_read_from_the_name_section(self):
        names = [b"Scene3D::Render()", b"main"]
        entries = b"".join(bytes([index, len(name)]) + name
                           for index, name in enumerate(names))
        subsection = bytes([1, len(entries) + 1, len(names)]) + entries
        payload = bytes([4]) + b"name" + subsection
        wasm = (b"\0asm\1\0\0\0" + bytes([1, 1, 0])  # an empty type section
                + bytes([0, len(payload)]) + payload)
        self.assertEqual(check_never_waits.function_names(wasm),
                         ["Scene3D::Render()", "main"])


if __name__ == "__main__":
    unittest.main()
