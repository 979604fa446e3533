#!/usr/bin/env bash
# The desktop installation: `cmake --install` into an empty folder puts every file in its standard place,
# the menu entry and the AppStream file pass their validators, each icon is the size its folder says,
# the man page names only options the binary has, and the AppStream screenshots are the README's.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 src=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
expected="bin/sledrun
share/applications/sledrun.desktop
share/doc/sledrun/changelog.gz
share/doc/sledrun/copyright
share/icons/hicolor/128x128/apps/sledrun.png
share/icons/hicolor/256x256/apps/sledrun.png
share/icons/hicolor/48x48/apps/sledrun.png
share/icons/hicolor/512x512/apps/sledrun.png
share/icons/hicolor/64x64/apps/sledrun.png
share/icons/hicolor/scalable/apps/sledrun.svg
share/man/man6/sledrun.6.gz
share/metainfo/org.sledrun.sledrun.metainfo.xml"
actual=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$(echo "$expected" | LC_ALL=C sort)" ] || fail "installed files differ:
$(diff <(echo "$expected" | LC_ALL=C sort) <(echo "$actual"))"

desktop-file-validate "$prefix/share/applications/sledrun.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.sledrun.sledrun.metainfo.xml" ||
  fail "appstreamcli validate"

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 48 64 128 256 512; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/sledrun.png"
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || fail "$png is $dims"
done
grep -q '<svg ' "$prefix/share/icons/hicolor/scalable/apps/sledrun.svg" || fail "the scalable icon is no SVG"

# The installed binary runs from its place.
"$prefix/bin/sledrun" --version | grep -q '^sledrun ' || fail "the installed binary does not run"
help=$("$prefix/bin/sledrun" --help)
man=$(gzip -dc "$prefix/share/man/man6/sledrun.6.gz")
echo "$man" | grep -q '^\.TH SLEDRUN 6' || fail "the man page is not in section 6"
for opt in $(echo "$man" | grep -o '\\-\\-[a-z][a-z\\-]*' | sed 's/\\//g' | sort -u); do
  echo "$help" | grep -q -- "$opt" || fail "the man page names $opt, which --help does not"
done

# The AppStream screenshots are the README's pictures, which scripts/screenshots makes.
for shot in $(grep -o 'docs/screenshots/[a-z]*\.png' "$prefix/share/metainfo/org.sledrun.sledrun.metainfo.xml"); do
  [ -f "$src/$shot" ] || fail "the AppStream file shows $shot, which is not in the repository"
  grep -q "($shot)" "$src/README.md" || fail "the README does not open with $shot"
done
echo "install: all files in place and valid"
