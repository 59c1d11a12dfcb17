#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed launcher over a table of folder layouts. Installs into a
# DESTDIR whose path holds spaces, puts a stand-in in place of the program that
# tells which files it was given, and checks for each layout the file chosen
# for each of the seven names, the private folder's mode, and its removal after
# a normal exit, a crash of the program, the launcher being ended, and two
# copies running at once. As root the cases run as "nobody", so that an
# unreadable file is unreadable.
# Usage: launcher.sh BUILD-DIR FULL-BINDIR FULL-LIBEXECDIR FULL-DATADIR
set -eu
build=$1
work=$(mktemp -d)
chmod 755 "$work"
trap 'chmod -R u+rwX "$work" 2>/dev/null; rm -rf "$work"' EXIT
dest="$work/dest dir"
DESTDIR="$dest" cmake --install "$build" >/dev/null
launcher="$dest$2/grandipeti"
installed=$(cd "$dest$4/grandipeti" && pwd -P)
names=(Mot.txt adresse.adr Mon.bmp Moui.bmp Mnon.bmp Grandioui.bmp Grandinon.bmp)

# The stand-in prints its folder, that folder's mode, its argument count and
# where each name leads; with STUB_GO set it waits for that file first.
cat >"$dest$3/grandipeti/grandipeti" <<'STUB'
#!/bin/sh
echo "dir=$(pwd -P)"
echo "mode=$(stat -c %a .)"
echo "args=$#"
for name in Mot.txt adresse.adr Mon.bmp Moui.bmp Mnon.bmp Grandioui.bmp Grandinon.bmp; do
    echo "$name=$(readlink "$name" || :)"
done
if [ -n "${STUB_GO:-}" ]; then
    echo "pid=$$"
    echo ready
    while [ ! -e "$STUB_GO" ]; do sleep 0.05; done
fi
exit 7
STUB
chmod 755 "$dest$3/grandipeti/grandipeti"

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

# The places of the table. Their names hold spaces and quotes.
home="$work/home of \"Zoé\" l'élève"
user="$home/.local/share/grandipeti"
school="$work/l'école \"Jules Ferry\"/share/grandipeti"
school2="$work/école 2/share/grandipeti"
class="$work/ma classe \"CP b\""
elsewhere="$work/ailleurs"
runtime="$work/run time"
tmp="$work/tmp dir"

reset_places() {
    chmod -R u+rwX "$work/home of"* "$work/l'école"* "$work/école 2" "$class" "$elsewhere" \
        "$runtime" "$tmp" 2>/dev/null || :
    rm -rf "$work/home of"* "$work/l'école"* "$work/école 2" "$class" "$elsewhere" "$runtime" \
        "$tmp"
    mkdir -p "$user" "$school" "$school2" "$class" "$elsewhere" "$runtime" "$tmp"
    owned "$home" "$runtime" "$tmp"
    chmod 700 "$runtime"
    chmod 755 "$tmp"
}

where() {
    case $1 in
    cwd) echo "$class" ;;
    user) echo "$user" ;;
    school) echo "$school" ;;
    school2) echo "$school2" ;;
    installed) echo "$installed" ;;
    esac
}

# The environment of a case: a home, the user's and the school's folders, a
# runtime folder. A case changes it with its own assignments.
case_env=()
standard_env() {
    case_env=(HOME="$home" PATH=/usr/bin:/bin XDG_DATA_HOME="$home/.local/share"
        XDG_DATA_DIRS="${school%/grandipeti}:${school2%/grandipeti}" XDG_RUNTIME_DIR="$runtime"
        TMPDIR="$tmp")
}

# run FOLDER [ARGUMENTS]: runs the launcher from FOLDER with the case's
# environment; output in $work/out and $work/err, status in $status.
run() {
    local folder=$1
    shift
    status=0
    (cd "$folder" && exec "${as_user[@]}" env -i "${case_env[@]}" "$launcher" "$@") \
        >"$work/out" 2>"$work/err" || status=$?
}

value() { sed -n "s/^$1=//p" "$work/out"; }

