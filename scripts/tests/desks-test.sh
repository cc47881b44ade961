#!/usr/bin/env bash
# What a desk keeps (make_desk_prefix in lib.sh, scripts/launch-test), on a small stand-in for a
# Wine prefix: a desk's prefix is made afresh from the session's at every run, whatever the tests
# of an earlier run left there, and each test on a desk starts with empty temporary folders; a
# test of the shared session leaves the session's as they are.
source "$(dirname "$0")/checks.sh"
# No Wine server serves these stand-ins.
wineserver() { :; }

# The session's prefix: the registry, Wine's own files and the user's folders.
export WINEPREFIX=$scratch/session-prefix
temp=drive_c/users/root/Temp
mkdir -p "$WINEPREFIX/drive_c/windows/system32" "$WINEPREFIX/drive_c/windows/temp" \
    "$WINEPREFIX/$temp"
echo '[Software\\Wine]' >"$WINEPREFIX/user.reg"
echo 'Wine' >"$WINEPREFIX/drive_c/windows/system32/kernel32.dll"
echo 'the session' >"$WINEPREFIX/$temp/session.tmp"
echo 'the session' >"$WINEPREFIX/drive_c/windows/temp/session.tmp"
echo 2 >"$WINEPREFIX/.tavik-ready"

# A desk of an earlier run, with what its tests left: keys of the program and its companions, a
# file of its own, temporary files.
desk=$scratch/desk1-prefix
make_desk_prefix "$desk"
echo '[Software\\Darnwick\\DLL\\Hobrine]' >>"$desk/user.reg"
echo 'left' >"$desk/drive_c/left-by-a-test.txt"
echo 'left' >"$desk/$temp/sim1.tmp"
echo 'left' >"$desk/drive_c/windows/temp/sim2.tmp"

make_desk_prefix "$desk"
expect "the next run's desk is the session's prefix again" \
    "$(diff -r "$WINEPREFIX" "$desk" && echo same)" "same"

# The launcher on a desk of its own (desks.json in start_desks gives the id), and without one.
export TAVIK_DESKS_DIR=$scratch/desks
mkdir -p "$TAVIK_DESKS_DIR"
printf 'export WINEPREFIX=%q\n' "$desk" >"$TAVIK_DESKS_DIR/1.env"
echo 'left' >"$desk/$temp/sim1.tmp"
echo 'left' >"$desk/drive_c/windows/temp/sim2.tmp"
# shellcheck disable=SC2016
list_temporary_files='ls -A "$WINEPREFIX/'$temp'" "$WINEPREFIX/drive_c/windows/temp"'
seen=$(CTEST_RESOURCE_GROUP_0_DESKS=id:1,slots:1 "$TOP/scripts/launch-test" \
    sh -c "$list_temporary_files")
expect "a test on a desk starts with empty temporary folders" "$seen" \
    "$desk/$temp:

$desk/drive_c/windows/temp:"
seen=$("$TOP/scripts/launch-test" sh -c "$list_temporary_files")
expect "a test of the shared session leaves its temporary files to the tests beside it" "$seen" \
    "$scratch/session-prefix/$temp:
session.tmp

$scratch/session-prefix/drive_c/windows/temp:
session.tmp"

end_checks desk
