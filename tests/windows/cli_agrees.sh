#!/usr/bin/env bash
# tarvonidb-search.exe under Wine and the Linux tarvonidb-search give the same
# bytes on standard output and standard error, and the same exit status, for
# a table of searches, scripts and errors on the shipped transcripts.
#   cli_agrees.sh WINDOWS_EXE LINUX_PROGRAM
set -uo pipefail
exe=$1
linux=$2
[ -f "$exe" ] || { echo "no $exe" >&2; exit 1; }
[ -x "$linux" ] || { echo "no $linux: build the Linux program first (tools/setup.sh build)" >&2; exit 1; }
source "$(dirname "$0")/wine-session.sh"
wine_start
work=$(mktemp -d)
TARVONI_WINE_CLEANUP="rm -rf '$work'"

# The first episode that a search finds gives the scripts to print.
first_label=$("$linux" --gorvin | sed -n '2p')
[ -n "$first_label" ] || { echo "the Linux program found nothing for --gorvin" >&2; exit 1; }

# One case a line: its arguments, separated by '|'.
cases=(
  "--gorvin"
  "--hestra|--ivelle"
  "--kelvane|--limora|--bastro"
  "the"
  "--gorvin|you|I"
  "--other|GORVIN|brandy"
  "bj$(printf '\xc3\xb6')rn"
  "Agn$(printf '\xc3\xa8')s"
  "again$(printf '\xe2\x80\x94')seven"
  "--json|--hestra|--limora"
  "--json|bj$(printf '\xc3\xb6')rn"
  "--json|nothing like this anywhere"
  "--script|$first_label"
  "--json|--script|$first_label"
  "--script|Episode #999"
  "--script|Episode #21"
  ""
  "--other|"
  "a|b|c|d"
  "$(printf '\xe6\x97\xa5')"
  "--bogus"
  "-x"
  "--gorvin=yes"
  "--script|$first_label|--gorvin"
  "--update-url|http://127.0.0.1:9/"
  "--version"
  "--help"
)

failures=0
count=0
for c in "${cases[@]}"; do
  if [ -z "$c" ]; then args=(); else IFS='|' read -r -a args <<< "$c"; fi
  [ "${c: -1}" = "|" ] && args+=("")
  count=$((count + 1))
  "$linux" "${args[@]}" > "$work/linux.out" 2> "$work/linux.err" < /dev/null
  linux_status=$?
  timeout 120 wine "$exe" "${args[@]}" > "$work/win.out" 2> "$work/win.err" < /dev/null
  win_status=$?
  what="tarvonidb-search ${args[*]}"
  if [ "$win_status" != "$linux_status" ]; then
    echo "FAIL: $what: exit status $win_status on Windows, $linux_status on Linux"
    failures=$((failures + 1))
  elif ! cmp -s "$work/linux.out" "$work/win.out"; then
    echo "FAIL: $what: standard output differs"
    diff <(od -c "$work/linux.out" | head -20) <(od -c "$work/win.out" | head -20)
    failures=$((failures + 1))
  elif ! cmp -s "$work/linux.err" "$work/win.err"; then
    echo "FAIL: $what: standard error differs"
    diff "$work/linux.err" "$work/win.err" | head -10
    failures=$((failures + 1))
  else
    echo "ok: $what (status $linux_status, $(wc -c < "$work/linux.out") bytes)"
  fi
done
echo "$((count - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
