#!/usr/bin/env python3
"""Prints how varied the transcripts are: what repeats between turns and
episodes, how rich the vocabulary is and who speaks.

Reads the transcripts resource, or a folder of episode sources (built in memory
the way the build does). With --check it exits with status 1 when a figure
misses its target; --show N lists the N worst repeats of each kind, so a
writer can find and rewrite them. --habits counts the house habits in a folder
of sources (the tics, pause directions, the shape of the endings, the running
gags, and each writer's turn and scene lengths); --writer NAME narrows that to
one writer's episodes and lists them one by one; --before DIR sets the counts
beside those of an earlier draft. When the folder holds the
continuity ledger (ledger.md, or --ledger FILE), the sources are held to it:
titles used twice or not as the ledger gives them, wrong spellings of canonical
names (in the episodes and the other .md files beside them, the bible), and
names missing from the episode said to establish them.
"""

import argparse
import collections
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import build_corpus  # noqa: E402

PRINCIPALS = {"GORVIN", "HESTRA", "KELVANE", "LIMORA", "BASTRO", "IVELLE"}
NAME = r"[A-Za-zÀ-ÖØ-öø-ÿŠšŒœŽžŸ][A-Za-zÀ-ÖØ-öø-ÿŠšŒœŽžŸ .'\-]*[A-Za-zÀ-ÖØ-öø-ÿŠšŒœŽžŸ.]"
TURN = re.compile(rf"({NAME}): (.*)\Z")
WORD = re.compile(r"[a-zà-öø-ÿšœžß]+(?:'[a-zà-öø-ÿšœžß]+)*")
INLINE_DIRECTION = re.compile(r"\([^()]*\)")
TYPOGRAPHIC_APOSTROPHE_IN_WORD = re.compile(r"[A-Za-zÀ-ÿ]\u2019[A-Za-zÀ-ÿ]")

# (figure, how it is shown, passes)
TARGETS = [
    ("recurring_turns", "turns of 6+ words whose text recurs elsewhere", lambda v: v <= 0.03),
    ("recurring_6grams", "6-word sequences that recur, share of positions", lambda v: v <= 0.10),
    ("max_shared_8grams", "most 8-word sequences one episode shares with another", lambda v: v <= 0.05),
    ("distinct_words", "distinct words in the dialogue", lambda v: v >= 8000),
    ("hapax_share", "distinct words used once", lambda v: v >= 0.35),
    ("speakers", "distinct speakers", lambda v: v >= 120),
    ("principal_share", "turns the six principals say", lambda v: 0.60 <= v <= 0.85),
    ("typographic_apostrophes", "typographic apostrophes inside a word", lambda v: v == 0),
]


def episodes_of(text):
    """Yields (number, [(speaker, words)]) for each episode of the resource text."""
    for chunk in text.split("{Episode #")[1:]:
        number = chunk[:3]
        lines = chunk.split("\r\n")
        rules = [i for i, l in enumerate(lines[:14]) if l.strip() and set(l.strip()) == {"-"}]
        turns, current = [], None
        for line in lines[rules[1] + 1 if len(rules) > 1 else 1:]:
            m = TURN.match(line)
            if m:
                current = [m.group(1).upper(), m.group(2)]
                turns.append(current)
            elif line.startswith(" ") and current:
                current[1] += " " + line.strip()
            else:
                current = None
        yield number, [(speaker, WORD.findall(INLINE_DIRECTION.sub(" ", said).lower())) for speaker, said in turns]


def ngrams(words, n):
    return [tuple(words[i:i + n]) for i in range(len(words) - n + 1)]


