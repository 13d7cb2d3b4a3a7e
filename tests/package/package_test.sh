#!/usr/bin/env bash
# The Debian package as a user has it: built, checked by lintian, installed on this machine, used
# from its installed files (the version, the example's batch run, a start of the window), and
# removed again, leaving nothing of it behind.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR. Exit 77 (skipped) where it cannot run.
set -euo pipefail
build=$1
source=$2

if [ "$(id -u)" != 0 ]; then
    echo "skipped: installing the package needs root"
    exit 77
fi
for tool in dpkg dpkg-query lintian xdg-mime mimetype; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is missing"
        exit 77
    fi
done
if dpkg-query -W -f='${Status}' trovane 2>/dev/null | grep -q 'install ok installed'; then
    echo "skipped: trovane is installed on this machine already, and is not this test's to remove"
    exit 77
fi

work=$(mktemp -d)
installed=no
cleanup() {
    if [ "$installed" = yes ]; then
        dpkg --purge trovane >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

cmake --build "$build" --target package >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$build"/trovane_*_amd64.deb)
lintian --fail-on error "$deb" || fail "lintian reports an error"

dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i"; }
installed=yes
dpkg-query -L trovane >"$work/files"

# The version as the program words it: 1.0.0.1 is "1, 0, 0, 1".
version=$(/usr/bin/trovane --version)
expected=$(dpkg-query -W -f='${Version}' trovane | sed 's/\./, /g')
case "$version" in
    *"$expected"*) ;;
    *) fail "trovane --version says '$version', not '$expected'" ;;
esac

# The example, run by the installed program: LibreOffice loads the installed replacer.
cp -r "$source/examples" "$work/examples"
mkdir "$work/out" "$work/home"
HOME="$work/home" /usr/bin/trovane batch "$work/examples/table.csv" "$work/examples/template" \
    "$work/out" >"$work/batch.log" 2>&1 || { cat "$work/batch.log"; fail "the example's batch run"; }
grep -q "0001" "$work/out/一覧_0001.txt" || fail "the example's text file was not filled"
[ -s "$work/out/作業記録_0001.xls" ] || fail "the example's workbook was not made"

# The window, started offscreen and ended by timeout: it must neither crash nor keep anything
# beside the program.
status=0
HOME="$work/home" QT_QPA_PLATFORM=offscreen timeout 5 /usr/bin/trovane >"$work/window.log" 2>&1 ||
    status=$?
[ "$status" = 124 ] || { cat "$work/window.log"; fail "the window ended with $status before its time"; }
[ -d "$work/home/.config/trovane/setting" ] || fail "the settings are not in ~/.config/trovane/setting"
[ ! -e /usr/bin/setting ] || fail "/usr/bin/setting was made"

# The desktop knows the documents.
/usr/bin/trovane convert "$work/examples/table.csv" "$work/table.tvx"
type=$(xdg-mime query filetype "$work/table.tvx")
[ "$type" = application/x-trovane ] || fail "xdg-mime query filetype gives '$type'"

dpkg --purge trovane >"$work/purge.log" 2>&1 || { cat "$work/purge.log"; fail "dpkg --purge"; }
installed=no
while read -r path; do
    if [ -e "$path" ] && [ ! -d "$path" ]; then
        fail "$path is left after the package was removed"
    fi
done <"$work/files"
[ ! -e /usr/bin/setting ] || fail "/usr/bin/setting is there"
echo "package ok: $(basename "$deb")"
