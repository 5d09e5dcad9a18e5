#!/usr/bin/env bash
# Checks that every folder includes only from the folders it builds on, so
# that dependencies keep pointing one way: app -> print -> stamp -> picture
# -> assets -> platform, stamp also on filters, filters on its own; desktop/
# paints the icons from assets.
set -u
cd "$(dirname "$0")/.."
declare -A uses=(
  [platform]="platform"
  [filters]="filters"
  [assets]="assets platform"
  [picture]="picture assets platform"
  [stamp]="stamp picture filters"
  [print]="print stamp picture assets platform"
  [app]="app print stamp picture filters assets platform"
  [desktop]="assets platform"
)
status=0
for folder in "${!uses[@]}"; do
  while IFS=: read -r file _ include; do
    target=$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"$include")
    if [[ " ${uses[$folder]} " != *" $target "* ]]; then
      echo "$file includes from $target/, which $folder/ does not build on"
      status=1
    fi
  done < <(grep -Hn '#include "[a-z]*/' "$folder"/*.h "$folder"/*.cpp)
done
[ $status -eq 0 ] && echo "every folder includes only from the folders it builds on"
exit $status