def figures(text):
    episodes = list(episodes_of(text))
    f, worst = {}, {}

    long_turns = [tuple(w) for _, turns in episodes for _, w in turns if len(w) >= 6]
    turn_counts = collections.Counter(long_turns)
    f["recurring_turns"] = sum(1 for t in long_turns if turn_counts[t] > 1) / max(1, len(long_turns))
    worst["turns"] = [(n, " ".join(t)) for t, n in turn_counts.most_common() if n > 1]

    grams6 = [g for _, turns in episodes for _, w in turns for g in ngrams(w, 6)]
    counts6 = collections.Counter(grams6)
    f["recurring_6grams"] = sum(1 for g in grams6 if counts6[g] > 1) / max(1, len(grams6))
    worst["6-word sequences"] = [(n, " ".join(g)) for g, n in counts6.most_common() if n > 1]

    sets8 = {number: {g for _, w in turns for g in ngrams(w, 8)} for number, turns in episodes}
    where = collections.defaultdict(set)
    for number, grams in sets8.items():
        for g in grams:
            where[g].add(number)
    pairs = []
    for number, grams in sets8.items():
        shared = collections.Counter(other for g in grams for other in where[g] if other != number)
        for other, n in shared.items():
            pairs.append((n / max(1, len(grams)), f"{number} shares {n} of {len(grams)} with {other}"))
    pairs.sort(reverse=True)
    f["max_shared_8grams"] = pairs[0][0] if pairs else 0.0
    worst["episode pairs"] = [(f"{share:.1%}", what) for share, what in pairs]

    words = collections.Counter(w for _, turns in episodes for _, ws in turns for w in ws)
    f["distinct_words"] = len(words)
    f["hapax_share"] = sum(1 for n in words.values() if n == 1) / max(1, len(words))

    speakers = collections.Counter(s for _, turns in episodes for s, _ in turns)
    f["speakers"] = len(speakers)
    f["principal_share"] = sum(speakers[p] for p in PRINCIPALS) / max(1, sum(speakers.values()))
    f["typographic_apostrophes"] = len(TYPOGRAPHIC_APOSTROPHE_IN_WORD.findall(text))

    f["episodes"] = len(episodes)
    f["turns"] = sum(speakers.values())
    f["dialogue_words"] = sum(words.values())
    f["bytes"] = len(text.encode("cp1252"))
    return f, worst


# The house habits: phrases, numbers and shapes of scene that ran through every
# writer's episodes. --habits counts them in a folder of sources, for all the
# episodes or one writer's.

MONTHS = ("January", "February", "March", "April", "May", "June", "July", "August",
          "September", "October", "November", "December")
NUMBER_WORD = r"(?:one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve)"
CLOCK_TIME = re.compile(
    rf"\b(?:{NUMBER_WORD}|\d{{1,2}})(?:[.:]\d\d)? o'clock\b|\bhalf past\b|\bquarter (?:past|to)\b"
    rf"|\bminutes? (?:past|to)\b|\b\d{{1,2}}[.:]\d\d\b|\bmidnight\b|\bnoon\b|\bmidday\b"
    rf"|\b{NUMBER_WORD} (?:in the (?:morning|afternoon|evening)|at night)\b"
    rf"|\b(?:{NUMBER_WORD}|\d{{1,2}}) ?(?:a\.m\.|p\.m\.|am|pm)\b", re.I)
LATE = re.compile(r"\b(?:evening|night|midnight|tonight|overnight|nightfall|dusk|sunset|twilight"
                  r"|small hours|after dark|after dinner|after closing|bedtime|late|dark|before dawn"
                  r"|(?:one|two|three|four) in the morning)\b", re.I)
TIME_OF_DAY = re.compile(r"\b(?:morning|afternoon|evening|night|dawn|dusk|daybreak|sunrise|sunset|teatime"
                         r"|lunchtime|breakfast|dinner time|late|early)\b", re.I)
PAUSES = [
    ("pause (a pause, Pause., pauses)", re.compile(r"\bpause[sd]?\b", re.I)),
    ("a long moment", re.compile(r"\blong moment\b", re.I)),
    ("after a moment", re.compile(r"\bafter a moment\b", re.I)),
    ("beat (a beat, beat)", re.compile(r"\bbeat\b", re.I)),
    ("very quietly", re.compile(r"\bvery quietly\b", re.I)),
    ("not looking up", re.compile(r"\bnot looking up\b", re.I)),
    ("silence, silently", re.compile(r"\bsilen(?:ce|tly)\b", re.I)),
]
# "It's not X. It's Y." and its kin ("He isn't X. He's Y."): the same subject
# denies, then asserts, in the next sentence.
NOT_X_BUT_Y = re.compile(
    r"\b(it|that|this|he|she|they|you|we|i)('s| is| was|'re| are|'m| am)(?: not|n't) [^.?!()]{1,80}[.!?]\)?"
    r"\s+(?:\([^()]*\)\s*)?\1(?:'s| is| was|'re| are|'m| am)\b", re.I)
