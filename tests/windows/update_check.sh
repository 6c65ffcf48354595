#!/usr/bin/env bash
# tarvonidb-search.exe --check-update under Wine against a version server on
# 127.0.0.1: the current, a newer and a malformed version file, a missing one
# and a port where nothing listens. Each answer, plain and JSON, must be the
# Linux program's to the byte, with the expected exit status.
#   update_check.sh WINDOWS_EXE LINUX_PROGRAM VERSION
set -uo pipefail
exe=$1
linux=$2
# The programs' own version, and the next patch release as the newer one.
current=$3
IFS=. read -r major minor patch <<< "$current"
newer="$major.$minor.$((patch + 1))"
here=$(dirname "$0")
[ -f "$exe" ] || { echo "no $exe" >&2; exit 1; }
[ -x "$linux" ] || { echo "no $linux: build the Linux program first (tools/setup.sh build)" >&2; exit 1; }
source "$here/wine-session.sh"
# The server is on this machine: no proxy in between.
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY
wine_start
work=$(mktemp -d)

coproc server { exec python3 "$here/version_server.py" 600 \
  "/current/curver.txt=$current#http://127.0.0.1/get" \
  "/newer/curver.txt=$newer#http://127.0.0.1/get" \
  "/malformed/curver.txt=this is no version file"; }
server_pid=$server_PID
TARVONI_WINE_CLEANUP="kill $server_pid 2>/dev/null; rm -rf '$work'"
read -r -t 20 port <&"${server[0]}" || { echo "the version server did not start" >&2; exit 1; }
# A port that was free a moment ago: nothing listens there.
closed=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

# url, expected status
cases=(
  "http://127.0.0.1:$port/current/curver.txt 0"
  "http://127.0.0.1:$port/newer/curver.txt 0"
  "http://127.0.0.1:$port/malformed/curver.txt 1"
  "http://127.0.0.1:$port/missing/curver.txt 1"
  "http://127.0.0.1:$closed/curver.txt 1"
)
failures=0
count=0
for c in "${cases[@]}"; do
  read -r url expected <<< "$c"
  for json in "" "--json"; do
    count=$((count + 1))
    args=(--check-update --update-url "$url" $json)
    "$linux" "${args[@]}" > "$work/linux.out" 2> "$work/linux.err" < /dev/null
    linux_status=$?
    timeout 120 wine "$exe" "${args[@]}" > "$work/win.out" 2> "$work/win.err" < /dev/null
    win_status=$?
    what="${args[*]}"
    if [ "$linux_status" != "$expected" ] || [ "$win_status" != "$expected" ]; then
      echo "FAIL: $what: exit status $win_status on Windows, $linux_status on Linux, $expected expected"
      cat "$work/win.out" "$work/win.err"
      failures=$((failures + 1))
    elif ! cmp -s "$work/linux.out" "$work/win.out"; then
      echo "FAIL: $what: the answers differ"
      diff "$work/linux.out" "$work/win.out"
      failures=$((failures + 1))
    elif ! cmp -s "$work/linux.err" "$work/win.err"; then
      echo "FAIL: $what: standard error differs"
      diff "$work/linux.err" "$work/win.err"
      failures=$((failures + 1))
    else
      echo "ok: $what: $(head -c 100 "$work/win.out")"
    fi
  done
done
echo "$((count - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
