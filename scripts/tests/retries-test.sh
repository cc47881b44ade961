#!/usr/bin/env bash
# The retry rule of scripts/test (run_ctest in lib.sh), on a small ctest project of stand-ins for
# test programs: only a test whose process never started (it wrote no start mark) runs again; a
# test that ran and failed, also one that died after the mark and before the test's main, or
# that ran out of time, fails the run even where it would pass a second time; every retry is
# listed with what its first try said, the tests' own retries too, and --repeat is refused.
source "$(dirname "$0")/checks.sh"

# A stand-in for a test program: on its first call it does what the first argument says, on later
# calls it passes; each call is counted in a file of its name. A test program that runs writes the
# start mark on its error stream first thing (testing/startmark).
cat >"$scratch/program.sh" <<PROGRAM
#!/bin/sh
mark='$TEST_START_MARK'
PROGRAM
cat >>"$scratch/program.sh" <<'PROGRAM'
first=$1
calls=$(cat "$first.calls" 2>/dev/null || echo 0)
echo $((calls + 1)) >"$first.calls"
if [ "$calls" = 0 ]; then
    case $first in
        unstarted) echo 'wine: could not start the process' >&2; exit 1 ;;
        silent) exit 1 ;;
        # What it said looks like a line of ctest's own log.
        echoing) echo 'Command: "wine" "echoing"'; exit 1 ;;
        # GoogleTest's first line, but no mark: that line says nothing about the start.
        unmarked) echo 'Running main() from gtest_main.cc'; exit 1 ;;
        asserting)
            echo "$mark" >&2; echo 'Running main() from gtest_main.cc'
            echo '[  FAILED  ] A.Case'; exit 1 ;;
        # Died in one of its static initialisers, before the test's main.
        crashing) echo "$mark" >&2; exit 3 ;;
        # Ran, and then Wine's server dropped it.
        dropped)
            echo "$mark" >&2
            echo 'wine client error:0124: recvmsg: Connection reset by peer' >&2; exit 1 ;;
        # Hangs before anything it says reaches the log, until ctest ends it at its time limit.
        hanging) sleep 30; exit 1 ;;
        # Started a process of its own again, as a test does where Wine failed to start it.
        restarting)
            printf -- '-- phonesim of restarting.Case (the x64 build): start 1 of 3 failed\n' \
                >"$TAVIK_RETRIES_DIR/restarting.txt" ;;
    esac
fi
echo "$mark" >&2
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

run_case unstarted unstarted silent echoing unmarked passing
expect "tests that never started run again, and pass" "$result $calls" \
    "passed unstarted:2 silent:2 echoing:2 unmarked:2 passing:1 "
expect "each retry is listed with its first try" "$(report_retries)" \
    "retries: 4 (each with what went before it and how it ended)
-- unstarted.* (the x64 build): the first try never started; it said:
   | wine: could not start the process
   the retry: passed
-- silent.* (the x64 build): the first try never started; it said:
   (nothing)
   the retry: passed
-- echoing.* (the x64 build): the first try never started; it said:
   | Command: \"wine\" \"echoing\"
   the retry: passed
-- unmarked.* (the x64 build): the first try never started; it said:
   | Running main() from gtest_main.cc
   the retry: passed"

run_case ran asserting crashing dropped hanging unstarted
expect "tests that ran and failed or ran out of time fail the run and do not run again" \
    "$result $calls" "failed asserting:1 crashing:1 dropped:1 hanging:1 unstarted:2 "
expect "only the unstarted test is listed" "$(report_retries | head -n 2)" \
    "retries: 1 (each with what went before it and how it ended)
-- unstarted.* (the x64 build): the first try never started; it said:"

run_case own restarting passing
expect "a test's own retry does not run it again" "$result $calls" "passed restarting:1 passing:1 "
expect "a test's own retry is listed" "$(report_retries)" \
    "retries: 1 (each with what went before it and how it ended)
-- phonesim of restarting.Case (the x64 build): start 1 of 3 failed"

# The scripts' own retries: a keeper that did not hold the desktop in time, started again, and a
# registration of all servers that failed, made again server by server; Wine's stand-ins here
# act at once.
session=$scratch/session
mkdir -p "$session/prefix" "$session/build/dist"
touch "$session/build/dist/Quorvi.dll" "$session/build/dist/Hobrine.dll"
TEST_BUILD=$session/build TEST_ARCH=x64 WINEPREFIX=$session/prefix KEEPER_WAIT_S=1
RETRY_FOLDERS=()
start_retry_records "$session/retries"
# A keeper that holds them at once.
launch_keeper() {
    touch "$WINEPREFIX/keeper-holds"
    sleep 60 >/dev/null &
    echo $!
}
# One that does not: the first.
sleep 60 &
KEEPER_PIDS=($!) KEEPER_PREFIXES=("$WINEPREFIX") KEEPER_DISPLAYS=(:0)
wait_for_keepers >/dev/null && result=passed || result=failed
# regsvr32 fails with several servers at once, and takes each alone.
quiet_wine() { [ $# = 3 ]; }
register_servers 2>/dev/null && result+=" passed" || result+=" failed"
kill "${KEEPER_PIDS[@]}"
expect "a keeper started again and servers registered again one by one go on" "$result" \
    "passed passed"
expect "both retries are listed, with how they ended" "$(report_retries)" \
    "retries: 2 (each with what went before it and how it ended)
-- the keeper of $session/prefix (the x64 build): start 1 of 3 did not hold the desktop within 1 s
   the retry: passed
-- the registration of the servers in $session/prefix (the x64 build): regsvr32 of Hobrine.dll \
Quorvi.dll failed; each was registered again alone
   the retry: passed"
quiet_wine() { [ $# = 3 ] && [ "$3" != 'T:\dist\Quorvi.dll' ]; }
start_retry_records "$session/retries"
register_servers 2>/dev/null && result=passed || result=failed
expect "a server that fails alone fails the registration" "$result $(report_retries | tail -n 1)" \
    "failed    the retry: FAILED (Quorvi.dll)"

for arguments in "-R Suite --repeat until-pass:3" "--repeat=after-timeout:2 -R Suite"; do
    # shellcheck disable=SC2086
    said=$(refuse_repeat $arguments 2>&1) && refused=no || refused=yes
    expect "--repeat is refused: $arguments" "$refused ${said:0:34}" \
        "yes scripts/test: --repeat is refused:"
done
refuse_repeat -R Suite --output-on-failure && refused=no || refused=yes
expect "other arguments pass" "$refused" "no"

end_checks retry