ELEVEN = re.compile(r"\beleven\b", re.I)
CLOCK_ELEVEN = re.compile(r"\beleven minutes?\b|\beleven-minute\b", re.I)
FORTY = re.compile(r"\bforty\b", re.I)
SLOW_CLOCK = re.compile(r"\beleven minutes?\b|\beleven-minute\b|\bclock\b[^.!?]{0,60}\bslow\b"
                        r"|\bslow\b[^.!?]{0,30}\bclock\b", re.I)
CHOWDER = re.compile(r"\bchowder", re.I)
GRANDFATHER_SAID = re.compile(r"\bgrandfather always said\b", re.I)
# The four stock buttons, looked for in an episode's last two paragraphs.
BUTTONS = [
    ("Hestra's book or \"Noted.\"", re.compile(r"\bTHE BOOK\b|\bbook of (?:guests'? )?crimes\b|\bNoted\.|"
                                             r"\b(?:opens|closes|writes in|takes out) (?:the|her) book\b")),
    ("a boiler noise", re.compile(r"\bboiler\b|\bMarguerite\b|\bpipes?\b|\bradiators?\b|\bcellar\b", re.I)),
    ("the portrait", re.compile(r"\bportrait\b", re.I)),
    ("the slow clock", re.compile(r"\bclock\b", re.I)),
]


def read_sources(source_dir):
    """Returns [(number, title, writer, paragraphs)] of the episode sources in a
    folder, and the faults of the ones that could not be read."""
    episodes, errors = [], []
    for path in sorted(pathlib.Path(source_dir).glob("*.txt")):
        if not re.fullmatch(r"[1-6]\d\d", path.stem):
            continue
        try:
            title, writer, paragraphs = build_corpus.read_episode(path)
        except build_corpus.SourceError as e:
            errors.append(e)
            continue
        episodes.append((path.stem, title, writer, paragraphs))
    return episodes, errors


def spoken(text):
    """The words of a turn, its inline directions left out."""
    return WORD.findall(INLINE_DIRECTION.sub(" ", text).lower())


def directions_of(paragraphs):
    """Every round-bracket direction: the paragraphs and the ones inside turns."""
    for kind, text, _ in paragraphs:
        if kind == "direction":
            yield text
        elif kind == "turn":
            yield from INLINE_DIRECTION.findall(text[1])


def scenes_of(paragraphs):
    """Splits an episode into scenes: (heading or None, [paragraphs])."""
    scenes = []
    for p in paragraphs:
        if p[0] == "heading" or not scenes:
            scenes.append((p[1] if p[0] == "heading" else None, []))
        if p[0] != "heading":
            scenes[-1][1].append(p)
    return scenes


def episode_habits(paragraphs):
    """The habit counts of one episode's paragraphs."""
    text = "\n".join(p[1] if p[0] != "turn" else f"{p[1][0]}: {p[1][1]}" for p in paragraphs)
    h = collections.Counter()
    h["eleven"] = len(ELEVEN.findall(text))
    h["eleven, not the clock's"] = h["eleven"] - len(CLOCK_ELEVEN.findall(text))
    h["forty"] = len(FORTY.findall(text))
    for direction in directions_of(paragraphs):
        for label, pattern in PAUSES:
            n = len(pattern.findall(direction))
            h["pause: " + label] += n
            h["pause and silence directions"] += n
    h["It's not X. It's Y."] = sum(len(NOT_X_BUT_Y.findall(p[1][1])) for p in paragraphs if p[0] == "turn")
    scenes = scenes_of(paragraphs)
    headings = [heading for heading, _ in scenes if heading]
    h["headings"] = len(headings)
    h["headings with a clock time"] = sum(1 for x in headings if CLOCK_TIME.search(x))
    h["headings with a clock time or time of day"] = sum(
        1 for x in headings if CLOCK_TIME.search(x) or TIME_OF_DAY.search(x))
    h["first heading names a month"] = int(bool(headings) and bool(
        re.search(r"\b(?:%s)\b" % "|".join(MONTHS), headings[0])))
    h["evening or night among the last three scenes"] = int(any(LATE.search(x) for x in headings[-3:]))
    last_speakers = {p[1][0] for p in scenes[-1][1] if p[0] == "turn"}
    h["last scene has two speakers or fewer"] = int(len(last_speakers) <= 2)
    ending = " ".join(p[1] if p[0] != "turn" else p[1][1] for p in paragraphs[-2:])
    buttons = [label for label, pattern in BUTTONS if pattern.search(ending)]
    h["closes on a stock button"] = int(bool(buttons))
    for label in buttons:
        h["button: " + label] = 1
    h["slow clock"] = int(bool(SLOW_CLOCK.search(text)))
    h["chowder"] = int(bool(CHOWDER.search(text)))
    h["\"Grandfather always said\""] = int(bool(GRANDFATHER_SAID.search(text)))
    return h


