#!/usr/bin/env python3
"""No class or struct of app/ has more than LIMIT public members.

A public member is one declaration in a public section (a struct's default one, `public:`, `public
slots:`) or among the signals: a function, a constructor, a field or a constant, each overload
counted, as a reader of the header meets them. A nested type (enum, struct, class) or alias is one
member, and its own members count for it as a class of its own; a nested type only declared inside
counts where it is defined. Q_PROPERTY lines, access labels and friends are not members.

Two classes of one qualified name defined in two headers of app/ fail too: both land in one
library, where the second silently takes the first one's place (a QML type registered under it
crashes the program when it loads).

No header of app/ declares more than FRIEND_LIMIT friends: a class whose parts reach its privates
through friends has split its count, not its state; each part owns its share and the owner wires
them. A header still waiting for that is listed in FRIENDS_WAITING with the count it had.

Prints the classes over the limit with their counts; exits 1 when there is one. A class still
waiting for its split is listed in WAITING with the count it had: it passes while it does not grow,
and is to be taken off the list once split. --all prints every class's count, largest first.
"""

import argparse
import os
import re
import sys

LIMIT = 40
TOPS = ["app"]
# Classes over the limit that wait for their split, with the count they may not pass.
WAITING = {}
FRIEND_LIMIT = 3
# Headers over the friend limit that wait for their parts to own their state, with the count they
# may not pass.
FRIENDS_WAITING = {}
FRIEND = re.compile(r"^[ \t]*friend\b", re.M)

COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
STRING = re.compile(r'R"([^(\s]*)\((?:.|\n)*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'')
HEAD = re.compile(r"\b(class|struct)\s+(?:alignas\([^)]*\)\s+)?(?:Q_DECL_EXPORT\s+|\w+_EXPORT\s+)?(\w+)\s*(?:final\s*)?(?::[^;{}()]*)?\{")
ACCESS = re.compile(r"^\s*(public|protected|private)(\s+(?:Q_)?SLOTS|\s+slots)?\s*:(?!:)")
SIGNALS = re.compile(r"^\s*(signals|Q_SIGNALS)\s*:")
# Statements that declare no member of their own.
NOT_MEMBER = re.compile(
    r"^\s*(Q_OBJECT|Q_GADGET|Q_INTERFACES|Q_PROPERTY|QML_\w+|Q_ENUM|Q_ENUM_NS|Q_FLAG|Q_DISABLE_COPY\w*|Q_CLASSINFO|"
    r"Q_DECLARE_\w+|friend|static_assert|template\s*<[^>]*>\s*(class|struct)\b)"
)


def blank(text):
    """Comments and string literals turned to spaces, keeping offsets and line numbers."""
    text = COMMENT.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)
    return STRING.sub(lambda m: '""' + re.sub(r"[^\n]", " ", m.group(0))[2:], text)


MACRO = re.compile(
    r"\b(Q_OBJECT|Q_GADGET|Q_INTERFACES|Q_PROPERTY|QML_\w+|Q_ENUM|Q_ENUM_NS|Q_FLAG|Q_DISABLE_COPY\w*|"
    r"Q_CLASSINFO|Q_DECLARE_\w+|Q_INVOKABLE|Q_SLOT|Q_SIGNAL)\b"
)


def macros_blanked(body):
    """Qt's class macros (they end with no ';') turned to spaces, their arguments too."""
    out = list(body)
    for m in MACRO.finditer(body):
        end = m.end()
        rest = body[end:]
        if rest.lstrip().startswith("("):
            end = body.index("(", end)
            depth = 0
            for j in range(end, len(body)):
                if body[j] == "(":
                    depth += 1
                elif body[j] == ")":
                    depth -= 1
                    if depth == 0:
                        end = j + 1
                        break
        for j in range(m.start(), end):
            if out[j] != "\n":
                out[j] = " "
    return "".join(out)


def body_end(text, start):
    """The offset of the brace closing the one at start."""
    depth = 0
    for i in range(start, len(text)):
        c = text[i]
        if c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
            if depth == 0:
                return i
    return len(text)


def members(body, default_public):
    """The public member declarations in a class body (the text between its braces)."""
    public = default_public
    count = 0
    statement = []
    depth = 0  # braces and parentheses inside the body
    i = 0
    while i < len(body):
        c = body[i]
        if depth == 0 and not "".join(statement).strip():
            # An access label starts here?
            rest = body[i : i + 40]
            line = rest.split("\n")[0]
            m = ACCESS.match(line) or SIGNALS.match(line)
            if m:
                public = m.group(1) in ("public", "signals", "Q_SIGNALS")
                i += m.end()
                statement = []
                continue
        if c in "{(":
            depth += 1
        elif c in "})":
            depth -= 1
            if depth == 0 and c == "}" and not body[i + 1 :].lstrip().startswith((";", ",")):
                # A function body ends its declaration; an initializer is followed by ';'.
                count += public and counts("".join(statement) + c)
                statement = []
                i += 1
                continue
        statement.append(c)
        if depth == 0 and c == ";":
            count += public and counts("".join(statement))
            statement = []
        i += 1
    return count


def counts(statement):
    text = statement.strip().rstrip(";").strip()
    if not text or NOT_MEMBER.match(text):
        return 0
    if text.startswith(NESTED):
        return 1
    if re.match(r"^(struct|class|union)\s+\w+$", text):
        return 0  # a nested type declared here and defined outside counts where it is defined
    if re.match(r"^\w+\s*(\([^)]*\))?\s*$", text) and not re.search(r"\s", text.split("(")[0].strip()):
        # A lone macro such as Q_OBJECT not listed above, or a stray word.
        if "(" not in text:
            return 0
    return 1