# check CASE FOLDER EXPECTED...: each EXPECTED is NAME:PLACE, PLACE one of
# cwd, user, school, school2, installed or none.
check() {
    local name=$1 folder=$2
    shift 2
    run "$folder"
    [ "$status" -eq 7 ] || fail "$name: exit status $status, not the program's 7 ($(cat "$work/err"))"
    [ ! -s "$work/err" ] || fail "$name: wrote to stderr: $(cat "$work/err")"
    local dir
    dir=$(value dir)
    [ "$(value args)" = 0 ] || fail "$name: the program got arguments"
    [ "$(value mode)" = 700 ] || fail "$name: private folder of mode $(value mode), not 700"
    [ -n "$dir" ] && [ ! -e "$dir" ] || fail "$name: the private folder '$dir' is still there"
    case $dir in
    "$runtime"/*) [ "${case_runtime:-yes}" = yes ] || fail "$name: '$dir' is under the runtime folder" ;;
    "$tmp"/*) [ "${case_runtime:-yes}" = no ] || fail "$name: '$dir' is not under the runtime folder" ;;
    *) fail "$name: private folder '$dir' neither in the runtime nor in the temporary folder" ;;
    esac
    local listing
    listing=$(cd "$folder" && "${as_user[@]}" env -i "${case_env[@]}" "$launcher" --dossiers)
    local expected file place
    for expected in "$@"; do
        file=${expected%%:*}
        place=${expected#*:}
        if [ "$place" = none ]; then
            [ -z "$(value "$file")" ] || fail "$name: $file leads to '$(value "$file")', not nowhere"
            printf '%s\n' "$listing" | grep -q "^$file : introuvable" ||
                fail "$name: --dossiers does not say $file is missing"
        else
            local path
            path="$(where "$place")/$file"
            [ "$(value "$file")" = "$path" ] ||
                fail "$name: $file leads to '$(value "$file")', not '$path'"
            printf '%s\n' "$listing" | grep -qF -x -e "$file : $(label "$place"), $path" ||
                fail "$name: --dossiers does not show $file from '$path': $listing"
        fi
    done
}

label() {
    case $1 in
    cwd) echo "dossier courant" ;;
    user) echo "dossier personnel" ;;
    school | school2) echo "dossier de l'école" ;;
    installed) echo "fichiers installés" ;;
    esac
}

# All seven from PLACE, except the NAME:PLACE given.
expect() {
    local from=$1 name
    shift
    for name in "${names[@]}"; do
        local place=$from override
        for override in "$@"; do
            [ "${override%%:*}" = "$name" ] && place=${override#*:}
        done
        echo "$name:$place"
    done
}

put() { # put PLACE NAME...: a small file for each name
    local dir
    dir=$(where "$1")
    shift
    local name
    for name in "$@"; do echo "$name" >"$dir/$name"; done
}

# ---- The table -------------------------------------------------------------

reset_places
standard_env
mapfile -t e < <(expect installed)
check "only the installed files" "$elsewhere" "${e[@]}"

reset_places
put school Mot.txt
mapfile -t e < <(expect installed Mot.txt:school)
check "a file only in the school folder" "$elsewhere" "${e[@]}"

reset_places
put user Mot.txt adresse.adr
put school Mot.txt Mon.bmp
mapfile -t e < <(expect installed Mot.txt:user adresse.adr:user Mon.bmp:school)
check "a file in both the user's and the school folder" "$elsewhere" "${e[@]}"

reset_places
put school adresse.adr
put school2 adresse.adr Mnon.bmp
mapfile -t e < <(expect installed adresse.adr:school Mnon.bmp:school2)
check "the school folders in their order" "$elsewhere" "${e[@]}"

reset_places
ln -s "$work/nowhere/Mot.txt" "$user/Mot.txt"
put school Mot.txt
mapfile -t e < <(expect installed Mot.txt:school)
check "a dangling link" "$elsewhere" "${e[@]}"

reset_places
put user Mot.txt Moui.bmp
chmod 000 "$user/Mot.txt"
mapfile -t e < <(expect installed Moui.bmp:user)
check "an unreadable file" "$elsewhere" "${e[@]}"

reset_places
put cwd Mot.txt Mon.bmp
put user Mot.txt adresse.adr Grandioui.bmp
mapfile -t e < <(expect installed Mot.txt:cwd Mon.bmp:cwd adresse.adr:user Grandioui.bmp:user)
check "a current folder with Mot.txt, its name with spaces and quotes" "$class" "${e[@]}"

reset_places
put cwd adresse.adr
mapfile -t e < <(expect installed adresse.adr:cwd)
check "a current folder with adresse.adr only" "$class" "${e[@]}"

reset_places
put cwd Mon.bmp Grandinon.bmp
mapfile -t e < <(expect installed)
check "a current folder with pictures only is not used" "$class" "${e[@]}"

reset_places
put user Mot.txt
rm "$installed/Grandinon.bmp.moved" 2>/dev/null || :
mv "$installed/Grandinon.bmp" "$installed/Grandinon.bmp.moved"
mapfile -t e < <(expect installed Mot.txt:user Grandinon.bmp:none)
check "a file found nowhere" "$elsewhere" "${e[@]}"
mv "$installed/Grandinon.bmp.moved" "$installed/Grandinon.bmp"

# Without XDG_* the user's folder is ~/.local/share/grandipeti, the school's
# /usr/local/share and /usr/share (which this machine may hold: all seven are
# put in the user's folder), and the private folder is a temporary one.
reset_places
put user "${names[@]}"
case_env=(HOME="$home" PATH=/usr/bin:/bin TMPDIR="$tmp")
case_runtime=no
mapfile -t e < <(expect user)
check "XDG_* unset" "$elsewhere" "${e[@]}"

# Relative XDG_* values are ignored.
reset_places
put user Mot.txt
put school Mot.txt adresse.adr
case_env=(HOME="$home" PATH=/usr/bin:/bin XDG_DATA_HOME=relative/share
    XDG_DATA_DIRS="relative:${school%/grandipeti}" XDG_RUNTIME_DIR=run TMPDIR="$tmp")
mapfile -t e < <(expect installed Mot.txt:user adresse.adr:school)
check "relative XDG_* values" "$elsewhere" "${e[@]}"
case_runtime=yes
standard_env

# ---- The private folder's end ---------------------------------------------

# start TAG: starts the launcher in the background, its stand-in waiting for
# $work/go-TAG; waits for it to be ready and sets launcher_pid, program_pid and
# private.
start() {
    rm -f "$work/go-$1"
    (cd "$elsewhere" && exec "${as_user[@]}" env -i "${case_env[@]}" STUB_GO="$work/go-$1" \
        "$launcher") >"$work/out-$1" 2>&1 &
    launcher_pid=$!
    for _ in $(seq 200); do
        grep -q '^ready$' "$work/out-$1" 2>/dev/null && break
        sleep 0.05
    done
    program_pid=$(sed -n 's/^pid=//p' "$work/out-$1")
    private=$(sed -n 's/^dir=//p' "$work/out-$1")
    [ -n "$program_pid" ] && [ -d "$private" ] || fail "$1: the program did not start: $(cat "$work/out-$1")"
}

finish() { # finish TAG EXPECTED-STATUS WHAT
    local status=0
    wait "$launcher_pid" || status=$?
    [ "$status" -eq "$2" ] || fail "$3: the launcher ended with $status, not $2"
    [ ! -e "$private" ] || fail "$3: the private folder is still there"
}

reset_places
start crash
kill -KILL "$program_pid"
finish crash 137 "the program killed (kill -9)"

start term
kill -TERM "$launcher_pid"
finish term 143 "the launcher ended (TERM)"
kill -0 "$program_pid" 2>/dev/null && fail "the launcher ended (TERM): the program still runs"

start one
one_pid=$launcher_pid one_private=$private
start two
two_pid=$launcher_pid two_private=$private
[ "$one_private" != "$two_private" ] || fail "two copies share the private folder $one_private"
for dir in "$one_private" "$two_private"; do
    [ "$(stat -c %a "$dir")" = 700 ] || fail "two copies: $dir has mode $(stat -c %a "$dir")"
done
touch "$work/go-one"
launcher_pid=$one_pid private=$one_private
finish one 7 "the first of two copies"
[ -d "$two_private" ] || fail "the first copy's end removed the second's folder"
touch "$work/go-two"
launcher_pid=$two_pid private=$two_private
finish two 7 "the second of two copies"

# ---- Arguments --------------------------------------------------------------

for arguments in "Mot.txt" "--dossiers --dossiers" "-h" "--aide"; do
    # shellcheck disable=SC2086 # one argument a word
    run "$class" $arguments
    [ "$status" -eq 2 ] || fail "arguments '$arguments': exit status $status, not 2"
    [ ! -s "$work/out" ] || fail "arguments '$arguments': the program started"
    grep -q "aucun argument" "$work/err" || fail "arguments '$arguments': no explanation on stderr"
done
run "$class" --dossiers
[ "$status" -eq 0 ] || fail "--dossiers: exit status $status"
grep -q "^  dossier personnel : $user\$" "$work/out" ||
    fail "--dossiers does not list the user's folder: $(cat "$work/out")"

[ "$failures" -eq 0 ] && echo "launcher: all cases passed"
exit "$failures"
