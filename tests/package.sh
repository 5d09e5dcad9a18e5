#!/usr/bin/env bash
# Makes the Debian package from a build with cpack, checks its control
# fields and file list, and installs and removes it in a temporary root with
# dpkg --root, where this machine allows that (as root); elsewhere it says
# why that part is skipped.
#   tests/package.sh BUILD_FOLDER OUT_FOLDER
set -u
build=$1
out=$2
status=0
fail() {
  echo "FAIL (package): $*"
  status=1
}
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { fail "$tool is not installed"; exit 1; }
done

mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { fail "cpack -G DEB"; cat "$out/cpack.log"; exit 1; }
version=$(sed -n 's/^project(Vellora VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt")
arch=$(dpkg --print-architecture)
deb=$out/vellora_${version}_$arch.deb
[ -f "$deb" ] || { fail "no $(basename "$deb") (made: $(ls "$out"/*.deb 2>/dev/null))"; exit 1; }

control() { dpkg-deb -f "$deb" "$1"; }
[ "$(control Package)" = vellora ] || fail "Package: $(control Package)"
[ "$(control Version)" = "$version" ] || fail "Version: $(control Version)"
[ "$(control Architecture)" = "$arch" ] || fail "Architecture: $(control Architecture)"
[ -n "$(control Maintainer)" ] || fail "no Maintainer"
[ -n "$(control Description)" ] || fail "no Description"
depends=$(control Depends)
# The libraries the program links, as dpkg-shlibdeps names their packages,
# and what it needs beyond them.
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libcups2 \
  libjpeg62-turbo libpng16-16 libgif7 qt6-qpa-plugins fonts-liberation fonts-comic-neue; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done

files=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$')
expected="./usr/bin/vellora
./usr/share/applications/nl.vellora.Vellora.desktop
./usr/share/icons/hicolor/256x256/apps/nl.vellora.Vellora.png
./usr/share/icons/hicolor/scalable/apps/nl.vellora.Vellora.svg
./usr/share/metainfo/nl.vellora.Vellora.metainfo.xml
./usr/share/mime/packages/nl.vellora.Vellora.xml"
for file in $expected; do
  grep -qxF "$file" <<<"$files" || fail "the package lacks $file"
done
outside=$(grep -v '^\./usr/' <<<"$files")
[ -z "$outside" ] || fail "the package installs outside /usr: $outside"
# Caches belong to the system's triggers, not to the package.
cached=$(grep -E 'mimeinfo\.cache|icon-theme\.cache|/mime/[^p]' <<<"$files")
[ -z "$cached" ] || fail "the package carries caches: $cached"
exec_line=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/applications/nl.vellora.Vellora.desktop | sed -n 's/^Exec=//p')
[ "$exec_line" = "/usr/bin/vellora %f" ] || fail "the packaged entry runs '$exec_line'"

if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: installing the package with dpkg --root needs root (the files must belong to root)"
else
  root=$out/root
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
  touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
  # The temporary root holds none of the libraries: those are the machine's.
  dpkg --root="$root" --force-depends -i "$deb" >"$out/dpkg.log" 2>&1 || { fail "dpkg -i"; cat "$out/dpkg.log"; }
  dpkg-query --root="$root" -W -f='${Status}' vellora 2>/dev/null | grep -q 'install ok installed' ||
    fail "dpkg does not list vellora as installed"
  [ -x "$root/usr/bin/vellora" ] || fail "no /usr/bin/vellora in the root"
  [[ $(env -u DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/vellora" --version 2>&1) == "Vellora $version" ]] ||
    fail "the packaged program does not answer --version"
  dpkg --root="$root" --purge vellora >>"$out/dpkg.log" 2>&1 || { fail "dpkg --purge"; cat "$out/dpkg.log"; }
  left=$(cd "$root" && find . -path ./var/lib/dpkg -prune -o ! -type d -print)
  [ -z "$left" ] || fail "after removing the package, left behind: $left"
  [ -z "$(ls "$root/var/lib/dpkg/info" | grep vellora)" ] || fail "dpkg still keeps vellora's lists"
fi
[ $status -eq 0 ] && echo "the Debian package holds the program, its entry, description, icons and design type, and installs and goes again"
exit $status
