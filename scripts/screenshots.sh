#!/usr/bin/env bash
# Makes the README's screenshots from the real programs in the game folder, each on its own
# virtual display: bash scripts/screenshots.sh [GAME_FOLDER] [OUT_FOLDER]
# Needs xvfb, xdotool and imagemagick (scripts/setup.sh installs them).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
game=$(realpath "${1:-build/game}")
out=$(realpath -m "${2:-docs/screenshots}")
mkdir -p "$out"
[ -x "$game/kestrun" ] || { echo "screenshots: no game folder at $game (build the 'game' target)" >&2; exit 1; }

# shoot OUT PROGRAM STEPS...: starts PROGRAM in the game folder, performs each step, saves OUT.
# A step is "x,y" (left click), "x,y,3" (right click), "key:NAME", "keydown:NAME" (held until the
# shot is taken), "type:TEXT" or "wait:SECONDS", with x and y relative to the window;
# "window:TITLE" turns to the program's window of that title (the editor's workbench windows), for
# the steps after it and the picture. SCREEN sets the virtual display's size (1280x900 by default).
shoot() {
  local name=$1 program=$2; shift 2
  local work; work=$(mktemp -d)
  # A fresh copy of the folder keeps the reader's saves in the game folder untouched.
  cp -r "$game/." "$work/"
  # Xvfb picks a free display and says its number once it is ready.
  Xvfb -displayfd 3 -screen 0 "${SCREEN:-1280x900}x24" -nolisten tcp 3>"$work.display" \
    >/dev/null 2>&1 &
  local xvfb=$!
  for _ in $(seq 100); do
    [ -s "$work.display" ] && break
    sleep 0.1
  done
  export DISPLAY=":$(head -1 "$work.display")"
  # The editor speaks Japanese, as to a Japanese author. Asked on the command line: a locale
  # that the machine has not generated would leave the program in the C locale, where its
  # windows' Japanese names reach xdotool garbled.
  local -a args=()
  case "$program" in kestedit*) args=(--lang ja) ;; esac
  (cd "$work" && exec "./$program" "${args[@]}" >"$work.log" 2>&1) &
  local app=$!
  local win=""
  for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -1 || true)
    [ -n "$win" ] && break
    sleep 0.1
  done
  if [ -z "$win" ]; then
    echo "screenshots: $program showed no window" >&2
    cat "$work.log" >&2
    kill "$app" "$xvfb" 2>/dev/null || true
    return 1
  fi
  sleep 1.5
  for step in "$@"; do
    case "$step" in
      wait:*) sleep "${step#wait:}" ;;
      key:*) xdotool key "${step#key:}"; sleep 0.5 ;;
      type:*) xdotool type --delay 100 "${step#type:}"; sleep 0.5 ;;
      window:*)
        # A busy machine may take a while to open the window.
        for _ in $(seq 50); do
          win=$(xdotool search --all --onlyvisible --pid "$app" --name "^${step#window:}\$" 2>/dev/null | head -1 || true)
          [ -n "$win" ] && break
          sleep 0.2
        done
        [ -n "$win" ] || { echo "screenshots: $program showed no window ${step#window:}" >&2; kill "$app" "$xvfb" 2>/dev/null || true; return 1; }
        sleep 0.5 ;;
      keydown:*) xdotool keydown "${step#keydown:}"; sleep 0.5 ;;
      *) IFS=, read -r x y b <<<"$step"
         xdotool mousemove --window "$win" "$x" "$y" click "${b:-1}"
         sleep 1.2 ;;
    esac
  done
  import -window "$win" "$out/$name.png"
  echo "$out/$name.png"
  kill "$app" 2>/dev/null || true
  sleep 0.3
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work" "$work.display" "$work.log"
}

start=300,328 forward=598,440 choice1=100,304
shoot player-title kestrun
# Start, read on to page 3, take its first choice, then the first choice of page 4: page 5 shows
# three characters.
shoot player-page kestrun $start $forward $forward $forward $choice1 $choice1
shoot player-menu kestrun $start $forward 300,200,3
shoot player-slots kestrun $start $forward 300,200,3 300,64
shoot player-debug kestrun_dbg $start $forward $forward $forward $choice1
# The reader's comforts: page 5 in a window of 2x with auto on and the volume turned down (a 2x
# window needs a screen larger than 1280 x 900); page 3 full screen while Ctrl is held to skip; the
# keys' help; the load list reached by keys, its focus and the details of the slot just saved.
SCREEN=1920x1080 shoot player-2x kestrun $start $forward $forward $forward $choice1 $choice1 \
  key:ctrl+2 key:a key:minus key:minus key:minus
SCREEN=1920x1080 shoot player-fullscreen kestrun $start $forward $forward $forward key:F11 keydown:ctrl
shoot player-help kestrun $start $forward key:F1
shoot player-keys kestrun $start $forward $forward key:Escape key:Return key:Return key:Escape \
  key:Escape key:Down key:Return
# The editor loads the demo story, goes to page 3 with F2 and shows its branch panel.
shoot editor-branch kestedit 448,12 526,72 30,45 key:F2 key:F2 key:F2 560,12
shoot editor-dx kestedit_dx 912,369 30,45 key:F2 key:F2 key:F2
# The workbench on the demo story: the preview of page 5, the live check's story map, and replace.
shoot editor-preview kestedit 448,12 526,72 30,45 key:F2 key:F2 key:F2 key:F2 key:F2 key:F6 wait:2 \
  window:プレビュー
shoot editor-check kestedit 448,12 526,72 30,45 key:F7 wait:4 window:ライブチェック 150,40 wait:1
shoot editor-replace kestedit 448,12 526,72 30,45 key:ctrl+h window:置換 type:森 key:Tab type:林 wait:1

# The demo story's map, drawn by the story checker.
kestcheck=$(dirname "$game")/bin/kestcheck
[ -x "$kestcheck" ] && "$kestcheck" --lang en --map "$out/story-map.svg" "$game" >/dev/null && echo "$out/story-map.svg"

# The web reader in a desktop browser's window and a phone's, from the web folder beside the game
# folder.
web=$(dirname "$game")/game-web
[ -f "$web/index.html" ] && node web/screenshots.mjs "$web" "$out"
