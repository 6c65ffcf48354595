#!/usr/bin/env bash
# Makes the screenshots in docs/ from the built program: the main dialog empty
# and after a search, the result list's menu, the script viewer with the
# search's highlights and with its find box, the About box, the Where It
# Occurs window and the exit question.
# Runs on its own virtual X server with openbox, so the windows have title bars.
#   tools/screenshots.sh [build-dir]     (default: build)
# GDK_SCALE=2 OUT=dir makes them at double scale.
# Needs xvfb, openbox, xdotool and imagemagick (tools/debian-packages.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
program=$build/app/tarvonidb
out=${OUT:-docs}
scale=${GDK_SCALE:-1}
[ -x "$program" ] || { echo "no $program: build first" >&2; exit 1; }
mkdir -p "$out"

display=:$(( (RANDOM % 400) + 200 ))
Xvfb "$display" -screen 0 $((1024 * scale))x$((768 * scale))x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; kill "$xvfb" 2>/dev/null || true; }
trap cleanup EXIT
export DISPLAY=$display NO_AT_BRIDGE=1 SDL_AUDIODRIVER=dummy
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
"$program" >/dev/null 2>&1 &
pids+=($!)

window() { timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -1; }
shoot() {  # window title, file: the window with its frame
    local id
    id=$(window "$1")
    sleep 0.6
    import -frame -window "$id" "$out/$2"
    echo "$out/$2"
}
keys() { xdotool key --delay 120 "$@"; sleep 0.6; }
shoot_around() {  # window title, file[, title of another window]: the screen around both
    local m=$((24 * scale)) top=$((54 * scale)) x0=100000 y0=100000 x1=0 y1=0 X Y WIDTH HEIGHT WINDOW SCREEN t
    sleep 0.6
    for t in "$1" ${3:+"$3"}; do
        eval "$(xdotool getwindowgeometry --shell "$(window "$t")")"
        ((X < x0)) && x0=$X; ((Y < y0)) && y0=$Y
        ((X + WIDTH > x1)) && x1=$((X + WIDTH)); ((Y + HEIGHT > y1)) && y1=$((Y + HEIGHT))
    done
    import -window root -crop "$((x1 - x0 + 2 * m))x$((y1 - y0 + m + top))+$((x0 - m))+$((y0 - top))" +repage "$out/$2"
    echo "$out/$2"
}

main=$(window "The Tarvoni Database")
xdotool windowactivate --sync "$main"
sleep 0.5
shoot "The Tarvoni Database" main-empty.png

# Hestra's portrait, then her word, then Search.
xdotool mousemove --window "$main" $((40 * scale)) $((147 * scale)) click 1
sleep 0.5
xdotool mousemove --window "$main" $((330 * scale)) $((53 * scale)) click 1
xdotool type --delay 60 "noted"
keys Return
sleep 1
# Into the tree: the second item (an episode), opened, its second line selected
# (the first is often the tail of a line the scene window cuts).
xdotool mousemove --window "$main" $((300 * scale)) $((270 * scale)) click 1
keys Home Down Right Down Down
shoot "The Tarvoni Database" main-search.png

# The result list's own menu, on the selected line.
keys Menu
shoot_around "The Tarvoni Database" tree-menu.png
keys Escape

keys alt+v
shoot "Script" viewer.png
# F3 goes to the chosen line's place; Ctrl+F opens the find box, Enter finds on.
keys F3 ctrl+f Return
shoot_around "Script" viewer-find.png Find
keys Escape Escape

keys alt+a
shoot "About the Tarvoni Database" about.png
keys Escape

# Hestra off, "the lighthouse" across line breaks (from the dialog's own
# menu), every hit in the Where It Occurs window with a cell hovered.
xdotool mousemove --window "$main" $((40 * scale)) $((147 * scale)) click 1
xdotool mousemove --window "$main" $((330 * scale)) $((53 * scale)) click --repeat 3 1
xdotool type --delay 60 "the lighthouse"
xdotool mousemove --window "$main" $((4 * scale)) $((4 * scale)) click 3
sleep 0.6
keys Down Return
keys Return
sleep 1
xdotool mousemove --window "$main" $((300 * scale)) $((270 * scale)) click 1
keys Menu w
where=$(window "Where It Occurs")
eval "$(xdotool getwindowgeometry --shell "$where")"
xdotool mousemove $((X + 227 * scale)) $((Y + 166 * scale))
sleep 1
shoot_around "Where It Occurs" where-it-occurs.png
keys Escape

keys Escape
shoot "Exit\\?" exit-question.png
keys Return
