#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks what a desktop finds
# there: the program, its menu entry, its software-centre description and its
# icons; that the program answers its command line without a display; that
# the uninstall target takes it all away again; and that the Debian package
# holds the same and installs and removes cleanly. The desktop's own
# validators are used when this machine has them.
#   tests/install.sh BUILD_FOLDER
set -u
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

cmake --install "$build" --prefix "$prefix" >/dev/null || {
  echo "FAIL: cmake --install $build"
  exit 1
}

program=$prefix/bin/vellora
[ -x "$program" ] || fail "no bin/vellora"
# The command line is answered with no window system at all.
# A program that waits for a window system instead of answering fails here, within seconds.
headless() { timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE -u LC_MESSAGES LC_ALL= "$@"; }
version=$(headless LANG=C.UTF-8 "$program" --version 2>&1)
[[ $version == "Vellora "* ]] || fail "bin/vellora --version without a display said '$version'"
# LANGUAGE counts beside a language, not beside the C locale (as with gettext).
for case in "C.UTF-8||Gebruik:|--pdf <bestand>" "C.UTF-8|en|Gebruik:|--pdf <bestand>" \
  "nl_NL.UTF-8||Gebruik:|--pdf <bestand>" "en_US.UTF-8||Usage:|--pdf <file>" \
  "en_US.UTF-8|nl|Gebruik:|--pdf <bestand>" "de_DE.UTF-8|de:en|Usage:|--pdf <file>"; do
  IFS='|' read -r lang language usage option <<<"$case"
  help=$(headless LANG="$lang" LANGUAGE="$language" "$program" --help 2>&1)
  status_help=$?
  [ $status_help -eq 0 ] && [[ $help == *"$usage"* && $help == *"$option"* ]] ||
    fail "--help in $lang, LANGUAGE=$language (status $status_help): $help"
done
for case in "C.UTF-8|Onbekende optie" "nl_NL.UTF-8|Onbekende optie" "en_US.UTF-8|Unknown option"; do
  IFS='|' read -r lang said <<<"$case"
  answer=$(headless LANG="$lang" "$program" --geen-optie 2>&1 >/dev/null)
  status_unknown=$?
  [ $status_unknown -eq 2 ] && [[ $answer == *"$said"*"geen-optie"* ]] ||
    fail "an unknown option in $lang: status $status_unknown, '$answer'"
done

entry=$prefix/share/applications/nl.vellora.Vellora.desktop
[ -f "$entry" ] || { fail "no desktop entry"; exit 1; }
field() { sed -n "s/^$1=//p" "$entry"; }
[ "$(field Exec)" = "$prefix/bin/vellora %f" ] || fail "Exec=$(field Exec), not the installed program"
for category in Graphics Photography; do
  [[ ";$(field Categories)" == *";$category;"* ]] || fail "Categories lacks $category"
done
for type in image/jpeg image/bmp image/gif image/png application/x-vellora; do
  [[ ";$(field MimeType)" == *";$type;"* ]] || fail "MimeType lacks $type"
done
for key in Name 'Name\[nl\]' Comment 'Comment\[nl\]'; do
  [ -n "$(field "$key")" ] || fail "no $key"
done
[ "$(field 'Comment\[nl\]')" != "$(field Comment)" ] || fail "the Dutch comment is the English one"

icon=$(field Icon)
png=$prefix/share/icons/hicolor/256x256/apps/$icon.png
if [ -f "$png" ]; then
  # The PNG signature, then the width and height in the IHDR chunk.
  read -r -a header <<<"$(od -An -tu1 -w24 -N24 "$png")"
  [ "${header[1]}${header[2]}${header[3]}" = 807871 ] || fail "$icon.png is no PNG"
  width=$(((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19]))
  height=$(((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23]))
  [ "$width x $height" = "256 x 256" ] || fail "$icon.png is $width x $height"
else
  fail "no 256x256 icon named $icon"
fi
svg=$prefix/share/icons/hicolor/scalable/apps/$icon.svg
grep -q '<svg ' "$svg" 2>/dev/null || fail "no scalable icon named $icon"

metainfo=$prefix/share/metainfo/nl.vellora.Vellora.metainfo.xml
grep -q '<launchable type="desktop-id">nl.vellora.Vellora.desktop</launchable>' "$metainfo" 2>/dev/null ||
  fail "no metainfo launching the desktop entry"

mime=$prefix/share/mime/packages/nl.vellora.Vellora.xml
if [ -f "$mime" ]; then
  grep -q '<mime-type type="application/x-vellora">' "$mime" || fail "the MIME package lacks application/x-vellora"
  grep -q '<glob pattern="\*.vellora"/>' "$mime" || fail "the MIME package lacks the *.vellora glob"
  if command -v update-mime-database >/dev/null; then
    # What a desktop builds from the package: the glob must name the type.
    update-mime-database "$prefix/share/mime" 2>/dev/null || fail "update-mime-database"
    grep -q 'application/x-vellora:\*\.vellora' "$prefix/share/mime/globs2" 2>/dev/null ||
      fail "the MIME database does not map *.vellora to application/x-vellora"
  else
    echo "skipped: update-mime-database is not installed"
  fi
else
  fail "no MIME package for the design file"
fi

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "desktop-file-validate"
else
  echo "skipped: desktop-file-validate is not installed"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" >/dev/null || fail "appstreamcli validate"
else
  echo "skipped: appstreamcli is not installed"
fi

if command -v update-desktop-database >/dev/null; then
  grep -q "application/x-vellora=nl.vellora.Vellora.desktop" "$prefix/share/applications/mimeinfo.cache" 2>/dev/null ||
    fail "installing did not bring the Open with table up to date"
fi

# Taken away again: nothing that names Vellora is left.
cmake --build "$build" --target uninstall >/dev/null || fail "the uninstall target failed"
left=$(grep -rli vellora "$prefix" 2>/dev/null; find "$prefix" -iname '*vellora*')
[ -z "$left" ] || fail "after uninstalling, still naming Vellora: $left"

# A prefix with a space: the entry quotes the program's path.
spaced="$work/met spatie"
cmake --install "$build" --prefix "$spaced" >/dev/null || fail "cmake --install into a folder with a space"
spaced_entry=$spaced/share/applications/nl.vellora.Vellora.desktop
[ "$(sed -n 's/^Exec=//p' "$spaced_entry")" = "\"$spaced/bin/vellora\" %f" ] ||
  fail "Exec in a folder with a space: $(sed -n 's/^Exec=//p' "$spaced_entry")"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$spaced_entry" || fail "desktop-file-validate, folder with a space"
fi
cmake --build "$build" --target uninstall >/dev/null || fail "the uninstall target failed"

# Making the package takes most of this test's time: a failure above is told at once.
if [ $status -ne 0 ]; then
  echo "skipped: the Debian package, since the install above failed"
  exit 1
fi
bash "$(dirname "$0")/package.sh" "$build" "$work/package" || status=1

[ $status -eq 0 ] && echo "the installed tree holds the program, its entry, description, icons and design file type"
exit $status