def classes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = blank(f.read())
    found = []
    for m in HEAD.finditer(text):
        # Skip `enum class X {`.
        if re.search(r"\benum\s+$", text[max(0, m.start() - 10) : m.start()]):
            continue
        open_brace = m.end() - 1
        end = body_end(text, open_brace)
        body = text[open_brace + 1 : end]
        # Nested classes are counted on their own: blank them out of the outer body.
        body = macros_blanked(nested_blanked(body))
        line = text.count("\n", 0, m.start()) + 1
        found.append((m.group(2), line, members(body, m.group(1) == "struct")))
    return found


NESTED = "nested_type"


def nested_blanked(body):
    out = list(body)
    for m in HEAD.finditer(body):
        if re.search(r"\benum\s+$", body[max(0, m.start() - 10) : m.start()]):
            continue
        start = m.start()
        end = body_end(body, m.end() - 1)
        # The nested type stays one member of the outer class, its own members blanked.
        for i in range(start, min(end + 1, len(out))):
            if out[i] != "\n":
                out[i] = " "
        out[start : start + len(NESTED)] = list(NESTED)
    return "".join(out)


NAMESPACE = re.compile(r"\bnamespace\s+([\w:]*)\s*\{")


def header_classes(path):
    """The classes a header defines outside any other class, each with its namespace."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = blank(f.read())
    spaces = []
    for m in NAMESPACE.finditer(text):
        spaces.append((m.end() - 1, body_end(text, m.end() - 1), m.group(1) or "(anonymous)"))
    found, inside = [], []
    for m in HEAD.finditer(text):
        if re.search(r"\benum\s+$", text[max(0, m.start() - 10) : m.start()]):
            continue
        if any(a < m.start() < b for a, b in inside):
            continue
        inside.append((m.end() - 1, body_end(text, m.end() - 1)))
        if text[m.end(2) : m.end(2) + 2] == "::":
            continue  # a nested class defined out of line
        space = "::".join(n for a, b, n in spaces if a < m.start() < b)
        found.append((f"{space}::{m.group(2)}" if space else m.group(2), text.count("\n", 0, m.start()) + 1))
    return found


def same_names(root):
    """(qualified name, [(file, line), …]) for each name that two headers define."""
    seen = {}
    for top in TOPS:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(".h"):
                    path = os.path.join(folder, name)
                    for cls, line in header_classes(path):
                        seen.setdefault(cls, []).append((os.path.relpath(path, root), line))
    return [(cls, places) for cls, places in sorted(seen.items()) if len(places) > 1]


def friend_counts(root):
    """(count, header) for each header of app/ over FRIEND_LIMIT friend declarations."""
    out = []
    for top in TOPS:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(".h"):
                    path = os.path.join(folder, name)
                    with open(path, encoding="utf-8", errors="replace") as f:
                        n = len(FRIEND.findall(blank(f.read())))
                    if n > FRIEND_LIMIT:
                        out.append((n, os.path.relpath(path, root)))
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--all", action="store_true", help="print every class's count")
    parser.add_argument("--limit", type=int, default=LIMIT)
    args = parser.parse_args()
    rows = []
    for top in TOPS:
        for folder, dirs, files in os.walk(os.path.join(args.root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(".h") or name.endswith(".cpp"):
                    path = os.path.join(folder, name)
                    for cls, line, n in classes(path):
                        rows.append((n, cls, os.path.relpath(path, args.root), line))
    rows.sort(key=lambda r: (-r[0], r[2], r[3]))
    if args.all:
        for n, cls, rel, line in rows:
            print(f"{n:4d} {cls} ({rel}:{line})")
        return 0
    twice = same_names(args.root)
    for cls, places in twice:
        where = ", ".join(f"{rel}:{line}" for rel, line in places)
        print(f"check-classes: {cls} is defined in two headers: {where}", file=sys.stderr)
    over = [r for r in rows if r[0] > max(args.limit, WAITING.get((r[2], r[1]), 0))]
    waiting = [r for r in rows if args.limit < r[0] <= WAITING.get((r[2], r[1]), 0)]
    if over:
        print(f"check-classes: classes with more than {args.limit} public members:", file=sys.stderr)
        for n, cls, rel, line in over:
            allowed = WAITING.get((rel, cls))
            grew = f" (listed as waiting with {allowed}: it may not grow)" if allowed else ""
            print(f"  {rel}:{line}: {cls} has {n}{grew}", file=sys.stderr)
        return 1
    if twice:
        return 1
    friends = friend_counts(args.root)
    too_many = [(n, rel) for n, rel in friends if n > FRIENDS_WAITING.get(rel, FRIEND_LIMIT)]
    if too_many:
        print(f"check-classes: headers with more than {FRIEND_LIMIT} friends (give each part its own "
              f"state and rules, wired by the owner):", file=sys.stderr)
        for n, rel in too_many:
            allowed = FRIENDS_WAITING.get(rel)
            grew = f" (listed as waiting with {allowed}: it may not grow)" if allowed else ""
            print(f"  {rel}: {n} friends{grew}", file=sys.stderr)
        return 1
    for n, rel in friends:
        print(f"check-classes: {rel}: {n} friends, waiting for its parts to own their state")
    for n, cls, rel, line in waiting:
        print(f"check-classes: {rel}:{line}: {cls} has {n}, waiting for its split")
    print(f"check-classes: no other class of app/ has more than {args.limit} public members, no other "
          f"header more than {FRIEND_LIMIT} friends")
    return 0


if __name__ == "__main__":
    sys.exit(main())
