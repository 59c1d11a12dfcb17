#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end, as a distribution and then a parent would do it: builds the
# source and binary packages with dpkg-buildpackage (packaging/build-deb.sh;
# the tests were run by this same test run, so the build skips them), checks
# the .changes with lintian --pedantic (no error, no warning), runs the
# package's autopkgtest tests with the null runner, which installs the
# packages with apt, then checks the installed metadata and Debian files,
# starts the installed program under Xvfb and openbox the way its desktop
# entry does, from an empty folder and from a copy of the installed data
# folder, closes it through the window manager expecting a clean exit, checks
# the desktop entry's action "Avec la voix" (heard in the autopkgtest), and
# removes the packages.
# Usage (as root): packaging/package-e2e.sh
# Exits 77 (skipped) when not root or when a grandipeti package was already
# installed, which it leaves alone.
set -eu
source_dir=$(cd "$(dirname -- "$0")/.." && pwd -P)

if [ "$(id -u)" -ne 0 ]; then
    echo "package-e2e: skipped, installing a package needs root"
    exit 77
fi

# One run at a time on a machine: the package is installed system-wide.
lock=/run/lock/grandipeti-package-e2e.lock
if [ -z "${GRANDIPETI_E2E_LOCKED:-}" ]; then
    export GRANDIPETI_E2E_LOCKED=1
    mkdir -p "$(dirname "$lock")"
    exec flock "$lock" "$0"
fi

if dpkg-query -W -f='${Status}' grandipeti 2>/dev/null | grep -q "install ok installed"; then
    echo "package-e2e: skipped, a grandipeti package is already installed (apt-get remove grandipeti)"
    exit 77
fi

work=$(mktemp -d)
chmod 755 "$work" # apt reads the package as its own user
installed=""
# shellcheck disable=SC2317 # run by the trap
cleanup() {
    if [ -n "$installed" ]; then
        apt-get remove -y -q -o DPkg::Lock::Timeout=120 grandipeti >"$work/remove.log" 2>&1 ||
            { echo "package-e2e: removing the package failed"; cat "$work/remove.log"; }
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

echo "package-e2e: building the packages"
DEB_BUILD_OPTIONS=nocheck "$source_dir/packaging/build-deb.sh" --source "$work/deb" \
    >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
changes=$(ls "$work"/deb/grandipeti_*.changes)
[ "$(echo "$changes" | wc -l)" -eq 1 ] || { echo "package-e2e: not one .changes: $changes"; exit 1; }

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# lintian's verdict on the source and binary packages: no error and no
# warning. Then every tag it finds is shown, pedantic and informational ones
# and those the package overrides (with the reason) included. It runs as an
# ordinary user, as lintian asks.
lint() { runuser -u nobody -- lintian --pedantic "$@" "$changes"; }
echo "package-e2e: lintian --pedantic -I $(basename "$changes")"
lint --fail-on error,warning >"$work/lintian.log" 2>&1 ||
    fail "lintian reports errors or warnings: $(cat "$work/lintian.log")"
lint -I --show-overrides --fail-on none 2>&1 | sed 's/^/    /'

# The package's own tests on the installed package (debian/tests): the
# desktop entry's command plays one answer, grandipeti-contenu checks the
# installed files, the manual pages render.
echo "package-e2e: autopkgtest $(basename "$changes") -- null"
installed=yes
autopkgtest --output-dir "$work/autopkgtest" "$changes" -- null >"$work/autopkgtest.log" 2>&1 ||
    fail "autopkgtest: $(cat "$work/autopkgtest.log")"
sed 's/^/    /' "$work/autopkgtest/summary" 2>/dev/null
dpkg-query -W -f='${Status}' grandipeti 2>/dev/null | grep -q "install ok installed" ||
    { echo "package-e2e: autopkgtest did not install the package"; cat "$work/autopkgtest.log"; exit 1; }

# The store metadata as installed passes the pedantic validator.
"$source_dir/packaging/tests/appstream.sh" /usr/share/metainfo/org.grandipeti.grandipeti.metainfo.xml ||
    fail "the installed AppStream metadata"

# The Debian files: the copyright file as the source carries it, the
# changelog the release was built from.
cmp -s /usr/share/doc/grandipeti/copyright "$source_dir/debian/copyright" ||
    fail "/usr/share/doc/grandipeti/copyright is not debian/copyright"
zcat /usr/share/doc/grandipeti/changelog.Debian.gz | cmp -s - "$source_dir/debian/changelog" ||
    fail "changelog.Debian.gz is not debian/changelog"

# The bundled files the program reads are all there.
for name in Mot.txt adresse.adr Mon.bmp Moui.bmp Mnon.bmp Grandioui.bmp Grandinon.bmp \
    Mon@2x.png Moui@2x.png Mnon@2x.png Grandioui@2x.png Grandinon@2x.png; do
    if [ -e "$source_dir/data/$name" ] && [ ! -f "/usr/share/grandipeti/$name" ]; then
        fail "the package lacks /usr/share/grandipeti/$name"
    fi
done

command=$(sed -n '/^\[Desktop Entry\]/,/^\[/s/^Exec=//p' /usr/share/applications/grandipeti.desktop)
mkdir "$work/empty"
echo "package-e2e: starting '$command' from an empty folder"
"$source_dir/tests/e2e/run-e2e.sh" "$command" "$work/empty" || fail "from an empty folder"
echo "package-e2e: starting '$command' from a copy of the data folder"
"$source_dir/tests/e2e/run-e2e.sh" "$command" /usr/share/grandipeti || fail "from a copy of the data folder"
# The voice itself is heard in the package's own autopkgtest (debian/tests/voice).
action=$(sed -n '/^\[Desktop Action avec-la-voix\]/,/^\[/s/^Exec=//p' \
    /usr/share/applications/grandipeti.desktop)
[ "$action" = "$command --voix" ] || fail "the action \"Avec la voix\" runs '$action'"
action=$(sed -n '/^\[Desktop Action avec-le-clavier-a-l-ecran\]/,/^\[/s/^Exec=//p' \
    /usr/share/applications/grandipeti.desktop)
[ "$action" = "$command --clavier" ] ||
    fail "the action \"Avec le clavier à l'écran\" runs '$action'"
action=$(sed -n '/^\[Desktop Action en-contraste-eleve\]/,/^\[/s/^Exec=//p' \
    /usr/share/applications/grandipeti.desktop)
[ "$action" = "$command --contraste" ] ||
    fail "the action \"En contraste élevé\" runs '$action'"

[ "$failures" -eq 0 ] && echo "package-e2e: passed"
exit "$failures"
