#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed program's command line, from a DESTDIR whose path holds spaces
# and quotes: `grandipeti --dossiers` names the installed folder found beside
# the program and the files passed over, --help and --version answer, anything
# else is refused with one French line and status 2 before any window opens,
# and nothing is left in the temporary or runtime folders however the program
# ends. As root the cases run as "nobody", so that an unreadable file is
# unreadable. The lookup itself is tests/tst_places.cpp.
# Usage: command-line.sh BUILD-DIR FULL-BINDIR FULL-DATADIR
set -eu
build=$1
work=$(mktemp -d)
chmod 755 "$work"
trap 'chmod -R u+rwX "$work" 2>/dev/null; rm -rf "$work"' EXIT
dest="$work/dest \"dir\" l'école"
DESTDIR="$dest" cmake --install "$build" >/dev/null
program="$dest$2/grandipeti"
installed=$(cd "$dest$3/grandipeti" && pwd -P)
names=(Mot.txt adresse.adr Mon.bmp Moui.bmp Mnon.bmp Grandioui.bmp Grandinon.bmp)

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
owned() { [ "$(id -u)" -ne 0 ] || chown -R 65534:65534 "$@"; }

home="$work/home of \"Zoé\""
user="$home/.local/share/grandipeti"
school="$work/école/share/grandipeti"
elsewhere="$work/ailleurs"
runtime="$work/run time"
tmp="$work/tmp dir"
mkdir -p "$user" "$school" "$elsewhere" "$runtime" "$tmp"
owned "$home" "$runtime" "$tmp"
chmod 700 "$runtime"
env_of_case=(HOME="$home" PATH=/usr/bin:/bin XDG_DATA_HOME="$home/.local/share"
    XDG_DATA_DIRS="${school%/grandipeti}" XDG_RUNTIME_DIR="$runtime" TMPDIR="$tmp"
    QT_QPA_PLATFORM=offscreen)

# run [ARGUMENTS]: the installed program from $elsewhere; output in $work/out
# and $work/err, status in $status.
run() {
    status=0
    (cd "$elsewhere" && exec "${as_user[@]}" env -i "${env_of_case[@]}" timeout 20 "$program" "$@") \
        >"$work/out" 2>"$work/err" || status=$?
}

nothing_left() { # nothing_left WHAT
    local left
    left=$(find "$runtime" "$tmp" "$elsewhere" -mindepth 1 -print)
    [ -z "$left" ] || fail "$1: left behind: $left"
}

# ---- --dossiers -------------------------------------------------------------

echo Mot.txt >"$user/Mot.txt"
echo adresse >"$school/adresse.adr"
echo moui >"$user/Moui.bmp"
chmod 000 "$user/Moui.bmp"
ln -s "$work/nowhere/Mnon.bmp" "$user/Mnon.bmp"
owned "$home"
run --dossiers
[ "$status" -eq 0 ] || fail "--dossiers: exit status $status ($(cat "$work/err"))"
[ ! -s "$work/err" ] || fail "--dossiers wrote to stderr: $(cat "$work/err")"
expected="Grandipeti cherche chaque fichier dans ces dossiers, le premier trouvé l'emporte :
  dossier personnel : $user
  dossier de l'école : $school
  fichiers installés : $installed

Mot.txt : dossier personnel, $user/Mot.txt
adresse.adr : dossier de l'école, $school/adresse.adr
Mon.bmp : fichiers installés, $installed/Mon.bmp
Moui.bmp : fichiers installés, $installed/Moui.bmp
    passé : $user/Moui.bmp (illisible)
Mnon.bmp : fichiers installés, $installed/Mnon.bmp
    passé : $user/Mnon.bmp (lien vers un fichier absent)
Grandioui.bmp : fichiers installés, $installed/Grandioui.bmp
Grandinon.bmp : fichiers installés, $installed/Grandinon.bmp"
[ "$(cat "$work/out")" = "$expected" ] ||
    fail "--dossiers: $(diff <(echo "$expected") "$work/out")"
nothing_left "--dossiers"

# ---- --help, --version, and what is refused ------------------------------------

run --help
[ "$status" -eq 0 ] && grep -q "^Utilisation : grandipeti " "$work/out" && [ ! -s "$work/err" ] ||
    fail "--help: status $status, $(cat "$work/out" "$work/err")"
run --version
version=$(dpkg-parsechangelog -l "$(dirname "$0")/../../debian/changelog" -S Version)
[ "$status" -eq 0 ] && [ "$(cat "$work/out")" = "grandipeti ${version%-*}" ] ||
    fail "--version: status $status, $(cat "$work/out" "$work/err")"

for arguments in "Mot.txt" "--dossiers --dossiers" "-h" "--aide" "-platform xcb" "--"; do
    # shellcheck disable=SC2086 # one argument a word
    run $arguments
    [ "$status" -eq 2 ] || fail "arguments '$arguments': exit status $status, not 2"
    [ ! -s "$work/out" ] || fail "arguments '$arguments': wrote $(cat "$work/out")"
    [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "^grandipeti : .*grandipeti --help" "$work/err" ||
        fail "arguments '$arguments': not one French line on stderr: $(cat "$work/err")"
done
run ""
[ "$status" -eq 2 ] || fail "an empty argument: exit status $status, not 2"

# ---- However the program ends, nothing is left ------------------------------------

# (A job in the background of a script ignores INT and QUIT.)
for signal in TERM HUP KILL; do
    (cd "$elsewhere" && exec "${as_user[@]}" env -i "${env_of_case[@]}" "$program") \
        >"$work/out" 2>&1 &
    pid=$!
    sleep 1
    kill -0 "$pid" 2>/dev/null || fail "$signal: the program did not start: $(cat "$work/out")"
    kill -"$signal" "$pid" 2>/dev/null || :
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "SIG$signal did not end the program" && kill -KILL "$pid"
    wait "$pid" 2>/dev/null || :
    nothing_left "the program ended by SIG$signal"
done

[ "$failures" -eq 0 ] && echo "command line: all cases passed"
exit "$failures"
