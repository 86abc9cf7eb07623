#!/usr/bin/env bash
# Checks the portable install and the per-user install and uninstall, in
# temporary folders. Run by test.sh after the build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/installed_files.sh
fail() { echo "install check: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install build --prefix "$work/portable" >/dev/null
for file in "${VELONARA_PROGRAM_FILES[@]}" "$VELONARA_PORTABLE_ICON" "$VELONARA_COEFFICIENT_FILE"; do
    [ -f "$work/portable/$file" ] || fail "cmake --install left out $file"
done
[ "$(od -An -c "$work/portable/K_inf.txt" | tr -d ' ')" = '1\r\n' ] || fail "K_inf.txt does not hold 1"
scripts/check_runpath.sh "$work/portable" >/dev/null || fail "an installed program searches the current folder for libraries"
driver=$PWD/build/tests/package/libvelonara_drive.so
mkdir "$work/drive"
windows=$(cd "$work/drive" && timeout 60 env -i HOME="$work/drive" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/drive" \
    LD_PRELOAD="$driver" VELONARA_DRIVE_AREA=100 VELONARA_DRIVE_MENU_WINDOWS=1 "$work/portable/velonara" 2>/dev/null |
    tail -n 2) || fail "the installed program did not open its menu windows"
[ "$windows" = $'Справочник базовых цен\nСмета на проектные работы' ] ||
    fail "the installed program's menus opened «${windows//$'\n'/ | }»"
printf '1,25\r\n' >"$work/portable/K_inf.txt"
cmake --install build --prefix "$work/portable" >/dev/null
grep -q '1,25' "$work/portable/K_inf.txt" || fail "a second install overwrote K_inf.txt"

export HOME=$work/home XDG_DATA_HOME=
./install-user.sh >/dev/null
velonara_user_places "$HOME/.local/share"
folder=$velonara_folder
entry=$velonara_entry
[ -x "$folder/velonara" ] || fail "the user install has no program"
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -q "^Exec=\"$folder/velonara\" %f$" "$entry" || fail "the desktop entry does not start the installed program"
grep -qx 'MimeType=application/x-velonara-smeta;' "$entry" || fail "the desktop entry does not open estimate files"
[ -f "$velonara_mime" ] || fail "the user install has no estimate file type"
grep -qx 'Icon=velonara' "$entry" || fail "the desktop entry does not name its icon by name"
for icon in scalable/apps/velonara.svg 16x16/apps/velonara.png 256x256/apps/velonara.png; do
    [ -f "$velonara_icons/hicolor/$icon" ] || fail "the user install has no icon $icon"
done
./uninstall-user.sh --help | grep -q -- --purge || fail "uninstall --help does not tell its usage"
if ./uninstall-user.sh --bogus >/dev/null 2>&1; then fail "uninstall accepted an unknown argument"; fi
[ -x "$folder/velonara" ] && [ -e "$entry" ] || fail "uninstall --help or an unknown argument removed something"
./uninstall-user.sh >/dev/null
[ ! -e "$entry" ] || fail "uninstall left the desktop entry"
for file in "${VELONARA_PROGRAM_FILES[@]}" "${VELONARA_PROGRAM_FOLDERS[@]}"; do
    [ ! -e "$folder/$file" ] || fail "uninstall left $file"
done
[ -z "$(find "$velonara_icons" -name 'velonara.*')" ] || fail "uninstall left an icon"
[ ! -e "$velonara_mime" ] || fail "uninstall left the estimate file type"
[ -f "$folder/$VELONARA_COEFFICIENT_FILE" ] || fail "uninstall removed the coefficient file"
./uninstall-user.sh --purge >/dev/null
[ ! -e "$folder" ] || fail "uninstall --purge left $folder"
./uninstall-user.sh | grep -q "Nothing to remove" || fail "uninstall does not say that nothing was installed"
echo "    portable install, user install and uninstall: fine"
