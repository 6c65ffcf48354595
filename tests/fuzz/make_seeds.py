#!/usr/bin/env python3
"""Writes the hand-made seed inputs of the fuzz targets into seeds/<target>/.

The targets read their input with libFuzzer's FuzzedDataProvider: texts from
the front, numbers from the back (the last byte is the lowest). The seeds are
small corpora in the transcript format, plus a few malformed ones, each with
a search form that finds something in them."""
import os
import re
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def project_version():
    """The version the build gives the program (cmake/TarvoniSettings.cmake)."""
    with open(os.path.join(HERE, "..", "..", "cmake", "TarvoniSettings.cmake"), encoding="utf-8") as settings:
        return re.search(r"^set\(TARVONI_VERSION (\S+)\)", settings.read(), re.M).group(1).encode("ascii")


def episode(number, lines):
    body = "".join(line + "\r\n" for line in lines)
    return f"{{Episode #{number}.TXT}} \r\n" + body


SMALL = (
    episode("104", ["-" * 72, "   The Lantern Fair", "-" * 72, "",
                    "GORVIN: Did anyone see where the lantern went?", "",
                    "Hestra: It floated off over the river.", "",
                    "[The market square, dusk]", "", "KELVANE: Then we follow it.", "",
                    "THE END", ""])
    + episode("017", ["-" * 72, "   Salt and Copper", "-" * 72, "",
                      "LIMORA: The copper kettle is singing again.", "",
                      "BASTRO: Kettles don't sing, they whistle.", "",
                      "IVELLE: This one sings. \x93Caf\xe9\x94 songs, mostly.", "",
                      "GORVIN: Don't encourage it.", ""])
    + episode("233", ["-" * 75, "      The Long Way Round", "-" * 75, "",
                      "HESTRA: We could take the long way round.", "",
                      "GORVIN: We always take the long way round.", "",
                      "MARSH: (from off) I heard that!", ""])
).encode("latin-1")  # \x93 etc. stand for the Windows-1252 bytes

MALFORMED = [
    b"",
    b"{Episode #001.TXT} \r\n",
    b"GORVIN: no header at all\r\n",
    b"GORVIN: before the first header\r\n{Episode #002.TXT} \r\nGORVIN: after\r\n",
    b"GORVIN: a } before a {Episode #003.TXT} \r\nGORVIN: then\r\n",
    b"{Episode #004.TXT} \r\nGORVIN: braces {inside} the text\r\n",
    b"{Episode #005.TXT} \r\nGORVIN: last\r\n{Episode #006.TXT}",
    b"{Episode #007.TXT} \r\nGORVIN: a NUL\x00 then more GORVIN:\r\n",
    b"{Episode #008.TXT} \rGORVIN: lone CR\rGORVIN: lone LF\n",
    b"{Episode #009.TXT} \r\nGORVIN: \x81\x8d\x8f\x90\x9d undefined\r\n",
    b"{Episode #01}{Episode #010.TXT}GORVIN: cut header\r\n",
]


def uint(value, size):
    """A number as FuzzedDataProvider reads it from the end of the input."""
    return bytes(reversed(value.to_bytes(size, "big")))


def text(s):
    """A text as ConsumeRandomLengthString reads it: backslashes doubled,
    ended by a backslash and another byte."""
    return s.replace(b"\\", b"\\\\") + b"\\ "


def search_seed(corpus, phrases, flags, cap=0, repeat=0, selection=1, sources=None):
    sources = sources or [(0, 0)] * 4
    tail = b""
    # Read from the end in this order: flags, cap, repeat, selection, then
    # mode and offset of each of the four phrases.
    tail = uint(flags, 2) + tail
    tail = uint(cap, 1) + tail
    tail = uint(repeat, 1) + tail
    tail = uint(selection, 2) + tail
    for mode, offset in sources:
        tail = uint(mode, 1) + tail
        tail = uint(offset, 2) + tail
    head = b"".join(text(p) for p in phrases)
    return head + corpus + tail


