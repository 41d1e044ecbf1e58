#!/usr/bin/env python3
"""scripts/check_classes.py over small trees of its own: what counts as a public member (public
and signal sections, a struct's default section, each overload, a nested type as one; not private
members, Qt's macros or a nested type's own members), the limit, and a class waiting for its split
that may not grow."""

import os
import re
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "scripts", "check_classes.py")
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import check_classes  # noqa: E402


def write(root, rel, text):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def counts(text):
    with tempfile.TemporaryDirectory() as root:
        write(root, "app/a.h", text)
        return {name: n for name, _, n in check_classes.classes(os.path.join(root, "app/a.h"))}


def run(root):
    done = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


QOBJECT = """
class Screen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(
        int count READ count NOTIFY changed)

public:
    enum Kind
    {
        A,
        B
    };
    Q_ENUM(Kind)
    struct Ports
    {
        std::function<void()> one, two;
        int three = 0;
    };
    static constexpr int kLimit{4};
    explicit Screen(QObject *parent = nullptr);
    QString title() const { return m_title; } // a body
    int count() const;
    int count(int of) const;
    Q_INVOKABLE void reload();

signals:
    void changed();
    void asked(const QString &what, int
               times);

private:
    void hidden();
    QString m_title = QStringLiteral("a; b { c }");
};
"""


class Counting(unittest.TestCase):
    def test_what_counts_as_a_public_member(self):
        got = counts(QOBJECT)
        # Kind, Ports, kLimit, the constructor, title, two counts, reload, two signals.
        self.assertEqual(got["Screen"], 10)
        self.assertEqual(got["Ports"], 2, "a declaration of two names is one member")

    def test_a_struct_is_public_until_told_otherwise(self):
        got = counts("struct Row\n{\n    int a = 0;\n    QString b{};\n    Json toJson() const;\n"
                     "private:\n    int c = 0;\n};\n")
        self.assertEqual(got["Row"], 3)

    def test_an_enum_class_is_no_class(self):
        got = counts("enum class Axis\n{\n    x,\n    y\n};\nstruct P\n{\n    Axis a;\n};\n")
        self.assertEqual(got, {"P": 1})


class Limit(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()

    def fields(self, n):
        return "struct Wide\n{\n" + "".join(f"    int f{i} = 0;\n" for i in range(n)) + "};\n"

    def test_forty_pass_and_forty_one_fail_with_the_class_named(self):
        write(self.root, "app/models/wide.h", self.fields(40))
        status, out = run(self.root)
        self.assertEqual(status, 0, out)
        write(self.root, "app/models/wide.h", self.fields(41))
        status, out = run(self.root)
        self.assertEqual(status, 1, out)
        self.assertIn("app/models/wide.h:1: Wide has 41", out)

    def test_a_waiting_class_passes_until_it_grows(self):
        # A copy of the script whose table names one waiting class of 45.
        with open(SCRIPT, encoding="utf-8") as f:
            text = f.read()
        waiting = 'WAITING = {("app/screens/wide_state.h", "WideState"): 45}'
        text, n = re.subn(r"^WAITING = \{.*?\}$", waiting, text, count=1, flags=re.M | re.S)
        self.assertEqual(n, 1, "the script's WAITING table was not found")
        script = os.path.join(self.root, "check_classes.py")
        with open(script, "w", encoding="utf-8") as f:
            f.write(text)

        def check():
            done = subprocess.run([sys.executable, script, "--root", self.root], capture_output=True, text=True)
            return done.returncode, done.stdout + done.stderr

        write(self.root, "app/screens/wide_state.h", self.fields(45).replace("Wide", "WideState"))
        status, out = check()
        self.assertEqual(status, 0, out)
        self.assertIn("WideState has 45, waiting for its split", out)
        write(self.root, "app/screens/wide_state.h", self.fields(46).replace("Wide", "WideState"))
        status, out = check()
        self.assertEqual(status, 1, out)
        self.assertIn("WideState has 46 (listed as waiting with 45: it may not grow)", out)


class SameName(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory()
        self.root = self._dir.name

    def tearDown(self):
        self._dir.cleanup()

    def test_one_name_in_two_headers_fails_in_one_namespace_only(self):
        write(self.root, "app/onboarding/theme.h", "namespace zuvo {\nstruct Theme\n{\n    int dark = 0;\n};\n}\n")
        write(self.root, "app/models/other.h", "namespace zuvo::tally {\nstruct Theme\n{\n};\n}\n")
        write(self.root, "app/models/outer.h",
              "namespace zuvo {\nclass Outer\n{\n    struct Theme\n    {\n    };\n};\nstruct Outer::Theme\n{\n};\n}\n")
        status, out = run(self.root)
        self.assertEqual(status, 0, out)

        write(self.root, "app/rav_oze/theme.h",
              "namespace zuvo {\nclass Theme : public QObject\n{\n    Q_OBJECT\n};\n} // namespace zuvo\n")
        status, out = run(self.root)
        self.assertEqual(status, 1, out)
        self.assertIn("zuvo::Theme is defined in two headers: app/onboarding/theme.h:2, app/rav_oze/theme.h:2", out)


if __name__ == "__main__":
    unittest.main(verbosity=2)
