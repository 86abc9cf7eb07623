#!/usr/bin/env bash
# Installs what is missing, builds Велонара and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

velonara_install_missing "${VELONARA_PACKAGES[@]}"
velonara_build_program

echo "==> Starting build/ui/velonara"
exec build/ui/velonara
