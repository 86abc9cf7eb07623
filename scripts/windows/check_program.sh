#!/usr/bin/env bash
# scripts/windows/check_program.sh ZIP DRIVER BOOK: unpacks the Windows
# program from ZIP into a folder with a Cyrillic name and runs it under Wine
# (in the prefix WINEPREFIX names, on the virtual screen DISPLAY names),
# driven by the driver plugin DRIVER as a user would: it prices an
# estimate, saves a coefficient and finds it after a restart, and opens the
# reference, reading the test book BOOK beside the program.
set -euo pipefail
zip=$1 driver=$2 book=$3
fail() { echo "==> Windows program: $*" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/velonara-windows.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Wine names files in the locale's character set and takes the number
# format from the locale: a Russian UTF-8 one, made here for this run alone.
localedef -i ru_RU -f UTF-8 "$work/ru_RU.UTF-8" 2>/dev/null || [ -d "$work/ru_RU.UTF-8" ] ||
    fail "localedef cannot make the Russian locale"
folder_parent="$work/Программы"
mkdir "$folder_parent"
unzip -q "$zip" -d "$folder_parent"
folder=$(echo "$folder_parent"/velonara-*-win64)
[ -f "$folder/velonara.exe" ] || fail "the zip holds no velonara-*-win64/velonara.exe"
[ "$(od -An -c "$folder/K_inf.txt" | tr -d ' ')" = '1\r\n' ] || fail "the zip's K_inf.txt does not hold 1"
# The driver comes in as a Qt plugin that only this run's copy has.
mkdir "$folder/generic"
cp "$driver" "$folder/generic/"
cp "$book" "$folder/Spravochnik.chm"

# A running Wine server keeps the locale it started with: once the one
# before has ended, the program's runs start one of their own, under the
# Russian locale.
wineserver -w

start() {
    local status=0
    (cd "$work" && timeout 120 env LOCPATH="$work" LC_ALL=ru_RU.UTF-8 WINEDEBUG=-all \
        WINEQT_QPA_GENERIC_PLUGINS=velonara_drive VELONARA_DRIVE_AREA=100 "$@" \
        wine "$folder/velonara.exe" 2>"$work/program.log" >"$work/program.out") || status=$?
    if [ $status -ne 0 ]; then
        cat "$work/program.log"
        # The driver quits the program as soon as it has printed all it was asked.
        [ $status -eq 124 ] && [ -s "$work/program.out" ] && fail "the program did not end by itself"
        fail "the program did not price an estimate"
    fi
    tr -d '\r' <"$work/program.out" # the Windows C library ends its lines so
}
expect() {
    [ "$1" = "$2" ] || fail "the program showed «${1//$'\n'/ | }», not «${2//$'\n'/ | }»"
}
expect "$(start)" $'Коэф.инфляции: 1\n637,20 руб.'
# Every caption of the main window fits it in the fonts Wine has, the
# form's MS Sans Serif first.
expect "$(start VELONARA_DRIVE_CAPTIONS=1 | sed -n 1p)" "MS Sans Serif: every caption fits"
# The reference's window and page come from the book, read by the reader
# process; its title is the book's, in the book's code page (windows-1251).
opened=$(start VELONARA_DRIVE_MENU_WINDOWS=1 VELONARA_DRIVE_PAGE=1)
expect "$(echo "$opened" | sed -n '1,5p')" \
    $'Коэф.инфляции: 1\n637,20 руб.\nСправочник базовых цен\nDefault topic\nСмета на проектные работы'
expect "$(start VELONARA_DRIVE_COEFFICIENT=1,25)" $'Коэф.инфляции: 1,25\n796,50 руб.'
[ "$(od -An -c "$folder/K_inf.txt" | tr -d ' ')" = '1,25\r\n' ] || fail "K_inf.txt beside the program does not hold 1,25"
expect "$(start)" $'Коэф.инфляции: 1,25\n796,50 руб.'
# The command line answers in Russian, naming the program, with Qt's own
# words from the translation the folder carries.
usage=$(cd "$work" && timeout 60 wine "$folder/velonara.exe" --help 2>/dev/null | tr -d '\r' | sed -n 1p) ||
    fail "velonara.exe --help did not answer"
expect "$usage" "Использование: velonara [параметры] [смета.smeta]"
echo "    program from the zip, in a Cyrillic folder: every caption fits, priced, kept K_inf.txt beside itself, read the book, answered --help"
