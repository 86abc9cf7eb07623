#!/bin/bash
# Makes the Windows installer from a program folder (the unpacked zip:
# velonara.exe, velonara-chm-reader.exe, the DLLs, the plugin folders,
# K_inf.txt):
#   scripts/windows_installer.sh PROGRAM_FOLDER VERSION OUTPUT.exe
# The lists of files to install and to remove are taken from the folder
# itself, so the uninstaller removes exactly what was installed. Needs
# Debian's nsis (makensis).
set -euo pipefail

die() {
    echo "windows_installer.sh: $*" >&2
    exit 1
}

[[ $# -eq 3 ]] || die "usage: windows_installer.sh PROGRAM_FOLDER VERSION OUTPUT.exe"
folder=$(realpath -e "$1") || die "no program folder $1"
version=$2
output=$(realpath -m "$3")
source_dir=$(cd "$(dirname "$0")/.." && pwd)
nsis_dir=$source_dir/packaging/windows

[[ -f $folder/velonara.exe ]] || die "$folder holds no velonara.exe"
[[ ! -e $folder/uninstall.exe ]] || die "$folder already holds an uninstall.exe, the installer's own name"
# Windows wants four numbers in a file's version; the installer adds the last.
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || die "version $version is not of the form 1.2.3"
command -v makensis >/dev/null || die "makensis is missing (Debian's package nsis)"
odd=$(find "$folder" -mindepth 1 ! -type f ! -type d -printf '%P\n' | head -n 1)
[[ -z $odd ]] || die "$folder/$odd is neither a file nor a folder"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A path on Windows inside an NSIS string, read when the installer runs: $ escaped.
nsis_string() {
    printf '%s' "${1//\$/\$\$}"
}

# A path below the program folder as Windows writes it below $INSTDIR.
# shellcheck disable=SC2016 # $INSTDIR is the installer's, not the shell's
installed() {
    local relative=${1#./}
    if [[ $relative == . || -z $relative ]]; then
        printf '$INSTDIR'
    else
        printf '$INSTDIR\\%s' "$(nsis_string "${relative//\//\\}")"
    fi
}

cd "$folder"
mapfile -d '' folders < <(find . -type d -print0 | sort -z)
mapfile -d '' files < <(find . -type f -print0 | sort -z)
# What Windows does not allow in a name (quotes among them, so the makensis
# paths below need no escaping).
[[ $folder != *\"* ]] || die "the folder's path $folder holds a quote"
for name in "${folders[@]}" "${files[@]}"; do
    [[ $name != *[$'\n'\"\\\<\>\|\?\*:]* ]] || die "the name $name is not allowed on Windows"
done

{
    for dir in "${folders[@]}"; do
        echo "SetOutPath \"$(installed "$dir")\""
        while IFS= read -r -d '' file; do
            # An administrator's or user's coefficient survives a reinstall.
            if [[ $file == ./K_inf.txt ]]; then
                echo "SetOverwrite off"
                echo "File \"$folder/${file#./}\""
                echo "SetOverwrite on"
            else
                echo "File \"$folder/${file#./}\""
            fi
        done < <(find "$dir" -mindepth 1 -maxdepth 1 -type f -print0 | sort -z)
    done
} >"$work/install_files.nsh"

{
    for file in "${files[@]}"; do
        echo "Delete \"$(installed "$file")\""
    done
    # The deepest first; the program folder itself is the installer's to remove.
    for ((i = ${#folders[@]} - 1; i >= 0; i--)); do
        [[ ${folders[i]} == . ]] || echo "RMDir \"$(installed "${folders[i]}")\""
    done
} >"$work/uninstall_files.nsh"

size_kb=$(find . -type f -printf '%s\n' | awk '{ bytes += $1 } END { printf "%d", (bytes + 1023) / 1024 }')

mkdir -p "$(dirname "$output")"
makensis -V2 -WX -INPUTCHARSET UTF8 \
    "-DVERSION=$version" "-DOUTPUT=$output" "-DICON=$nsis_dir/velonara.ico" \
    "-DINSTALL_FILES=$work/install_files.nsh" "-DUNINSTALL_FILES=$work/uninstall_files.nsh" \
    "-DSIZE_KB=$size_kb" "$nsis_dir/velonara.nsi"
echo "$output"
