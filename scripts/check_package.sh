#!/usr/bin/env bash
# Checks the Debian package that package.sh built: lintian, the menu entry,
# the AppStream data, the manual page, and the program extracted from the
# package, started offscreen by a user who may not write its folder, pricing
# an estimate and keeping a coefficient of their own. Run by test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/installed_files.sh
package=$1
driver=build/tests/package/libvelonara_drive.so
fail() { echo "package check: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
[ -f "$package" ] || fail "no package $package"
[ -f "$driver" ] || fail "no $driver; build the tests first"

status=0
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$package" >"$work/lintian.log" 2>&1 || status=$?
grep -v 'running with root privileges' "$work/lintian.log" | sed 's/^/    lintian: /' || true
[ "$status" -eq 0 ] || fail "lintian found errors, warnings or notes"

root=$work/root
dpkg-deb -x "$package" "$root"
dpkg-deb --ctrl-tarfile "$package" | tar -xO ./conffiles | grep -qx /etc/velonara/K_inf.txt ||
    fail "the administrator's coefficient is not a conffile"
[ "$(readlink "$root/usr/lib/velonara/K_inf.txt")" = /etc/velonara/K_inf.txt ] ||
    fail "the program folder does not link to the administrator's coefficient"
[ "$(od -An -c "$root/etc/velonara/K_inf.txt" | tr -d ' ')" = '1\r\n' ] || fail "the package's K_inf.txt does not hold 1"
for file in "${VELONARA_PROGRAM_FILES[@]}"; do
    [ -f "$root/usr/lib/velonara/$file" ] || fail "$file is not in the program's folder"
done
scripts/check_runpath.sh "$root" >/dev/null && scripts/check_runpath.sh "$root/usr/lib/velonara" >/dev/null ||
    fail "a packaged program searches for libraries outside the program's folder"

entry=$root/usr/share/applications/velonara.desktop
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -qx 'Icon=velonara' "$entry" || fail "the desktop entry does not name its icon by name"
grep -qx 'Exec=velonara %f' "$entry" && grep -qx 'MimeType=application/x-velonara-smeta;' "$entry" ||
    fail "the desktop entry does not open estimate files"
grep -q 'type="application/x-velonara-smeta"' "$root/usr/share/mime/packages/velonara.xml" ||
    fail "the package does not register the estimate file type"
for size in 16 22 24 32 48 64 128 256; do
    [ -f "$root/usr/share/icons/hicolor/${size}x$size/apps/velonara.png" ] || fail "no ${size}x$size icon"
done
appstreamcli validate-tree --no-net --pedantic "$root" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "the AppStream data is not valid"; }
man --warnings -E UTF-8 -l "$root/usr/share/man/man1/velonara.1.gz" >"$work/man.txt" 2>"$work/man.log"
[ ! -s "$work/man.log" ] || { cat "$work/man.log"; fail "the manual page does not render cleanly"; }
grep -q 'K_inf.txt' "$work/man.txt" && grep -q 'Spravochnik.chm' "$work/man.txt" || fail "the manual page leaves out its files"
echo "    desktop entry, icons, AppStream data, manual page: fine"

# As installed, the program folder is read-only and its K_inf.txt leads to
# the administrator's file; here, the one in the scratch root. Root may write
# anything, so the program runs as nobody when the check runs as root.
ln -sfn "$root/etc/velonara/K_inf.txt" "$root/usr/lib/velonara/K_inf.txt"
cp "$driver" "$work/"
mkdir "$work/home"
chmod -R a-w "$root"
chmod 755 "$work"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$work/home"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
start() {
    (cd "$work/home" && timeout 60 env -i HOME="$work/home" LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 QT_QPA_PLATFORM=offscreen \
        XDG_RUNTIME_DIR="$work/home" LD_PRELOAD="$work/libvelonara_drive.so" VELONARA_DRIVE_AREA=100 "$@" \
        "${as_user[@]}" "$root/usr/bin/velonara" 2>"$work/program.log") ||
        { cat "$work/program.log"; fail "the extracted program did not price an estimate"; }
}
expect() {
    [ "$1" = "$2" ] || fail "the extracted program showed «${1//$'\n'/ | }», not «${2//$'\n'/ | }»"
}
expect "$(start)" $'Коэф.инфляции: 1\n637,20 руб.'
expect "$(start VELONARA_DRIVE_MENU_WINDOWS=1)" $'Коэф.инфляции: 1\n637,20 руб.\nСправочник базовых цен\nСмета на проектные работы'
expect "$(start VELONARA_DRIVE_COEFFICIENT=1,25)" $'Коэф.инфляции: 1,25\n796,50 руб.'
own=$work/home/.config/velonara/K_inf.txt
[ "$(od -An -c "$own" | tr -d ' ')" = '1,25\r\n' ] || fail "the user's own K_inf.txt does not hold 1,25"
[ "$(od -An -c "$root/etc/velonara/K_inf.txt" | tr -d ' ')" = '1\r\n' ] || fail "a user changed the administrator's coefficient"
expect "$(start)" $'Коэф.инфляции: 1,25\n796,50 руб.'
echo "    extracted program, as a user who cannot write its folder: priced, kept ~/.config/velonara/K_inf.txt"
