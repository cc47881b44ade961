#!/usr/bin/env bash
# The retry rule of scripts/test (run_ctest in lib.sh), on a small ctest project of stand-ins for
# test programs: only a test whose process never reached its main runs again, a test that ran and
# failed, or ran out of time, fails the run even where it would pass a second time, every retry is
# listed with what its first try said, the tests' own retries too, and --repeat is refused.
source "$(dirname "$0")/checks.sh"

# A stand-in for a test program: on its first call it does what the first argument says, on later
# calls it passes; each call is counted in a file of its name.
cat >"$scratch/program.sh" <<'PROGRAM'
#!/bin/sh
first=$1
calls=$(cat "$first.calls" 2>/dev/null || echo 0)
echo $((calls + 1)) >"$first.calls"
if [ "$calls" = 0 ]; then
    case $first in
        unstarted) echo 'wine: could not start the process' >&2; exit 1 ;;
        silent) exit 1 ;;
        # What it said looks like a line of ctest's own log.
        echoing) echo 'Command: "wine" "echoing"'; exit 1 ;;
        asserting) echo 'Running main() from gtest_main.cc'; echo '[  FAILED  ] A.Case'; exit 1 ;;
        crashing) echo 'Running main() from gtest_main.cc'; exit 3 ;;
        # Hangs before anything it says reaches the log, until ctest ends it at its time limit.
        hanging) sleep 30; exit 1 ;;
        # Started a process of its own again, as a test does where Wine failed to start it.
        restarting)
            printf -- '-- phonesim of restarting.Case (the x64 build): start 1 of 3 failed\n' \
                >"$TAVIK_RETRIES_DIR/restarting.txt" ;;
    esac
fi
echo 'Running main() from gtest_main.cc'
echo '[  PASSED  ] 1 test.'
PROGRAM
chmod +x "$scratch/program.sh"

# run_case <name> <first try of each test...>: a ctest project of the tests, run as scripts/test
# runs one; its result, and how often each test ran.
run_case() {
    local name=$1 first
    shift
    local project=$scratch/$name
    mkdir -p "$project"
    {
        echo 'cmake_minimum_required(VERSION 3.20)'
        echo 'project(retries NONE)'
        echo 'enable_testing()'
        for first in "$@"; do
            echo "add_test(NAME [==[$first.*]==] COMMAND $scratch/program.sh $first" \
                "--gtest_filter=$first.*)"
            echo "set_tests_properties([==[$first.*]==] PROPERTIES TIMEOUT 5)"
        done
    } >"$project/CMakeLists.txt"
    cmake -S "$project" -B "$project/build" >/dev/null
    TEST_BUILD=$project/build TEST_ARCH=x64 JOBS=2
    RETRY_FOLDERS=()
    start_retry_records "$project/retries"
    (cd "$project/build" && run_ctest >/dev/null 2>&1) && result=passed || result=failed
    calls=""
    for first in "$@"; do
        calls+="$first:$(cat "$project/build/$first.calls") "
    done
}

run_case started passing
expect "a green run: nothing runs again" "$result $calls" "passed passing:1 "
expect "a green run: its summary" "$(report_retries)" "retries: none"

run_case unstarted unstarted silent echoing passing
expect "tests that never reached their main run again, and pass" "$result $calls" \
    "passed unstarted:2 silent:2 echoing:2 passing:1 "
expect "each retry is listed with its first try" "$(report_retries)" \
    "retries: 3 (each after a process that died at its start)
-- unstarted.* (the x64 build): the first try never reached the test's main; it said:
   | wine: could not start the process
   the retry: passed
-- silent.* (the x64 build): the first try never reached the test's main; it said:
   (nothing)
   the retry: passed
-- echoing.* (the x64 build): the first try never reached the test's main; it said:
   | Command: \"wine\" \"echoing\"
   the retry: passed"

run_case ran asserting crashing hanging unstarted
expect "tests that ran and failed or ran out of time fail the run and do not run again" \
    "$result $calls" "failed asserting:1 crashing:1 hanging:1 unstarted:2 "
expect "only the unstarted test is listed" "$(report_retries | head -n 2)" \
    "retries: 1 (each after a process that died at its start)
-- unstarted.* (the x64 build): the first try never reached the test's main; it said:"

run_case own restarting passing
expect "a test's own retry does not run it again" "$result $calls" "passed restarting:1 passing:1 "
expect "a test's own retry is listed" "$(report_retries)" \
    "retries: 1 (each after a process that died at its start)
-- phonesim of restarting.Case (the x64 build): start 1 of 3 failed"

for arguments in "-R Suite --repeat until-pass:3" "--repeat=after-timeout:2 -R Suite"; do
    # shellcheck disable=SC2086
    said=$(refuse_repeat $arguments 2>&1) && refused=no || refused=yes
    expect "--repeat is refused: $arguments" "$refused ${said:0:34}" \
        "yes scripts/test: --repeat is refused:"
done
refuse_repeat -R Suite --output-on-failure && refused=no || refused=yes
expect "other arguments pass" "$refused" "no"

end_checks retry
