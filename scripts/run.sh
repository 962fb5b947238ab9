#!/usr/bin/env bash
# Installs what is missing, builds Tessera (only the program: no test suites or benchmarks)
# and launches it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" release -DTESSERA_BUILD_TESTS=OFF -DTESSERA_BUILD_BENCH=OFF
app="$root/build/release/src/main/tessera"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  source "$root/scripts/lib/virtual-display.sh"
  start_virtual_display
  trap 'kill "${virtual_display_pids[@]}" 2>/dev/null || true' EXIT
  echo "No display found: started a virtual X display (Xvfb) $DISPLAY for Tessera."
  echo "See it with: import -display $DISPLAY -window root tessera.png"
fi

# A session bus of its own when there is none, so nothing is left running afterwards.
status=0
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  dbus-run-session -- "$app" || status=$?
else
  "$app" || status=$?
fi
exit "$status"
