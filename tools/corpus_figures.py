#!/usr/bin/env python3
"""Prints how varied the transcripts are: what repeats between turns and
episodes, how rich the vocabulary is and who speaks.

Reads the transcripts resource, or a folder of episode sources (built in memory
the way the build does). With --check it exits with status 1 when a figure
misses its target; --show N lists the N worst repeats of each kind, so a
writer can find and rewrite them.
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


def show(value):
    return f"{value:.1%}" if isinstance(value, float) else f"{value:,}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("transcripts", type=pathlib.Path, help="the resource file, or the folder of sources")
    parser.add_argument("--check", action="store_true", help="exit with status 1 when a figure misses its target")
    parser.add_argument("--show", type=int, default=0, metavar="N", help="list the N worst repeats of each kind")
    args = parser.parse_args()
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
    if args.check and (missed or errors):
        print(f"corpus_figures: {len(missed)} figure(s) miss their target", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
