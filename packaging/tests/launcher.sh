#!/bin/sh
# Installs into a DESTDIR whose path holds spaces, puts a stand-in in place of
# the program that tells where it was started, and runs the installed launcher
# from several folders.
# Usage: launcher.sh BUILD-DIR FULL-BINDIR FULL-LIBEXECDIR FULL-DATADIR
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dest="$work/dest dir"
DESTDIR="$dest" cmake --install "$build" >/dev/null
launcher="$dest$2/grandipeti"
datadir=$(cd "$dest$4/grandipeti" && pwd -P)

# The stand-in prints its folder, its argument count and its parent.
cat >"$dest$3/grandipeti/grandipeti" <<'STUB'
#!/bin/sh
pwd -P
echo "$#"
echo "$PPID"
exit 7
STUB

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# check CASE FOLDER EXPECTED-FOLDER [LAUNCHER]: start from FOLDER.
check() {
    status=0
    (cd "$2" && exec "${4:-$launcher}") >"$work/out" 2>"$work/err" || status=$?
    # The subshell execs the launcher, which execs the program: the program's
    # parent is this script, and the exit status is the program's own.
    [ "$status" -eq 7 ] || fail "$1: exit status $status, not the program's 7"
    [ "$(sed -n 1p "$work/out")" = "$3" ] || fail "$1: ran in '$(sed -n 1p "$work/out")', not '$3'"
    [ "$(sed -n 2p "$work/out")" = 0 ] || fail "$1: the program got arguments"
    [ "$(sed -n 3p "$work/out")" = "$$" ] || fail "$1: the launcher stayed between its caller and the program"
    [ ! -s "$work/err" ] || fail "$1: wrote to stderr: $(cat "$work/err")"
}

teacher="$work/ma classe/CP b"
mkdir -p "$teacher" "$work/ailleurs" "$work/mots seuls" "$work/phrases seules" "$work/liens"
touch "$teacher/Mot.txt" "$teacher/adresse.adr" "$work/mots seuls/Mot.txt" \
    "$work/phrases seules/adresse.adr"
teacher=$(cd "$teacher" && pwd -P)
ln -s "$launcher" "$work/liens/grandipeti"

check "a folder with the files" "$teacher" "$teacher"
check "a folder without them" "$work/ailleurs" "$datadir"
check "a folder with Mot.txt only" "$work/mots seuls" "$datadir"
check "a folder with adresse.adr only" "$work/phrases seules" "$datadir"
check "the data folder itself" "$datadir" "$datadir"
check "through a symbolic link" "$work/ailleurs" "$datadir" "$work/liens/grandipeti"
check "through a symbolic link, a folder with the files" "$teacher" "$teacher" \
    "$work/liens/grandipeti"

# An argument is refused before anything starts.
status=0
(cd "$teacher" && "$launcher" Mot.txt) >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] || fail "an argument: exit status $status, not 2"
[ ! -s "$work/out" ] || fail "an argument: the program started"
grep -q "aucun argument" "$work/err" || fail "an argument: no explanation on stderr"

[ "$failures" -eq 0 ] && echo "launcher: all cases passed"
exit "$failures"
