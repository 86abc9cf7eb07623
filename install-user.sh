#!/usr/bin/env bash
# Installs Велонара for the current user: the program folder (the program, its
# icon and K_inf.txt) in ~/.local/share/velonara, where the user can write the
# coefficient, an entry in the desktop's menu and its icon in the user's icon
# theme folder, and the estimate file's type in the user's MIME database.
# uninstall-user.sh undoes it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
source scripts/desktop_entry.sh
source scripts/installed_files.sh

velonara_user_places "${XDG_DATA_HOME:-$HOME/.local/share}"
folder=$velonara_folder
entry=$velonara_entry

velonara_install_missing "${VELONARA_PACKAGES[@]}"
velonara_build_program

echo "==> Installing the program in $folder"
cmake --install build --prefix "$folder" >/dev/null
mkdir -p "$(dirname "$entry")" "$velonara_icons" "$(dirname "$velonara_mime")"
cp packaging/velonara-mime.xml "$velonara_mime"
if command -v update-mime-database >/dev/null; then
    update-mime-database "$velonara_mime_database" >/dev/null 2>&1 || true
fi
cp -R build/icons/hicolor "$velonara_icons/"
velonara_desktop_entry "$folder" "$entry"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry"
fi
if command -v update-desktop-database >/dev/null; then
    update-desktop-database "$(dirname "$entry")" >/dev/null 2>&1 || true
fi
echo "==> Installed: «Велонара» is in the desktop's menu (Office); the coefficient file is $folder/$VELONARA_COEFFICIENT_FILE"
