#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end, as a parent would do it: builds the Debian package, checks it
# with lintian (no error, no warning), installs it with apt, checks the
# installed metadata and manual pages, starts the installed program under Xvfb and openbox the way its
# desktop entry does, from an empty folder and from a copy of the installed
# data folder, closes it through the window manager expecting a clean exit,
# plays one answer on the user's own Mot.txt from a folder without the files,
# and removes the package.
# Usage (as root): packaging/package-e2e.sh [BUILD-DIR]   (default: build)
# Exits 77 (skipped) when not root or when a grandipeti package was already
# installed, which it leaves alone.
set -eu
source_dir=$(cd "$(dirname -- "$0")/.." && pwd -P)
build=$(cd "${1:-$source_dir/build}" && pwd -P)

if [ "$(id -u)" -ne 0 ]; then
    echo "package-e2e: skipped, installing a package needs root"
    exit 77
fi

# One run at a time on a machine: the package is installed system-wide.
lock=/run/lock/grandipeti-package-e2e.lock
if [ -z "${GRANDIPETI_E2E_LOCKED:-}" ]; then
    export GRANDIPETI_E2E_LOCKED=1
    mkdir -p "$(dirname "$lock")"
    exec flock "$lock" "$0" "$build"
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

echo "package-e2e: building the package"
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work") >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
set -- "$work"/grandipeti_*.deb
[ -f "$1" ] || { echo "package-e2e: no package built"; cat "$work/cpack.log"; exit 1; }

deb=$1

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# lintian's verdict: no error and no warning. Then every tag it finds is
# shown, informational ones and those the package overrides (with the reason)
# included. It runs as an ordinary user, as lintian asks.
lint() { runuser -u nobody -- lintian "$@" "$deb"; }
echo "package-e2e: lintian $(basename "$deb")"
lint --fail-on error,warning >"$work/lintian.log" 2>&1 ||
    fail "lintian reports errors or warnings: $(cat "$work/lintian.log")"
lint --display-info --show-overrides --fail-on none 2>&1 | sed 's/^/    /'

echo "package-e2e: installing $(basename "$deb")"
installed=yes
DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=120 "$deb" \
    >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }

# The store metadata as installed passes the pedantic validator with no remark.
appstreamcli validate --pedantic --no-net /usr/share/metainfo/org.grandipeti.grandipeti.metainfo.xml \
    >"$work/appstream.log" 2>&1 || fail "appstreamcli validate: $(cat "$work/appstream.log")"
! grep -q "^[EWIP]: " "$work/appstream.log" || fail "appstreamcli remarks: $(cat "$work/appstream.log")"

# man finds each page by name, in English and in French, and each renders.
for page in 6:grandipeti 1:grandipeti-contenu; do
    for lang in en fr; do
        found=$(man -L "$lang" -w "${page%%:*}" "${page#*:}" 2>/dev/null) ||
            { fail "man -L $lang ${page#*:}: no page"; continue; }
        case "$lang:$found" in
        en:/usr/share/man/man*) ;;
        fr:/usr/share/man/fr/man*) ;;
        *) fail "man -L $lang ${page#*:} finds $found" ;;
        esac
        MANWIDTH=80 man -l "$found" >"$work/man.txt" 2>"$work/man.err" || fail "man -l $found"
        [ ! -s "$work/man.err" ] || fail "man -l $found: $(cat "$work/man.err")"
        grep -q "${page#*:}" "$work/man.txt" || fail "man -l $found shows no text"
    done
done

# The bundled files the program reads are all there.
for name in Mot.txt adresse.adr Mon.bmp Moui.bmp Mnon.bmp Grandioui.bmp Grandinon.bmp; do
    if [ -e "$source_dir/data/$name" ] && [ ! -f "/usr/share/grandipeti/$name" ]; then
        fail "the package lacks /usr/share/grandipeti/$name"
    fi
done

# The desktop entry's command, found on the PATH, is the program itself.
command=$(sed -n '/^\[Desktop Entry\]/,/^\[/s/^Exec=//p' /usr/share/applications/grandipeti.desktop)
[ "$(command -v "$command")" = /usr/bin/grandipeti ] && head -c 4 /usr/bin/grandipeti | grep -q ELF ||
    fail "the desktop entry's command '$command' is not the installed program"

mkdir "$work/empty"
echo "package-e2e: starting '$command' from an empty folder"
"$source_dir/tests/e2e/run-e2e.sh" "$command" "$work/empty" || fail "from an empty folder"
echo "package-e2e: starting '$command' from a copy of the data folder"
"$source_dir/tests/e2e/run-e2e.sh" "$command" /usr/share/grandipeti || fail "from a copy of the data folder"
echo "package-e2e: one answer with the user's own Mot.txt, '$command' from a folder without the files"
"$source_dir/tests/e2e/with-desktop.sh" openbox 1024x768 -- \
    "$source_dir/packaging/tests/own-words.sh" "$command" || fail "with the user's own words"

echo "package-e2e: the desktop entry's action \"Avec la voix\", heard on a sound server of the test's own"
action=$(sed -n '/^\[Desktop Action avec-la-voix\]/,/^\[/s/^Exec=//p' \
    /usr/share/applications/grandipeti.desktop)
[ "$action" = "$command --voix" ] || fail "the action \"Avec la voix\" runs '$action'"
"$source_dir/tests/e2e/with-desktop.sh" openbox 800x600 -- \
    "$source_dir/tests/e2e/voice.sh" /usr/bin/grandipeti /usr/share/grandipeti ||
    fail "the installed program's voice"

[ "$failures" -eq 0 ] && echo "package-e2e: passed"
exit "$failures"
