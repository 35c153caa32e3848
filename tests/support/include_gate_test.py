#!/usr/bin/env python3
"""scripts/include-gate on copies of src/ with includes planted for and against the layers' direction.
The gate's own ctest entry runs it on the tree as it is."""

import os
import shutil
import subprocess
import tempfile
import unittest

SOURCE_ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))
GATE = os.path.join(SOURCE_ROOT, "scripts", "include-gate")

# Each case: what to append to which files, then what the gate's report must say (every fragment).
REFUSED = [
    ("core_includes_qt", {"src/core/record/device_record.h": "#include <QString>"},
     ["src/core/record/device_record.h: <QString> (a QtCore header): the core"]),
    ("core_includes_the_net", {"src/core/protocol/requests.cpp": '#include "device_link.h"'},
     ['src/core/protocol/requests.cpp: "device_link.h" (src/net/device_link.h): the core']),
    # The core's own spelling of its live folder, landing on the live windows' folder.
    ("core_includes_a_live_window", {"src/core/live/live_frames.cpp": '#include "live/ctrl.h"'},
     ['src/core/live/live_frames.cpp: "live/ctrl.h" (src/ui/live/ctrl.h): the core']),
    # The ui's files search src/ui before src/core: a ui header named like a core one captures the core's
    # include there, though the core's own files still find their own.
    ("ui_header_named_like_a_core_one", {"src/ui/live/live_frames.h": "#pragma once"},
     ['src/core/live/live_state_mirror.h: "live/live_frames.h" (src/ui/live/live_frames.h): the core',
      "with the include roots src/ui, src/session, src/net, src/core"]),
    ("net_includes_the_main_window", {"src/net/device_link.cpp": '#include "app/devinfo.h"'},
     ['src/net/device_link.cpp: "app/devinfo.h" (src/ui/app/devinfo.h): the net']),
    ("session_includes_widgets", {"src/session/session.cpp": "#include <QWidget>"},
     ["src/session/session.cpp: <QWidget> (a QtWidgets header): the session"]),
    ("session_includes_qt_gui", {"src/session/session.cpp": "#include <QColor>"},
     ["src/session/session.cpp: <QColor> (a QtGui header): the session"]),
    ("session_includes_a_live_window", {"src/session/session.cpp": '#include "live/ctrl.h"'},
     ['src/session/session.cpp: "live/ctrl.h" (src/ui/live/ctrl.h): the session']),
    ("session_includes_the_virtual_module", {"src/session/session.h": '#include "sim/virtual_module.h"'},
     ['src/session/session.h: "sim/virtual_module.h" (src/sim/virtual_module.h): the session']),
    ("cli_includes_widgets", {"src/cli/main.cpp": "#include <QtWidgets/QPushButton>"},
     ["src/cli/main.cpp: <QtWidgets/QPushButton> (a QtWidgets header): the command line"]),
    ("cli_includes_the_main_window", {"src/cli/main.cpp": '#include "app/cdorn_dlg.h"'},
     ['src/cli/main.cpp: "app/cdorn_dlg.h" (src/ui/app/cdorn_dlg.h): the command line']),
    ("cli_reaches_widgets_through_the_session",
     {"src/session/session.h": "#include <QDialog>", "src/cli/main.cpp": '#include "session/session.h"'},
     ["src/session/session.h: <QDialog> (a QtWidgets header): the command line",
      "reached from src/cli/main.cpp",
      "src/session/session.h: <QDialog> (a QtWidgets header): the session"]),
    ("sim_library_includes_qt", {"src/sim/virtual_module.cpp": "#include <QObject>"},
     ["src/sim/virtual_module.cpp: <QObject> (a QtCore header): norvane_sim"]),
    ("sim_library_reaches_qt_through_the_server", {"src/sim/request.cpp": '#include "sim/sim_server.h"'},
     ["src/sim/sim_server.h: <QHostAddress> (a QtNetwork header): norvane_sim",
      "reached from src/sim/request.cpp"]),
    ("sim_library_includes_the_net", {"src/sim/piece_assembler.cpp": '#include "device_link.h"'},
     ['src/sim/piece_assembler.cpp: "device_link.h" (src/net/device_link.h): norvane_sim']),
    ("live_window_includes_the_main_window", {"src/ui/live/ctrl.cpp": '#include "app/cdorn_dlg.h"'},
     ['src/ui/live/ctrl.cpp: "app/cdorn_dlg.h" (src/ui/app/cdorn_dlg.h): the live windows']),
    ("feature_window_includes_the_main_window", {"src/ui/features/mqtt.cpp": '#include "app/cdorn_dlg.h"'},
     ['src/ui/features/mqtt.cpp: "app/cdorn_dlg.h" (src/ui/app/cdorn_dlg.h): the feature windows']),
    ("live_window_reaches_the_main_window_through_a_control",
     {"src/ui/controls/status_text.h": '#include "app/devinfo.h"'},
     ['src/ui/controls/status_text.h: "app/devinfo.h" (src/ui/app/devinfo.h): the live windows',
      "reached from src/ui/live/"]),
    ("include_that_lands_nowhere", {"src/net/device_link.h": '#include "no_such_header.h"'},
     ['src/net/device_link.h: "no_such_header.h" lands on no file of the tree']),
]

