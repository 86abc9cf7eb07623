#!/usr/bin/env bash
# scripts/windows/check_windows.sh BUILD ZIP INSTALLER: the Windows build's
# proof under Wine, for ./test.sh once ./package-windows.sh has built BUILD
# with the tests and made ZIP and INSTALLER from it: the tests built for
# Windows, the program from the zip on a virtual screen, and the installer.
# One scratch Wine prefix serves the run, in the build folder.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/setup.sh
source scripts/windows/build.sh
build=$1
zip=$(realpath "$2")
installer=$(realpath "$3")

export WINEPREFIX=$PWD/$build/wine-prefix WINEDEBUG=-all
# No Mono or Gecko: the program needs neither, and their installers would ask.
export WINEDLLOVERRIDES="mscoree,mshtml="
echo "==> A scratch Wine prefix"
rm -rf "$WINEPREFIX"
wineboot -i >/dev/null 2>&1
wineserver -w # the prefix is set up by the time its server ends
trap 'wineserver -k 2>/dev/null || true' EXIT

echo "==> Tests built for Windows, under Wine"
(cd "$build" && ctest --output-on-failure -j "$VELONARA_WINDOWS_JOBS") | tee "$build/ctest.log"
grep -q '100% tests passed' "$build/ctest.log"

echo "==> The program from the zip, under Wine on a virtual screen"
velonara_on_virtual_screen scripts/windows/check_program.sh "$zip" "$build/tests/package/velonara_drive.dll" \
    "$build/tests/fixtures/help_book/Spravochnik.chm"

# The installer, installed silently into a prefix of its own and uninstalled.
echo "==> The installer, under Wine"
# It installs what the zip holds: the folder both were made from.
tests/windows/test_installer.sh "$installer" "$build/velonara-$(velonara_version)-win64"
