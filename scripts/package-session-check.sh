#!/usr/bin/env bash
# Inside a fresh session bus (see package-check.sh): the installed Tessera shows its page with
# its bridge in the web process, answers tessera-quick-add, and is started by tessera-quick-add
# when it is not running.
#   package-session-check.sh DATA_FOLDER
set -euo pipefail
data_folder="$1"
app_pid=""
trap '[ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true' EXIT

wait_until() {  # wait_until WHAT COMMAND...: up to a minute on a busy machine
  local what="$1"; shift
  for _ in $(seq 600); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "package check failed: $what" >&2
  exit 1
}
bus_name_owned() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner com.ombrel.tessera | grep -q true
}
bus_name_free() { ! bus_name_owned; }
owner_pid() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID com.ombrel.tessera | sed -n 's/.*uint32 \([0-9]*\).*/\1/p'
}
tessera_window() { xdotool search --onlyvisible --name '^Tessera$'; }
descendants() { local child; for child in $(pgrep -P "$1"); do echo "$child"; descendants "$child"; done; }
# WebKit loads the page's bridge from the installed library folder into the web process.
bridge_loaded() {
  local pid
  for pid in $(descendants "$app_pid"); do grep -q libtessera-page-bridge.so "/proc/$pid/maps" 2>/dev/null && return 0; done
  return 1
}
stop_app() {
  kill "$app_pid"
  while kill -0 "$app_pid" 2>/dev/null; do sleep 0.1; done
  app_pid=""
}

/usr/bin/tessera 2>/dev/null &
app_pid=$!
# The page creates the data folder through the host as soon as it runs.
wait_until "the page of /usr/bin/tessera to run" test -d "$data_folder"
wait_until "the window of /usr/bin/tessera" tessera_window
wait_until "the page's bridge in the web process of /usr/bin/tessera" bridge_loaded
wait_until "the bus name of /usr/bin/tessera" bus_name_owned
tessera-quick-add
echo "tessera-quick-add reached the running Tessera"
stop_app
wait_until "the bus name to be released" bus_name_free

tessera-quick-add
app_pid="$(owner_pid)"
[ -n "$app_pid" ] || { echo "package check failed: tessera-quick-add did not start Tessera" >&2; exit 1; }
wait_until "the window of the Tessera the bus started" tessera_window
echo "tessera-quick-add started Tessera (process $app_pid)"
stop_app
