#!/usr/bin/env bash
# tarvonidb.exe under Wine on a virtual X server with openbox, driven by the
# keyboard as a user would: the main dialog with its title and template size,
# a search that fills the tree, the script viewer, the exit question answered
# N, the About entry of the window menu (Alt+Space), log-off's question
# answered yes without the exit question, Exit; then a second run
# that ends with Esc and Y. Both runs must end with status 0. Screenshots of
# each step go to OUT (default: ./screenshots).
#   gui_smoke.sh WINDOWS_EXE DIALOG_UNITS_EXE QUERY_END_SESSION_EXE
set -uo pipefail
exe=$1
units=$2
query=$3
out=${OUT:-$PWD/screenshots}
[ -f "$exe" ] || { echo "no $exe" >&2; exit 1; }
[ -f "$units" ] || { echo "no $units" >&2; exit 1; }
[ -f "$query" ] || { echo "no $query" >&2; exit 1; }
for tool in Xvfb openbox xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (tools/debian-packages.txt)" >&2; exit 1; }
done
mkdir -p "$out"
source "$(dirname "$0")/wine-session.sh"

pids=()
TARVONI_WINE_CLEANUP='for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done'
exec 3< <(Xvfb -displayfd 1 -screen 0 800x600x24 -nolisten tcp 2>/dev/null)
pids+=($!)
read -r -t 30 number <&3 || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$number
# openbox's own bindings would take Alt+Space for its client menu: here it
# keeps only the title bars, so the keys reach the program as on Windows.
cat > "$wine_work/openbox.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <keyboard></keyboard>
</openbox_config>
XML
openbox --config-file "$wine_work/openbox.xml" >/dev/null 2>&1 &
pids+=($!)
# The click sound has no sound card here.
export SDL_AUDIODRIVER=dummy
wine_start

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }

# The visible window whose title is exactly $1, waiting up to $2 seconds.
window() {
  local deadline=$((SECONDS + ${2:-30})) id
  while [ $SECONDS -lt $deadline ]; do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.3
  done
  return 1
}
# Waits until no visible window has the title $1.
gone() {
  local deadline=$((SECONDS + ${2:-30}))
  while [ $SECONDS -lt $deadline ]; do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.3
  done
  return 1
}
shoot() { sleep 0.7; import -window root "$out/$1" && echo "screenshot: $out/$1"; }
keys() { xdotool key --delay 150 "$@"; sleep 0.5; }
# Waits up to $1 seconds for the program to end and prints its exit status.
status_of() {
  local deadline=$((SECONDS + $1))
  while [ $SECONDS -lt $deadline ]; do
    [ -s "$status_file" ] && { cat "$status_file"; return 0; }
    sleep 0.3
  done
  echo "still running"
}
# The mean brightness (0 to 1) of a rectangle of the screen.
brightness() {
  import -window root -crop "$1" +repage "$out/.crop.png" &&
    convert "$out/.crop.png" -colorspace Gray -format '%[fx:mean]' info:
}

status_file=$wine_work/status
# The client area of window $2 must be what the dialog manager makes of a
# template of $3 x $4 dialog units in MS Sans Serif 8 with this system's font.
check_size() {
  local expected WIDTH HEIGHT X Y SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$2")"
  expected=$(timeout 60 wine "$units" "$3" "$4" | tr -d '\r')
  if [ "${WIDTH} ${HEIGHT}" = "$expected" ]; then
    ok "$1: client area ${WIDTH}x${HEIGHT}, as the dialog manager maps its template"
  else
    fail "$1: client area ${WIDTH}x${HEIGHT}, the dialog manager gives ${expected/ /x}"
  fi
}

start_program() {
  rm -f "$status_file"
  (wine "$exe" >/dev/null 2>&1; echo $? > "$status_file") &
  program=$!
  pids+=($program)
  main=$(window "The Tarvoni Database" 90) || { fail "the main dialog did not appear"; return 1; }
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
  sleep 1
}

