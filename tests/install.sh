#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks what a desktop finds
# there: the program, its menu entry, its software-centre description and its
# icons. The desktop's own validators are used when this machine has them.
#   tests/install.sh BUILD_FOLDER
set -u
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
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
version=$(QT_QPA_PLATFORM=offscreen "$program" --version 2>/dev/null)
[[ $version == "Vellora "* ]] || fail "bin/vellora --version said '$version'"

entry=$prefix/share/applications/nl.vellora.Vellora.desktop
[ -f "$entry" ] || { fail "no desktop entry"; exit 1; }
field() { sed -n "s/^$1=//p" "$entry"; }
[ "$(field Exec)" = "vellora %f" ] || fail "Exec=$(field Exec)"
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

[ $status -eq 0 ] && echo "the installed tree holds the program, its entry, description, icons and design file type"
exit $status
