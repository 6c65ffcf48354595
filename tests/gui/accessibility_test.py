#!/usr/bin/python3
"""What a screen reader reads of the desktop program.

Runs the program on the test's own X server and session bus, with the
accessibility bus that GTK's bridge talks to, and reads the windows through
AT-SPI as a screen reader does: roles, names, descriptions, relations, the
result tree and the announcements. Keys go in through xdotool, as a user types
them.

    accessibility_test.py PROGRAM XDOTOOL

Run under xvfb-run and dbus-run-session (CTest does both).
"""

import os
import subprocess
import sys
import time
import unittest

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

PROGRAM = XDOTOOL = VERSION = None
R = Atspi.Role


def pump(seconds=0.0):
    """Lets AT-SPI events arrive for `seconds`."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def wait_for(what, timeout=10.0):
    """Polls `what` until it gives something true; that, or None."""
    end = time.monotonic() + timeout
    while True:
        pump()
        try:
            value = what()
        except GLib.Error:
            value = None  # the object went away while it was read
        if value or time.monotonic() >= end:
            return value or None
        time.sleep(0.05)


def descendants(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find_all(root, role=None, name=None):
    return [n for n in descendants(root)
            if (role is None or n.get_role() == role) and (name is None or n.get_name() == name)]


def find(root, role=None, name=None):
    found = find_all(root, role, name)
    return found[0] if found else None


def states(node):
    return set(node.get_state_set().get_states())


def related(node, relation):
    """Names of the objects `node` has `relation` to."""
    names = []
    for r in node.get_relation_set():
        if r.get_relation_type() == relation:
            names += [r.get_target(i).get_name() for i in range(r.get_n_targets())]
    return names


def keys(*names):
    subprocess.run([XDOTOOL, "key", "--clearmodifiers", "--delay", "60", *names], check=True)


def type_text(text):
    subprocess.run([XDOTOOL, "type", "--delay", "40", text], check=True)


class Announcements:
    """What the program has a screen reader say of itself while this listens:
    every notification that shows (object:state-changed:showing)."""

    EVENT = "object:state-changed:showing"

    def __init__(self):
        self.texts = []
        self._listener = Atspi.EventListener.new(self._on_event)
        self._listener.register(self.EVENT)

    def _on_event(self, event):
        if event.detail1 and event.source.get_role() == R.NOTIFICATION:
            self.texts.append(event.source.get_name())

    def close(self):
        self._listener.deregister(self.EVENT)


class Program:
    def __init__(self):
        env = dict(os.environ)
        env.pop("NO_AT_BRIDGE", None)
        env.update(http_proxy="http://127.0.0.1:9", https_proxy="http://127.0.0.1:9", SDL_AUDIODRIVER="dummy",
                   GTK_OVERLAY_SCROLLING="0")
        self.process = subprocess.Popen([PROGRAM], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.app = wait_for(self._find_app, 20)
        if self.app is None:
            raise RuntimeError("the program never showed on the accessibility bus")

    def _find_app(self):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == os.path.basename(PROGRAM) and app.get_child_count() > 0:
                return app
        return None

    def window(self, name, timeout=10.0):
        """The top-level window called `name`, once it shows."""
        def look():
            for i in range(self.app.get_child_count()):
                w = self.app.get_child_at_index(i)
                if w is not None and w.get_name() == name and Atspi.StateType.SHOWING in states(w):
                    return w
            return None
        return wait_for(look, timeout)

    def end(self):
        self.process.kill()
        self.process.wait()


class ScreenReaderTest(unittest.TestCase):
    """One program for all cases, in the order a user would go."""

    @classmethod
    def setUpClass(cls):
        cls.program = Program()
        cls.main = cls.program.window("The Tarvoni Database")
        assert cls.main is not None, "no main dialog"
        wait_for(lambda: find(cls.main, R.CHECK_BOX, "Gorvin"))

    @classmethod
    def tearDownClass(cls):
        cls.program.end()

    def focus(self, node):
        Atspi.Component.grab_focus(node)
        self.assertTrue(wait_for(lambda: Atspi.StateType.FOCUSED in states(node), 5), node.get_name())

    def test_1_main_dialog(self):
        main = self.main
        self.assertEqual(main.get_role(), R.DIALOG)

        # Every edit box by its name, its label and what it is for.
        edits = find_all(main, R.TEXT)
        self.assertEqual([e.get_name() for e in edits],
                         ["Other:", "Word or Phrase:", "And, second phrase", "And, third phrase"])
        cases = [
            # name, labelled by, description
            ("Other:", ["Other:"], "The other speaker's name"),
            ("Word or Phrase:", ["Word or Phrase:"], "Scene contains word or phrase:"),
            ("And, second phrase", ["And"], "Scene contains word or phrase:"),
            ("And, third phrase", ["And"], "Scene contains word or phrase:"),
        ]
        for edit, (name, label, description) in zip(edits, cases):
            with self.subTest(edit=name):
                self.assertEqual(related(edit, Atspi.RelationType.LABELLED_BY), label)
                self.assertEqual(edit.get_description(), description)

        # The only label of the dialog labels the phrase box, nothing else.
        labels = [(n.get_name(), related(n, Atspi.RelationType.LABEL_FOR))
                  for n in descendants(main) if related(n, Atspi.RelationType.LABEL_FOR)]
        self.assertEqual(labels, [("Other:", ["Other:"]), ("And", ["And, second phrase"]),
                                  ("And", ["And, third phrase"]), ("Word or Phrase:", ["Word or Phrase:"])])
        update = find(main, R.PUSH_BUTTON, "Update?")
        self.assertEqual(related(update, Atspi.RelationType.LABELLED_BY), [])

        # The two And check boxes differ; the group boxes' titles reach their controls.
        ands = find_all(main, R.CHECK_BOX, "And")
        self.assertEqual([a.get_description() for a in ands], ["Second phrase", "Third phrase"])
        for name in ["Gorvin", "Kelvane", "Bastro", "Hestra", "Limora", "Ivelle", "Other:"]:
            with self.subTest(box=name):
                box = find(main, R.CHECK_BOX, name)
                self.assertEqual(related(box, Atspi.RelationType.DESCRIBED_BY), ["Scene contains character:"])
                self.assertEqual(box.get_description(), "Scene contains character:")
        for name in ["And, second phrase", "Word or Phrase:"]:
            self.assertEqual(related(find(main, R.TEXT, name), Atspi.RelationType.DESCRIBED_BY),
                             ["Scene contains word or phrase:"])

        # The portraits repeat their check boxes: left out, never focusable.
        portraits = find_all(main, R.REDUNDANT_OBJECT)
        self.assertEqual([p.get_name() for p in portraits],
                         ["Gorvin", "Kelvane", "Bastro", "Hestra", "Limora", "Ivelle"])
        for p in portraits:
            self.assertNotIn(Atspi.StateType.FOCUSABLE, states(p))

    def test_2_about_box(self):
        keys("alt+a")
        about = self.program.window("About the Tarvoni Database")
        self.assertIsNotNone(about)
        self.assertEqual(about.get_role(), R.DIALOG)
        lines = [n.get_name() for n in find_all(about, R.LABEL)]
        self.assertEqual(len(lines), 2, lines)
        # The release as "v1.05" for 1.0.5.
        major, minor, patch = VERSION.split(".")
        self.assertTrue(lines[0].startswith(f"Tarvoni Database v{major}.{minor}{patch}"), lines[0])
        self.assertEqual(len(lines[0].split("\n")), 3)
        self.assertEqual(len(lines[1].split("\n")), 2)
        self.assertEqual(find(about, R.PUSH_BUTTON).get_name(), "Great")
        for node in descendants(about):
            if node.get_role() != R.PUSH_BUTTON:
                self.assertNotIn(Atspi.StateType.FOCUSABLE, states(node), node.get_role_name())
        keys("Escape")
        self.assertTrue(wait_for(lambda: self.program.window("About the Tarvoni Database", 0.2) is None))

    def test_3_search_is_announced(self):
        heard = Announcements()
        try:
            keys("alt+h")
            self.focus(find(self.main, R.TEXT, "Word or Phrase:"))
            type_text("noted")
            keys("Return")
            self.assertTrue(wait_for(lambda: heard.texts, 10), "no announcement after the search")
        finally:
            heard.close()
        self.assertEqual(len(heard.texts), 1, heard.texts)
        self.assertRegex(heard.texts[0], r"^Matches found: [1-9][0-9]*$")
        type(self).summary = heard.texts[0]

    def test_4_result_list(self):
        """The list as a screen reader walks it: items by text, levels, expanding."""
        tree = find(self.main, R.TREE_TABLE)
        self.assertIsNotNone(tree, "no tree table in the main dialog")
        self.assertEqual(related(tree, Atspi.RelationType.DESCRIBED_BY), ["Results:"])
        cells = lambda: find_all(tree, R.TABLE_CELL)
        top = cells()
        self.assertEqual(top[0].get_name(), self.summary)
        self.assertNotIn(Atspi.StateType.EXPANDABLE, states(top[0]))
        self.assertGreater(len(top), 1)
        for cell in top[1:]:
            with self.subTest(item=cell.get_name()):
                self.assertRegex(cell.get_name(), r"^Episode #[0-9A-Z]{3}$")
                self.assertIn(Atspi.StateType.EXPANDABLE, states(cell))
                self.assertNotIn(Atspi.StateType.EXPANDED, states(cell))
        for cell in top:
            self.assertEqual(self.level(tree, cell), 1, cell.get_name())

        # The keys move the focus from item to item, and open an episode.
        self.focus(tree)
        keys("Home", "Down")
        episode = top[1].get_name()
        focused = lambda: next((c for c in cells() if Atspi.StateType.FOCUSED in states(c)), None)
        self.assertTrue(wait_for(lambda: focused() and focused().get_name() == episode), "Down reached no episode")
        self.assertIn(Atspi.StateType.SELECTED, states(focused()))
        keys("shift+Right")
        self.assertTrue(wait_for(lambda: Atspi.StateType.EXPANDED in states(focused())))
        lines = [c for c in cells() if self.level(tree, c) == 2]
        self.assertGreater(len(lines), 0)
        for line in lines:
            self.assertEqual(related(line, Atspi.RelationType.NODE_CHILD_OF), [episode])
            self.assertRegex(line.get_name(), r"\S")
        keys("shift+Left")
        self.assertTrue(wait_for(lambda: all(self.level(tree, c) == 1 for c in cells())))

    @staticmethod
    def level(tree, cell):
        """The cell's depth in the tree, as a screen reader counts it."""
        depth = 0
        node = cell
        while node is not None and node != tree and depth < 10:
            parents = [r.get_target(0) for r in node.get_relation_set()
                       if r.get_relation_type() == Atspi.RelationType.NODE_CHILD_OF]
            depth += 1
            node = parents[0] if parents and parents[0].get_role() == R.TABLE_CELL else None
        return depth

    def test_5_messages_stay_alerts(self):
        # GTK names a question box "Question", whatever its caption.
        keys("Escape")
        question = self.program.window("Question")
        self.assertIsNotNone(question)
        self.assertEqual(question.get_role(), R.ALERT)
        self.assertIn("Do you wish to exit the Tarvoni Database?", [n.get_name() for n in find_all(question, R.LABEL)])
        keys("Escape")
        self.assertTrue(wait_for(lambda: self.program.window("Question", 0.2) is None))

    def test_6_viewer_and_find_box(self):
        view = find(self.main, R.PUSH_BUTTON, "View Script")
        self.assertTrue(wait_for(lambda: Atspi.StateType.SENSITIVE in states(view)))
        self.open_first_episode()
        viewer = self.program.window("Script")
        self.assertIsNotNone(viewer)
        self.assertEqual(viewer.get_role(), R.DIALOG)
        self.assertRegex(viewer.get_description(), r"^Episode #[0-9A-Z]{3}$")
        script = find(viewer, R.TEXT)
        self.assertNotIn(Atspi.StateType.EDITABLE, states(script))

        heard = Announcements()
        try:
            keys("ctrl+f")
            finder = self.program.window("Find")
            self.assertIsNotNone(finder)
            self.assertEqual(finder.get_role(), R.DIALOG)
            self.assertEqual(related(find(finder, R.TEXT), Atspi.RelationType.LABELLED_BY), ["Find what:"])
            keys("Return")
            self.assertTrue(wait_for(lambda: heard.texts, 5), "no announcement after Enter")
            keys("F3")
            self.assertTrue(wait_for(lambda: len(heard.texts) > 1, 5), "no announcement after F3")
        finally:
            heard.close()
        for said in heard.texts:
            self.assertRegex(said, r"^[0-9]+ of [0-9]+(, .+)?$")
        keys("Escape")
        self.assertTrue(wait_for(lambda: self.program.window("Find", 0.2) is None))
        self.focus(find(viewer, R.PUSH_BUTTON, "Great"))
        keys("Escape")
        self.assertTrue(wait_for(lambda: self.program.window("Script", 0.2) is None))

    def open_first_episode(self):
        """Selects the first episode of the result list with the keyboard and views it."""
        self.focus(find(self.main, R.TREE_TABLE))
        keys("Home", "Down")
        keys("alt+v")


def main():
    global PROGRAM, XDOTOOL, VERSION
    PROGRAM, XDOTOOL, VERSION = sys.argv[1], sys.argv[2], sys.argv[3]
    # The accessibility bus of this session, and a window manager for focus
    # and activation, as on a desktop.
    helpers = [subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"]),
               subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)]
    try:
        time.sleep(1.0)
        result = unittest.main(argv=sys.argv[:1], verbosity=2, exit=False).result
    finally:
        for helper in reversed(helpers):
            helper.terminate()
            helper.wait()
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
