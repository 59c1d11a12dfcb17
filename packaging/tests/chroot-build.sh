#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the source package in a clean Debian 12 chroot made by mmdebstrap
# from the archive this machine's apt reaches, as a distribution's build
# daemon does: only the build-essential set and what debian/control's
# Build-Depends ask for are installed, and the build (tests included) runs as
# an ordinary user. A missing build dependency fails the build. The packages,
# the build log and the time taken land in OUTDIR.
#   packaging/tests/chroot-build.sh OUTDIR    (as root)
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 OUTDIR" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "chroot-build: run as root (mmdebstrap's root mode)" >&2; exit 2; }
top=$(cd "$(dirname -- "$0")/../.." && pwd -P)
mkdir -p "$1"
out=$(cd "$1" && pwd -P)
rm -rf "$out/source" "$out/result"
mkdir -p "$out/source" "$out/result"

start=$(date +%s)
"$top/packaging/build-deb.sh" --source-only "$out/source" >"$out/source.log" 2>&1 ||
    { cat "$out/source.log"; exit 1; }
dsc=$(basename "$(ls "$out"/source/*.dsc)")

# The chroot takes its packages from the same archive and suites as this
# machine (Debian's own, not the other sources it may have).
mirrors=()
while read -r uri suite; do
    mirrors+=("deb $uri $suite main")
done < <(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Identifier: Packages' \
    'Component: main' | grep -E '^https?://[^ ]*debian[^ ]* bookworm' | sort -u)
[ ${#mirrors[@]} -gt 0 ] || { echo "chroot-build: no Debian 12 archive in apt's sources" >&2; exit 1; }
printf 'chroot-build: from %s\n' "${mirrors[@]}"

# The user the build runs as, the source unpacked, its build dependencies
# resolved from debian/control by apt, then the build; what it made is copied
# out, the chroot itself goes away (/dev/null as the target).
inside='set -e
cd /build
echo "chroot-build: chroot made at $(date +%s)"
dpkg-source -x '"$dsc"' grandipeti
apt-get -y -q --no-install-recommends build-dep ./grandipeti
echo "chroot-build: build dependencies installed at $(date +%s)"
chown -R builder: /build
cd grandipeti
runuser -u builder -- env HOME=/home/builder DEB_BUILD_OPTIONS=parallel=$(nproc) dpkg-buildpackage -us -uc
echo "chroot-build: built at $(date +%s)"'
mmdebstrap --variant=buildd --mode=root --format=null bookworm /dev/null "${mirrors[@]}" \
    --customize-hook='chroot "$1" useradd --create-home builder' \
    --customize-hook='mkdir -p "$1/build"' \
    --customize-hook="copy-in $(echo "$out"/source/*.dsc "$out"/source/*.tar.*) /build" \
    --customize-hook="chroot \"\$1\" sh -c '$inside'" \
    --customize-hook='rm -rf "$1/build/grandipeti"' \
    --customize-hook="sync-out /build $out/result" \
    >"$out/build.log" 2>&1 || { tail -n 80 "$out/build.log"; exit 1; }
end=$(date +%s)
# The time of each step, from the marks the chroot's script left in the log.
mark() { sed -n "s/^chroot-build: $1 at \([0-9]*\)$/\1/p" "$out/build.log"; }
made=$(mark "chroot made") deps=$(mark "build dependencies installed") built=$(mark built)
{
    echo "chroot-build: passed in $((end - start)) s: the source package and the chroot $((made - start)) s," \
        "the build dependencies $((deps - made)) s, the build with its tests $((built - deps)) s"
    grep -a '^Total Test time' "$out/build.log" | sed 's/^/chroot-build: /'
} | tee "$out/time.txt"
ls "$out/result"
