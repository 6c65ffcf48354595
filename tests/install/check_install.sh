#!/usr/bin/env bash
# Installs a built tree into a scratch prefix and checks what a user and a
# desktop would find there, and that the Debian packages' lists share it out.
#   check_install.sh BUILD_DIR SOURCE_DIR APP_ID PACKAGE VERSION WITH_GUI
# Works only in its own temporary directory, so it can run beside other
# tests; it installs, and never builds.
set -euo pipefail

build=$1 src=$2 id=$3 package=$4 version=$5 gui=$6

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvoni-install.XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
# A command that stops the script under set -e names itself.
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# PNG width and height from the IHDR chunk, as "WxH".
png_size() {
    local w h
    w=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
    h=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
    echo "${w}x${h}"
}

# --- the tree that cmake --install makes --------------------------------------
# The prefix is <root>/usr so that appstreamcli validate-tree can check the
# metainfo against the desktop entry and icons beside it.
root=$work/root
prefix=$root/usr
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
    cat "$work/install.log" >&2
    fail "cmake --install"
    exit 1
}

expected=(
    "bin/tarvonidb-search"
    "share/man/man1/tarvonidb-search.1.gz"
    "share/doc/$package/copyright"
    "share/doc/$package/changelog.gz"
)
icons=()
if [ "$gui" = 1 ]; then
    expected+=(
        "bin/tarvonidb"
        "share/man/man1/tarvonidb.1.gz"
        "share/applications/$id.desktop"
        "share/metainfo/$id.metainfo.xml"
    )
    for art in "$src"/res/icons/tarvoni-*.png; do
        [ -e "$art" ] || continue
        n=${art##*/tarvoni-}
        n=${n%.png}
        icons+=("$n")
        expected+=("share/icons/hicolor/${n}x${n}/apps/$id.png")
    done
fi
printf '%s\n' "${expected[@]}" | sort >"$work/expected.txt"
(cd "$prefix" && find . -type f | sed 's|^\./||' | sort) >"$work/installed.txt"
if diff -u "$work/expected.txt" "$work/installed.txt"; then
    pass "installed files are exactly the expected layout"
else
    fail "installed layout differs from the expected one (- expected, + installed)"
fi

for exe in "$prefix"/bin/*; do
    [ -x "$exe" ] || fail "$exe is not executable"
done

# The installed command line carries its transcripts inside itself: it must
# work from the prefix with nothing of the build or source tree in reach.
if out=$(cd "$work" && env -i PATH=/usr/bin:/bin "$prefix/bin/tarvonidb-search" --version 2>&1); then
    if grep -q "$version" <<<"$out"; then
        pass "installed tarvonidb-search --version: $(head -n1 <<<"$out")"
    else
        fail "--version does not name $version: $out"
    fi
else
    fail "installed tarvonidb-search --version failed: $out"
fi
if out=$(cd "$work" && env -i PATH=/usr/bin:/bin "$prefix/bin/tarvonidb-search" --gorvin 2>&1); then
    grep -q '^Matches found: \|^More than 100 matches found' <<<"$out" \
        && pass "installed tarvonidb-search searches its built-in transcripts" \
        || fail "search from the prefix printed no summary line: $(head -n3 <<<"$out")"
else
    fail "search from the prefix failed: $(head -n3 <<<"$out")"
fi

# --- manual page ----------------------------------------------------------------
man1=$prefix/share/man/man1
for page in "$man1"/*.1.gz; do
    zcat "$page" >"$work/page.1"
    if warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$work/page.1" 2>&1) && [ -z "$warnings" ]; then
        pass "${page##*/} formats without warnings"
    else
        fail "${page##*/}: groff warnings: $warnings"
    fi
    grep -q "$version" "$work/page.1" || fail "${page##*/} does not carry version $version"
    if grep -q '@[A-Z_]*@' "$work/page.1"; then fail "${page##*/} has unconfigured @VARIABLES@"; fi
