#!/usr/bin/env bash
# Brings translations/*.ts up to date with the texts in the code: new texts
# come in unfinished, texts no longer used are dropped. The program's
# own texts are Dutch; each .ts holds one language's translation of them.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
for language in en; do
  "$lupdate" -silent -no-obsolete -locations none -source-language nl_NL -target-language "$language" \
    -I . app print picture stamp platform filters assets -ts "translations/vellora_$language.ts"
done