def voice(episodes):
    """Turn and scene figures of a set of episodes: overall and for HESTRA and IVELLE."""
    lengths = [len(spoken(p[1][1])) for _, _, _, ps in episodes for p in ps if p[0] == "turn"]
    v = {
        "episodes": len(episodes),
        "words per turn": sum(lengths) / max(1, len(lengths)),
        "turns under 6 words": sum(1 for n in lengths if n < 6) / max(1, len(lengths)),
        "scenes per episode": sum(len(scenes_of(ps)) for _, _, _, ps in episodes) / max(1, len(episodes)),
    }
    for name in ("HESTRA", "IVELLE"):
        said = [p[1][1] for _, _, _, ps in episodes for p in ps if p[0] == "turn" and p[1][0] == name]
        v[name + " words per turn"] = sum(len(spoken(s)) for s in said) / max(1, len(said))
        v[name + " questions"] = sum(1 for s in said if "?" in INLINE_DIRECTION.sub(" ", s)) / max(1, len(said))
    return v


EPISODE_HABITS = ["eleven", "eleven, not the clock's", "forty", "pause and silence directions",
                  "It's not X. It's Y."]
SHARE_HABITS = ["first heading names a month", "evening or night among the last three scenes",
                "last scene has two speakers or fewer", "closes on a stock button",
                "slow clock", "chowder", "\"Grandfather always said\""]
# The episode flags of the per-episode list, in the order of SHARE_HABITS.


def habits_report(episodes, writer=None):
    """The lines of the --habits report for the episodes (of one writer, if named)."""
    if writer:
        episodes = [e for e in episodes if e[2].casefold() == writer.casefold()]
    per = {number: episode_habits(ps) for number, _, _, ps in episodes}
    total = sum(per.values(), collections.Counter())
    n = len(episodes)
    out = [f"House habits in {n} episode(s)" + (f" by {writer}" if writer else "") + ":"]
    for key in EPISODE_HABITS:
        having = sum(1 for h in per.values() if h[key])
        out.append(f"  {key}: {total[key]} in {having} episode(s), {total[key] / max(1, n):.1f} an episode")
        if key == "pause and silence directions":
            out += [f"    {label}: {total['pause: ' + label]}" for label, _ in PAUSES]
    out.append(f"  headings with a clock time: {total['headings with a clock time']} of {total['headings']}"
               f" ({total['headings with a clock time'] / max(1, total['headings']):.0%});"
               f" with a clock time or time of day: {total['headings with a clock time or time of day']}"
               f" ({total['headings with a clock time or time of day'] / max(1, total['headings']):.0%})")
    for key in SHARE_HABITS:
        out.append(f"  episodes: {key}: {total[key]} of {n}")
        if key == "closes on a stock button":
            out += [f"    {label}: {total['button: ' + label]}" for label, _ in BUTTONS]
    writers = sorted({e[2] for e in episodes})
    out.append("By writer: episodes, words per turn, turns under 6 words, scenes per episode;"
               " HESTRA and IVELLE words per turn and questions")
    for name in writers:
        v = voice([e for e in episodes if e[2] == name])
        out.append(f"  {name}: {v['episodes']}, {v['words per turn']:.1f} words, "
                   f"{v['turns under 6 words']:.0%} short, {v['scenes per episode']:.1f} scenes; "
                   f"HESTRA {v['HESTRA words per turn']:.1f} words, {v['HESTRA questions']:.0%} questions; "
                   f"IVELLE {v['IVELLE words per turn']:.1f} words, {v['IVELLE questions']:.0%} questions")
    if writer:
        out.append("By episode: eleven (not the clock's), forty, pause directions, It's not X. It's Y.,"
                   " headings with a clock time; flags (x = has it): month in the first heading,"
                   " late scene in the last three, last scene of two speakers or fewer, stock button,"
                   " slow clock, chowder, \"Grandfather always said\"")
        for number, h in per.items():
            flags = "".join("x" if h[k] else "." for k in SHARE_HABITS)
            out.append(f"  {number}: {h['eleven']} ({h[EPISODE_HABITS[1]]}), {h['forty']}, "
                       f"{h['pause and silence directions']}, {h[EPISODE_HABITS[4]]}, "
                       f"{h['headings with a clock time']}/{h['headings']}, {flags}")
    return out