done
# Every option that --help offers must be documented in the manual page.
page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$man1/tarvonidb-search.1.gz" 2>/dev/null)
help=$("$prefix/bin/tarvonidb-search" --help 2>&1) || fail "--help failed"
options=$(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
[ -n "$options" ] || fail "--help lists no options"
missing=()
for opt in $options; do
    grep -q -- "$opt" <<<"$page" || missing+=("$opt")
done
if ((${#missing[@]})); then
    fail "options in --help missing from the manual page: ${missing[*]}"
else
    pass "manual page documents every option of --help: $(echo $options)"
fi
# The examples must run as printed, and find something, in the built-in
# transcripts. The update check is left out: it would reach past this machine.
examples=$(sed -n '/^EXAMPLES/,/^[A-Z]/p' <<<"$page" | sed -n 's/^ *\(tarvonidb-search [^|]*\)$/\1/p' |
           grep -v -- '--check-update' || true)
[ -n "$examples" ] || fail "no runnable examples found in the manual page"
while read -r example; do
    if (cd "$work" && PATH=$prefix/bin:/usr/bin:/bin eval "$example" >"$work/example.out" 2>"$work/example.err"); then
        # An example that finds nothing shows the reader nothing.
        if [ ! -s "$work/example.out" ] || grep -qx 'Matches found: 0' "$work/example.out"; then
            fail "example finds nothing: $example"
        else
            pass "example runs: $example"
        fi
    else
        fail "example fails: $example: $(cat "$work/example.err")"
    fi
done <<<"$examples"
for section in SYNOPSIS DESCRIPTION OPTIONS OUTPUT 'EXIT STATUS' ENVIRONMENT; do
    grep -q "^$section" <<<"$page" || fail "manual page has no $section section"
done

# --- desktop integration --------------------------------------------------------
if [ "$gui" = 1 ]; then
    desktop=$prefix/share/applications/$id.desktop
    metainfo=$prefix/share/metainfo/$id.metainfo.xml
    if out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ]; then
        pass "desktop-file-validate $id.desktop"
    else
        fail "desktop-file-validate: $out"
    fi
    for line in "Name=The Tarvoni Database" "Exec=tarvonidb" "Icon=$id" "Type=Application"; do
        grep -qx "$line" "$desktop" || fail "desktop entry lacks '$line'"
    done
    grep -q '^Categories=.' "$desktop" || fail "desktop entry has no Categories"

    if out=$(appstreamcli validate --no-net "$metainfo" 2>&1); then
        pass "appstreamcli validate --no-net $id.metainfo.xml"
    else
        fail "appstreamcli validate: $out"
    fi
    # validate-tree also matches the metainfo with the desktop entry and the
    # icon that it names.
    if out=$(appstreamcli validate-tree --no-net "$root" 2>&1); then
        pass "appstreamcli validate-tree"
    else
        fail "appstreamcli validate-tree: $out"
    fi
    for pattern in "<id>$id</id>" "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
                   "<release version=\"$version\"" "<binary>tarvonidb</binary>" \
                   "<image>https://" "<content_rating"; do
        grep -qF "$pattern" "$metainfo" || fail "metainfo lacks $pattern"
    done

    for n in 16 32; do
        printf '%s\n' "${icons[@]}" | grep -qx "$n" || fail "no ${n}x$n icon in res/icons"
    done
    for n in "${icons[@]}"; do
        icon=$prefix/share/icons/hicolor/${n}x$n/apps/$id.png
        [ -f "$icon" ] || continue
        size=$(png_size "$icon")
        [ "$size" = "${n}x$n" ] || fail "icon in ${n}x$n/ is $size"
    done
    pass "icons in the hicolor theme: $(printf '%s\n' "${icons[@]}" | sort -n | tr '\n' ' ')"
fi

# --- Debian packages --------------------------------------------------------------
# debian/*.install split the installed tree between the two packages
# (tools/build-debian-packages.sh builds them); every installed file must
# land in exactly one of them or be named in debian/not-installed, and the
# command line's package must hold nothing of the desktop program.
owners() {  # the packages (or "not-installed") whose lists claim usr/$1
    local list entry
    for list in "$src"/debian/*.install "$src"/debian/not-installed; do
        while read -r entry _; do
            [ -n "$entry" ] && [ "${entry#\#}" = "$entry" ] || continue
            case "usr/$1" in
            "$entry" | "$entry"/*) basename "$list" .install ;;
            esac
        done <"$list"
    done
}
while read -r f; do
    claimed=$(owners "$f")
    if [ -z "$claimed" ]; then
        fail "$f is installed but in no Debian package"
    elif [ "$(wc -l <<<"$claimed")" -ne 1 ]; then
        fail "$f is claimed by more than one Debian package: $(echo $claimed)"
    elif [ "$claimed" = "$package-search" ] && [ "${f#bin/tarvonidb-search}" = "$f" ] &&
         [ "${f#share/man/man1/tarvonidb-search}" = "$f" ]; then
        fail "$f of the desktop program is in the command line's package"
    fi
done <"$work/installed.txt"
((failures)) || pass "debian/*.install place every installed file in one package"
# Every listed path is installed, so dh_install finds what it is told to.
for list in "$src"/debian/*.install; do
    while read -r entry _; do
        [ -n "$entry" ] || continue
        [ -e "$root/$entry" ] || fail "${list##*/} names $entry, which the install lacks"
    done <"$list"
done

if ((failures)); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all install checks passed"
