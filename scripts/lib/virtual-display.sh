# Sourced by the scripts that may run where there is no display.
#   start_virtual_display [--window-manager] [LOG_DIR]
# Starts Xvfb (1600×1000) on a free display and exports DISPLAY; with --window-manager also
# openbox when it is installed, so minimising, focus and size limits behave as on a desktop.
# Their process ids are added to the array virtual_display_pids for the caller to end. LOG_DIR,
# when given, receives xvfb.log and openbox.log.
virtual_display_pids=()

start_virtual_display() {
  local window_manager=no
  if [ "${1:-}" = "--window-manager" ]; then
    window_manager=yes
    shift
  fi
  local xvfb_log=/dev/null openbox_log=/dev/null
  if [ -n "${1:-}" ]; then
    xvfb_log="$1/xvfb.log"
    openbox_log="$1/openbox.log"
  fi
  local display_file
  display_file="$(mktemp)"
  Xvfb -displayfd 9 -screen 0 1600x1000x24 -nolisten tcp 9>"$display_file" 2>"$xvfb_log" &
  virtual_display_pids+=($!)
  for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.05; done
  export DISPLAY=":$(head -n1 "$display_file")"
  rm -f "$display_file"
  if [ "$window_manager" = yes ] && command -v openbox >/dev/null; then
    openbox --sm-disable >"$openbox_log" 2>&1 &
    virtual_display_pids+=($!)
  fi
}
