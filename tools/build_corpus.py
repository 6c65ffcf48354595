#!/usr/bin/env python3
"""Turns the episode sources in res/transcripts into the transcripts resource.

Each source is a UTF-8 file NNN.txt: "title:" and "writer:" lines, a blank
line, then paragraphs separated by blank lines: scene headings in square
brackets, stage directions in round brackets and turns ("GORVIN: ...").

The resource is Windows-1252 with CR LF line ends. Each episode opens with its
header line and a title block between hyphen rules; turns are wrapped before
column 80 with indented continuation lines; headings and stage directions
stay on one line each. The transcripts of each series were typed up in a house
style of their own (the rule's length, the indent, names in capitals or
capitalised), and the episodes come in a fixed order that is not the order of
their numbers. The same sources always give the same bytes.
"""

import argparse
import hashlib
import pathlib
import re
import sys
import textwrap

SERIES_TITLES = {
    1: "Two Stars and a Boiler",
    2: "The Offer",
    3: "Aunt Perpetua",
    4: "The Storm",
    5: "Seventy-Five Years",
    6: "The Third Star",
}

# rule: hyphens in the title block's rules; indent: continuation lines of a
# turn; capitalised: speaker names as "Mrs. Dunmore:" instead of "MRS. DUNMORE:".
HOUSE_STYLE = {
    1: dict(rule=72, indent=10, capitalised=False),
    2: dict(rule=72, indent=8, capitalised=False),
    3: dict(rule=75, indent=6, capitalised=False),
    4: dict(rule=72, indent=8, capitalised=True),
    5: dict(rule=75, indent=6, capitalised=False),
    6: dict(rule=72, indent=6, capitalised=False),
}

WRAP_WIDTH = 78           # longest line of a wrapped turn, indent included
LINE_LIMIT = 80           # no wrapped line may reach this column

SPEAKER = re.compile(r"([A-ZÀ-ÖØ-Þ][A-ZÀ-ÖØ-Þ .'\-]*[A-ZÀ-ÖØ-Þ.]): (\S.*)\Z")
REFUSED = {
    "{": "braces belong to episode headers",
    "}": "braces belong to episode headers",
    "\t": "tabs are not allowed; use spaces",
    "\u2018": "use the straight apostrophe (')",
    "\u2019": "use the straight apostrophe (')",
    "\u201c": 'use straight double quotes (")',
    "\u201d": 'use straight double quotes (")',
}


class SourceError(Exception):
    """A fault in an episode source, with the file and line it is on."""

    def __init__(self, path, line, message):
        super().__init__(f"{path}:{line}: {message}")


class SourceErrors(SourceError):
    """The first fault of each faulty source."""

    def __init__(self, errors):
        Exception.__init__(self, "\n".join(str(e) for e in errors))
        self.errors = errors


def check_characters(path, number, text):
    for ch in text:
        if ch in REFUSED:
            raise SourceError(path, number, f"{REFUSED[ch]} (found {ch!r})")
        if ord(ch) < 0x20 or 0x7F <= ord(ch) <= 0x9F:
            raise SourceError(path, number, f"control character U+{ord(ch):04X}")
        try:
            ch.encode("cp1252")
        except UnicodeEncodeError:
            raise SourceError(path, number,
                              f"character U+{ord(ch):04X} {ch!r} cannot be written in Windows-1252") from None


def read_episode(path):
    """Returns (title, writer, paragraphs) of one source file."""
    try:
        raw = path.read_bytes().decode("utf-8")
    except UnicodeDecodeError as e:
        raise SourceError(path, raw_line_of(path.read_bytes(), e.start), "not valid UTF-8") from None
    lines = raw.replace("\r\n", "\n").split("\n")
    for i, line in enumerate(lines, 1):
        check_characters(path, i, line)

    fields = {}
    for i, key in enumerate(("title", "writer"), 1):
        line = lines[i - 1] if i <= len(lines) else ""
        if not line.startswith(key + ":") or not line[len(key) + 1:].strip():
            raise SourceError(path, i, f'expected "{key}: ..."')
        fields[key] = " ".join(line[len(key) + 1:].split())
    if len(lines) < 3 or lines[2].strip():
        raise SourceError(path, 3, "expected a blank line after the title block")

    paragraphs = []          # (kind, text, first line number)
    current, start = [], 0
    for i, line in enumerate(lines[3:] + [""], 4):
        if line.strip():
            if not current:
                start = i
            current.append(line.strip())
            continue
        if current:
            text = " ".join(" ".join(current).split())
            if continues_turn(text) and paragraphs and paragraphs[-1][0] == "turn":
                # "(He sits.) And another thing": the speaker before goes on.
                kind, (name, words), first = paragraphs[-1]
                paragraphs[-1] = (kind, (name, f"{words} {text}"), first)
            else:
                paragraphs.append(classify(path, start, text))
            current = []
    if not paragraphs:
        raise SourceError(path, 4, "the episode has no scenes")
    return fields["title"], fields["writer"], paragraphs


