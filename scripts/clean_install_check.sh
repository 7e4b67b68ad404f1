#!/usr/bin/env bash
# Proves the Debian package on a clean Debian 12 system: builds a Release
# package, makes a minimal root with debootstrap (kept in ROOT for the next
# run), installs the package there with apt-get and starts the game from
# another folder on SDL's dummy drivers. Needs root and the Debian mirror.
set -euo pipefail
cd "$(dirname "$0")/.."

ROOT=${ROOT:-/var/tmp/gravonia-clean-root}
BUILD=${BUILD:-build-release}
JOBS=${JOBS:-$(nproc)}

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGV_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$JOBS"
rm -f "$BUILD"/gravonia2_*.deb
(cd "$BUILD" && cpack -G DEB)
package=$(ls "$BUILD"/gravonia2_*.deb)

if [ ! -x "$ROOT/usr/bin/apt-get" ]; then
  rm -rf "$ROOT"
  debootstrap --variant=minbase bookworm "$ROOT"
fi
cp "$package" "$ROOT/tmp/"

mount -t proc proc "$ROOT/proc"
trap 'umount "$ROOT/proc"' EXIT
chroot "$ROOT" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root bash -euxc '
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "/tmp/'"$(basename "$package")"'" >/dev/null
  gravonia --version
  cd /tmp
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout --preserve-status -s TERM 5 gravonia
  echo "the installed game started and closed with status $?"
'