def write(target, name, data):
    folder = os.path.join(HERE, "seeds", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    GORVIN = 0x040
    HESTRA = 0x020
    PHRASE2 = 0x001
    OTHER = 0x010
    write("fuzz_search", "phrase", search_seed(SMALL, [b"LONG WAY", b"", b"", b""], 0))
    write("fuzz_search", "tags", search_seed(SMALL, [b"", b"", b"", b"MARSH"], GORVIN | HESTRA | OTHER))
    write("fuzz_search", "two_phrases", search_seed(SMALL, [b"KETTLE", b"SINGS", b"", b""], PHRASE2))
    write("fuzz_search", "the_end", search_seed(SMALL, [b"THE END", b"", b"", b""], 0, selection=2))
    write("fuzz_search", "cap", search_seed(SMALL, [b"GORVIN:", b"", b"", b""], 0, repeat=255))
    write("fuzz_search", "small_cap", search_seed(SMALL, [b"GORVIN:", b"", b"", b""], 0, cap=130, repeat=200))
    write("fuzz_search", "from_corpus", search_seed(SMALL, [b"", b"", b"", b""], 0, sources=[(1 | 6 << 2, 300)] * 4))
    for i, corpus in enumerate(MALFORMED):
        write("fuzz_search", f"malformed_{i:02}", search_seed(corpus, [b"GORVIN:", b"", b"", b""], 0))
        write("fuzz_script", f"malformed_{i:02}", text(b"Episode #00" + bytes([0x30 + i % 10])) + corpus + uint(0, 2) + uint(0, 1))

    write("fuzz_script", "label", text(b"Episode #017") + SMALL + uint(0, 2) + uint(0, 1))
    write("fuzz_script", "last", text(b"Episode #233") + SMALL + uint(0, 2) + uint(0, 1))
    write("fuzz_script", "from_corpus", text(b"") + SMALL + uint(1, 2) + uint(1 | 3 << 1, 1))

    # SplitText: the separator set from the front, counts from the back.
    write("fuzz_split", "lines", b"\r\n" + SMALL[:400] + uint(0, 1) + uint(1, 1))
    write("fuzz_split", "fields", b"#" + b"1.0.6#http://tarvoni-database.example.org/#\r\n" + uint(1, 1) + uint(0, 1))
    write("fuzz_split", "empty_pieces", b"#" + b"A##B#" + uint(2, 1) + uint(0, 1))

    # FillResultTree: the match count from the back, excerpts from the front.
    write("fuzz_result_tree", "lines", text(SMALL[:800]) + text(b"\r\n\r\n") + text(b"") + uint(3, 1))
    write("fuzz_result_tree", "many", text(SMALL[100:900]) + text(b" \r\n  \r\r") + uint(0xff, 1))

    # The version file: the current-version choice from the back, the
    # contact and then the file from the front.
    contact = text(b"support@tarvoni-database.example.org")
    for name, body, mode in [
        ("current", project_version() + b"#http://tarvoni-database.example.org/#\r\n", 0),
        ("update", b"1.0.6#http://tarvoni-database.example.org/get.html#", 0),
        ("no_second_hash", b"1.1.0#http://tarvoni-database.example.org/\r\n", 0),
        ("malformed", project_version() + b"\r\n", 0),
        ("not_found", b"<html><title>404 Not Found</title></html>", 0),
        ("leading_hash", b"#http://tarvoni-database.example.org/#", 1),
        ("cp1252", b"1.0.6 \x96 beta#http://tarvoni-database.example.org/caf\xe9#", 1),
    ]:
        write("fuzz_version_file", name, contact + body + uint(mode, 1))

    # HTTP answers: first, second and third reply from the front, the
    # credentials choice from the back.
    ok = b"HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n1.0.6#http://tarvoni-database.example.org/#"
    for name, first, second, confirm in [
        ("ok", ok, b"", 0),
        ("not_found", b"HTTP/1.0 404 Not Found\r\n\r\n<h1>404</h1>", b"", 0),
        ("redirect", b"HTTP/1.0 302 Found\r\nLocation: http://mirror.tarvoni-database.example.org/curver.txt\r\n\r\n", ok, 0),
        ("redirect_relative", b"HTTP/1.0 301 Moved\r\nLocation: /v2/curver.txt\r\n\r\n", ok, 0),
        ("content_location", b"HTTP/1.0 303 See Other\r\nContent-Location: http://a.example.org/x\r\nLocation:  http://b.example.org/y \r\n\r\n", ok, 0),
        ("redirect_https", b"HTTP/1.0 302 Found\r\nlocation: https://tarvoni-database.example.org/curver.txt\r\n\r\n", b"HTTP/1.0 200 Connection established\r\n\r\n", 0),
        ("redirect_twice", b"HTTP/1.0 302 Found\r\nLocation: http://a.example.org/1\r\n\r\n", b"HTTP/1.0 302 Found\r\nLocation: http://a.example.org/2\r\n\r\n", 0),
        ("credentials", b"HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"x\"\r\n\r\n", b"HTTP/1.0 302 Found\r\nLocation: http://other.example.org/curver.txt\r\n\r\n", 1),
        # A folded first header line after a redirect or a resend (libcurl
        # 7.88 on a reused handle wrote to freed memory).
        ("folded_after_redirect", b"HTTP/1.0 302 Found\r\nLocation: http://a.example.org/1\r\n\r\n", b"HTTP/1.0 200 OK\r\n X-Folded: 2\r\n\r\nbody", 0),
        ("folded_after_credentials", b"HTTP/1.0 401 Unauthorized\r\n\r\n", b"HTTP/1.0 200 OK\r\n X-Folded: 2\r\n\r\nbody", 1),
        ("short_body", b"HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n1.0.6#", b"", 0),
        ("chunked", b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n6\r\n1.0.6#\r\n0\r\n\r\n", b"", 0),
    ]:
        write("fuzz_http_fetch", name, text(first) + text(second) + ok + uint(confirm, 1))

    write("fuzz_cp1252", "corpus", SMALL[:600])
    write("fuzz_cp1252", "all_bytes", bytes(range(256)))
    write("fuzz_cp1252", "utf8", "Caf\u00e9 \u201cquoted\u201d \u2026 \u20ac \u0081 \u0178".encode("utf-8"))
    write("fuzz_cp1252", "not_cp1252", "\u4e2d \u2603 \U0001f600".encode("utf-8") + b"\xc0\x80\xed\xa0\x80")

    # The --corpus reader: a mode byte (bit 0: streamed through a pipe, bits 1
    # to 3: the change after loading, bit 7: the end found while searching),
    # an amount, then the file.
    for name, mode, amount, data in [
        ("mapped", 0, 0, SMALL),
        ("streamed", 1, 0, SMALL),
        ("truncated", 1 << 1, 100, SMALL),
        ("grown", 2 << 1, 3, SMALL),
        ("rewritten", 3 << 1, 77, SMALL),
        ("rewritten_same_time", 4 << 1 | 0x80, 200, SMALL),
        ("nul_inside", 0x80, 0, SMALL[:300] + b"\0" + SMALL[300:]),
    ]:
        write("fuzz_corpus_file", name, bytes([mode, amount]) + data)

    # The credentials prompt: the host's length (bit 7: https), then host and realm.
    for name, data in [
        ("plain", b"updates.example.org:8080Staff"),
        ("latin1", b"hCaf\xe9 \xdf"),
        ("utf8", b"hCaf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8d\xb7"),
        ("controls", b"h\x1b]0;owned\x07\xc2\x9b\xe2\x80\xae"),
        ("long", b"h" + b"W" * 100),
    ]:
        host = 24 if name == "plain" else 1
        write("fuzz_credentials_prompt", name, bytes([host | (0x80 if name == "utf8" else 0)]) + data)

if __name__ == "__main__":
    main()
