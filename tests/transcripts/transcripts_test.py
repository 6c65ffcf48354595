"""The tool that builds the transcripts resource from the episode sources, and
the figures tool, on small fixtures."""

import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.environ.get("TARVONI_TOOLS", str(pathlib.Path(__file__).resolve().parents[2] / "tools")))
import build_corpus  # noqa: E402
import corpus_figures  # noqa: E402

EPISODE = (
    "title: Arrivals\n"
    "writer: Anselm Rooke\n"
    "\n"
    "[The lobby. Morning.]\n"
    "\n"
    "GORVIN: Every one of them, Hestra. Every guest who walks through that door\n"
    "is an inspector until proven otherwise, and I want that understood.\n"
    "\n"
    '(Mrs. Dunmore waits... and "coughs".)\n'
    "\n"
    "MRS. DUNMORE: Café au lait, £2 — it's robbery.\n"
)

RULE = "-" * 72
SERIES_1 = (
    "{Episode #101.TXT} \r\n" + RULE + "\r\n"
    "                              THE TARVONI\r\n"
    "                   Series 1 \u2013 Episode 1 \u2013 \u2018Arrivals\u2019\r\n"
    "                        \u201cTwo Stars and a Boiler\u201d\r\n"
    "                        Written by Anselm Rooke\r\n"
    "                       Transcript from broadcast\r\n" + RULE + "\r\n"
    "\r\n"
    "[The lobby. Morning.]\r\n"
    "\r\n"
    "GORVIN: Every one of them, Hestra. Every guest who walks through that door is\r\n"
    "          an inspector until proven otherwise, and I want that understood.\r\n"
    "\r\n"
    "(Mrs. Dunmore waits\u2026 and \u201ccoughs\u201d.)\r\n"
    "\r\n"
    "MRS. DUNMORE: Café au lait, £2 \u2014 it's robbery.\r\n"
    "\r\n"
    "THE END\r\n"
    "\r\n"
)


class Sources:
    """A temporary folder of episode sources."""

    def __init__(self, files):
        self._dir = tempfile.TemporaryDirectory()
        self.path = pathlib.Path(self._dir.name)
        for name, text in files.items():
            (self.path / name).write_bytes(text if isinstance(text, bytes) else text.encode("utf-8"))

    def __enter__(self):
        return self.path

    def __exit__(self, *exc):
        self._dir.cleanup()


