#!/usr/bin/env bash
# kwin-script-answers.sh: the harness's questions to KWin (kwin_script of lib/kwin.sh), asked of a
# stand-in for KWin's script interface. Each answer is the one KWin gave to that question: not an
# older answer whose tag came again, even when the tag's random part repeats; an answer that comes
# late is waited for; a question KWin does not answer gets no answer at all.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/harness.sh"
source "$here/../lib/kwin.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/kwin-script.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/state" "$work/runtime"
ln -s "$here/fake-kwin-dbus-send" "$work/bin/dbus-send"
export PATH="$work/bin:$PATH" FAKE_KWIN_STATE=$work/state XDG_RUNTIME_DIR=$work/runtime SESSION_LOG=$work/wm.log
: >"$SESSION_LOG"
failures=0
expect() {
  if [[ "$2" == "$3" ]]; then
    echo "ok: $1"
  else
    echo "FAIL: $1: got [$2], expected [$3]"
    failures=$((failures + 1))
  fi
}
# Asks KWin to print the lines $@, in a subshell as the scenarios ask, whose random numbers start
# from the same seed each time: two of a row's hundreds of questions came to draw the same.
ask() { printf 'print("@TAG@|%s");\n' "$@" 'end' | { RANDOM=4242 && kwin_script; }; }

ask "Every-day message|Normal|true" "Dazuvuz|Iconic|false" >"$work/first"
ask "Dazuvuz|Iconic|false" >"$work/second"
expect "the first answer, whole and in order" "$(cat "$work/first")" $'Every-day message|Normal|true\nDazuvuz|Iconic|false'
expect "a later question, its own answer alone" "$(cat "$work/second")" "Dazuvuz|Iconic|false"

FAKE_KWIN_DELAY=1 ask "late answer" >"$work/late"
expect "an answer a second late, waited for" "$(cat "$work/late")" "late answer"

started=$EPOCHREALTIME
FAKE_KWIN_DELAY=never ask "never said" >"$work/none"
expect "no answer from KWin, nothing" "$(cat "$work/none")" ""
expect "and no longer asked than its patience" \
  "$(awk -v s="$started" -v now="$EPOCHREALTIME" 'BEGIN { print (now - s < 5) ? "within 5 s" : "longer" }')" "within 5 s"
((failures == 0))
