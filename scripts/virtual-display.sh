# Sourced by the scripts that need a display: starts a private Xvfb on a free display
# number, exports DISPLAY and stops the server on exit.
start_virtual_display() {
  local number_file
  number_file=$(mktemp)
  # -noreset: without it the server resets whenever its last client leaves, and a program
  # that connects during the reset fails to start.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
  virtual_display_pid=$!
  for _ in $(seq 100); do
    [[ -s "$number_file" ]] && break
    sleep 0.05
  done
  if [[ ! -s "$number_file" ]]; then
    echo "error: the virtual display (Xvfb) did not start." >&2
    return 1
  fi
  export DISPLAY=":$(head -n1 "$number_file")"
  rm -f "$number_file"
}

stop_virtual_display() {
  [[ -n "${virtual_display_pid:-}" ]] && kill "$virtual_display_pid" 2>/dev/null || true
}