class BuildCorpus(unittest.TestCase):
    def test_one_episode_in_the_resource_format(self):
        with Sources({"101.txt": EPISODE}) as d:
            self.assertEqual(build_corpus.build(d), SERIES_1.encode("cp1252"))

    def test_house_styles_of_the_series(self):
        # Series 4 was typed with capitalised names, series 5 with a longer rule and a short indent.
        with Sources({"401.txt": EPISODE, "501.txt": EPISODE}) as d:
            text = build_corpus.build(d).decode("cp1252")
        ep4 = text[text.index("{Episode #401"):].split("THE END")[0]
        ep5 = text[text.index("{Episode #501"):].split("THE END")[0]
        self.assertIn("\r\nGorvin: Every one", ep4)
        self.assertIn("\r\nMrs. Dunmore: Café", ep4)
        self.assertIn("\r\n        an inspector", ep4)
        self.assertIn("\r\n" + "-" * 75 + "\r\n", ep5)
        self.assertIn("\r\n      an inspector", ep5)

    def test_a_direction_that_goes_on_speaking_continues_the_turn(self):
        text = "title: T\nwriter: W\n\nGORVIN: Sit.\n\n(He sits.) And stay.\n\n(He sits.)\n"
        with Sources({"101.txt": text}) as d:
            body = build_corpus.build(d).decode("cp1252").split(RULE + "\r\n\r\n")[1]
        self.assertEqual(body, "GORVIN: Sit. (He sits.) And stay.\r\n\r\n(He sits.)\r\n\r\nTHE END\r\n\r\n")

    def test_order_is_fixed_and_not_by_number(self):
        files = {f"{s}{e:02}.txt": EPISODE for s in (1, 2, 3) for e in range(1, 11)}
        with Sources(files) as d:
            first, again = build_corpus.build(d), build_corpus.build(d)
        self.assertEqual(first, again)
        text = first.decode("cp1252")
        numbers = [chunk[:3] for chunk in text.split("{Episode #")[1:]]
        self.assertEqual(sorted(numbers), sorted(n[:3] for n in files))
        self.assertNotEqual(numbers, sorted(numbers))
        # Every header starts a line; most have an empty line before them, a few do not.
        self.assertEqual(text.count("\r\n{Episode #"), len(numbers) - 1)
        self.assertTrue(text.endswith("THE END\r\n\r\n"))

    def test_faults_name_the_file_and_line(self):
        body = "title: T\nwriter: W\n\n"
        cases = [
            ("outside Windows-1252", body + "GORVIN: Tea 茶.\n", ":4: character U+8336"),
            ("curly apostrophe", body + "GORVIN: It\u2019s late.\n", ":4: use the straight apostrophe"),
            ("curly quotes", body + "\n(\u201cClosed.\u201d)\n", ":5: use straight double quotes"),
            ("brace", body + "GORVIN: A {note}.\n", ":4: braces belong to episode headers"),
            ("tab", body + "GORVIN:\tHm.\n", ":4: tabs are not allowed"),
            ("control character", body + "GORVIN: Bell\x07.\n", ":4: control character U+0007"),
            ("not a paragraph", body + "GORVIN: Fine.\n\nGorvin said nothing.\n", ":6: a paragraph is"),
            ("lower-case speaker", body + "Gorvin: Hm.\n", ":4: a paragraph is"),
            ("speech with no turn before it", body + "(He sits.) And stay.\n", ":4: a paragraph is"),
            ("no title", "writer: W\n\nGORVIN: Hm.\n", ':1: expected "title: ..."'),
            ("no writer", "title: T\n\nGORVIN: Hm.\n", ':2: expected "writer: ..."'),
            ("no blank line", "title: T\nwriter: W\nGORVIN: Hm.\n", ":3: expected a blank line"),
            ("empty", body, ":4: the episode has no scenes"),
            ("not UTF-8", (body + "GORVIN: Caf\xe9.\n").encode("latin-1"), ":4: not valid UTF-8"),
        ]
        for name, text, message in cases:
            with self.subTest(name), Sources({"101.txt": EPISODE, "102.txt": text}) as d:
                with self.assertRaises(build_corpus.SourceError) as caught:
                    build_corpus.build(d)
                self.assertIn(str(d / "102.txt") + message, str(caught.exception))

    def test_every_faulty_file_is_named(self):
        bad = "title: T\nwriter: W\n\nGorvin said nothing.\n"
        with Sources({"101.txt": EPISODE, "102.txt": bad, "103.txt": bad}) as d:
            with self.assertRaises(build_corpus.SourceError) as caught:
                build_corpus.build(d)
            self.assertEqual(str(caught.exception).count(":4: a paragraph is"), 2)
            # The figures leave them out and say so.
            data, errors = build_corpus.build(d, skip_faulty=True)
            self.assertEqual([str(e).split(":4:")[0] for e in errors],
                             [str(d / "102.txt"), str(d / "103.txt")])
            self.assertEqual(data.count(b"{Episode #"), 1)

    def test_no_sources(self):
        with Sources({"notes.txt": EPISODE}) as d, self.assertRaises(build_corpus.SourceError):
            build_corpus.build(d)


class Figures(unittest.TestCase):
    def episode(self, *turns):
        return "title: T\nwriter: W\n\n[A room.]\n\n" + "\n\n".join(turns) + "\n"

    def test_repeats_between_episodes_are_counted(self):
        shared = "GORVIN: Nobody touches the boiler while I am out of the building."
        with Sources({
            "101.txt": self.episode(shared, "HESTRA: The gulls have taken the bread rolls again, all of them."),
            "102.txt": self.episode(shared, "MR. PIKE: (cheerfully) I measure roofs for a living, madam, not tempers."),
        }) as d:
            f, worst = corpus_figures.figures(build_corpus.build(d).decode("cp1252"))
        self.assertEqual(f["turns"], 4)
        self.assertEqual(f["speakers"], 3)
        self.assertAlmostEqual(f["principal_share"], 0.75)
        self.assertAlmostEqual(f["recurring_turns"], 0.5)
        self.assertEqual(worst["turns"][0], (2, "nobody touches the boiler while i am out of the building"))
        # The shared turn has 6 of the 22 six-word positions in each episode, and 4
        # of the 6 eight-word sequences of 102.
        self.assertAlmostEqual(f["recurring_6grams"], 12 / 22)
        self.assertAlmostEqual(f["max_shared_8grams"], 4 / 6)
        self.assertEqual(f["typographic_apostrophes"], 0)
        self.assertNotIn("cheerfully", [w for _, w in worst["6-word sequences"]])


