# Helpers of the release tests, sourced by each: checks that count failures,
# waiting, the registry and the folders of the Wine prefix's user.
# The test's Wine prefix and display; no Linux menu entries for its shortcuts.
# shellcheck source=/dev/null
. "$state/env"
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
# Unix names of files in Chinese need a UTF-8 locale.
export LC_ALL=C.UTF-8
failures=0

fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
# check DESCRIPTION COMMAND...: passes when the command succeeds.
check() {
  local what=$1; shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}
# check_equal DESCRIPTION EXPECTED ACTUAL
check_equal() {
  if [ "$2" = "$3" ]; then pass "$1"; else fail "$1: expected '$2', got '$3'"; fi
}
# wait_for SECONDS COMMAND...: true once the command succeeds within the time.
wait_for() {
  local tenths=$(($1 * 10)); shift
  for _ in $(seq 1 "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
finish() {
  if [ "$failures" -eq 0 ]; then echo "all checks passed"; exit 0; fi
  echo "$failures check(s) failed"; exit 1
}

# A folder of the prefix's user (%LOCALAPPDATA%, ...), Windows and Unix form.
windows_folder() { wine cmd.exe /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
unix_path() { winepath -u "$1" 2>/dev/null; }

# reg_value KEY NAME: the value's data as "reg query" prints it (DWORDs in hex).
reg_value() {
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    awk -v name="$2" '$1 == name { sub(/^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+/, ""); print; exit }'
}
reg_key_exists() { wine reg query "$1" >/dev/null 2>&1; }

# The launcher's window, once it shows (its caption).
launcher_caption='Quenby Glyphwright 5'
launcher_window() { xdotool search --onlyvisible --name "^$launcher_caption\$" 2>/dev/null | head -n 1; }
launcher_shows() { [ -n "$(launcher_window)" ]; }
# Windows processes of this prefix whose command line names the program.
running() { pgrep -f -- "$1" >/dev/null; }

# screenshot FILE WINDOW...: the part of the display the windows cover, as PNG.
screenshot() {
  local file=$1 left=100000 top=100000 right=0 bottom=0 X Y WIDTH HEIGHT
  shift
  for window in "$@"; do
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    ((X < left)) && left=$X
    ((Y < top)) && top=$Y
    ((X + WIDTH > right)) && right=$((X + WIDTH))
    ((Y + HEIGHT > bottom)) && bottom=$((Y + HEIGHT))
  done
  mkdir -p "$(dirname "$file")"
  import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$file"
}

# A window by the start of its caption (NSIS ends some with a space).
window_named() { xdotool search --onlyvisible --name "^$1" 2>/dev/null | head -n 1; }
# wait_window CAPTION: the window's id once it shows.
wait_window() {
  local window
  for _ in $(seq 1 300); do
    window=$(window_named "$1")
    [ -n "$window" ] && { echo "$window"; return 0; }
    sleep 0.1
  done
  echo "no window '$1' showed" >&2
  return 1
}
# press WINDOW KEY...: keys to the window, as the user's keyboard sends them.
press() {
  local window=$1; shift
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  sleep 0.3
  xdotool key --clearmodifiers "$@"
}
