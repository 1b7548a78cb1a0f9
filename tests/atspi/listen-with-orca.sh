#!/usr/bin/env bash
# listen-with-orca.sh BIN [dazuvuz|popup|setup]...: runs the programs in BIN (Dazuvuz.exe,
# dazuvuz_clocked, Setup.exe) with the Orca screen reader on a private X server, D-Bus session
# and AT-SPI bus, drives them with keys (xdotool) and prints what Orca spoke after each key.
# A tool to run by hand, not a test: it passes or fails nothing, it shows what a listener hears.
# Orca speaks through speech-dispatcher's dummy output (into ALSA's null device); the spoken
# lines are the messages speech-dispatcher's log shows it queueing, so a line that Orca cut short
# by the next one is listed as well. Every part runs when none is named.
#
#   tests/atspi/listen-with-orca.sh build/bin            # all three parts
#   LISTEN_DISPLAY=58 tests/atspi/listen-with-orca.sh build/bin setup
#
# Needs orca, speech-dispatcher, Xvfb, openbox, xdotool and dbus-run-session. LISTEN_DISPLAY
# (default 58) is the X display number used; LISTEN_KEEP=1 keeps the work folder with the
# programs' output, speech-dispatcher's log and Orca's debug file.
set -uo pipefail
bin=$(cd "${1:?usage: listen-with-orca.sh BIN [dazuvuz|popup|setup]...}" && pwd) || exit 2
shift
parts=("$@")
((${#parts[@]})) || parts=(dazuvuz popup setup)
for tool in orca speech-dispatcher Xvfb openbox xdotool dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 2; }
done

if [[ -z "${LISTEN_SESSION:-}" ]]; then
  exec env LISTEN_SESSION=1 dbus-run-session -- "$0" "$bin" "${parts[@]}"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/listen-with-orca.XXXXXX")
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/run"
export DISPLAY=":${LISTEN_DISPLAY:-58}" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
pids=()
program=''
cleanup() {
  [[ -n "$program" ]] && kill "$program" 2>/dev/null
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
  wait 2>/dev/null
  if [[ -n "${LISTEN_KEEP:-}" ]]; then echo "work folder kept: $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
# A server that ended at once did not get the display: another one has it.
if ! kill -0 "${pids[0]}" 2>/dev/null || ! xdotool getmouselocation >/dev/null 2>&1; then
  echo "Xvfb did not start on $DISPLAY (taken? choose another with LISTEN_DISPLAY)" >&2
  exit 1
fi
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)

# speech-dispatcher with nothing but its dummy output, so that nothing needs a sound card.
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "alsa"
AudioALSADevice "null"
LogLevel 5
CONF
speech-dispatcher --run-single --timeout 0 --config-dir "$XDG_CONFIG_HOME/speech-dispatcher" \
  --log-dir "$work" >"$work/speechd.out" 2>&1 &
pids+=($!)

spoken="$work/speech-dispatcher.log"
orca_options=()
[[ -n "${LISTEN_KEEP:-}" ]] && orca_options=(--debug-file="$work/orca-debug.out")
orca --replace "${orca_options[@]}" >"$work/orca.out" 2>&1 &
pids+=($!)

spoken_since() { # LINE: what Orca spoke after line LINE of speech-dispatcher's log
  tail -n +"$(($1 + 1))" "$spoken" | perl -0777 -ne '
    while (/Queueing message \|(.*?)\| with priority/sg) {
      my $text = $1;
      $text =~ s/<mark[^>]*>|<\/?speak>//g;
      $text =~ s/&lt;/</g; $text =~ s/&gt;/>/g; $text =~ s/&quot;/"/g; $text =~ s/&apos;/\x27/g;
      $text =~ s/&amp;/&/g; $text =~ s/\s+/ /g; $text =~ s/^ | $//g;
      print "    \"$text\"\n";
    }'
}
lines() { wc -l <"$spoken"; }
# Waits until Orca has been silent for a second (at most SECONDS, default 6).
settle() {
  local last now waited=0 limit=${1:-6}
  last=$(lines)
  while ((waited < limit * 4)); do
    sleep 0.25
    waited=$((waited + 1))
    now=$(lines)
    if [[ $now == "$last" ]] && ((waited >= 4)); then
      sleep 0.75
      [[ $(lines) == "$now" ]] && return 0
    fi
    last=$now
  done
}
# step TITLE COMMAND...: runs COMMAND (keys) and prints what Orca spoke after it.
step() {
  local title=$1 mark
  shift
  mark=$(lines)
  "$@"
  settle "${STEP_SECONDS:-6}"
  echo "== $title"
  spoken_since "$mark"
}
keys() { xdotool key --delay 150 "$@"; }
wait_window() { # NAME SECONDS: waits until a window of that name is shown
  local _
  for _ in $(seq $(($2 * 5))); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  echo "   (no window \"$1\" within $2 s)"
  return 1
}
end_program() {
  [[ -n "$program" ]] && kill "$program" 2>/dev/null && wait "$program" 2>/dev/null
  program=''
}

for _ in $(seq 100); do grep -q "Queueing message" "$spoken" 2>/dev/null && break; sleep 0.2; done
settle 3
echo "Orca $(orca --version 2>/dev/null | tail -n1), speech-dispatcher's dummy output, display $DISPLAY"
echo "== Orca started"
spoken_since 0

# store PROGRAM SHOW_MINIMIZED [NAME TEXT YYYY-MM-DD HH:MM EVERY_DAY REPEAT_MINUTES]...: PROGRAM's
# store, written by the tool built beside the programs (tools/WriteStore.cpp).
store() {
  local program=$1
  shift
  mkdir -p "$folder"
  "$bin/write_store" "$folder/$program.conf" "$@"
}
folder="$XDG_CONFIG_HOME/Ruvello by Brannik"

listen_dazuvuz() {
  echo
  echo "### Dazuvuz: the main dialog, its list and the edit dialog"
  store Dazuvuz 0 "Dentist" "Call the dentist" 2027-11-03 09:30 0 0 \
    "Birthday" "Buy a present" 2027-05-14 08:00 0 0 "Taxes" "Send the tax return" 2027-07-31 10:00 0 0
  (cd "$bin" && exec ./Dazuvuz.exe >"$work/dazuvuz.log" 2>&1) &
  program=$!
  step "the main dialog opens" wait_window Dazuvuz 15
  local k
  # Ten Tabs go once round the enabled controls, back to "Activate messages"; the eleventh
  # enters the list.
  for k in $(seq 11); do step "Tab ($k)" keys Tab; done
  step "Down in the list" keys Down
  step "Down in the list" keys Down
  step "Shift+Tab" keys shift+Tab
  step "Tab back into the list" keys Tab
  step "Tab to Add message ..." keys Tab
  step "Return: the edit dialog opens" keys Return
  for k in $(seq 13); do step "Tab ($k)" keys Tab; done
  step "Escape" keys Escape
  end_program
}

listen_popup() {
  echo
  echo "### Dazuvuz: a due message pops up over the minimized main dialog"
  store dazuvuz_clocked 1 "Repeating message" "Seen on time?" 2026-06-15 11:55 0 1
  (cd "$bin" && exec ./dazuvuz_clocked "2026-06-15 12:00:00" 1 >"$work/clocked.log" 2>&1) &
  program=$!
  STEP_SECONDS=8 step "the message pops up" wait_window "Repeating message" 30
  step "Tab" keys Tab
  step "Return closes it" keys Return
  end_program
}

listen_setup() {
  echo
  echo "### Setup"
  (cd "$bin" && exec ./Setup.exe >"$work/setup.log" 2>&1) &
  program=$!
  step "the start dialog opens" wait_window "Ruvello Setup" 15
  local k
  for k in $(seq 3); do step "Tab ($k)" keys Tab; done
  step "Return on Start: the installation directory" keys Return
  step "Tab" keys Tab
  step "Tab" keys Tab
  step "Return: Continue installation" keys Return
  step "Return: Yes, create the folder" keys Return
  STEP_SECONDS=30 step "Return: Yes, copy to autostart; the installation runs" keys Return
  step "Return: OK" keys Return
  end_program
}

for part in "${parts[@]}"; do
  case "$part" in
    dazuvuz) listen_dazuvuz ;;
    popup) listen_popup ;;
    setup) listen_setup ;;
    *) echo "unknown part $part" >&2; exit 2 ;;
  esac
done
