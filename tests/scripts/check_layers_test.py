#!/usr/bin/env python3
"""scripts/check-layers over small clones of its own: a clean tree passes; an include that climbs
from any floor, by folder or by bare file name, fails and names the file; a second month-name table
or text-parsing JSON number reader fails; a colour written in a QML file, or a palette role the
table lacks, fails; a tool including the simulator's sources fails; a stand-in
linking App fails."""

import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "scripts", "check_layers.py")
sys.path.insert(0, os.path.join(ROOT, "scripts"))
from check_layers import FLOORS  # noqa: E402


def write(root, rel, text):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def run(root, *args):
    done = subprocess.run([sys.executable, SCRIPT, "--root", root, *args], capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


class CleanTree(unittest.TestCase):
    """One header per floor, each including the one below it (by folder, bare and relative)."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        for i, floor in enumerate(FLOORS):
            below = f'#include "{FLOORS[i - 1]}/{FLOORS[i - 1]}_part.h"\n' if i else ""
            write(self.root, f"app/{floor}/{floor}_part.h", f"#pragma once\n{below}")
            write(self.root, f"app/{floor}/deep/{floor}_inner.cpp", f'#include "../{floor}_part.h"\n#include "{floor}_part.h"\n')
        write(self.root, "app/assets/logo.svg", "<svg/>")
        write(self.root, "app/utils/tally_dates.cpp", 'const char *m[] = {"Jan", "Feb", "Mar"};\n')
        write(self.root, "app/utils/json.cpp", "double numberOf(const Json &value)\n{\n    return text.toDouble(&ok);\n}\n")
        write(self.root, "app/platform/palette_roles.h",
              "#define ZUVO_PALETTE_ROLES(X) \\\n    X(ink, argb(0xFF1A1A2E), argb(0xFFE8E8ED)) \\\n"
              "    X(wash, rgbaF(1, 1, 1, 0.1), rgbaF(1, 1, 1, 0.1))\n")
        write(self.root, "app/screens/Card.qml",
              'Rectangle {\n    color: AppColors.of(root.dark).ink\n    border.color: AppColors.current.wash\n'
              '    Text { color: AppColors.light.ink; text: "Bill #1234" }\n    Rectangle { color: "white" }\n'
              '    Rectangle { color: Qt.rgba(base.r, base.g, base.b, 0.5) }\n}\n')

    def tearDown(self):
        self.tmp.cleanup()

    def test_the_clean_tree_passes(self):
        status, out = run(self.root, "--no-links")
        self.assertEqual(status, 0, out)

    def test_an_include_that_climbs_from_each_floor_fails(self):
        spellings = ("{0}/{0}_part.h", "{0}_part.h", "../{0}/{0}_part.h")
        for i, floor in enumerate(FLOORS[:-1]):
            with self.subTest(floor=floor):
                planted = f"app/{floor}/planted.cpp"
                lines = ["#include <QString>"]
                for above in FLOORS[i + 1 :]:
                    lines += [f'#include "{spelling.format(above)}"' for spelling in spellings]
                write(self.root, planted, "\n".join(lines) + "\n")
                try:
                    status, out = run(self.root, "--no-links")
                finally:
                    os.remove(os.path.join(self.root, planted))
                self.assertEqual(status, 1, out)
                for number, line in enumerate(lines[1:], 2):
                    above = line.split('"')[1].split("/")[-1].removesuffix("_part.h")
                    self.assertIn(f"{planted}:{number}: {floor}/ includes app/{above}/{above}_part.h", out)

    def test_a_folder_outside_the_table_fails(self):
        write(self.root, "app/gadgets/gadget.h", "#pragma once\n")
        status, out = run(self.root, "--no-links")
        self.assertEqual(status, 1, out)
        self.assertIn("app/gadgets/ stands on no floor", out)

    def test_a_second_reader_fails(self):
        cases = {
            "month names": ("app/widgets/calendar.cpp", 'static const char *names[] = {"Jan", "Feb", "Mar", "Apr"};\n'),
            "long month names": ("tools/sync-cli/when.cpp", 'QStringList n{"January", "February", "March"};\n'),
            "a JSON number reader": (
                "app/screens/amounts.cpp",
                "namespace {\ndouble amountOf(const Json &value)\n{\n    bool ok = false;\n"
                "    return QString::fromStdString(value.get<std::string>()).toDouble(&ok);\n}\n}\n",
            ),
            "a static one on nlohmann's type": (
                "host/reader.cpp",
                "static std::optional<double> cell(const nlohmann::json &row, const char *key)\n{\n"
                "    return std::stod(row.at(key).get<std::string>());\n}\n",
            ),
        }
        for case, (rel, text) in cases.items():
            with self.subTest(case=case):
                write(self.root, rel, text)
                try:
                    status, out = run(self.root, "--no-links")
                finally:
                    os.remove(os.path.join(self.root, rel))
                self.assertEqual(status, 1, out)
                self.assertIn(rel, out)

    def test_a_colour_of_a_qml_files_own_fails(self):
        cases = {
            '"#1A6FD8"': "the colour #1A6FD8 of its own",
            "'#801A6FD8'": "the colour #801A6FD8 of its own",
            "Qt.rgba(0.1, 0.43, 0.85, 0.10)": "the colour Qt.rgba(0.1, 0.43, 0.85, 0.10) of its own",
            "AppColors.of(Material.theme === Material.Dark).inkk": "no palette role inkk",
            "AppColors.current.wash2": "no palette role wash2",
        }
        for colour, said in cases.items():
            with self.subTest(colour=colour):
                write(self.root, "app/widgets/Planted.qml", f"Item {{\n    property color c: {colour}\n}}\n")
                status, out = run(self.root, "--no-links")
                self.assertEqual(status, 1, out)
                self.assertIn(f"app/widgets/Planted.qml:2: {said}", out)

    def test_a_tool_including_the_simulators_sources_fails(self):
        write(self.root, "devstack/tally-sim/model/sim_books.h", "#pragma once\n")
        write(self.root, "devstack/backend/demo_tally.h", "#pragma once\n")
        write(self.root, "tools/demo-seed/main.cpp", '#include "demo_tally.h"\n#include "utils/utils_part.h"\n')
        status, out = run(self.root, "--no-links")
        self.assertEqual(status, 0, out)
        for spelling in ("sim_books.h", "../../devstack/tally-sim/model/sim_books.h"):
            with self.subTest(spelling=spelling):
                write(self.root, "tools/demo-seed/seed.cpp", f'#include "{spelling}"\n')
                status, out = run(self.root, "--no-links")
                self.assertEqual(status, 1, out)
                self.assertIn(f"tools/demo-seed/seed.cpp:1: includes the simulator's {spelling}", out)

    def test_a_strict_json_reader_is_not_a_second_copy(self):
        write(self.root, "app/models/strict.cpp",
              "double requiredNumber(const Json &object, std::string_view key)\n{\n"
              "    if (!object.at(key).is_number())\n        throw Error(key);\n    return object.at(key).get<double>();\n}\n")
        status, out = run(self.root, "--no-links")
        self.assertEqual(status, 0, out)


class Links(unittest.TestCase):
    """build.ninja link lines of a stand-in, as CMake writes them."""

    NINJA = (
        "build bin/{name}: CXX_EXECUTABLE_LINKER__{name}_CI devstack/{name}/CMakeFiles/{name}.dir/Unity/unity_0_cxx.cxx.o"
        " | {libs} || devstack/{name}/{name}_autogen\n  LINK_LIBRARIES = {libs}\n  TARGET_FILE = bin/{name}\n"
        "build bin/test_x: CXX_EXECUTABLE_LINKER__test_x_CI tests/CMakeFiles/test_x.dir/a.o | lib/libApp.so\n"
        "  LINK_LIBRARIES = lib/libApp.so\n"
    )

    def check(self, libs):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "app"))
            write(root, "build/build.ninja", self.NINJA.format(name="sim-stand", libs=libs))
            return run(root, "--links", "--build", os.path.join(root, "build"))

    def test_a_stand_in_on_the_shared_library_passes_and_says_what_it_links(self):
        status, out = self.check("app/libzuvo_shared.a /usr/lib/x86_64-linux-gnu/libQt6Core.so.6.4.2")
        self.assertEqual(status, 0, out)
        self.assertIn("sim-stand (devstack/sim-stand) links libzuvo_shared.a", out)

    def test_a_stand_in_linking_app_or_qt_qml_fails(self):
        for libs in ("app/libzuvo_shared.a lib/libApp.so", "/usr/lib/x86_64-linux-gnu/libQt6Qml.so.6.4.2"):
            with self.subTest(libs=libs):
                status, out = self.check(libs)
                self.assertEqual(status, 1, out)
                self.assertIn("the stand-in sim-stand (devstack/sim-stand) links lib", out)

    def test_without_a_build_the_link_check_says_so(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "app"))
            status, out = run(root, "--links", "--build", os.path.join(root, "build"))
        self.assertEqual(status, 1, out)
        self.assertIn("the link check needs scripts/build first", out)


if __name__ == "__main__":
    unittest.main(verbosity=2)
