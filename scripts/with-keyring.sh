#!/usr/bin/env bash
# Runs a command inside a private D-Bus session whose Secret Service is a fresh, unlocked
# gnome-keyring, so tests never touch the developer's own keyring and never show a prompt.
# Fails (exit 70) when the Secret Service cannot be started.
#   scripts/with-keyring.sh COMMAND [ARG...]
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARG...]" >&2
  exit 2
fi

if [ "$1" != --inside-session ]; then
  for tool in dbus-run-session gnome-keyring-daemon dbus-send; do
    command -v "$tool" >/dev/null || { echo "with-keyring: $tool is not installed" >&2; exit 70; }
  done
  scratch="$(mktemp -d "${TMPDIR:-/tmp}/tessera-keyring-XXXXXX")"
  trap 'rm -rf "$scratch"' EXIT
  mkdir -p "$scratch/home" "$scratch/data" "$scratch/cache" "$scratch/config" "$scratch/bus"
  # No service directories: nothing can be activated, so a stray prompt fails at once
  # instead of waiting for someone to answer it.
  cat >"$scratch/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$scratch/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
  export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CACHE_HOME="$scratch/cache" \
         XDG_CONFIG_HOME="$scratch/config"
  unset XDG_RUNTIME_DIR DISPLAY WAYLAND_DISPLAY GNOME_KEYRING_CONTROL
  status=0
  dbus-run-session --config-file="$scratch/session.conf" -- "$0" --inside-session "$@" || status=$?
  exit "$status"
fi
shift

bus_call() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "$@"
}

# --unlock reads the password from standard input and creates the "login" collection, which
# the default alias then resolves to. The password guards only this throwaway keyring.
password="$(head -c 18 /dev/urandom | base64)"
if ! printf %s "$password" | gnome-keyring-daemon --unlock --components=secrets >/dev/null; then
  echo "with-keyring: gnome-keyring-daemon did not start" >&2
  exit 70
fi
for _ in $(seq 50); do
  if bus_call org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'; then
    ready=1
    break
  fi
  sleep 0.1
done
if [ -z "${ready:-}" ]; then
  echo "with-keyring: the Secret Service did not appear on the bus" >&2
  exit 70
fi
keyring_pid="$(bus_call org.freedesktop.DBus.GetConnectionUnixProcessID string:org.freedesktop.secrets |
  awk '/uint32/ {print $2}')"
export TESSERA_TEST_KEYRING_PID="$keyring_pid"

status=0
"$@" || status=$?
[ -n "$keyring_pid" ] && kill "$keyring_pid" 2>/dev/null || true
exit "$status"
