# Sourced by the scripts that install, remove and check the program: what an
# install puts where, named once. packaging/CMakeLists.txt reads the first
# list too, so it stays on one line.

# The programs in the program's folder, in every install: the program, its
# book reader, the library the two windows' parts share and the module of
# the menu windows.
VELONARA_PROGRAM_FILES=(velonara velonara-chm-reader libraries/libvelonara-common.so modules/velonara-windows.so)
# The folders they stand in within it, which an uninstall removes once empty.
VELONARA_PROGRAM_FOLDERS=(modules libraries)
# A portable program folder holds its icon and the coefficient file besides.
VELONARA_PORTABLE_ICON=velonara.svg
VELONARA_COEFFICIENT_FILE=K_inf.txt

# Where a user install puts things under the user's data folder, $1
# ($XDG_DATA_HOME, by default ~/.local/share): sets velonara_folder (the
# program's folder), velonara_entry (the desktop's menu entry),
# velonara_icons (the icon theme folder that receives hicolor/),
# velonara_mime_database (the user's MIME database) and velonara_mime (the
# estimate file's type in it).
velonara_user_places() {
    velonara_folder=$1/velonara
    velonara_entry=$1/applications/velonara.desktop
    velonara_icons=$1/icons
    velonara_mime_database=$1/mime
    velonara_mime=$velonara_mime_database/packages/velonara.xml
}
