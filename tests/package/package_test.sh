#!/bin/sh
# The Debian package as a user gets it: built with cpack, unpacked into a scratch
# root, and its companion run on the real dictionary by a user whose home is a
# scratch folder. lintian and appstreamcli check it where Debian has them.
# Usage: package_test.sh BUILD_DIR REAL_DICTIONARY   (exit 77: skipped)
set -eu
build=$1
dictionary=$2
[ -f "$dictionary" ] || { echo "skipped: the real dictionary $dictionary is not installed"; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(ls "$scratch"/out/quillmere_*_amd64.deb)
echo "package: $(basename "$deb")"
dpkg-deb --field "$deb" Recommends | grep -q 'edict, enamdict, kanjidic, kanjidic-xml, xjdic, tegaki-zinnia-japanese, fonts-kanjistrokeorders, fonts-ipafont-gothic' || fail "Recommends"
dpkg-deb --field "$deb" Recommends | grep -q 'libzinnia0' || fail "Recommends libzinnia, opened at the first drawing"
dpkg-deb --field "$deb" Depends | grep -q 'libc6' || fail "Depends from the shared libraries"
dpkg-deb --field "$deb" Depends | grep -q 'libcurl' || fail "Depends on the libcurl opened for downloads"
dpkg -x "$deb" "$scratch/root"
root=$scratch/root
# libcurl and the two dozen libraries it brings are opened at the first download, not at every start.
! readelf -d "$root/usr/bin/quillmere" | grep -q 'libcurl' || fail "the window program loads libcurl at its start"
# libzinnia, and the C++ runtime it brings, only when a drawing is recognised.
! readelf -d "$root/usr/bin/quillmere-lookup" | grep -q 'libzinnia\|libstdc++' || fail "the companion loads libzinnia or libstdc++ at its start"

mkdir -p "$scratch/home"
lookup() { env HOME="$scratch/home" XDG_DATA_HOME= XDG_CONFIG_HOME= "$root/usr/bin/quillmere-lookup" "$@"; }
[ "$(lookup --where)" = "$dictionary" ] || fail "--where gives $(lookup --where), not $dictionary"
out=$(lookup --limit 3 ねこ) || fail "the installed companion found nothing"
echo "$out" | grep -q '3Records HIT!' || fail "the installed companion printed: $out"
mkdir -p "$scratch/home/.local/share/quillmere"
printf '\244\315\244\263 [\244\315\244\263] /(n) mine/\n' > "$scratch/home/.local/share/quillmere/edict"
[ "$(lookup --where)" = "$scratch/home/.local/share/quillmere/edict" ] || fail "the data folder comes first"
lookup ねこ | grep -q 'mine' || fail "the data folder's dictionary was not read"
kanjidic=/usr/share/edict/kanjidic
[ -f /usr/share/edict/kanjidic2.xml.gz ] && kanjidic=/usr/share/edict/kanjidic2.xml.gz
if [ -f $kanjidic ]; then
  [ "$(lookup --kanji --where)" = $kanjidic ] || fail "--kanji --where gives $(lookup --kanji --where)"
  lookup --kanji 猫 | grep -q 'ビョウ' || fail "the installed companion found no kanji"
fi
if [ -f /var/lib/xjdic/radkfile ] && [ -f $kanjidic ]; then
  [ "$(lookup --radicals 犭艹田)" = 猫 ] || fail "the installed companion's --radicals 犭艹田 gave $(lookup --radicals 犭艹田)"
fi
if [ -f /usr/share/edict/enamdict ]; then
  out=$(lookup --dict "$dictionary" --dict /usr/share/edict/enamdict --smart --limit 5 tanaka) || fail "nothing in two dictionaries"
  echo "$out" | grep -q '^enamdict \[' || fail "no name labelled among: $out"
fi
# The word list of the window beside it: unpacked into a folder of the user's own,
# away from /usr/bin, the window is a portable copy and keeps it beside itself (an
# installed one keeps it in the data folder: tests/core/app/file_home_test.cpp).
words=$(lookup --words --where)
[ "$words" = "$root/usr/bin/words.tsv" ] || fail "--words --where gives $words"

for file in usr/share/man/man1/quillmere-lookup.1.gz usr/share/bash-completion/completions/quillmere-lookup \
            usr/share/doc/quillmere/copyright; do
  [ -f "$root/$file" ] || fail "$file is missing"
done
if [ -e "$root/usr/bin/Quillmere" ]; then
  for file in usr/bin/quillmere usr/share/man/man1/quillmere.1.gz usr/share/icons/hicolor/48x48/apps/quillmere.png \
              usr/share/applications/io.github.quillmere.Quillmere.desktop \
              usr/share/metainfo/io.github.quillmere.Quillmere.metainfo.xml; do
    [ -e "$root/$file" ] || fail "$file is missing"
  done
  # The window starts only with Qt's X11 platform plugin, whichever package holds it.
  xcb=$(dpkg-query --search '*/qt6/plugins/platforms/libqxcb.so' 2>/dev/null | head -1 | cut -d: -f1)
  if [ -n "$xcb" ]; then
    dpkg-deb -f "$deb" Depends | tr ',' '\n' | grep -qx " *$xcb\( (.*)\)\?" || fail "Depends lacks $xcb, the X11 platform plugin's package"
  fi
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.quillmere.Quillmere.metainfo.xml" || fail "appstreamcli"
  fi
fi
if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" 2>&1 | grep -v 'running with root privileges' || true
  lintian --fail-on error "$deb" >/dev/null 2>&1 || fail "lintian reports errors"
fi
echo "package: installed and ran"
