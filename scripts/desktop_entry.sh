# Sourced by install-user.sh: writes the desktop menu entry for a program folder.

velonara_desktop_entry() {
    local folder=$1 entry=$2
    case $folder in
        *[\"\`\$\\%]* | *$'\n'*)
            echo "The folder $folder has a character a desktop entry cannot hold; choose another." >&2
            return 1 ;;
    esac
    cat >"$entry" <<ENTRY
[Desktop Entry]
Type=Application
Name=Велонара
GenericName=Калькулятор стоимости проектирования
Comment=Расчет стоимости проектной документации АУПС, СОУЭ и ОС
Exec="$folder/velonara"
Path=$folder
Icon=$folder/velonara.svg
Terminal=false
Categories=Office;Finance;
StartupWMClass=velonara
ENTRY
}
