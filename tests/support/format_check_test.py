#!/usr/bin/env python3
"""scripts/format-check on small trees of its own, in git and out of it.
The check's own ctest entry runs it on the tree as it is."""

import os
import shutil
import subprocess
import tempfile
import unittest

SOURCE_ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CHECK = os.path.join(SOURCE_ROOT, "scripts", "format-check")

FORMATTED = "int twice(int value) {\n    return 2 * value;\n}\n"
UNFORMATTED = "int  twice( int value ){return 2*value;}\n"


class FormatCheck(unittest.TestCase):
    def tree(self, files):
        root = tempfile.mkdtemp(prefix="format-check-")
        self.addCleanup(shutil.rmtree, root)
        shutil.copy(os.path.join(SOURCE_ROOT, ".clang-format"), root)
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as source:
                source.write(text)
        return root

    @staticmethod
    def git(root, *args):
        subprocess.run(["git", "-C", root, *args], check=True, capture_output=True)

    @staticmethod
    def check(root):
        run = subprocess.run([CHECK, root], capture_output=True, text=True, timeout=120)
        return run.returncode, run.stdout + run.stderr

    @staticmethod
    def listed(report):
        return sorted(line.strip() for line in report.splitlines() if line.startswith("  "))

    def test_lists_every_tracked_file_that_differs_and_no_other(self):
        root = self.tree({
            "src/good.cpp": FORMATTED,
            "src/bad.h": UNFORMATTED,
            "tests/also bad.cpp": UNFORMATTED,
            "untracked.cpp": UNFORMATTED,
            "notes.txt": UNFORMATTED,
        })
        self.git(root, "init", "-q")
        self.git(root, "add", "src", "tests", "notes.txt")
        code, report = self.check(root)
        self.assertEqual(code, 1, report)
        self.assertEqual(self.listed(report), ["src/bad.h", "tests/also bad.cpp"])
        self.assertIn("2 of 3 files differ", report)

        subprocess.run(["clang-format-14", "-i", "src/bad.h", "tests/also bad.cpp"], cwd=root, check=True)
        code, report = self.check(root)
        self.assertEqual(code, 0, report)

    def test_outside_git_every_file_but_the_builds_counts(self):
        root = self.tree({
            "src/good.cpp": FORMATTED,
            "src/bad.cpp": UNFORMATTED,
            "build-test/moc_bad.cpp": UNFORMATTED,
        })
        code, report = self.check(root)
        self.assertEqual(code, 1, report)
        self.assertEqual(self.listed(report), ["src/bad.cpp"])

    def test_a_style_clang_format_cannot_read_is_no_pass(self):
        root = self.tree({"src/good.cpp": FORMATTED})
        with open(os.path.join(root, ".clang-format"), "a", encoding="utf-8") as style:
            style.write("NoSuchOption: [\n")
        code, report = self.check(root)
        self.assertEqual(code, 2, report)
        self.assertIn("clang-format-14 failed", report)


if __name__ == "__main__":
    unittest.main()
