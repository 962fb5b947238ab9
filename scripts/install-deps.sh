#!/usr/bin/env bash
# Installs what building, running and testing Tessera needs from Debian's packages
# and the npm registry. Safe to re-run: it only installs what is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

packages=(
  build-essential cmake pkg-config git ninja-build ccache clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libsimdjson-dev libyajl-dev libssl-dev libargon2-dev libsecret-1-dev libcurl4-openssl-dev
  libbrotli-dev brotli libzstd-dev
  libwebkit2gtk-4.1-dev libgtk-3-dev libkeybinder-3.0-dev
  webkit2gtk-driver xvfb xdotool xclip x11-utils dbus-x11 dbus at-spi2-core openbox libglib2.0-bin
  gnome-keyring libsecret-tools python3-dbus minisign imagemagick librsvg2-bin
  nodejs npm file dpkg-dev fakeroot
  lintian appstream desktop-file-utils libglib2.0-bin python3-gi gir1.2-glib-2.0 python3-xlib
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Node and npm may come from outside Debian's packages on this machine; keep what is there.
if command -v node >/dev/null && command -v npm >/dev/null; then
  missing=("${missing[@]/nodejs}"); missing=("${missing[@]/npm}")
fi
filtered=(); for p in "${missing[@]}"; do [ -n "$p" ] && filtered+=("$p"); done

if [ ${#filtered[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing from Debian: ${filtered[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${filtered[@]}"
fi

if [ ! -d "$root/ui/node_modules" ] || [ "$root/ui/package-lock.json" -nt "$root/ui/node_modules/.package-lock.json" ]; then
  (cd "$root/ui" && npm ci --no-audit --no-fund)
fi
