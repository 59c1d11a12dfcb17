#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages with Debian's own tools, from a copy of the work
# tree as git sees it (tracked files and new ones not ignored, as they are on
# disk, none of the build folders), so that the work tree stays clean and the
# packages land in a folder of their own:
#   packaging/build-deb.sh [--source|--source-only] OUTDIR
# OUTDIR receives the .deb files, the .buildinfo and the .changes; with
# --source also the upstream tarball (the tree without debian/), the .dsc and
# the Debian tarball, all in one .changes; with --source-only those alone. DEB_BUILD_OPTIONS is honoured
# (nocheck skips the tests); parallel=N defaults to the number of processors.
set -euo pipefail
source=no
what=(-b)
case "${1:-}" in
--source) source=yes what=(); shift ;;
--source-only) source=yes what=(-S); shift ;;
esac
[ $# -eq 1 ] || { echo "usage: $0 [--source|--source-only] OUTDIR" >&2; exit 2; }
top=$(cd "$(dirname -- "$0")/.." && pwd -P)
git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1 || {
    echo "build-deb: $top is not a git work tree; in an unpacked source package run dpkg-buildpackage" >&2
    exit 2
}
mkdir -p "$1"
out=$(cd "$1" && pwd -P)

name=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Source)
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
upstream=${version%-*}
tree="$out/$name-$upstream"
rm -rf "$tree"
mkdir "$tree"
# shellcheck disable=SC2317 # run by the trap
cleanup() { rm -rf "$tree"; }
trap cleanup EXIT

# Files deleted in the work tree but not yet in git are left out.
git -C "$top" ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do
        [ -e "$top/$file" ] || [ -L "$top/$file" ] && printf '%s\0' "$file"
    done | tar -C "$top" --null --no-recursion -T - -cf - | tar -C "$tree" -xf -

if [ "$source" = yes ]; then
    # The upstream tarball as a release would be: sorted, owned by root, every
    # file dated by the changelog, so that it is the same from any checkout.
    epoch=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Timestamp)
    rm -f "$out/${name}_$upstream".orig.tar.*
    tar -C "$out" --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$epoch" \
        --mode=go-w --exclude="$name-$upstream/debian" -cf - "$name-$upstream" |
        xz -6 -T1 >"$out/${name}_$upstream.orig.tar.xz"
fi

case " ${DEB_BUILD_OPTIONS:-} " in
*" parallel="*) ;;
*) export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$(nproc)" ;;
esac
# The copy builds as an unpacked source package does: git, which a test may
# ask, does not find the work tree around OUTDIR.
export GIT_CEILING_DIRECTORIES="$out"
echo "build-deb: dpkg-buildpackage -us -uc ${what[*]} in $tree (DEB_BUILD_OPTIONS=$DEB_BUILD_OPTIONS)"
(cd "$tree" && dpkg-buildpackage -us -uc "${what[@]}")
echo "build-deb: in $out:"
ls "$out" | sed -n '/\.\(deb\|ddeb\|dsc\|changes\|buildinfo\|tar\.[a-z]*\)$/s/^/  /p'