def habit_rows(episodes):
    """(habit, count) for the comparison of two sets of episodes; a share of
    headings is given as a fraction."""
    total = sum((episode_habits(ps) for _, _, _, ps in episodes), collections.Counter())
    rows = [(key, total[key]) for key in EPISODE_HABITS]
    rows.append(("headings with a clock time", total["headings with a clock time"] / max(1, total["headings"])))
    rows += [(f"episodes: {key}", total[key]) for key in SHARE_HABITS]
    return rows


def habits_comparison(before, after, writer=None):
    """The lines comparing the habits of two sets of episodes (of one writer, if named)."""
    if writer:
        before = [e for e in before if e[2].casefold() == writer.casefold()]
        after = [e for e in after if e[2].casefold() == writer.casefold()]
    out = [f"House habits, before ({len(before)} episodes) and after ({len(after)})"
           + (f", {writer}" if writer else "") + ":"]
    for (label, was), (_, now) in zip(habit_rows(before), habit_rows(after)):
        change = f"{now / was:.0%} of before" if was else "none before"
        if isinstance(was, float):
            out.append(f"  {label}: {was:.0%} -> {now:.0%} ({change})")
        else:
            out.append(f"  {label}: {was} -> {now} ({change})")
    return out


# The continuity ledger (res/transcripts/ledger.md) holds, in fenced blocks, the
# facts a program can hold the sources to: the titles, the canonical spellings
# with the wrong ones seen or feared, and names each establishing episode must
# contain.

LEDGER_BLOCKS = ("titles", "spellings", "names")


class LedgerError(Exception):
    """A line of the ledger's blocks that does not parse, with its line number."""

    def __init__(self, path, line, message):
        super().__init__(f"{path}:{line}: {message}")


def parse_ledger(text, path="ledger.md"):
    """Returns {"titles": {NNN: title}, "spellings": [(canonical, [wrong])],
    "names": [(name, NNN)]} from the ledger's fenced blocks."""
    ledger = {"titles": {}, "spellings": [], "names": []}
    block = None
    seen = set()
    for number, line in enumerate(text.split("\n"), 1):
        stripped = line.strip()
        if stripped.startswith("```"):
            kind = stripped[3:].strip()
            if block is None and kind in LEDGER_BLOCKS:
                block = kind
                seen.add(kind)
            else:
                block = None
            continue
        if block is None or not stripped:
            continue
        left, bar, right = (part.strip() for part in stripped.partition("|"))
        if not bar or not left or not right or "|" in right:
            raise LedgerError(path, number, f'a {block} line is "left | right"')
        if block == "titles":
            if not re.fullmatch(r"[1-6]\d\d", left):
                raise LedgerError(path, number, f"not an episode number: {left!r}")
            if left in ledger["titles"]:
                raise LedgerError(path, number, f"episode {left} has a title already")
            ledger["titles"][left] = right
        elif block == "spellings":
            wrong = [w.strip() for w in right.split(",")]
            if not all(wrong):
                raise LedgerError(path, number, "an empty spelling")
            ledger["spellings"].append((left, wrong))
        else:
            if not re.fullmatch(r"[1-6]\d\d", right):
                raise LedgerError(path, number, f"not an episode number: {right!r}")
            ledger["names"].append((left, right))
    missing = [kind for kind in LEDGER_BLOCKS if kind not in seen]
    if missing:
        raise LedgerError(path, 0, "no " + ", ".join(f"```{kind} block" for kind in missing))
    return ledger


