# Sourced by install-user.sh: writes the desktop menu entry for a program
# folder, from the package's entry, with the program named by its path and
# the file it opens after it.

velonara_desktop_entry() {
    local folder=$1 entry=$2
    case $folder in
        *[\"\`\$\\%]* | *$'\n'*)
            echo "The folder $folder has a character a desktop entry cannot hold; choose another." >&2
            return 1 ;;
    esac
    awk -v exec="Exec=\"$folder/velonara\" %f" -v path="Path=$folder" \
        '/^Exec=/ { print exec; print path; next } { print }' packaging/velonara.desktop >"$entry"
}
