# shellcheck shell=bash
# Sourced by the scripts that need a display: start_virtual_display [WIDTHxHEIGHT] starts a
# private Xvfb on a free display number (1024x768 unless told) and exports DISPLAY; its process
# is virtual_display_pid, stopped by stop_virtual_display.
start_virtual_display() {
  local number_file
  number_file=$(mktemp)
  # -noreset: without it the server resets whenever its last client leaves, and a program
  # that connects during the reset fails to start.
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
  virtual_display_pid=$!
  for _ in $(seq 100); do
    [[ -s "$number_file" ]] && break
    sleep 0.05
  done
  if [[ ! -s "$number_file" ]]; then
    rm -f "$number_file"
    echo "error: the virtual display (Xvfb) did not start." >&2
    return 1
  fi
  DISPLAY=":$(head -n1 "$number_file")"
  export DISPLAY
  rm -f "$number_file"
}

stop_virtual_display() {
  [[ -n "${virtual_display_pid:-}" ]] && kill "$virtual_display_pid" 2>/dev/null || true
}
