#!/bin/bash
# The Windows installer under Wine, in a scratch prefix of its own:
#   tests/windows/test_installer.sh INSTALLER.exe [PROGRAM_FOLDER]
# For every user (Program Files), for the current user alone, and into a
# folder named with /D=, it installs silently, finds the program's files
# (the same as PROGRAM_FOLDER's, when given), the Start-menu and desktop
# shortcuts and the entry of «Приложения и возможности», uninstalls silently
# by that entry, and finds nothing of ours left while the user's own files
# (%APPDATA%\Velonara, a file put in the program folder) stay. Exits non-zero
# with the reason at the first failure.
set -euo pipefail

fail() {
    echo "test_installer.sh: FAIL: $*" >&2
    exit 1
}

[[ $# -ge 1 && $# -le 2 ]] || fail "usage: test_installer.sh INSTALLER.exe [PROGRAM_FOLDER]"
installer=$(realpath -e "$1") || fail "no installer $1"
program_folder=${2:+$(realpath -e "$2")}
for tool in wine wineboot wineserver winepath iconv; do
    command -v "$tool" >/dev/null || fail "$tool is missing (Debian's wine64)"
done

scratch=$(realpath "$(mktemp -d)")
export WINEPREFIX=$scratch/prefix WINEARCH=win64 WINEDEBUG=-all
# Arguments and file names pass between Linux and Windows as UTF-8.
export LC_ALL=C.UTF-8
# No Mono or Gecko to offer, and no menu entries on the Linux desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine links the user's folders to those of the Linux home: a scratch one.
export HOME=$scratch/home
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_DESKTOP_DIR
mkdir -p "$HOME"
cleanup() {
    wineserver -k 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

wineboot -i >/dev/null 2>&1 || fail "wineboot could not make the prefix"
wineserver -w

# A Windows path, with %VARIABLES% expanded, as a path here.
unix_path() {
    local windows
    windows=$(wine cmd /c echo "$1" 2>/dev/null | tr -d '\r')
    realpath -m "$(winepath -u "$windows" 2>/dev/null)"
}

# Runs a Windows program and waits for everything it started.
run() {
    wine "$@" >/dev/null 2>&1 || fail "$* exited with $?"
    wineserver -w
}

uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Velonara'

# The key's values, one "name"="value" a line, as reg export writes them.
key_values() {
    local file=$scratch/key.reg
    rm -f "$file"
    wine reg export "$1\\$uninstall_key" 'Z:'"${file//\//\\}" /y >/dev/null 2>&1 || return 1
    wineserver -w
    iconv -f UTF-16LE -t UTF-8 "$file" | tr -d '\r'
}

appdata=$(unix_path '%APPDATA%')
[[ -d $appdata ]] || fail "no %APPDATA% in the prefix"
users_own=$appdata/Velonara
mkdir -p "$users_own"
printf '2,5\r\n' >"$users_own/K_inf.txt"
printf '[helpWindow]\npane=false\n' >"$users_own/velonara.conf"

# check_cycle NAME ROOT FOLDER START_MENU DESKTOP [INSTALLER_ARGUMENTS...]
check_cycle() {
    local name=$1 root=$2 folder=$3 start_menu=$4 desktop=$5
    shift 5
    echo "test_installer.sh: $name"
    run "$installer" /S "$@"

    for file in velonara.exe velonara-chm-reader.exe K_inf.txt uninstall.exe; do
        [[ -f $folder/$file ]] || fail "$name: no $file in $folder"
    done
    if [[ -n $program_folder ]]; then
        diff -r -x uninstall.exe "$program_folder" "$folder" >/dev/null \
            || fail "$name: $folder differs from $program_folder"
    fi
    [[ -f "$start_menu/Велонара.lnk" ]] || fail "$name: no shortcut in the Start menu ($start_menu)"
    [[ -f "$desktop/Велонара.lnk" ]] || fail "$name: no shortcut on the desktop ($desktop)"

    local values
    values=$(key_values "$root") || fail "$name: no entry $root\\$uninstall_key"
    for value in '"DisplayName"="Велонара"' '"DisplayVersion"=' '"DisplayIcon"=' '"UninstallString"=' \
        '"QuietUninstallString"=' '"EstimatedSize"=dword:'; do
        grep -qF "$value" <<<"$values" || fail "$name: the entry lacks $value"$'\n'"$values"
    done
    # "\"C:\\...\\uninstall.exe\" /S" as the entry says, run as an administrator's script would.
    local quiet
    quiet=$(sed -n 's/^"QuietUninstallString"="\\"\(.*\)\\" \/S"$/\1/p' <<<"$values" | sed 's/\\\\/\\/g')
    [[ -n $quiet ]] || fail "$name: the quiet uninstall is not \"uninstall.exe\" /S"$'\n'"$values"
    [[ $(realpath -m "$(winepath -u "$quiet" 2>/dev/null)") == "$folder/uninstall.exe" ]] \
        || fail "$name: the entry uninstalls $quiet, not the one in $folder"

    local beside
    beside="$(dirname "$folder")/Велонара-соседка.txt" # beside the folder, not ours
    printf 'моя смета\r\n' >"$beside"
    run "$quiet" /S

    [[ ! -e $folder ]] || fail "$name: $folder is left:"$'\n'"$(find "$folder")"
    [[ ! -e "$start_menu/Велонара.lnk" ]] || fail "$name: the Start-menu shortcut is left"
    [[ ! -e "$desktop/Велонара.lnk" ]] || fail "$name: the desktop shortcut is left"
    ! key_values "$root" >/dev/null || fail "$name: the entry $root\\$uninstall_key is left"
    [[ -f $beside ]] || fail "$name: a file beside the program folder is gone"
    rm "$beside"
    [[ $(cat "$users_own/K_inf.txt") == $'2,5\r' ]] || fail "$name: the user's %APPDATA%\\Velonara\\K_inf.txt is gone"
    [[ -f $users_own/velonara.conf ]] || fail "$name: the user's settings are gone"
}

all_start_menu=$(unix_path '%ProgramData%')/Microsoft/Windows/Start\ Menu/Programs
all_desktop=$(unix_path '%PUBLIC%')/Desktop
own_start_menu=$appdata/Microsoft/Windows/Start\ Menu/Programs
own_desktop=$(unix_path '%USERPROFILE%')/Desktop
local_appdata=$(unix_path '%LOCALAPPDATA%')

check_cycle "for every user" HKLM "$WINEPREFIX/drive_c/Program Files/Velonara" "$all_start_menu" "$all_desktop"
check_cycle "for the current user" HKCU "$local_appdata/Programs/Velonara" "$own_start_menu" "$own_desktop" \
    /CURRENTUSER
mkdir -p "$WINEPREFIX/drive_c/Сметы"
# Without a space: wine would quote the argument, and NSIS takes /D= unquoted only.
check_cycle "into a folder named with /D=" HKLM "$WINEPREFIX/drive_c/Сметы/Велонара-1.1" "$all_start_menu" \
    "$all_desktop" '/D=C:\Сметы\Велонара-1.1'

# A file the user put in the program folder stays, and so does the folder.
run "$installer" /S
folder="$WINEPREFIX/drive_c/Program Files/Velonara"
printf 'моя смета\r\n' >"$folder/смета.smeta"
run "$folder/uninstall.exe" /S
[[ $(find "$folder" -mindepth 1) == "$folder/смета.smeta" ]] \
    || fail "the uninstaller left other than the user's file:"$'\n'"$(find "$folder")"

# Nothing else of ours anywhere in the prefix: files or registry.
left=$(find "$WINEPREFIX/drive_c" \( -iname '*velonara*' -o -name '*Велонар*' \) \
    ! -path "$users_own" ! -path "$users_own/*" ! -path "$folder" ! -path "$folder/*")
[[ -z $left ]] || fail "left in the prefix:"$'\n'"$left"
if grep -il 'velonara' "$WINEPREFIX"/*.reg >/dev/null; then
    fail "left in the registry:"$'\n'"$(grep -i 'velonara' "$WINEPREFIX"/*.reg)"
fi
echo "test_installer.sh: the installer installs, and uninstalls leaving the user's own files alone"
