#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the source package in a clean chroot of a Debian release made by
# mmdebstrap from the archive this machine's apt reaches, as a distribution's
# build daemon does: only the build-essential set and what debian/control's
# Build-Depends ask for are installed, and the build (tests included) runs as
# an ordinary user. A missing build dependency fails the build. Then, in the
# same chroot, the release's own lintian checks what was built (no error, no
# warning), and autopkgtest installs the packages there and runs their tests;
# the chroot goes away afterwards, so nothing is ever installed on this
# machine. The packages, the logs, the lintian report, the autopkgtest summary
# and the figures (time.txt) land in OUTDIR.
#   packaging/tests/chroot-build.sh [SUITE] OUTDIR    (as root)
# SUITE is bookworm (Debian 12, the default), trixie (Debian 13) or sid
# (unstable).
set -euo pipefail
suite=bookworm
[ $# -eq 2 ] && { suite=$1; shift; }
[ $# -eq 1 ] || { echo "usage: $0 [bookworm|trixie|sid] OUTDIR" >&2; exit 2; }
case $suite in
bookworm | trixie | sid) ;;
*) echo "chroot-build: $suite is not one of bookworm, trixie, sid" >&2; exit 2 ;;
esac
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

# The chroot takes its packages from the archive this machine's apt uses (its
# Debian archive and security archive, not the other sources it may have),
# for the suite asked: the suites of this machine's release, renamed. Unstable
# has no updates or security suite.
mirrors=()
while read -r uri release; do
    case $suite:$release in
    sid:*-*) continue ;;
    esac
    mirrors+=("deb $uri $suite${release#"${release%%-*}"} main")
done < <(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Identifier: Packages' \
    'Component: main' | grep -E '^https?://[^ ]*debian[^ ]* [a-z]+(-[a-z]+)?$' | sort -u)
[ ${#mirrors[@]} -gt 0 ] || { echo "chroot-build: no Debian archive in apt's sources" >&2; exit 1; }
echo "chroot-build: $suite from:"
printf '  %s\n' "${mirrors[@]}"
# Unstable changes every day and its Release file says so (valid for a week);
# a mirror of it that is not kept up to date still serves, its signatures
# checked as always.
aptopts=()
[ "$suite" = sid ] && aptopts=(--aptopt='Acquire::Check-Valid-Until "false"')

# In the chroot: the user the build runs as, the source unpacked, its build
# dependencies resolved from debian/control by apt, the build, with no
# network as on Debian's build daemons (and so with X servers that no other
# chroot's can answer for, as their sockets are the network's); then the
# release's lintian on what it made, as an ordinary user, and autopkgtest,
# which installs the packages into the chroot itself (its null runner: the
# chroot is the test bed). What was made, the reports and the logs are copied
# out; the chroot goes away (/dev/null as the target).
cat >"$out/source/inside.sh" <<INSIDE
set -e
cd /build
echo "chroot-build: chroot made at \$(date +%s)"
useradd --create-home builder
dpkg-source -x $dsc grandipeti
apt-get -y -q --no-install-recommends build-dep ./grandipeti
echo "chroot-build: build dependencies installed at \$(date +%s)"
chown -R builder: /build
cd grandipeti
unshare --net runuser -u builder -- env HOME=/home/builder DEB_BUILD_OPTIONS=parallel=\$(nproc) \\
    dpkg-buildpackage -us -uc
cd /build
rm -rf grandipeti
echo "chroot-build: built at \$(date +%s)"
apt-get -y -q --no-install-recommends install lintian autopkgtest
changes=\$(ls grandipeti_*_\$(dpkg --print-architecture).changes)
status=0
runuser -u builder -- lintian --pedantic --fail-on error,warning "\$changes" >lintian.txt 2>&1 || status=\$?
echo "chroot-build: lintian status \$status at \$(date +%s)"
status=0
autopkgtest --output-dir autopkgtest "\$changes" -- null >autopkgtest.log 2>&1 || status=\$?
echo "chroot-build: autopkgtest status \$status at \$(date +%s)"
INSIDE
mmdebstrap --variant=buildd --mode=root --format=null "${aptopts[@]}" "$suite" /dev/null "${mirrors[@]}" \
    --customize-hook='mkdir -p "$1/build"' \
    --customize-hook="copy-in $(echo "$out"/source/*.dsc "$out"/source/*.tar.* "$out"/source/inside.sh) /build" \
    --customize-hook='chroot "$1" sh /build/inside.sh' \
    --customize-hook='rm -f "$1/build/inside.sh"' \
    --customize-hook="sync-out /build $out/result" \
    >"$out/build.log" 2>&1 || { tail -n 80 "$out/build.log"; exit 1; }
end=$(date +%s)

# The figures, from the marks the chroot's script left in the log.
mark() { sed -n "s/^chroot-build: $1 at \([0-9]*\)$/\1/p" "$out/build.log"; }
status_of() { sed -n "s/^chroot-build: $1 status \([0-9]*\) at .*/\1/p" "$out/build.log"; }
made=$(mark "chroot made") deps=$(mark "build dependencies installed") built=$(mark built)
linted=$(mark "lintian status [0-9]*") tested=$(mark "autopkgtest status [0-9]*")
lint=$(status_of lintian) autopkg=$(status_of autopkgtest)
verdict() { [ "$1" = 0 ] && echo passed || echo "FAILED (status $1)"; }
{
    echo "chroot-build: $suite in $((end - start)) s: the source package and the chroot" \
        "$((made - start)) s, the build dependencies $((deps - made)) s, the build with its" \
        "tests $((built - deps)) s, lintian $((linted - built)) s, autopkgtest $((tested - linted)) s"
    grep -a -E '^[0-9]+% tests passed|^Total Test time' "$out/build.log" | sed 's/^/chroot-build: /'
    echo "chroot-build: lintian --pedantic, no error and no warning: $(verdict "$lint")"
    sed 's/^/chroot-build: lintian: /' "$out/result/lintian.txt"
    echo "chroot-build: autopkgtest: $(verdict "$autopkg")"
    sed 's/^/chroot-build: autopkgtest: /' "$out/result/autopkgtest/summary" 2>/dev/null
} | tee "$out/time.txt"
ls "$out/result"
[ "$lint" = 0 ] && [ "$autopkg" = 0 ]
