#!/usr/bin/env bash
# Installs what is missing and builds Велонара for Windows, here on Debian:
# Qt and the libraries cross-built from Debian's own source packages (once;
# they are kept in ~/.cache/velonara), then the program, into
# velonara-<version>-win64.zip, the program's folder as it runs, and the
# installer velonara-<version>-setup.exe, both in this folder.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
source scripts/windows/build.sh

velonara_install_missing "${VELONARA_WINDOWS_PACKAGES[@]}"
velonara_windows_dependencies
# ./test.sh asks for the tests too (VELONARA_WINDOWS_TESTS=1), built in the
# same tree, warnings as errors, so that the program is compiled once.
if [ "${VELONARA_WINDOWS_TESTS:-0}" = 1 ]; then
    tests=(-DVELONARA_TESTS=ON -DVELONARA_WERROR=ON)
else
    tests=(-DVELONARA_TESTS=OFF)
fi
velonara_windows_configure_and_build build-windows-package -DCMAKE_BUILD_TYPE=Release "${tests[@]}"

version=$(velonara_version)
folder=build-windows-package/velonara-$version-win64
echo "==> The program's folder"
velonara_windows_program_folder build-windows-package "$folder"
velonara_windows_zip "$folder" "$PWD/velonara-$version-win64.zip"
echo "==> Built velonara-$version-win64.zip"

# The installer, from the same folder.
scripts/windows_installer.sh "$folder" "$version" "$PWD/velonara-$version-setup.exe"
echo "==> Built velonara-$version-setup.exe"
