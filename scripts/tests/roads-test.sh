#!/usr/bin/env bash
# Which roads a run of scripts/test takes and what its last lines say of them (plan_32bit_tests,
# note_road and end_test_run in lib.sh), on small ctest projects of stand-ins for the two builds'
# tests: a run fails where the shipped 32-bit build's tests could not run, unless the user asked
# to leave them out, and its last line names each road with the tests it ran.
source "$(dirname "$0")/checks.sh"
unset TAVIK_REPEAT TAVIK_ONLY_TEST_BUILD TAVIK_EMULATE_32BIT

# A test program that passes.
cat >"$scratch/program.sh" <<PROGRAM
#!/bin/sh
echo '$TEST_START_MARK' >&2
PROGRAM
chmod +x "$scratch/program.sh"

# A kernel without 32-bit code, and an emulator that can be had or not.
can_run_32bit() { false; }
with_emulated_32bit() { true; }
EMULATOR=$scratch/qemu-i386
printf '#!/bin/sh\necho "qemu-i386 version 10.0.3"\n' >"$EMULATOR"
chmod +x "$EMULATOR"

# run_road <build> <road name> <tests>: the tests of a road in a ctest project of their own.
run_road() {
    local build=$1 name=$2 count=$3 i
    mkdir -p "$build/project"
    {
        echo 'cmake_minimum_required(VERSION 3.20)'
        echo 'project(roads NONE)'
        echo 'enable_testing()'
        for i in $(seq "$count"); do
            echo "add_test(NAME Suite$i.* COMMAND $scratch/program.sh --gtest_filter=Suite$i.*)"
        done
    } >"$build/project/CMakeLists.txt"
    cmake -S "$build/project" -B "$build" >/dev/null
    TEST_BUILD=$build
    start_retry_records "$build/test-retries"
    (cd "$build" && run_ctest_rounds >/dev/null 2>&1) || FAILED_RUNS+=("$TEST_ARCH")
    note_road "$name" "$build"
}

# run_case <name> <whether the emulator can be had: yes or no> [variable=value...]: a run of
# scripts/test on such a machine; its result and its last lines.
run_case() {
    local name=$1 emulator=$2
    shift 2
    BUILD=$scratch/$name TEST_ARCH=x64 FAILED_RUNS=() ROADS=() RETRY_FOLDERS=()
    if [ "$emulator" = yes ]; then
        fetch_emulator() { true; }
    else
        fetch_emulator() { echo "qemu-user 10 or later could not be fetched" >&2; return 1; }
    fi
    local said
    said=$(
        [ $# = 0 ] || export "$@"
        plan_32bit_tests >/dev/null
        run_road "$BUILD/x64" 64-bit 2
        if [ "$RUN_32BIT" = emulated ]; then
            TEST_ARCH=x86 run_road "$BUILD" "32-bit emulated" 1
        fi
        end_test_run 2>&1
    ) && result=passed || result=failed
    last=$(echo "$said" | grep -v '^retries: none$')
}

run_case both yes
expect "both roads ran" "$result $last" "passed roads: 64-bit (2 tests), 32-bit emulated (1 test)"

run_case emulator-missing no
expect "the 32-bit road could not run: the run fails, saying why" "$result $last" \
    "failed roads: 64-bit (2 tests); 32-bit NOT RUN: no emulator of 32-bit code: qemu-user 10 \
or later could not be fetched
the tests of the shipped 32-bit build did not run, so the run fails; to test the 64-bit build \
alone, ask for it: TAVIK_ONLY_TEST_BUILD=1 scripts/test"

run_case one-road-asked no TAVIK_ONLY_TEST_BUILD=1
expect "one road as asked" "$result $last" \
    "passed roads: 64-bit (2 tests); 32-bit left out as asked: TAVIK_ONLY_TEST_BUILD=1 leaves \
the 32-bit build out"

end_checks road
