#!/bin/sh
# End to end, as a parent would do it: builds the Debian package, installs it
# with apt, starts the installed program under Xvfb and openbox the way its
# desktop entry does, from an empty folder and from a copy of the installed
# data folder, closes it through the window manager expecting a clean exit,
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

echo "package-e2e: installing $(basename "$1")"
installed=yes
DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=120 "$1" \
    >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The bundled files the program reads are all there.
for name in Mot.txt adresse.adr Mon.bmp Moui.bmp Mnon.bmp Grandioui.bmp Grandinon.bmp; do
    if [ -e "$source_dir/data/$name" ] && [ ! -f "/usr/share/grandipeti/$name" ]; then
        fail "the package lacks /usr/share/grandipeti/$name"
    fi
done

# The desktop entry's command, found on the PATH.
command=$(sed -n 's/^Exec=//p' /usr/share/applications/grandipeti.desktop)
[ "$(command -v "$command")" = /usr/bin/grandipeti ] ||
    fail "the desktop entry's command '$command' is not the installed launcher"

mkdir "$work/empty"
echo "package-e2e: starting '$command' from an empty folder"
"$source_dir/tests/e2e/run-e2e.sh" "$command" "$work/empty" || fail "from an empty folder"
echo "package-e2e: starting '$command' from a copy of the data folder"
"$source_dir/tests/e2e/run-e2e.sh" "$command" /usr/share/grandipeti || fail "from a copy of the data folder"

[ "$failures" -eq 0 ] && echo "package-e2e: passed"
exit "$failures"