def raw_line_of(data, offset):
    return data.count(b"\n", 0, offset) + 1


def continues_turn(text):
    close = text.find(")")
    return text.startswith("(") and 0 < close < len(text) - 1 and "(" not in text[1:close]


def classify(path, line, text):
    if text.startswith("[") and text.endswith("]"):
        return ("heading", text, line)
    if text.startswith("(") and text.endswith(")"):
        return ("direction", text, line)
    m = SPEAKER.match(text)
    if m:
        return ("turn", (m.group(1), m.group(2)), line)
    raise SourceError(path, line, "a paragraph is a [heading], a (stage direction) or a turn \"NAME: text\"")


def typeset_direction(text):
    """Headings and stage directions get the typographer's quotes and ellipses;
    what the characters say keeps the straight ones people type."""
    text = text.replace("...", "\u2026")
    out = []
    for i, ch in enumerate(text):
        if ch == '"':
            opening = i == 0 or text[i - 1] in " ([\u2014"
            out.append("\u201c" if opening else "\u201d")
        else:
            out.append(ch)
    return "".join(out)


def capitalised(name):
    return "-".join(" ".join(w[:1] + w[1:].lower() for w in part.split(" ")) for part in name.split("-"))


def render_episode(number, title, writer, paragraphs, path):
    series, episode = int(number[0]), int(number[1:])
    style = HOUSE_STYLE[series]
    rule = "-" * style["rule"]
    block = [
        "THE TARVONI",
        f"Series {series} \u2013 Episode {episode} \u2013 \u2018{title}\u2019",
        f"\u201c{SERIES_TITLES[series]}\u201d",
        f"Written by {writer}",
        "Transcript from broadcast",
    ]
    out = [f"{{Episode #{number}.TXT}} ", rule]
    out += [line.center(style["rule"]).rstrip() for line in block]
    out += [rule, ""]
    for kind, text, line in paragraphs:
        if kind == "turn":
            name, words = text
            if style["capitalised"]:
                name = capitalised(name)
            wrapped = textwrap.wrap(f"{name}: {words}", width=WRAP_WIDTH,
                                    subsequent_indent=" " * style["indent"],
                                    break_long_words=False, break_on_hyphens=False)
            for piece in wrapped:
                if len(piece) >= LINE_LIMIT:
                    raise SourceError(path, line, f"a word too long to wrap: {piece.split()[-1]!r}")
            out += wrapped
        else:
            out.append(typeset_direction(text))
        out.append("")
    out.append("THE END")
    return out


def episode_order(number):
    # A fixed shuffle: the transcripts were filed as they came in, not by number.
    return hashlib.sha256(f"tarvoni {number}".encode()).hexdigest()


def build(source_dir, skip_faulty=False):
    """Returns the resource's bytes for the sources in source_dir. A faulty
    source raises SourceErrors naming every faulty file, or with skip_faulty
    is left out (the faults are then in the second value returned)."""
    source_dir = pathlib.Path(source_dir)
    sources = sorted(p for p in source_dir.glob("*.txt") if re.fullmatch(r"[1-6]\d\d", p.stem))
    if not sources:
        raise SourceError(source_dir, 0, "no episode sources (NNN.txt)")
    episodes, errors = [], []
    for path in sources:
        try:
            title, writer, paragraphs = read_episode(path)
            episodes.append((episode_order(path.stem), render_episode(path.stem, title, writer, paragraphs, path)))
        except SourceError as e:
            errors.append(e)
    if errors and not skip_faulty:
        raise SourceErrors(errors)
    episodes.sort()
    text = []
    for i, (key, lines) in enumerate(episodes):
        text += lines
        # As a rule an empty line comes before the next header; a few typists left it out.
        if i + 1 == len(episodes) or int(key, 16) % 17 != 0:
            text.append("")
    data = ("\r\n".join(text) + "\r\n").encode("cp1252")
    return (data, errors) if skip_faulty else data


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("sources", type=pathlib.Path, help="the folder of episode sources")
    parser.add_argument("output", type=pathlib.Path, help="the resource file to write")
    args = parser.parse_args()
    try:
        data = build(args.sources)
    except SourceError as e:
        print(f"build_corpus: {e}", file=sys.stderr)
        return 1
    tmp = args.output.with_name(args.output.name + ".tmp")
    tmp.write_bytes(data)
    tmp.replace(args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