def phrase(name):
    """A pattern for a name as a whole phrase, whatever its case."""
    edge_start = r"(?<!\w)" if re.match(r"\w", name) else ""
    edge_end = r"(?!\w)" if re.search(r"\w\Z", name) else ""
    return re.compile(edge_start + re.escape(name) + edge_end, re.I)


def paragraph_text(paragraph):
    kind, text, _ = paragraph
    return f"{text[0]}: {text[1]}" if kind == "turn" else text


def paragraphs_of(text):
    """(first line number, text joined on spaces) of each blank-line-separated
    paragraph of a document."""
    out, current, start = [], [], 0
    for number, line in enumerate(text.split("\n") + [""], 1):
        if line.strip():
            start = start if current else number
            current.append(line.strip())
        elif current:
            out.append((start, " ".join(current)))
            current = []
    return out


def ledger_faults(episodes, ledger, source_dir, documents=()):
    """The faults of the sources against the ledger, one line each, naming
    the file and line where there is one. documents: (path, text) of other
    files beside them (the bible) that are held to the spellings too."""
    faults = []
    by_number = {number: (title, paragraphs) for number, title, _, paragraphs in episodes}
    where = lambda number, line: f"{pathlib.Path(source_dir) / (number + '.txt')}:{line}"

    titles = collections.defaultdict(list)
    for number, title, _, _ in episodes:
        titles[title.casefold()].append(number)
    for numbers in titles.values():
        if len(numbers) > 1:
            faults.append(f"{where(numbers[-1], 1)}: the title {by_number[numbers[-1]][0]!r} "
                          f"is used twice (also {', '.join(numbers[:-1])})")
    ledger_titles = collections.defaultdict(list)
    for number, title in ledger["titles"].items():
        ledger_titles[title.casefold()].append(number)
    for title, numbers in ledger_titles.items():
        if len(numbers) > 1:
            faults.append(f"ledger: the title {ledger['titles'][numbers[0]]!r} is given to "
                          f"{' and '.join(numbers)}")

    for number, (title, _) in by_number.items():
        if number not in ledger["titles"]:
            faults.append(f"{where(number, 1)}: episode {number} is not in the ledger's titles")
        elif ledger["titles"][number] != title:
            faults.append(f"{where(number, 1)}: the title is {title!r}, the ledger says "
                          f"{ledger['titles'][number]!r}")
    for number in ledger["titles"]:
        if number not in by_number:
            faults.append(f"ledger: episode {number} has a title but no source")

    wrong = {}
    for canonical, spellings in ledger["spellings"]:
        for w in spellings:
            wrong.setdefault(w.casefold(), (canonical, phrase(w)))

    def misspelt(place, text):
        found = {}
        for canonical, pattern in wrong.values():
            for m in pattern.finditer(text):
                found.setdefault(m.span(), (m.group(0), canonical))
        for _, (seen, canonical) in sorted(found.items()):
            faults.append(f"{place}: {seen!r} should read {canonical!r}")

    for number, (title, paragraphs) in by_number.items():
        for line, text in [(1, title)] + [(p[2], paragraph_text(p)) for p in paragraphs]:
            misspelt(where(number, line), text)
    for path, text in documents:
        for line, paragraph in paragraphs_of(text):
            misspelt(f"{path}:{line}", paragraph)

    for name, number in ledger["names"]:
        if number not in by_number:
            faults.append(f"ledger: {name!r} is established in {number}, which has no source")
            continue
        title, paragraphs = by_number[number]
        text = "\n".join([title] + [paragraph_text(p) for p in paragraphs])
        if not phrase(name).search(text):
            faults.append(f"{where(number, 1)}: the ledger says {number} establishes {name!r}, "
                          f"and it is not there")
    return faults


