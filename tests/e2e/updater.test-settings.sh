#!/usr/bin/env bash
# Prints the CMake flags that point a test build's updater at the loopback release server of
# the end-to-end tests, making the build's own signing key pair on first use. The key pair
# lives in the build folder, so no key is ever committed and rebuilds keep the same key.
set -euo pipefail
build="${1:?build folder}"
keys="$build/update-signing"
if [ ! -f "$keys/release.pub" ]; then
  mkdir -p "$keys"
  minisign -G -W -p "$keys/release.pub" -s "$keys/release.key" </dev/null >/dev/null
fi
echo "-DTESSERA_UPDATE_ENDPOINT=http://127.0.0.1:47831/releases/latest/latest.json"
echo "-DTESSERA_UPDATE_PUBKEY=$(base64 -w0 "$keys/release.pub")"
