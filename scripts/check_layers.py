#!/usr/bin/env python3
"""The layering checks that scripts/check-layers runs.

- Floors: every C++ file of app/ includes only files on its own floor or below. Includes are
  resolved the way the compiler finds them: from app/, from the including file's folder, or, for a
  bare file name, through App's header folders (header names are unique across the library).
- One reader per job: a month-name table outside utils/tally_dates, or a file-local reader of JSON
  numbers outside utils/json, fails.
- Tools: nothing under tools/ includes the Tally simulator's sources (devstack/tally-sim/); what a
  tool needs of it comes through a small library of the stand-ins (backend_demo_books).
- Colours: no QML file holds a colour of its own (a "#rrggbb" or "#aarrggbb" literal, or Qt.rgba() of
  constants); every colour is a role of the one palette, app/platform/palette_roles.h, read through
  AppColors, and every role a QML file names is in that table.
- Links: no stand-in under devstack/ links App or Qt Qml, read from the build's link lines and, where
  the program is built, from ldd. Needs a configured build folder.
"""

import argparse
import os
import re
import subprocess
import sys
from collections import defaultdict

# app/'s floors, lowest first; a folder includes only its own floor or a floor below it.
FLOORS = [
    "utils",  # helpers, the screen-task helper and test ports among them
    "platform",  # preferences, credentials, directories, plug-in channels, the theme's brightness
    "config",  # deployment settings
    "models",  # records
    "database",  # the local store
    "state",  # application state
    "reports",  # the report engine (zuvo_reports)
    "services",
    "rav_oze",  # the assistant's catalogue, router and composer
    "widgets",
    "decks",  # the insight decks and the home cards that read them
    "screens",
]
# Folders of app/ that hold no C++.
NOT_CODE = {"assets"}

# The one home of each reader, and what a second copy looks like.
# In any letter case: a lower-case table ("jan", "feb", …) is a copy all the same.
MONTH_TABLE = re.compile(r'"Jan(uary)?"\s*,\s*"Feb(ruary)?"\s*,\s*"Mar(ch)?"', re.I)
MONTH_HOME = {"app/utils/tally_dates.cpp", "app/utils/tally_dates.h"}
# A reader of JSON numbers in a file of its own: a function from a Json value to a double that also
# reads numeric text. The one lenient reader is utils/json's numberOf; strict readers that take only
# numbers (and throw otherwise) are not copies of it.
JSON_NUMBER_READER = re.compile(
    r"^[ \t]*(?:static\s+)?(?:inline\s+)?(?:std::optional<double>|double|qreal)\s+[\w:]+\s*\(\s*const\s+"
    r"(?:zuvo::)?(?:Json|nlohmann::json|nlohmann::ordered_json)\s*&[^)]*\)\s*(?:const)?\s*\n[ \t]*\{(.*?)\n[ \t]*\}",
    re.M | re.S,
)
READS_TEXT = re.compile(r"\b(toDouble|stod|strtod|from_chars|atof)\s*\(")
JSON_NUMBER_HOME = {"app/utils/json.cpp", "app/utils/json.h"}
ONE_READER_DIRS = ["app", "tools", "host"]

# The one palette, and what a colour of a QML file's own looks like.
PALETTE_ROLES = "app/platform/palette_roles.h"
PALETTE_ROLE = re.compile(r"^\s*X\((\w+),", re.M)
QML_COLOUR = re.compile(
    r"#[0-9A-Fa-f]{6}(?:[0-9A-Fa-f]{2})?\b|Qt\.rgba\(\s*[\d.]+\s*,\s*[\d.]+\s*,\s*[\d.]+\s*,\s*[\d.]+\s*\)"
)
# AppColors.current.x, .light.x, .dark.x and .of(<brightness>).x, the brightness one call deep at most.
QML_ROLE = re.compile(r"AppColors\.(?:current|light|dark|of\((?:[^()]|\([^()]*\))*\))\.(\w+)")
SKIPPED_DIRS = {".git", "node_modules"}

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
CODE_EXT = (".h", ".cpp")


def code_files(top):
    for folder, dirs, files in os.walk(top):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(CODE_EXT):
                yield os.path.join(folder, name)


def floor_of(app, path):
    rel = os.path.relpath(path, app)
    return rel.split(os.sep)[0] if os.sep in rel else None