ACCEPTED = [
    ("session_and_cli_folders_empty", {"src/session": None, "src/cli": None}),
    ("session_on_qt_core_network_net_and_core", {
        "src/session/session.h": '#pragma once\n#include <QObject>\n#include <QtNetwork/QHostAddress>\n'
                                 '#include "device_link.h"\n#include "record/device_record.h"',
        # "live/live_frames.h" is the core's: the session has no live folder of its own.
        "src/session/session.cpp": '#include "session.h"\n#include "session/session.h"\n#include <QTimer>\n'
                                   '#include "live/live_frames.h"\n#include <vector>',
    }),
    ("cli_on_the_session", {
        "src/session/session.h": "#pragma once\n#include <QObject>",
        "src/cli/main.cpp": '#include <QCoreApplication>\n#include <QCommandLineParser>\n'
                            '#include "session/session.h"\n#include "network_cards.h"\n#include "text/gbk.h"',
    }),
]


class IncludeGate(unittest.TestCase):
    def copy_of_src(self):
        root = tempfile.mkdtemp(prefix="include-gate-")
        self.addCleanup(shutil.rmtree, root)
        shutil.copytree(os.path.join(SOURCE_ROOT, "src"), os.path.join(root, "src"))
        return root

    @staticmethod
    def plant(root, plants):
        """Appends each text to its file, made when missing; None makes an empty folder."""
        for path, text in plants.items():
            target = os.path.join(root, path)
            if text is None:
                os.makedirs(target, exist_ok=True)
                continue
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "a", encoding="utf-8") as source:
                source.write("\n" + text + "\n")

    @staticmethod
    def gate(root):
        run = subprocess.run([GATE, root], capture_output=True, text=True, timeout=60)
        return run.returncode, run.stdout + run.stderr

    def test_an_include_against_a_layer_fails_the_gate_naming_it(self):
        for label, plants, fragments in REFUSED:
            with self.subTest(label):
                root = self.copy_of_src()
                self.plant(root, plants)
                code, report = self.gate(root)
                self.assertEqual(code, 1, report)
                for fragment in fragments:
                    self.assertIn(fragment, report)

    def test_includes_in_the_layers_direction_pass(self):
        for label, plants in ACCEPTED:
            with self.subTest(label):
                root = self.copy_of_src()
                self.plant(root, plants)
                code, report = self.gate(root)
                self.assertEqual(code, 0, report)

    # The Qt-free half is whatever src/sim/CMakeLists.txt lists for norvane_sim, not a list of the gate's own.
    def test_a_qt_source_listed_in_the_sim_library_fails_the_gate(self):
        root = self.copy_of_src()
        listing = os.path.join(root, "src", "sim", "CMakeLists.txt")
        with open(listing, encoding="utf-8") as cmake:
            text = cmake.read()
        self.assertIn("  virtual_module.cpp\n", text)
        with open(listing, "w", encoding="utf-8") as cmake:
            cmake.write(text.replace("  virtual_module.cpp\n", "  virtual_module.cpp\n  udp_responder.cpp\n"))
        code, report = self.gate(root)
        self.assertEqual(code, 1, report)
        self.assertIn("src/sim/udp_responder.cpp", report)
        self.assertIn("(a QtNetwork header): norvane_sim", report)

    def test_a_tree_without_the_core_cannot_be_judged(self):
        root = tempfile.mkdtemp(prefix="include-gate-")
        self.addCleanup(shutil.rmtree, root)
        code, report = self.gate(root)
        self.assertEqual(code, 2, report)
        self.assertIn("no src/core", report)


if __name__ == "__main__":
    unittest.main()