class Habits(unittest.TestCase):
    def habits(self, body):
        with Sources({"101.txt": "title: T\nwriter: W\n\n" + body}) as d:
            (episode,), errors = corpus_figures.read_sources(d)
        self.assertEqual(errors, [])
        return corpus_figures.episode_habits(episode[3])

    def test_each_habit_is_found_where_it_is_and_not_elsewhere(self):
        cases = [
            # (habit, source that has it, count; source that must not count)
            ("eleven", "GORVIN: Eleven pounds, and the clock's eleven minutes slow.\n", 2,
             "GORVIN: Elevenses at ten.\n"),
            ("eleven, not the clock's", "GORVIN: Eleven pounds, and the clock's eleven minutes slow.\n", 1,
             "HESTRA: Eleven minutes slow.\n"),
            ("forty", "BASTRO: Forty years. Forty-one, nearly.\n", 2, "BASTRO: Fortyish.\n"),
            ("pause and silence directions",
             "(A pause.)\n\nHESTRA: (not looking up, after a moment) No.\n\n(Silence. A long moment.)\n", 5,
             "HESTRA: I said there would be a pause and a beat.\n"),
            ("It's not X. It's Y.", "IVELLE: It's not a leak. It's the sea.\n", 1,
             "IVELLE: It's not a leak. He's the plumber.\n"),
            ("slow clock", "(The clock, still slow, strikes nine.)\n", 1, "(The clock strikes nine.)\n"),
            ("\"Grandfather always said\"", "GORVIN: As Grandfather always said, never.\n", 1,
             "GORVIN: Grandfather said it once.\n"),
        ]
        for habit, having, count, lacking in cases:
            with self.subTest(habit):
                self.assertEqual(self.habits(having)[habit], count)
                self.assertEqual(self.habits(lacking)[habit], 0)

    def test_the_shape_of_the_episode(self):
        body = ("[The lobby. October. Half past nine.]\n\nGORVIN: Up.\n\nHESTRA: Down.\n\n"
                "[The kitchen. Noon.]\n\nKELVANE: Out.\n\n"
                "[The cellar. Late.]\n\nBASTRO: Hm.\n\nGORVIN: Well?\n\n(The boiler knocks twice.)\n")
        h = self.habits(body)
        self.assertEqual((h["headings"], h["headings with a clock time"]), (3, 2))
        self.assertEqual(h["first heading names a month"], 1)
        self.assertEqual(h["evening or night among the last three scenes"], 1)
        self.assertEqual(h["last scene has two speakers or fewer"], 1)
        self.assertEqual(h["button: a boiler noise"], 1)
        crowded = body.replace("(The boiler knocks twice.)", "HESTRA: In May, may I?\n\nKELVANE: No.")
        crowded = crowded.replace("October", "Tuesday").replace("Late", "Morning")
        h = self.habits(crowded)
        self.assertEqual((h["first heading names a month"], h["evening or night among the last three scenes"],
                          h["last scene has two speakers or fewer"], h["closes on a stock button"]), (0, 0, 0, 0))

    def test_report_for_one_writer(self):
        one = "title: A\nwriter: Owen Fastello\n\n[A room.]\n\nHESTRA: Who? Why?\n\nIVELLE: Four, and the bill.\n"
        other = "title: B\nwriter: Perrin Ashgrove\n\n[A room.]\n\nGORVIN: Forty.\n"
        with Sources({"101.txt": one, "102.txt": other}) as d:
            episodes, _ = corpus_figures.read_sources(d)
        report = "\n".join(corpus_figures.habits_report(episodes, "owen fastello"))
        self.assertIn("in 1 episode(s) by owen fastello", report)
        self.assertIn("forty: 0 in 0", report)
        self.assertIn("HESTRA 2.0 words, 100% questions; IVELLE 4.0 words, 0% questions", report)
        self.assertNotIn("Perrin Ashgrove", report)

    def test_before_and_after(self):
        def draft(said):
            return {"101.txt": f"title: A\nwriter: Owen Fastello\n\n[A room. Noon.]\n\nGORVIN: {said}\n",
                    "102.txt": "title: B\nwriter: Perrin Ashgrove\n\n[A room.]\n\nGORVIN: Forty, eleven.\n"}
        with Sources(draft("Eleven, eleven, forty.")) as first, Sources(draft("Twelve.")) as second:
            before, after = corpus_figures.read_sources(first)[0], corpus_figures.read_sources(second)[0]
        lines = corpus_figures.habits_comparison(before, after, "Owen Fastello")
        self.assertEqual(lines[0], "House habits, before (1 episodes) and after (1), Owen Fastello:")
        self.assertIn("  eleven: 2 -> 0 (0% of before)", lines)
        self.assertIn("  headings with a clock time: 100% -> 100% (100% of before)", lines)
        self.assertIn("  episodes: chowder: 0 -> 0 (none before)", lines)
        self.assertIn("  forty: 2 -> 1 (50% of before)", corpus_figures.habits_comparison(before, after))


