#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The AppStream metadata passes this machine's pedantic validator with no
# remark but one that its release of AppStream is known to make:
#   appstream.sh METAINFO
# The metadata follows AppStream 1.0, whose tools Debian 13 and later have:
# the developer in a <developer> block. Debian 12's AppStream 0.16 does not
# know the block yet and says so, no more. The project has no web site yet
# (see debian/source/lintian-overrides), which AppStream 1.0 warns of: that
# one remark is taken down to a note.
set -eu
metainfo=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT
version=$(appstreamcli --version | sed -n 's/^AppStream version: *//p')
if dpkg --compare-versions "$version" ge 1.0; then
    override=--override=url-homepage-missing=info
    expected="url-homepage-missing"
else
    override=
    expected="unknown-tag developer"
fi
# shellcheck disable=SC2086 # no option or one
if ! appstreamcli validate --pedantic --no-net --explain $override "$metainfo" >"$out" 2>&1; then
    echo "appstreamcli $version validate: $(cat "$out")"
    exit 1
fi
if ! grep -q "Validation was successful" "$out" ||
    grep "^[EWIP]:" "$out" | grep -qv ": $expected\$"; then
    echo "appstreamcli $version has remarks: $(cat "$out")"
    exit 1
fi