def show(value):
    return f"{value:.1%}" if isinstance(value, float) else f"{value:,}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("transcripts", type=pathlib.Path, help="the resource file, or the folder of sources")
    parser.add_argument("--check", action="store_true", help="exit with status 1 when a figure misses its target")
    parser.add_argument("--show", type=int, default=0, metavar="N", help="list the N worst repeats of each kind")
    parser.add_argument("--habits", action="store_true",
                        help="count the house habits in a folder of sources instead")
    parser.add_argument("--writer", metavar="NAME", help="with --habits: only this writer's episodes")
    parser.add_argument("--before", type=pathlib.Path, metavar="DIR",
                        help="with --habits: compare with the sources in DIR (an earlier draft)")
    parser.add_argument("--ledger", type=pathlib.Path, metavar="FILE",
                        help="hold the sources to this continuity ledger (default: ledger.md in the folder)")
    args = parser.parse_args()
    ledger_path = args.ledger
    if ledger_path is None and args.transcripts.is_dir() and (args.transcripts / "ledger.md").is_file():
        ledger_path = args.transcripts / "ledger.md"
    if ledger_path and not args.transcripts.is_dir():
        print("corpus_figures: the ledger is checked against a folder of sources", file=sys.stderr)
        return 1
    if args.habits:
        if not args.transcripts.is_dir():
            print("corpus_figures: --habits reads a folder of sources", file=sys.stderr)
            return 1
        episodes, errors = read_sources(args.transcripts)
        for e in errors:
            print(f"corpus_figures: left out: {e}", file=sys.stderr)
        if args.writer and not any(e[2].casefold() == args.writer.casefold() for e in episodes):
            print(f"corpus_figures: no episodes by {args.writer!r}", file=sys.stderr)
            return 1
        if args.before:
            if not args.before.is_dir():
                print("corpus_figures: --before reads a folder of sources", file=sys.stderr)
                return 1
            print("\n".join(habits_comparison(read_sources(args.before)[0], episodes, args.writer)))
        else:
            print("\n".join(habits_report(episodes, args.writer)))
        return 0
    errors = []
    try:
        if args.transcripts.is_dir():
            data, errors = build_corpus.build(args.transcripts, skip_faulty=True)
        else:
            data = args.transcripts.read_bytes()
    except (OSError, build_corpus.SourceError) as e:
        print(f"corpus_figures: {e}", file=sys.stderr)
        return 1
    for e in errors:
        print(f"corpus_figures: left out: {e}", file=sys.stderr)
    f, worst = figures(data.decode("cp1252"))

    print(f"{f['episodes']} episodes, {show(f['bytes'])} bytes, {show(f['turns'])} turns, "
          f"{show(f['dialogue_words'])} words of dialogue")
    missed = []
    for key, label, passes in TARGETS:
        ok = passes(f[key])
        missed += [] if ok else [label]
        print(f"{'ok  ' if ok else 'MISS'} {label}: {show(f[key])}")
    for kind, items in worst.items():
        for n, what in items[:args.show]:
            print(f"  {kind}: {n}  {what}")
    if ledger_path:
        try:
            ledger = parse_ledger(ledger_path.read_text(encoding="utf-8"), ledger_path)
        except (OSError, UnicodeDecodeError, LedgerError) as e:
            print(f"corpus_figures: {e}", file=sys.stderr)
            return 1
        # The ledger lists the wrong spellings; any copy of it is left out.
        documents = [(p, p.read_text(encoding="utf-8")) for p in sorted(args.transcripts.glob("*.md"))
                     if p.name != "ledger.md" and p.resolve() != ledger_path.resolve()]
        faults = ledger_faults(read_sources(args.transcripts)[0], ledger, args.transcripts, documents)
        label = f"agrees with the ledger ({ledger_path.name})"
        missed += [label] if faults else []
        print(f"{'MISS' if faults else 'ok  '} {label}: {len(faults)} fault(s)")
        for fault in faults:
            print(f"  {fault}")
    if args.check and (missed or errors):
        print(f"corpus_figures: {len(missed)} figure(s) miss their target", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
