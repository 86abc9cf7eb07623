#!/usr/bin/env bash
# Installs what is missing, builds Велонара and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

velonara_install_missing "${VELONARA_PACKAGES[@]}"
velonara_configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo

echo "==> Starting build/ui/velonara"
exec build/ui/velonara
