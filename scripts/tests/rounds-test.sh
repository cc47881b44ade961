#!/usr/bin/env bash
# The rounds of scripts/repeat-tests (run_ctest_rounds and report_rounds in lib.sh), on a small
# ctest project of stand-ins for test programs that fail in one round only: every round runs,
# and each failed round is reported with its tests and the lines where they failed; a plain run
# that fails reports its failures the same way.
source "$(dirname "$0")/checks.sh"
# The rounds are this script's own, also where it runs inside scripts/repeat-tests.
unset TAVIK_REPEAT

# A stand-in for a test program: it counts its calls in a file of its name and fails on the call
# that its name gives (never, asserting on the second, crashing on the third).
cat >"$scratch/program.sh" <<'PROGRAM'
#!/bin/sh
calls=$(($(cat "$1.calls" 2>/dev/null || echo 0) + 1))
echo "$calls" >"$1.calls"
echo 'Running main() from gtest_main.cc'
case $1:$calls in
    asserting:2 | asserting:6)
        echo '[ RUN      ] Focus.AfterTab'
        printf 'theme/tests/ThemeTabTest.cpp:238: Failure\r\n'
        echo 'Expected equality of these values:'
        echo '  GetFocus()'
        echo '    Which is: NULL'
        echo '[  FAILED  ] Focus.AfterTab (3 ms)'
        echo '[==========] 1 test from 1 test suite ran. (3 ms total)'
        exit 1 ;;
    crashing:3)
        echo '[ RUN      ] Crash.Case'
        exit 3 ;;
esac
echo '[  PASSED  ] 1 test.'
PROGRAM
chmod +x "$scratch/program.sh"

project=$scratch/project
mkdir -p "$project"
{
    echo 'cmake_minimum_required(VERSION 3.20)'
    echo 'project(rounds NONE)'
    echo 'enable_testing()'
    for name in steady asserting crashing; do
        echo "add_test(NAME [==[$name.*]==] COMMAND $scratch/program.sh $name)"
    done
} >"$project/CMakeLists.txt"
cmake -S "$project" -B "$project/build" >/dev/null
BUILD=$project/build TEST_BUILD=$project/build TEST_ARCH=x64 JOBS=2
TAVIK_RETRIES_DIR=$project/retries
(cd "$project/build" && TAVIK_REPEAT=4 run_ctest_rounds >/dev/null 2>&1) && result=passed ||
    result=failed
calls=""
for name in steady asserting crashing; do
    calls+="$name:$(cat "$project/build/$name.calls") "
done
expect "every round runs, and the run fails" "$result $calls" \
    "failed steady:4 asserting:4 crashing:4 "
expect "each failed round with its tests and where they failed" "$(report_rounds)" \
    "rounds of the tests of $project/build: 4, of which 2 failed
-- round 2:
   asserting.* (Failed)
   | theme/tests/ThemeTabTest.cpp:238: Failure
   | Expected equality of these values:
   |   GetFocus()
   |     Which is: NULL
-- round 3:
   crashing.* (Failed)
   | Running main() from gtest_main.cc
   | [ RUN      ] Crash.Case"

(cd "$project/build" && run_ctest_rounds >/dev/null 2>&1) && result=passed || result=failed
expect "a single round is a plain run, and leaves no rounds to report" \
    "$result $(report_rounds)" "passed "
(cd "$project/build" && run_ctest_rounds >/dev/null 2>&1) && result=passed || result=failed
expect "a plain run that failed names its failures, with no rounds" "$result $(report_rounds)" \
    "failed the tests that failed in $project/build:
   asserting.* (Failed)
   | theme/tests/ThemeTabTest.cpp:238: Failure
   | Expected equality of these values:
   |   GetFocus()
   |     Which is: NULL"

end_checks round
