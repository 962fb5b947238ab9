#!/usr/bin/env bash
# Installs what is missing, builds Tessera and launches it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" release
app="$root/build/release/src/main/tessera"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting a virtual X display (Xvfb) for Tessera."
  exec xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- "$app"
fi
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then exec dbus-run-session -- "$app"; fi
exec "$app"