def check_floors(root):
    app = os.path.join(root, "app")
    rank = {folder: i for i, folder in enumerate(FLOORS)}
    problems = []
    for entry in sorted(os.listdir(app)):
        if os.path.isdir(os.path.join(app, entry)) and entry not in rank and entry not in NOT_CODE:
            problems.append(f"app/{entry}/ stands on no floor: add it to the floor table in scripts/check_layers.py")
    files = list(code_files(app))
    by_name = defaultdict(list)
    for path in files:
        by_name[os.path.basename(path)].append(path)
    for path in files:
        own = floor_of(app, path)
        if own not in rank:
            continue
        with open(path, encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = resolve(app, path, match.group(1), by_name)
                if target is None:
                    continue
                theirs = floor_of(app, target)
                if theirs in rank and rank[theirs] > rank[own]:
                    problems.append(
                        f"app/{os.path.relpath(path, app)}:{number}: {own}/ includes "
                        f"{os.path.relpath(target, root)}, on the floor of {theirs}/ above it"
                    )
    return problems


def resolve(app, includer, name, by_name):
    for base in (app, os.path.dirname(includer)):
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(candidate):
            return candidate
    if "/" not in name:
        found = by_name.get(name, [])
        if len(found) == 1:
            return found[0]
    return None


SIMULATOR = os.path.join("devstack", "tally-sim")


def check_tools(root):
    simulator = os.path.join(root, SIMULATOR)
    theirs = defaultdict(list)
    for path in code_files(simulator):
        theirs[os.path.basename(path)].append(path)
    ours = {os.path.basename(p) for top in ("app", "tools") for p in code_files(os.path.join(root, top))}
    problems = []
    for path in code_files(os.path.join(root, "tools")):
        with open(path, encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                name = match.group(1)
                direct = os.path.normpath(os.path.join(os.path.dirname(path), name))
                found = direct.startswith(simulator + os.sep) and os.path.isfile(direct)
                if found or (os.path.basename(name) in theirs and os.path.basename(name) not in ours):
                    problems.append(f"{os.path.relpath(path, root)}:{number}: includes the simulator's {name}: "
                                    f"share what the tool needs through a small library (devstack/backend/demo_tally.h)")
    return problems


def check_one_reader(root):
    problems = []
    for top in ONE_READER_DIRS:
        for path in code_files(os.path.join(root, top)):
            rel = os.path.relpath(path, root)
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            if rel not in MONTH_HOME:
                for match in MONTH_TABLE.finditer(text):
                    number = text.count("\n", 0, match.start()) + 1
                    problems.append(
                        f"{rel}:{number}: a month-name table of its own: use utils/tally_dates "
                        f"(monthAbbreviation, monthNumber)"
                    )
            if rel not in JSON_NUMBER_HOME:
                for match in JSON_NUMBER_READER.finditer(text):
                    if READS_TEXT.search(match.group(1)):
                        number = text.count("\n", 0, match.start()) + 1
                        problems.append(f"{rel}:{number}: a JSON number reader of its own: use utils/json's numberOf")
    return problems


def qml_files(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED_DIRS and not d.startswith("build"))
        for name in sorted(files):
            if name.endswith(".qml"):
                yield os.path.join(folder, name)


def check_colours(root):
    problems = []
    roles = set()
    if os.path.exists(os.path.join(root, PALETTE_ROLES)):
        with open(os.path.join(root, PALETTE_ROLES), encoding="utf-8") as f:
            roles = set(PALETTE_ROLE.findall(f.read()))
    for path in qml_files(root):
        rel = os.path.relpath(path, root)
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for match in QML_COLOUR.finditer(text):
            number = text.count("\n", 0, match.start()) + 1
            problems.append(f"{rel}:{number}: the colour {match.group(0)} of its own: add a role to {PALETTE_ROLES}")
        for match in QML_ROLE.finditer(text):
            if match.group(1) not in roles:
                number = text.count("\n", 0, match.start()) + 1
                problems.append(f"{rel}:{number}: no palette role {match.group(1)} in {PALETTE_ROLES}")
    return problems


def ninja_links(build):
    """(target, output, objects, libraries) for every program or shared library build.ninja links."""
    with open(os.path.join(build, "build.ninja"), encoding="utf-8", errors="replace") as f:
        lines = f.read().splitlines()
    statement = re.compile(r"^build (\S+): CXX_(EXECUTABLE|SHARED_LIBRARY)_LINKER__\S+ (.*)$")
    links = []
    for i, line in enumerate(lines):
        match = statement.match(line)
        if not match:
            continue
        output, _, inputs = match.groups()
        explicit, _, implicit = inputs.partition(" | ")
        libraries = implicit.split(" || ")[0].split()
        for follow in lines[i + 1 :]:
            if not follow.startswith("  "):
                break
            key, _, value = follow.strip().partition(" = ")
            if key == "LINK_LIBRARIES":
                libraries += value.split()
        objects = explicit.split()
        owner = next((m for m in (re.match(r"(.*)/CMakeFiles/([^/]+)\.dir/", o) for o in objects) if m), None)
        if owner:
            links.append((owner.group(2), owner.group(1), output.replace("$:", ":"), libraries))
    return links


def ldd(binary):
    try:
        out = subprocess.run(["ldd", binary], capture_output=True, text=True, timeout=60).stdout
    except (OSError, subprocess.TimeoutExpired):
        return []
    return [line.split()[0] for line in out.splitlines() if line.strip()]


FORBIDDEN = re.compile(r"^(libApp\.so|libQt6Qml\.so)")


def check_links(root, build):
    if not os.path.isfile(os.path.join(build, "build.ninja")):
        return [f"no configured build in {build}: the link check needs scripts/build first"], []
    problems, said = [], []
    for target, folder, output, libraries in ninja_links(build):
        if not (folder + "/").startswith("devstack/"):
            continue
        # The project's own libraries from the link line, and the App and Qt ones the loader finds.
        linked = sorted({os.path.basename(l) for l in libraries if not l.startswith("/") and re.search(r"\.(so|a)$", l)})
        binary = os.path.join(build, output)
        loaded = [l for l in (ldd(binary) if os.path.isfile(binary) else []) if re.match(r"lib(App|Qt6)", l)]
        bad = sorted({lib for lib in linked + loaded + [os.path.basename(l) for l in libraries] if FORBIDDEN.match(lib)})
        line = f"{target} ({folder}) links {', '.join(linked) or 'no library of the project'}"
        if os.path.isfile(binary):
            line += f"; ldd {output}: {', '.join(sorted(loaded)) or 'no App, no Qt'}"
        said.append(line)
        if bad:
            problems.append(f"the stand-in {target} ({folder}) links {', '.join(bad)}: a stand-in links "
                            f"zuvo_shared and the small libraries it needs, never App or Qt Qml")
    return problems, said


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        help="the clone to check (default: this one)")
    parser.add_argument("--build", help="the build folder for the link check (default: ZUVO_BUILD_DIR or ROOT/build)")
    parser.add_argument("--links", action="store_true", help="the link check only")
    parser.add_argument("--no-links", action="store_true", help="every check but the link check")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    build = os.path.abspath(args.build or os.environ.get("ZUVO_BUILD_DIR") or os.path.join(root, "build"))

    failed = False
    if not args.links:
        problems = check_floors(root)
        report("every include of app/ stays on its floor or below", "includes that climb a floor of app/", problems)
        failed |= bool(problems)
        problems = check_tools(root)
        report("no tool includes the simulator's sources", "tools that include the simulator's sources", problems)
        failed |= bool(problems)
        problems = check_one_reader(root)
        report("one month-name table and one JSON number reader", "second copies of a shared reader", problems)
        failed |= bool(problems)
        problems = check_colours(root)
        report("every QML colour comes from the palette", "QML colours outside the palette", problems)
        failed |= bool(problems)
    if not args.no_links:
        problems, said = check_links(root, build)
        for line in said:
            print(f"check-layers: {line}")
        report("no stand-in links App or Qt Qml", "stand-ins that link App or Qt Qml", problems)
        failed |= bool(problems)
    return 1 if failed else 0


def report(good, bad, problems):
    if problems:
        print(f"check-layers: {bad}:", file=sys.stderr)
        for problem in problems:
            print(f"  {problem}", file=sys.stderr)
    else:
        print(f"check-layers: {good}")


if __name__ == "__main__":
    sys.exit(main())
