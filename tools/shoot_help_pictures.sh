#!/bin/bash
# Photographs the program for the help pages' pictures (data/Help/images).
#
#     tools/shoot_help_pictures.sh PROGRAM [OUTPUT_FOLDER]
#         (default output: data/Help/images)
#
# Starts PROGRAM (a built zentrix) on a private Xvfb with a scratch program folder holding the
# shipped data, adds two buttons with "+" so that the canvas shows a row of three, moves the
# pointer off the window and cuts the pictures out of one screenshot. Needs Xvfb, xdotool and
# ImageMagick (./dev test installs them). The splash picture is copied from the program's own
# resource by tools/make_chrome_pictures.py, not photographed.
set -euo pipefail

program="$(realpath "${1:?usage: tools/shoot_help_pictures.sh PROGRAM [OUTPUT_FOLDER]}")"
out="$(realpath "${2:-$(dirname "$0")/../data/Help/images}")"
data="$(realpath "$(dirname "$0")/../data")"

# The export folder box shows the program folder's path: a short one reads well in the pictures.
home="${TMPDIR:-/tmp}/Zentrix"
if [ -e "$home" ]; then
    echo "tools/shoot_help_pictures.sh: $home is in the way; remove it first" >&2
    exit 1
fi
work="$(mktemp -d)"
trap 'kill "${app:-}" "${server:-}" 2>/dev/null || true; rm -rf "$work" "$home"' EXIT
cp -r "$data" "$home"
mkdir -p "$home/Exports" "$home/Projects" "$home/Temp"

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"

ZENTRIX_SPLASH_MS=0 "$program" --home "$home" >/dev/null 2>&1 &
app=$!
for _ in $(seq 600); do
    xdotool search --all --pid "$app" --name '^Ozvo Zentrix 1\.0 - ' >/dev/null 2>&1 && break
    sleep 0.1
done
sleep 1

# The window stands centred on the screen.
left=$(((1024 - 790) / 2)) top=$(((768 - 585) / 2))
click() { xdotool mousemove $((left + $1)) $((top + $2)) click 1; sleep 0.5; }
click 27 91
click 27 91
xdotool mousemove 1023 767
sleep 1.5

import -window root "$work/screen.png"
convert "$work/screen.png" -crop "790x585+$left+$top" +repage "$work/window.png"
cut() { convert "$work/window.png" -crop "$2" +repage "${@:3}" "$out/$1"; }
cut window.png 790x585+0+0 -resize 560x415
cut toolbar.png 790x72+0+0
cut canvas.png 630x210+0+72
cut strip.png 630x36+0+72
cut styles.png 139x187+488+282
cut windowbuttons.png 100x30+690+0 -scale 200%
echo "tools/shoot_help_pictures.sh: pictures written to $out"
