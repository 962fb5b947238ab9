#!/usr/bin/env bash
# Builds the Debian package and tries it as a user's machine would: lintian, the desktop entry
# and AppStream checks, a real `apt-get install`, the installed program started under a virtual
# display until its page runs, `tessera-quick-add` against it and, with Tessera not running,
# starting it through the session bus; then `apt-get purge`, which must leave no file behind.
# Installs on this machine: run as root (CI) or with sudo.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/release"
sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"

step() { echo "== package: $*"; }
fail() { echo "package check failed: $*" >&2; exit 1; }

step "build"
"$root/scripts/build.sh" release -DTESSERA_BUILD_TESTS=OFF -DTESSERA_BUILD_BENCH=OFF
rm -f "$build"/tessera_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/tessera_*.deb)"

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if dpkg-query -W -f='${Status}' tessera 2>/dev/null | grep -q 'ok installed'; then
    $sudo apt-get purge -y -qq tessera >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

step "lintian"
lintian --fail-on error --info "$deb"

step "desktop entry and AppStream metadata, as shipped"
dpkg-deb -x "$deb" "$work/unpacked"
desktop-file-validate "$work/unpacked/usr/share/applications/com.ombrel.tessera.desktop"
appstreamcli validate --no-net "$work/unpacked/usr/share/metainfo/com.ombrel.tessera.metainfo.xml"

step "install"
if dpkg-query -W -f='${Status}' tessera 2>/dev/null | grep -q 'ok installed'; then
  fail "a tessera package is already installed on this machine; remove it first"
fi
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$deb" >/dev/null
dpkg -L tessera >"$work/files"
[ -x /usr/bin/tessera ] && [ -x /usr/bin/tessera-quick-add ] || fail "the programs are not installed"

step "start the installed program and the quick-add command"
mkdir -p "$work/home" "$work/data" "$work/config" "$work/cache"
if [ -z "${DISPLAY:-}" ]; then
  source "$root/scripts/lib/virtual-display.sh"
  start_virtual_display
  pids+=("${virtual_display_pids[@]}")
fi
# A user's session: own folders and a session bus that can start services (bus activation).
env -u XDG_RUNTIME_DIR -u DBUS_SESSION_BUS_ADDRESS HOME="$work/home" XDG_DATA_HOME="$work/data" \
  XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" NO_AT_BRIDGE=1 \
  dbus-run-session -- bash "$root/scripts/package-session-check.sh" "$work/data/Ombrel"

step "purge"
DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -qq tessera >/dev/null
left=()
while IFS= read -r file; do
  # Folders other packages share stay; anything of ours that no package owns must be gone.
  if [ -e "$file" ] && ! dpkg -S "$file" >/dev/null 2>&1; then left+=("$file"); fi
done <"$work/files"
[ ${#left[@]} -eq 0 ] || fail "left behind after purge: ${left[*]}"
echo "package check passed: $(basename "$deb")"
