# Sourced by the Windows build: the program's folder as it runs on Windows,
# and the zip of it.

# Where the DLLs the program needs are found: Qt's, the libraries' (our
# POSIX threads library among them, found before MinGW's) and MinGW's
# run-time (C++ and GCC). Any other DLL a file names is the system's own.
velonara_windows_dll_folders() {
    local prefix
    for prefix in "$VELONARA_QT_PREFIX" "${VELONARA_LIBRARY_PREFIXES[@]}"; do
        echo "$prefix/bin"
    done
    dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)"
    echo /usr/x86_64-w64-mingw32/lib
}

# velonara_copy_needed_dlls FOLDER: copies into FOLDER every DLL that its
# programs and DLLs name, and those name in turn, from the folders above.
velonara_copy_needed_dlls() {
    local folder=$1
    local folders
    mapfile -t folders < <(velonara_windows_dll_folders)
    local added=1
    while [ $added -ne 0 ]; do
        added=0
        local name
        while read -r name; do
            [ -e "$folder/$name" ] && continue
            local from
            for from in "${folders[@]}"; do
                if [ -f "$from/$name" ]; then
                    cp "$from/$name" "$folder/"
                    added=1
                    break
                fi
            done
        done < <(find "$folder" -iname '*.exe' -o -iname '*.dll' | xargs -r x86_64-w64-mingw32-objdump -p |
            sed -n 's/^\s*DLL Name: //p' | sort -u)
    done
}

# velonara_windows_program_folder BUILD FOLDER: the program installed from
# BUILD into FOLDER, with the Qt plugins it loads and the DLLs, stripped.
velonara_windows_program_folder() {
    local build=$1 folder=$2
    rm -rf "$folder"
    cmake --install "$build" --prefix "$folder" >/dev/null || return
    mkdir -p "$folder/platforms" "$folder/styles" || return
    cp "$VELONARA_QT_PREFIX/plugins/platforms/qwindows.dll" "$folder/platforms/" || return
    cp "$VELONARA_QT_PREFIX/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/" || return
    # Qt's own texts in Russian (its dialogs' buttons, the command line's
    # help), from Debian's translations of the same Qt version; qt.conf
    # roots Qt's folders at the program's own.
    mkdir -p "$folder/translations" || return
    cp /usr/share/qt6/translations/qtbase_ru.qm "$folder/translations/" || return
    printf '[Paths]\r\nPrefix = .\r\n' >"$folder/qt.conf" || return
    velonara_copy_needed_dlls "$folder" || return
    find "$folder" -iname '*.exe' -o -iname '*.dll' | xargs x86_64-w64-mingw32-strip --strip-unneeded
}

# velonara_windows_zip FOLDER ZIP: the folder, under its own name, zipped.
velonara_windows_zip() {
    local folder=$1 zip=$2
    rm -f "$zip"
    (cd "$(dirname "$folder")" && zip -q -r -9 "$zip" "$(basename "$folder")")
}
