#!/usr/bin/env bash
# Installs what is missing, builds and starts Vellora.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh program
bash scripts/build.sh program
exec ./build/app/vellora
