#!/usr/bin/env bash
# The rounds of scripts/repeat-tests (run_ctest_rounds and report_rounds in lib.sh), on a small
# ctest project of stand-ins for test programs that fail in one round only: every round runs,
# and each failed round is reported with its tests and the lines where they failed; a plain run
# that fails reports its failures the same way; the retries of every round are listed; a test
# program that could not list its tests fails a run that selects other tests.
source "$(dirname "$0")/checks.sh"
# The rounds are this script's own, also where it runs inside scripts/repeat-tests.
unset TAVIK_REPEAT

# A stand-in for a test program: it counts its calls in a file of its name and fails on the call
# that its name gives (never, asserting on the second, crashing on the third; "unstarted" dies
# before it starts on the first try of each round: calls 1 and 3).
cat >"$scratch/program.sh" <<PROGRAM
#!/bin/sh
mark='$TEST_START_MARK'
PROGRAM
cat >>"$scratch/program.sh" <<'PROGRAM'
calls=$(($(cat "$1.calls" 2>/dev/null || echo 0) + 1))
echo "$calls" >"$1.calls"
case $1:$calls in
    unstarted:1 | unstarted:3)
        echo 'wine: could not start the process' >&2
        exit 1 ;;
esac
echo "$mark" >&2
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
   | $TEST_START_MARK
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

# Run as scripts/test runs them, with the retries kept (start_retry_records).
{
    echo 'cmake_minimum_required(VERSION 3.20)'
    echo 'project(rounds NONE)'
    echo 'enable_testing()'
    echo "add_test(NAME [==[unstarted.*]==] COMMAND $scratch/program.sh unstarted" \
        "--gtest_filter=unstarted.*)"
    echo "add_test(NAME [==[steady.*]==] COMMAND $scratch/program.sh steady)"
    # A program that could not list its tests stands as this test (cmake/TestSuites.cmake).
    echo "add_test(NAME [==[broken.listing]==] COMMAND false)"
} >"$project/CMakeLists.txt"
rm -rf "$project/build"
cmake -S "$project" -B "$project/build" >/dev/null
RETRY_FOLDERS=()
start_retry_records "$project/retries"
(cd "$project/build" && TAVIK_REPEAT=2 run_ctest_rounds -R unstarted >/dev/null 2>&1) &&
    result=passed || result=failed
expect "each round's retry is kept" "$result $(report_retries | grep -c '^-- ')" "passed 2"
expect "a record names its round" "$(report_retries | grep '^-- ')" \
    "-- unstarted.* (the x64 build, round 1): the first try never started; it said:
-- unstarted.* (the x64 build, round 2): the first try never started; it said:"

printf '%s\n' 'message(NOTICE [==[T:\tests\broken.exe could not list its tests (3, tries: 1); the' \
    'last try said:' 'Segmentation fault]==])' >"$project/build/broken_suites.cmake.unlisted"
(cd "$project/build" && run_ctest_rounds -R steady >/dev/null 2>&1) && result=passed ||
    result=failed
expect "a test program that could not list its tests fails a run that leaves its test out" \
    "$result $(report_rounds)" \
    "failed the test programs of $project/build that could not list their tests:
   | T:\tests\broken.exe could not list its tests (3, tries: 1); the
   | last try said:
   | Segmentation fault"
rm "$project/build/broken_suites.cmake.unlisted"
touch "$project/build/old_suites.cmake.unlisted" -d 2020-01-01
(cd "$project/build" && run_ctest_rounds -R steady >/dev/null 2>&1) && result=passed ||
    result=failed
expect "a listing that failed before this run is none of its failures" "$result" "passed"

end_checks round
