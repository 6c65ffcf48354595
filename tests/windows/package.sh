#!/usr/bin/env bash
# The Windows packages as a user gets them: the zip holds exactly the two
# programs, the README and the licence, and its programs run; the installer,
# run silently under Wine, puts the programs, a Start-menu entry and an
# uninstaller in place, and the uninstaller takes them away again.
#   package.sh BUILD_DIR VERSION
set -uo pipefail
build=$(cd "$1" && pwd)
version_built=$2  # the project's version, which --version names
source "$(dirname "$0")/wine-session.sh"
work=$(mktemp -d)
TARVONI_WINE_CLEANUP="rm -rf '$work'"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }

(cd "$work" && timeout 600 cpack --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null) ||
  { echo "cpack failed" >&2; exit 1; }
zip=$(ls "$work"/out/*.zip)
installer=$(ls "$work"/out/*.exe 2>/dev/null)

top=$(basename "$zip" .zip)
listing=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
want="$top/ $top/LICENSE.txt $top/README.txt $top/tarvonidb-search.exe $top/tarvonidb.exe "
[ "$listing" = "$want" ] || want="$top/LICENSE.txt $top/README.txt $top/tarvonidb-search.exe $top/tarvonidb.exe "
if [ "$listing" = "$want" ]; then ok "zip holds $listing"; else fail "zip holds $listing"; fi
unzip -q "$zip" -d "$work/unzipped"
if head -c 200 "$work/unzipped/$top/README.txt" | grep -q $'\r$'; then ok "README.txt has CR LF lines"; else fail "README.txt has no CR LF lines"; fi

wine_start
version=$(timeout 120 wine "$work/unzipped/$top/tarvonidb-search.exe" --version)
if [ "$version" = "tarvonidb-search (The Tarvoni Database) $version_built" ]; then ok "the zip's program runs: $version"
else fail "the zip's tarvonidb-search.exe --version said: $version"; fi

if [ -z "$installer" ]; then
  echo "no installer (makensis missing): only the zip was checked"
else
  drive=$WINEPREFIX/drive_c
  timeout 300 wine "$installer" /S
  dir="$drive/Program Files/Tarvoni Database"
  for f in tarvonidb.exe tarvonidb-search.exe README.txt LICENSE.txt Uninstall.exe; do
    [ -f "$dir/$f" ] || [ -f "$dir/bin/$f" ] || fail "the installer put no $f in $dir"
  done
  shortcut=$(find "$drive" -path '*Start Menu*' -name 'The Tarvoni Database.lnk' | head -1)
  if [ -n "$shortcut" ]; then ok "Start-menu entry: ${shortcut#"$drive"/}"; else fail "no Start-menu entry"; fi
  [ "$failures" -eq 0 ] && ok "installed into ${dir#"$drive"/}"
  timeout 300 wine "$dir/Uninstall.exe" /S
  # The uninstaller copies itself away and runs from there: wait for it.
  wineserver -w
  if [ ! -e "$dir/tarvonidb.exe" ] && [ -z "$(find "$drive" -path '*Start Menu*' -name 'The Tarvoni Database.lnk')" ]; then
    ok "the uninstaller removed the programs and the Start-menu entry"
  else
    fail "the uninstaller left files behind"
  fi
fi
echo "$((failures == 0 ? 1 : 0)) passed, $((failures == 0 ? 0 : 1)) failed"
[ "$failures" -eq 0 ]