class Ledger(unittest.TestCase):
    LEDGER = (
        "# Ledger\n\nProse with a | bar is not read.\n\n"
        "```titles\n101 | Arrivals\n102 | The Soup Question\n```\n\n"
        "```spellings\nCrab & Compass | Crab and Compass, Crab 'n' Compass\nBox seven | Box eleven\n```\n\n"
        "```names\nMerry Dunlin | 102\n```\n"
    )

    def faults(self, files, ledger=LEDGER):
        with Sources(files) as d:
            episodes, errors = corpus_figures.read_sources(d)
            self.assertEqual(errors, [])
            faults = corpus_figures.ledger_faults(episodes, corpus_figures.parse_ledger(ledger), d)
            return [f.replace(str(d) + "/", "") for f in faults]

    def test_faults_against_the_ledger(self):
        arrivals = "title: Arrivals\nwriter: W\n\n[The lobby.]\n\nGORVIN: Tea.\n"
        soup = "title: The Soup Question\nwriter: W\n\n[The quay. The Merry Dunlin.]\n\nRONAN: Fish.\n"
        cases = [
            ("agrees", {}, []),
            ("title used twice", {"102.txt": soup.replace("The Soup Question", "Arrivals")},
             ["102.txt:1: the title 'Arrivals' is used twice (also 101)",
              "102.txt:1: the title is 'Arrivals', the ledger says 'The Soup Question'"]),
            ("title not the ledger's", {"101.txt": arrivals.replace("Arrivals", "Departures")},
             ["101.txt:1: the title is 'Departures', the ledger says 'Arrivals'"]),
            ("episode the ledger lacks", {"103.txt": arrivals.replace("Arrivals", "Knock Three Times")},
             ["103.txt:1: episode 103 is not in the ledger's titles"]),
            ("wrong spelling in a turn, over a line break and in any case",
             {"101.txt": arrivals + "\nHESTRA: The crab and\ncompass, then Box Eleven.\n"},
             ["101.txt:8: 'crab and compass' should read 'Crab & Compass'",
              "101.txt:8: 'Box Eleven' should read 'Box seven'"]),
            ("wrong spelling in a heading and a direction",
             {"101.txt": "title: Arrivals\nwriter: W\n\n[The Crab 'n' Compass.]\n\n(To the Crab and Compass.)\n"},
             ["101.txt:4: \"Crab 'n' Compass\" should read 'Crab & Compass'",
              "101.txt:6: 'Crab and Compass' should read 'Crab & Compass'"]),
            ("two wrong spellings that differ in case are one fault",
             {"101.txt": arrivals + "\nHESTRA: Box eleven.\n"}, ["101.txt:8: 'Box eleven' should read 'Box seven'"],
             "```titles\n101 | Arrivals\n102 | The Soup Question\n```\n```spellings\n"
             "Box seven | Box eleven, box Eleven\n```\n```names\n```\n"),
            ("a wrong spelling inside a longer word is not one", {"101.txt": arrivals + "\nBASTRO: Box elevenses.\n"}, []),
            ("name missing where it is established", {"102.txt": soup.replace("Merry Dunlin", "boat")},
             ["102.txt:1: the ledger says 102 establishes 'Merry Dunlin', and it is not there"]),
            ("episode missing", {"102.txt": None},
             ["ledger: episode 102 has a title but no source",
              "ledger: 'Merry Dunlin' is established in 102, which has no source"]),
        ]
        for name, changes, expected, *ledger in cases:
            files = {"101.txt": arrivals, "102.txt": soup}
            files.update(changes)
            files = {k: v for k, v in files.items() if v is not None}
            with self.subTest(name):
                self.assertEqual(self.faults(files, *ledger), expected)

    def test_the_ledger_itself(self):
        good = corpus_figures.parse_ledger(self.LEDGER)
        self.assertEqual(good["titles"], {"101": "Arrivals", "102": "The Soup Question"})
        self.assertEqual(good["spellings"][0], ("Crab & Compass", ["Crab and Compass", "Crab 'n' Compass"]))
        self.assertEqual(good["names"], [("Merry Dunlin", "102")])
        same_title = self.LEDGER.replace("102 | The Soup Question", "102 | Arrivals")
        self.assertEqual(self.faults({"101.txt": "title: Arrivals\nwriter: W\n\nGORVIN: Hm.\n"}, same_title)[0],
                         "ledger: the title 'Arrivals' is given to 101 and 102")
        bad = [
            ("no bar", "```titles\n101 Arrivals\n```", ":2: a titles line"),
            ("not a number", "```titles\n1o1 | Arrivals\n```", ":2: not an episode number"),
            ("title twice", "```titles\n101 | A\n101 | B\n```", ":3: episode 101 has a title already"),
            ("empty spelling", "```spellings\nCrab & Compass | Crab and Compass,\n```", ":2: an empty spelling"),
            ("name's episode", "```names\nRosa | five\n```", ":2: not an episode number"),
        ]
        blocks = {"titles": "```titles\n101 | A\n```", "spellings": "```spellings\n```", "names": "```names\n```"}
        for name, block, message in bad:
            kind = block[3:block.index("\n")]
            text = "\n".join([block] + [b for k, b in blocks.items() if k != kind])
            with self.subTest(name), self.assertRaises(corpus_figures.LedgerError) as caught:
                corpus_figures.parse_ledger(text, "ledger.md")
            self.assertIn("ledger.md" + message, str(caught.exception))
        with self.assertRaises(corpus_figures.LedgerError) as caught:
            corpus_figures.parse_ledger(blocks["titles"])
        self.assertIn("no ```spellings block, ```names block", str(caught.exception))

    def test_the_command_line_reads_the_ledger_beside_the_sources(self):
        tool = pathlib.Path(corpus_figures.__file__)
        arrivals = "title: Arrivals\nwriter: W\n\n[The Crab and Compass.]\n\nGORVIN: Tea.\n"
        with Sources({"101.txt": arrivals, "ledger.md": self.LEDGER.replace("102 | The Soup Question\n", "")
                      .replace("Merry Dunlin | 102", "Arrivals | 101")}) as d:
            run = subprocess.run([sys.executable, str(tool), str(d)], capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertIn("MISS agrees with the ledger (ledger.md): 1 fault(s)\n"
                          f"  {d / '101.txt'}:4: 'Crab and Compass' should read 'Crab & Compass'\n", run.stdout)
            run = subprocess.run([sys.executable, str(tool), str(d), "--check"], capture_output=True, text=True)
            self.assertEqual(run.returncode, 1)
            # The bible beside the sources is held to the spellings too; the ledger, which lists them, is not.
            (d / "bible.md").write_text("# Bible\n\nThe pub is the Crab &\nCompass, never the Crab\nand Compass.\n")
            run = subprocess.run([sys.executable, str(tool), str(d)], capture_output=True, text=True)
            self.assertIn("2 fault(s)", run.stdout)
            self.assertIn(f"  {d / 'bible.md'}:3: 'Crab and Compass' should read 'Crab & Compass'\n", run.stdout)
            (d / "ledger.md").write_text("```titles\n101 | Arrivals\n```\n")
            run = subprocess.run([sys.executable, str(tool), str(d)], capture_output=True, text=True)
            self.assertEqual(run.returncode, 1)
            self.assertIn("ledger.md:0: no ```spellings block", run.stderr)


if __name__ == "__main__":
    unittest.main()