# --- First run ---------------------------------------------------------------
if start_program; then
  ok "main dialog \"The Tarvoni Database\" appeared"
  # Template 102 is 347 x 231 dialog units in MS Sans Serif 8.
  check_size "the main dialog" "$main" 347 231
  eval "$(xdotool getwindowgeometry --shell "$main")"
  left=$X top=$Y
  shoot windows-main-empty.png

  # The result tree: its template rectangle in pixels, inside the client area.
  tree="300x230+$((left + 12))+$((top + 100))"
  before=$(brightness "$tree")
  # The first focus is on the first character check box: Space ticks it,
  # Enter runs the default button, Search.
  keys space Return
  sleep 2
  after=$(brightness "$tree")
  if python3 -c "import sys; sys.exit(0 if float('$after') < float('$before') - 0.005 else 1)"; then
    ok "the search filled the tree (brightness $before -> $after)"
  else
    fail "the tree stayed empty after the search (brightness $before -> $after)"
  fi
  xdotool mousemove --window "$main" 200 250 click 1
  keys Home Down Right Down
  shoot windows-main-search.png

  keys alt+v
  if viewer=$(window "Script" 20); then
    ok "View Script opened the viewer"
    check_size "the viewer" "$viewer" 405 185
    shoot windows-viewer.png
    keys Escape
    gone "Script" 20 || fail "the viewer did not close on Esc"
  else
    fail "View Script opened no viewer"
  fi

  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
  keys Escape
  if window 'Exit\?' 20 >/dev/null; then
    ok "Esc asked the exit question"
    shoot windows-exit-question.png
    keys n
    if gone 'Exit\?' 20 && window "The Tarvoni Database" 5 >/dev/null; then
      ok "N answered it and the dialog stayed"
    else
      fail "N did not answer the exit question"
    fi
  else
    fail "Esc asked no exit question"
  fi

  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
  keys alt+space
  shoot windows-window-menu.png
  # Up from the top wraps to the menu's last entry: ours.
  keys Up Return
  if about=$(window "About the Tarvoni Database" 20); then
    ok "the window menu's About entry opened the About box"
    check_size "the About box" "$about" 239 141
    shoot windows-about.png
    keys Return
    gone "About the Tarvoni Database" 20 || fail "the About box did not close"
  else
    fail "the window menu's About entry opened nothing"
    keys Escape
  fi

  # Log-off asks whether the session may end: yes, with no question.
  answer=$(timeout 60 wine "$query" "The Tarvoni Database" | tr -d '\r')
  sleep 1
  if [ "$answer" = 1 ] && ! window 'Exit\?' 2 >/dev/null; then
    ok "the session may end, and no question was asked"
  else
    fail "at log-off the answer was '$answer'$(window 'Exit\?' 1 >/dev/null && echo ', with the exit question')"
    window 'Exit\?' 1 >/dev/null && keys n
  fi

  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
  keys alt+x
  status=$(status_of 30)
  if [ "$status" = 0 ]; then ok "Exit ended the program with status 0"; else fail "after Exit: status $status"; fi
  [ "$status" = "still running" ] && kill "$program" 2>/dev/null
fi

# --- Second run: the confirmed cancel ----------------------------------------
if start_program; then
  keys Escape
  if window 'Exit\?' 20 >/dev/null; then
    keys y
    status=$(status_of 30)
    if [ "$status" = 0 ]; then ok "Esc and Y ended the program with status 0"; else fail "after Esc and Y: status $status"; fi
    [ "$status" = "still running" ] && kill "$program" 2>/dev/null
  else
    fail "Esc asked no exit question in the second run"
  fi
fi
rm -f "$out/.crop.png"
echo "$((failures == 0 ? 1 : 0)) passed, $((failures == 0 ? 0 : 1)) failed"
[ "$failures" -eq 0 ]
