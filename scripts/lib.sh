# Shared by scripts/test and scripts/run: tools, build, and one Wine session inside the build tree.
# Source it; it sets TOP, BUILD, TEST_BUILD, WINE, WINEPREFIX and DISPLAY, and stops on exit what
# it started.
#
# build/ holds the shipped 32-bit binaries (build/dist is the program folder). Some kernels cannot
# run 32-bit code at all, and so no 32-bit Wine; there the same sources are also built as 64-bit
# binaries in build/x64, and the tests and the program run from that build. The tests of the
# 32-bit build then run a second time under an emulator of 32-bit Linux code (scripts/emulator.sh).

TOP=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${TAVIK_BUILD_DIR:-$TOP/build}
# TAVIK_JOBS caps the parallel compiles and tests where other work shares the machine.
JOBS=${TAVIK_JOBS:-$(nproc 2>/dev/null || echo 2)}

# Each line says how long the script has run (minutes:seconds), so a log shows where time goes;
# the start is handed to the scripts it runs in turn.
export TAVIK_STARTED=${TAVIK_STARTED:-$(date +%s)}
log() {
    local elapsed=$(($(date +%s) - TAVIK_STARTED))
    printf '== [%d:%02d] %s\n' $((elapsed / 60)) $((elapsed % 60)) "$*"
}

source "$TOP/scripts/emulator.sh"

PACKAGES="g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix mingw-w64-tools libwine-dev
          wine wine32:i386 wine64 fonts-wine xvfb xauth socat cmake googletest imagemagick
          fonts-wqy-microhei ccache"
# Wine's own fonts, from fonts-wine.
WINE_FONTS=/usr/share/wine/fonts

# Wine as this machine's packages build it starts without its preloader: a process claims Wine's
# fixed addresses, such as the shared user data at 0x7ffe0000, only after the kernel has placed its
# heap, anywhere in a gigabyte above Wine's loader. Now and then (about one process in a few
# thousand) the heap lay there, and the process ended at its start with exit code 1, saying "failed
# to map the shared user data" on Wine's error channel and nothing else. So the scripts that start
# Wine run again, first thing, with the kernel's address randomization off, for themselves and
# every process they start: the heap then starts right above the loader, every time.
run_with_fixed_address_layout() {
    local personality
    personality=$(cat /proc/$$/personality)
    # ADDR_NO_RANDOMIZE
    (((0x$personality & 0x40000) != 0)) && return 0
    exec setarch "$(uname -m)" --addr-no-randomize "$0" "$@"
}

# Installs what is missing, quietly; a machine that has everything is left alone.
ensure_tools() {
    local missing=0
    for tool in i686-w64-mingw32-g++-posix x86_64-w64-mingw32-g++-posix i686-w64-mingw32-widl \
                wine Xvfb socat cmake import ccache; do
        command -v "$tool" >/dev/null 2>&1 || missing=1
    done
    [ -d /usr/src/googletest/googletest ] || missing=1
    [ -f /usr/include/wine/wine/windows/oaidl.idl ] || missing=1
    [ -x /usr/lib/wine/wine ] && [ -x /usr/lib/wine/wine64 ] || missing=1
    [ -f "$WINE_FONTS/marlett.ttf" ] || missing=1
    [ "$missing" = 0 ] && return 0
    log "installing build and test tools"
    local sudo=""
    [ "$(id -u)" = 0 ] || sudo=sudo
    export DEBIAN_FRONTEND=noninteractive
    $sudo dpkg --add-architecture i386
    $sudo apt-get update -qq
    # shellcheck disable=SC2086
    $sudo apt-get install -y -qq $PACKAGES >/dev/null
}

# 32-bit Wine needs a kernel that runs 32-bit code; the dynamic loader answers that question.
can_run_32bit() {
    /lib/ld-linux.so.2 --version >/dev/null 2>&1
}

use_64bit_wine() {
    TEST_ARCH=x64
    TEST_BUILD=$BUILD/x64
    WINE=/usr/lib/wine/wine64
    export WINELOADER=$WINE
}

use_32bit_wine() {
    TEST_ARCH=x86
    TEST_BUILD=$BUILD
    WINE=/usr/lib/wine/wine
    unset WINELOADER
}

# TAVIK_EMULATE_32BIT=1 takes the road of a kernel without 32-bit code on any machine: the tests
# on the 64-bit build, then the 32-bit build's under the emulator.
choose_wine() {
    if [ "${TAVIK_TEST_ARCH:-}" = x64 ] || [ "${TAVIK_EMULATE_32BIT:-0}" = 1 ] || ! can_run_32bit; then
        use_64bit_wine
    else
        use_32bit_wine
    fi
}

# The compiler cache lives outside the checkout, so a fresh clone (CI runs right after a session)
# compiles each unchanged source only once; paths below the checkout are hashed relative to it.
# The unity sources CMake writes include theirs by full path, which __FILE__ would carry into the
# compiled text: the build maps the checkout's path away there (-fmacro-prefix-map), and that
# option, which names the checkout, stays out of the hash. Before it may serve an object, ccache
# hashes every header the source included, the precompiled header (some 140 MB) too: that took
# seconds per source, longer than compiling many of them. Its inode cache keeps each file's hash
# for as long as the file stays as it is, so every header is hashed once per build.
use_compiler_cache() {
    export CCACHE_BASEDIR=$TOP CCACHE_NOHASHDIR=1 CCACHE_COMPRESS=1
    export CCACHE_IGNOREOPTIONS='-fmacro-prefix-map=*'
    export CCACHE_INODECACHE=${CCACHE_INODECACHE:-true}
    export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-8G}
    export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
}

# configure_and_build <dir> <toolchain> <target, or "" for all> [cmake options...]
configure_and_build() {
    local dir=$1 toolchain=$2 target=$3
    shift 3
    log "building $dir ($toolchain)"
    local launcher=()
    if command -v ccache >/dev/null 2>&1; then
        use_compiler_cache
        launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$TOP" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$TOP/cmake/$toolchain.cmake" \
        -DTAVIK_WINE="$WINE" "${launcher[@]}" "$@" >/dev/null
    local targets=()
    # A developer may build just the targets at hand (TAVIK_BUILD_TARGETS="a b").
    for t in ${TAVIK_BUILD_TARGETS:-}; do targets+=(--target "$t"); done
    if [ ${#targets[@]} -gt 0 ]; then
        targets+=(--target keeper)
    elif [ -n "$target" ]; then
        targets+=(--target "$target")
    fi
    cmake --build "$dir" -j "$JOBS" "${targets[@]}" -- --no-print-directory
}

# The shipped 32-bit build always, whole (benchmarks and preview tools included); the 64-bit one
# where the tests need it, and then only what a test run needs (the test_programs target; without
# the driver tests' programs where they run on the 32-bit build, see plan_32bit_tests).
# TAVIK_ONLY_TEST_BUILD=1 skips the build the tests do not run on, for quick rounds while
# developing. Build steps run our own tools under Wine (tavik_build_step); where Wine runs only
# 64-bit code, the 64-bit build comes first and lends its tools to the 32-bit one.
build_all() {
    choose_wine
    local tool_build="" tests=test_programs
    drivers_on_32bit_only && tests=test_programs_without_drivers
    if [ "$TEST_ARCH" = x64 ]; then
        configure_and_build "$TEST_BUILD" mingw-x86_64 "$tests"
        tool_build=$TEST_BUILD
    fi
    if [ "$TEST_ARCH" = x86 ] || [ "${TAVIK_ONLY_TEST_BUILD:-0}" != 1 ]; then
        configure_and_build "$BUILD" mingw-i686 "" -DTAVIK_TOOL_BUILD_DIR="$tool_build"
    fi
}

# What scripts/run starts and nothing more: the program folder, the phone simulator and the
# keeper (the run_programs target), built for the Wine that runs here - the 64-bit build where the
# kernel runs no 32-bit code, else the shipped 32-bit one. The build steps' tools come from the
# same tree.
build_to_run() {
    choose_wine
    if [ "$TEST_ARCH" = x64 ]; then
        configure_and_build "$TEST_BUILD" mingw-x86_64 run_programs
    else
        configure_and_build "$TEST_BUILD" mingw-i686 run_programs -DTAVIK_TOOL_BUILD_DIR=
    fi
}

# ---- Wine session ---------------------------------------------------------------------------

SESSION_PIDS=()
# The keepers (testing/keeper) of the session and the desks, each with its prefix and display.
KEEPER_PIDS=()
KEEPER_PREFIXES=()
KEEPER_DISPLAYS=()
DESK_PREFIXES=()
# What a prefix made by start_wine_session holds; a prefix made by an older set-up is made anew.
PREFIX_SETUP=2

prefix_is_ready() {
    [ "$(cat "$1/.tavik-ready" 2>/dev/null)" = "$PREFIX_SETUP" ]
}

# Whatever has already ended is no failure here: a session is also stopped between two test runs.
stop_wine_session() {
    local pid prefix
    for pid in "${KEEPER_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    KEEPER_PIDS=()
    KEEPER_PREFIXES=()
    KEEPER_DISPLAYS=()
    for prefix in "${DESK_PREFIXES[@]}"; do
        WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    done
    DESK_PREFIXES=()
    if [ -n "${WINEPREFIX:-}" ]; then
        wineserver -k 2>/dev/null || true
    fi
    for pid in "${SESSION_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    SESSION_PIDS=()
}

# Parallel sessions must not share an X display (the clipboard bridges through it).
free_display() {
    local n=90
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    echo ":$n"
}

start_display() {
    if [ -n "${TAVIK_DISPLAY:-}" ]; then
        export DISPLAY=$TAVIK_DISPLAY
        return
    fi
    export DISPLAY
    DISPLAY=$(free_display)
    Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
    SESSION_PIDS+=($!)
    for _ in $(seq 50); do
        [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && return
        sleep 0.1
    done
    echo "Xvfb did not start on $DISPLAY" >&2
    return 1
}

quiet_wine() { "$WINE" "$@" </dev/null >/dev/null 2>&1; }

# Wine draws the caption buttons of windows it frames itself with glyphs of its Marlett font.
# Debian's Wine looks for its own fonts under "<data dir>\../fonts", a path its file layer cannot
# resolve, and fontconfig does not know the folder either; without the font the buttons show the
# letters "0 1 r". Every process scans the prefix's Fonts folder when it starts, so a copy there
# is enough, for new prefixes and existing ones alike.
install_caption_font() {
    local fonts=$WINEPREFIX/drive_c/windows/Fonts
    mkdir -p "$fonts"
    cmp -s "$WINE_FONTS/marlett.ttf" "$fonts/marlett.ttf" ||
        cp "$WINE_FONTS/marlett.ttf" "$fonts/marlett.ttf"
}

# The paths compiled into tests and tools name the build tree as drive T: and the source tree as
# drive S: (cmake/Tavik.cmake, tavik_c_string_path), so that they read the same in every checkout
# and the compiler cache can share their objects; each tree's own prefix maps the two drives.
map_tree_drives() {
    ln -sfn "${DESK_TREE:-$TEST_BUILD}" "$WINEPREFIX/dosdevices/t:"
    ln -sfn "$TOP" "$WINEPREFIX/dosdevices/s:"
}

# A persistent wineserver and a booted prefix before any test runs; every Wine process gets
# /dev/null as its standard streams, or its helper processes would hold the test runner's pipes.
# Wine's errors go to each process's error stream, where a test that fails shows them; its notes
# on what it lacks (fixme) do not.
start_wine_session() {
    export WINEPREFIX=$TEST_BUILD/wine-prefix WINEDEBUG=${WINEDEBUG:-fixme-all}
    export LANG=en_US.UTF-8 LC_ALL=
    export WINEDLLOVERRIDES="mscoree,mshtml="
    trap stop_wine_session EXIT
    start_display
    if ! prefix_is_ready "$WINEPREFIX"; then
        log "creating Wine prefix $WINEPREFIX"
        rm -rf "$WINEPREFIX"
        timeout 300 "$WINE" wineboot -i </dev/null >/dev/null 2>&1
        timeout 60 wineserver -w
        # Without a window manager, windows are destroyed slowly unless Wine manages them itself.
        quiet_wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f
        # The game-controller bus looks for devices every millisecond, a few percent of a core for
        # each session and desk all the time; the tests use no game controller.
        quiet_wine reg add 'HKLM\System\CurrentControlSet\Services\winebus' /v 'Enable SDL' \
            /t REG_DWORD /d 0 /f
        timeout 60 wineserver -w
        echo "$PREFIX_SETUP" >"$WINEPREFIX/.tavik-ready"
    fi
    open_prefix
}

# Starts the persistent wineserver of WINEPREFIX, boots it, and starts its keeper (testing/keeper).
open_prefix() {
    install_caption_font
    map_tree_drives
    timeout 60 wineserver -w
    wineserver -p </dev/null >/dev/null 2>&1
    timeout 120 "$WINE" wineboot </dev/null >/dev/null 2>&1
    # Windows links its UI fonts to CJK fonts itself; in Wine's prefix Chinese text in contacts and
    # SMS would otherwise draw as boxes in every face but the CJK font's own.
    quiet_wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
        /v Tahoma /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f
    if [ -f "$TEST_BUILD/bin/keeper.exe" ]; then
        KEEPER_PIDS+=("$(launch_keeper)")
        KEEPER_PREFIXES+=("$WINEPREFIX")
        KEEPER_DISPLAYS+=("$DISPLAY")
    fi
}

# Starts the keeper of WINEPREFIX and prints its process id. It makes the file keeper-holds in the
# prefix once it holds the desktop (wait_for_keepers).
launch_keeper() {
    rm -f "$WINEPREFIX/keeper-holds"
    setsid "$WINE" "$TEST_BUILD/bin/keeper.exe" "$(windows_path "$WINEPREFIX/keeper-holds")" \
        </dev/null >/dev/null 2>&1 &
    echo $!
}

# Waits until every keeper holds the desktop: a test that came first would start the
# desktop, and Wine's shell for it would keep that test's output open until the test's time limit.
# Under the emulator a keeper has hung at its very start, before Wine ran any of its code, using
# no time at all; one that does not come in time is started again, and kept with the run's retries
# (record_retry). False, with the reason, where a keeper did not come after three starts.
KEEPER_WAIT_S=${TAVIK_KEEPER_WAIT_S:-60}
wait_for_keepers() {
    local i start failed_start keeper
    for i in "${!KEEPER_PIDS[@]}"; do
        failed_start=""
        keeper="the keeper of ${KEEPER_PREFIXES[$i]}"
        for start in 1 2 3; do
            if wait_for_file "${KEEPER_PREFIXES[$i]}/keeper-holds" "$KEEPER_WAIT_S"; then
                [ -z "$failed_start" ] || record_retry "$keeper" "$failed_start" passed
                continue 2
            fi
            [ -z "$failed_start" ] || record_retry "$keeper" "$failed_start" FAILED
            kill "${KEEPER_PIDS[$i]}" 2>/dev/null || true
            failed_start="start $start of 3 did not hold the desktop within $KEEPER_WAIT_S s"
            log "$keeper: $failed_start"
            [ "$start" = 3 ] && break
            KEEPER_PIDS[$i]=$(WINEPREFIX=${KEEPER_PREFIXES[$i]} DISPLAY=${KEEPER_DISPLAYS[$i]} \
                launch_keeper)
        done
        return 1
    done
}

# Waits until the file is there, for at most the seconds given.
wait_for_file() {
    local file=$1 seconds=$2 _
    for _ in $(seq $((seconds * 5))); do
        [ -e "$file" ] && return
        sleep 0.2
    done
    [ -e "$file" ]
}

# Pseudo-terminal pairs for tests that need a real serial line (testing/serialpeer): pair i links
# the Wine port COM(100+i), for the code under test, to COM(200+i), for the test's peer. A holder
# keeps each terminal open, or socat would end when a test closes its port. The processes stop
# with the session; TAVIK_SERIAL_PAIRS tells the tests how many pairs there are. The terminals'
# names are kept in the folder given (by default build's serial/).
start_serial_pairs() {
    local count=${TAVIK_SERIAL_PAIRS:-$JOBS} dir=${1:-$TEST_BUILD/serial} i end
    mkdir -p "$dir"
    for i in $(seq "$count"); do
        rm -f "$dir/port$i" "$dir/peer$i"
        socat "pty,raw,echo=0,link=$dir/port$i" "pty,raw,echo=0,link=$dir/peer$i" \
            </dev/null >/dev/null 2>&1 &
        SESSION_PIDS+=($!)
    done
    for i in $(seq "$count"); do
        for _ in $(seq 50); do
            [ -e "$dir/port$i" ] && [ -e "$dir/peer$i" ] && break
            sleep 0.1
        done
        for end in port peer; do
            sleep infinity <"$dir/$end$i" >/dev/null 2>&1 &
            SESSION_PIDS+=($!)
        done
        ln -sfn "$(readlink "$dir/port$i")" "$WINEPREFIX/dosdevices/com$((100 + i))"
        ln -sfn "$(readlink "$dir/peer$i")" "$WINEPREFIX/dosdevices/com$((200 + i))"
    done
    export TAVIK_SERIAL_PAIRS=$count
}

# The phone for scripts/run: the simulator (tools/phonesim) serves the sample phone on COM201, one
# end of a serial pair, and the other end, COM101, is registered as a "Mobile Modem" where the
# program's port finder looks. TAVIK_PHONE_DEVICE (such as /dev/ttyACM0) puts a real phone on
# COM101 instead. The simulator's transcript goes to phonesim-transcript.txt in the build.
start_phone() {
    local port=COM101
    local modems='HKLM\SYSTEM\CurrentControlSet\Control\Class'
    modems+='\{4D36E96D-E325-11CE-BFC1-08002BE10318}\0000'
    if [ -n "${TAVIK_PHONE_DEVICE:-}" ]; then
        ln -sfn "$TAVIK_PHONE_DEVICE" "$WINEPREFIX/dosdevices/com101"
        log "phone: $TAVIK_PHONE_DEVICE on $port"
    else
        TAVIK_SERIAL_PAIRS=1 start_serial_pairs
        "$WINE" "$TEST_BUILD/bin/phonesim.exe" COM201 "$(windows_path "$TOP/data/TavikDB.xml")" \
            "$(windows_path "$TOP/tools/phonesim/sample-phone.xml")" \
            --transcript "$(windows_path "$TEST_BUILD/phonesim-transcript.txt")" \
            </dev/null >"$TEST_BUILD/phonesim.log" 2>&1 &
        SESSION_PIDS+=($!)
        log "phone: simulated on $port (transcript $TEST_BUILD/phonesim-transcript.txt)"
    fi
    quiet_wine reg add 'HKLM\HARDWARE\DEVICEMAP\SERIALCOMM' /v TavikPhone /t REG_SZ /d "$port" /f
    quiet_wine reg add "$modems" /v FriendlyName /t REG_SZ /d "Mobile Modem (Tavik phone)" /f
    quiet_wine reg add "$modems" /v AttachedTo /t REG_SZ /d "$port" /f
}

# Wine's path of a Unix path: the Unix root is drive Z:.
windows_path() {
    local path=$1
    echo "Z:${path//\//\\}"
}

# Registers every COM server of the program folder in the prefix, and the test-only servers
# (the Outlook stand-in), which are built beside it and never ship; each by the path the tests
# know the build tree by (T:, see map_tree_drives). One regsvr32 takes them all, as a process
# start costs seconds where Wine runs emulated; after a failure each is tried alone, to name it,
# and kept with the run's retries (record_retry). False where one of them failed alone.
register_servers() {
    local dll below paths=() names=()
    for dll in "$TEST_BUILD"/dist/*.dll "$TEST_BUILD"/testservers/*.dll; do
        [ -e "$dll" ] || continue
        below=${dll#"$TEST_BUILD"/}
        paths+=("T:\\${below//\//\\}")
        names+=("$(basename "$dll")")
    done
    [ ${#paths[@]} -gt 0 ] || return 0
    if quiet_wine regsvr32 /s "${paths[@]}"; then
        log "registered ${names[*]}"
        return 0
    fi
    local i outcome=passed
    for i in "${!paths[@]}"; do
        if ! quiet_wine regsvr32 /s "${paths[$i]}"; then
            echo "registration of ${names[$i]} failed" >&2
            outcome="FAILED (${names[$i]})"
        fi
    done
    record_retry "the registration of the servers in $WINEPREFIX" \
        "regsvr32 of ${names[*]} failed; each was registered again alone" "$outcome"
    [ "$outcome" = passed ]
}

# ---- Test runs --------------------------------------------------------------------------------

FAILED_RUNS=()
# The folders where the runs keep their retries (see retry_unstarted_tests), for report_retries.
RETRY_FOLDERS=()

# Runs the tests of TEST_BUILD in a Wine session of their own, those that show windows on desks;
# extra arguments go to ctest. A failing run is noted in FAILED_RUNS, so that a later run still
# takes place.
run_tests() {
    start_wine_session
    start_retry_records "$TEST_BUILD/test-retries"
    local sessions_up=0
    # No test program starts before the session's keeper holds its desktop, the listings neither:
    # the first process on a desktop starts the desktop's shell, which keeps that process's error
    # stream for as long as the desktop lives, and the keeper keeps it alive for the whole
    # session. A listing that came first would wait for its output to its time limit.
    if wait_for_keepers; then
        # The listing needs only the session; it runs beside the rest of the set-up.
        list_test_suites &
        local listing=$!
        start_serial_pairs
        register_servers
        start_desks
        wait "$listing"
        wait_for_keepers && sessions_up=1
    fi
    if [ "$sessions_up" = 0 ]; then
        log "the tests of the $TEST_ARCH build did not run: a Wine session did not come up"
        FAILED_RUNS+=("$TEST_ARCH")
    else
        log "running the tests of the $TEST_ARCH build"
        run_ctest_rounds --resource-spec-file "$TAVIK_DESKS_DIR/desks.json" "$@" ||
            FAILED_RUNS+=("$TEST_ARCH")
    fi
    stop_wine_session
}

# Each test program lists its test cases for ctest once after it was built (tavik_add_test_suites
# in cmake/Tavik.cmake). ctest would list them one after another as it starts, each listing a
# start of a Wine process, which takes seconds where the tests run emulated: they are listed here
# side by side instead. A listing that fails here is tried again by ctest, which reports it.
list_test_suites() {
    log "listing the tests of the $TEST_ARCH build"
    # Not into the Wine prefixes and the desks, which the set-up changes meanwhile, nor into the
    # 64-bit build inside the 32-bit one.
    find "$TEST_BUILD" \( -name '*prefix' -o -path "$TEST_BUILD/desks" \
        -o -path "$TEST_BUILD/x64" \) -prune -o -name '*_suites_include.cmake' -print0 |
        xargs -0 -r -n 1 -P "$JOBS" cmake -P >/dev/null 2>&1 || true
    log "listed the tests of the $TEST_ARCH build"
}

# Runs ctest in TEST_BUILD with the arguments given, and once more the failed tests whose process
# never started (see retry_unstarted_tests); false when a test failed that ran, or failed again.
# The retries go to TAVIK_RETRIES_DIR.
run_ctest() {
    local -
    set -o pipefail
    local ctest_run=(ctest --output-on-failure --no-tests=error -j "$JOBS" "$@")
    local failed_list=$TEST_BUILD/Testing/Temporary/LastTestsFailed.log
    mkdir -p "$TAVIK_RETRIES_DIR"
    # ctest writes the list only where tests failed: an old one must not be taken for this run's.
    rm -f "$failed_list"
    # What ctest says is kept: only there does it tell a test that timed out from one that failed.
    (cd "$TEST_BUILD" && "${ctest_run[@]}") | tee "$(ctest_said)" && return 0
    local failures=0 retries
    [ -f "$failed_list" ] && failures=$(wc -l <"$failed_list")
    retries=$(retry_unstarted_tests)
    [ "$retries" -gt 0 ] || return 1
    log "running again the $retries tests whose process never started"
    local retried=0
    (cd "$TEST_BUILD" && "${ctest_run[@]}" --rerun-failed) || retried=1
    note_retry_outcomes
    # A test that ran and failed on the first try fails the run, whatever the retries do.
    [ "$retried" = 0 ] && [ "$retries" = "$failures" ]
}

# ---- Retries ----------------------------------------------------------------------------------
# A failing test is run again only where the failure cannot be the program's: its process died at
# its start, before any of its own code ran (Wine's, where it could not set the process up: its
# server now and then drops the connection of a process that starts beside others, with "recvmsg:
# Connection reset by peer"; the other cause found, its fixed addresses,
# run_with_fixed_address_layout mends). Only the start mark tells: every test program writes it
# first thing, before any static initialiser of ours (testing/startmark), so a process without it
# never ran, and one with it ran, whatever killed it afterwards. A test that ran and failed fails
# the run, and so does one that ran out of time, whatever it said. Every retry of any kind is kept
# in TAVIK_RETRIES_DIR, each with what went before it and how it ended, and report_retries lists
# them last: these retries of ctest, the listings' (cmake/TestSuites.cmake), the keepers started
# again (wait_for_keepers), the servers registered again one by one (register_servers), and the
# tests' own (a phone simulator that Wine failed to start, started again:
# testing/support/RetryRecord.h, which finds the folder through TAVIK_RETRIES_FOLDER, its Windows
# path).

# The start mark, as the test listings look for it too (cmake/TestSuites.cmake).
TEST_START_MARK=$(sed -n 's/^set(TAVIK_TEST_START_MARK "\(.*\)")$/\1/p' \
    "$TOP/cmake/TestSuites.cmake")

# A fresh folder for the retries of a run of the tests: made empty, with the time the run began
# (a listing that failed after it is not listed again in this run, see tavik_listing_is_due).
start_retry_records() {
    export TAVIK_RETRIES_DIR=$1
    TAVIK_RETRIES_FOLDER=$(windows_path "$TAVIK_RETRIES_DIR")
    export TAVIK_RETRIES_FOLDER
    RETRY_FOLDERS+=("$TAVIK_RETRIES_DIR")
    rm -rf "$TAVIK_RETRIES_DIR"
    mkdir -p "$TAVIK_RETRIES_DIR"
    touch "$TAVIK_RETRIES_DIR/run-started"
}

# scripts/test runs each test once, and a run again only as this part decides and lists: ctest's
# --repeat (until-pass, after-timeout) would run failed tests again unlisted, so it is refused.
refuse_repeat() {
    local argument
    for argument in "$@"; do
        case $argument in
            --repeat | --repeat=*)
                echo "scripts/test: --repeat is refused: every test runs once, and a test that" \
                    "fails fails the run; only a test whose process died at its start runs" \
                    "again, listed at the end. To run tests again, run scripts/test again." >&2
                return 1
                ;;
        esac
    done
}

# Where the last ctest run's own words are kept.
ctest_said() {
    echo "$TAVIK_RETRIES_DIR/$TEST_ARCH-ctest.out"
}

# After a failed ctest run in TEST_BUILD: leaves in ctest's list of failed tests only those that
# ran a GoogleTest program whose output lacks TEST_START_MARK and that did not run out of time,
# for ctest --rerun-failed, writes each one's first try to TAVIK_RETRIES_DIR, and prints how many
# there are.
retry_unstarted_tests() {
    local temporary=$TEST_BUILD/Testing/Temporary
    local unstarted=""
    if [ -f "$temporary/LastTestsFailed.log" ] && [ -f "$temporary/LastTest.log" ]; then
        unstarted=$(read_test_log unstarted "$temporary/LastTestsFailed.log")
    fi
    if [ -z "$unstarted" ]; then
        echo 0
        return
    fi
    echo "$unstarted" >"$TAVIK_RETRIES_DIR/$TEST_ARCH.list"
    cp "$TAVIK_RETRIES_DIR/$TEST_ARCH.list" "$temporary/LastTestsFailed.log"
    echo "$unstarted" | wc -l
}

# After the retries: how each ended, added to its record.
note_retry_outcomes() {
    read_test_log outcome "$TAVIK_RETRIES_DIR/$TEST_ARCH.list" >/dev/null
}

# read_test_log <mode> <list of tests>: scripts/unstarted-tests.awk on the last ctest log.
read_test_log() {
    local round_words=""
    [ "${TEST_ROUNDS:-1}" = 1 ] || round_words=", round $TEST_ROUND"
    awk -v mode="$1" -v marker="$TEST_START_MARK" -v road="$TEST_ARCH" \
        -v round="${TEST_ROUND:-1}" -v round_words="$round_words" \
        -v folder="$TAVIK_RETRIES_DIR" -v said="$(ctest_said)" \
        -f "$TOP/scripts/unstarted-tests.awk" "$2" "$TEST_BUILD/Testing/Temporary/LastTest.log"
}

# record_retry <what> <what happened> <how the retry ended>: a retry made by these scripts (a
# keeper or a registration started again), kept with the run's others where a run of the tests
# keeps them (TAVIK_RETRIES_DIR), in the words of the others.
record_retry() {
    [ -n "${TAVIK_RETRIES_DIR:-}" ] && [ -d "$TAVIK_RETRIES_DIR" ] || return 0
    local number=1 record
    # Numbered in the order they were made, each in a file of its own.
    while record=$(printf '%s/scripts-%03d.txt' "$TAVIK_RETRIES_DIR" "$number") &&
        ! (set -o noclobber && : >"$record") 2>/dev/null; do
        number=$((number + 1))
    done
    printf -- '-- %s (the %s build): %s\n   the retry: %s\n' "$1" "$TEST_ARCH" "$2" "$3" \
        >"$record"
}

# Prints the retries of every test run of this script: "retries: none", or each retry with what
# went before it and how it ended.
report_retries() {
    local folder record records=()
    for folder in "${RETRY_FOLDERS[@]}"; do
        for record in "$folder"/*.txt; do
            [ -e "$record" ] && records+=("$record")
        done
    done
    if [ ${#records[@]} = 0 ]; then
        echo "retries: none"
        return
    fi
    echo "retries: ${#records[@]} (each with what went before it and how it ended)"
    cat "${records[@]}"
}

# ---- Rounds -----------------------------------------------------------------------------------
# scripts/repeat-tests runs the tests it selects TAVIK_REPEAT times in a row in each road's
# session; scripts/test runs them once, a round of one. Every round runs, whatever the rounds
# before it did; what ctest printed in a round that failed (with the output of each test that
# failed) stays in <build>/test-rounds for report_rounds, which names the failures again at the
# end, where the last lines of a long run's output still show them. The retries of each round are
# kept apart (TEST_ROUND names them), and so is the number of tests each round ran, which
# report_roads says.

# run_ctest once, or TAVIK_REPEAT times; false when a round failed, or a test program could not
# list its tests.
run_ctest_rounds() {
    local rounds=${TAVIK_REPEAT:-1} round failed=0 folder=$TEST_BUILD/test-rounds
    local -
    set -o pipefail
    rm -rf "$folder"
    mkdir -p "$folder"
    echo "$rounds" >"$folder/rounds"
    for round in $(seq "$rounds"); do
        [ "$rounds" = 1 ] || log "round $round of $rounds of the tests of the $TEST_ARCH build"
        if TEST_ROUND=$round TEST_ROUNDS=$rounds run_ctest "$@" | tee "$folder/$round.out"; then
            rm "$folder/$round.out"
        else
            failed=1
        fi
        tests_run_by_ctest "$(ctest_said)" >>"$folder/tests"
    done
    failed_listings >"$folder/unlisted"
    [ -s "$folder/unlisted" ] && failed=1
    [ "$failed" = 0 ]
}

# How many tests a ctest run ran, from what it said: "100% tests passed, 0 tests failed out of
# 322"; 0 where it found none.
tests_run_by_ctest() {
    local count
    count=$(sed -n 's/^[0-9]*% tests passed, [0-9]* tests* failed out of \([0-9]*\)$/\1/p' "$1")
    echo "${count:-0}"
}

# Each test program of TEST_BUILD that could not list its tests in this run, with why (its first
# lines; the test that stands for it, "<program>.listing", fails with all of it). They fail the
# run whatever the run selects: a selection (-R) that leaves that test out would leave the
# program's own tests out unseen.
failed_listings() {
    local since=() unlisted
    [ -e "${TAVIK_RETRIES_DIR:-}/run-started" ] && since=(-newer "$TAVIK_RETRIES_DIR/run-started")
    find "$TEST_BUILD" \( -name '*prefix' -o -path "$TEST_BUILD/desks" \
        -o -path "$TEST_BUILD/x64" \) -prune -o -name '*_suites.cmake.unlisted' "${since[@]}" \
        -print | sort | while read -r unlisted; do
        # The script's first statement, message(NOTICE [==[<why>]==]).
        awk 'NR == 1 { sub(/^message\(NOTICE \[==\[/, "") }
             /\]==\]\)$/ { sub(/\]==\]\)$/, ""); if ($0 != "") print "   | " $0; exit }
             NR <= 6 { print "   | " $0 }' "$unlisted"
    done
}

# Prints how the rounds of this script's runs ended: for each road, how many failed (of a single
# run only whether it failed), and for each failed round the tests that failed with the lines
# where their cases failed; then the test programs that could not list their tests.
report_rounds() {
    local folder round rounds failures
    for folder in "$BUILD/x64/test-rounds" "$BUILD/test-rounds"; do
        [ -f "$folder/rounds" ] && [ "$(stat -c %Y "$folder/rounds")" -ge "$TAVIK_STARTED" ] ||
            continue
        rounds=$(cat "$folder/rounds")
        failures=$(find "$folder" -name '*.out' | wc -l)
        if [ "$rounds" != 1 ]; then
            echo "rounds of the tests of ${folder%/test-rounds}: $rounds, of which $failures failed"
        elif [ "$failures" != 0 ]; then
            echo "the tests that failed in ${folder%/test-rounds}:"
        fi
        for round in $(find "$folder" -name '*.out' -printf '%f\n' | sort -n); do
            [ "$rounds" = 1 ] || echo "-- round ${round%.out}:"
            awk -f "$TOP/scripts/round-failures.awk" "$folder/$round"
        done
        if [ -s "$folder/unlisted" ]; then
            echo "the test programs of ${folder%/test-rounds} that could not list their tests:"
            cat "$folder/unlisted"
        fi
    done
}

# ---- Desks ------------------------------------------------------------------------------------
# A driver test drives Tavik.exe with real input, as a user does; the foreground window, the
# clipboard, the single-instance rule and the machine's port and modem keys are all one per Wine
# session. A test that shows windows depends on the foreground, the keyboard
# and the pointer of its display, which any other test's window can take. So each of them runs on
# a desk: a Wine session of its own (prefix, server, display, serial pairs, registered servers)
# that no other test shares; ctest hands each such test a free desk (the "desks" resource) and
# scripts/launch-test runs it there. A driver test waits for the program and the simulator much of
# its time, so the desks are a few more than half the cores; TAVIK_DESKS sets how many.
DESK_SERIAL_PAIRS=2

# A desk's prefix is made afresh for every run, as a copy of the session's (WINEPREFIX), which no
# test has used yet: what the tests of an earlier run left there (a test ended at its time limit
# cleans nothing up) reaches no test of this one. Wine's own files, which no test changes, are
# hard links, which costs next to nothing; the registry and the user's folders, which tests
# change, are copies. scripts/launch-test empties the temporary folders before each test. A
# server of an earlier run that still serves the old prefix is ended first.
make_desk_prefix() {
    local target=$1
    if [ -d "$target" ]; then
        WINEPREFIX=$target wineserver -k 2>/dev/null || true
    fi
    rm -rf "$target"
    cp -al "$WINEPREFIX" "$target"
    rm -rf "$target"/*.reg "$target/drive_c/users"
    cp -a "$WINEPREFIX"/*.reg "$target/"
    cp -a "$WINEPREFIX/drive_c/users" "$target/drive_c/"
}

# A desk's view of the build tree, its drive T: (map_tree_drives): every entry of the tree as a
# link, but a program folder of its own, of links to the shipped files, beside which Tavik.exe
# unpacks its theme files (ThemeFile) as it starts and removes them as it closes; programs on two
# desks must not share that folder. The pictures of the windows go to the tree's own folder,
# which is there before it is linked (a folder made on a desk would go with the desk).
make_desk_tree() {
    local tree=$1 entry
    mkdir -p "$tree/dist" "$TEST_BUILD/screenshots"
    for entry in "$TEST_BUILD"/*; do
        case $(basename "$entry") in
            dist | desks) ;;
            *) ln -s "$entry" "$tree/" ;;
        esac
    done
    for entry in "$TEST_BUILD"/dist/*; do
        [ "$(basename "$entry")" = ThemeFile ] || ln -s "$entry" "$tree/dist/"
    done
}

# Opens the desks beside the running session and writes what ctest and scripts/launch-test need
# into TAVIK_DESKS_DIR; the session's WINEPREFIX, DISPLAY and TAVIK_SERIAL_PAIRS stay as they were.
start_desks() {
    local count=${TAVIK_DESKS:-$(((JOBS + 3) / 2))} id
    local session_prefix=$WINEPREFIX session_display=$DISPLAY session_pairs=$TAVIK_SERIAL_PAIRS
    export TAVIK_DESKS_DIR=$TEST_BUILD/desks
    rm -rf "$TAVIK_DESKS_DIR"
    mkdir -p "$TAVIK_DESKS_DIR"
    local resources=""
    for id in $(seq "$count"); do
        local prefix=$TEST_BUILD/desk$id-prefix
        make_desk_prefix "$prefix"
        export WINEPREFIX=$prefix
        DESK_PREFIXES+=("$prefix")
        make_desk_tree "$TAVIK_DESKS_DIR/$id-tree"
        # A display of its own even where the session shows on the user's (TAVIK_DISPLAY): desks
        # sharing one would share its foreground window and clipboard. scripts/test-one shows its
        # one desk where the user watches (DESK_DISPLAY).
        TAVIK_DISPLAY=${DESK_DISPLAY:-} start_display
        DESK_TREE=$TAVIK_DESKS_DIR/$id-tree open_prefix
        TAVIK_SERIAL_PAIRS=$DESK_SERIAL_PAIRS start_serial_pairs "$TEST_BUILD/desk$id-serial"
        register_servers >/dev/null
        printf 'export WINEPREFIX=%q DISPLAY=%q TAVIK_SERIAL_PAIRS=%q\n' "$prefix" "$DISPLAY" \
            "$DESK_SERIAL_PAIRS" >"$TAVIK_DESKS_DIR/$id.env"
        resources+="${resources:+,}{\"id\":\"$id\",\"slots\":1}"
    done
    printf '{"version":{"major":1,"minor":0},"local":[{"desks":[%s]}]}\n' "$resources" \
        >"$TAVIK_DESKS_DIR/desks.json"
    export WINEPREFIX=$session_prefix DISPLAY=$session_display TAVIK_SERIAL_PAIRS=$session_pairs
    [ "$count" = 0 ] || log "$count desks for the tests that show windows"
}

# How the 32-bit tests run here, in RUN_32BIT: "native" (the kernel runs 32-bit code),
# "emulated" (qemu-user, see emulator.sh) or "" (they do not; said plainly, with why, which
# WITHOUT_32BIT keeps). The shipped build's tests are left out only where the user asks for it
# (TAVIK_ONLY_TEST_BUILD=1; WITHOUT_32BIT_ASKED=1): a run that could not run them otherwise fails
# (end_test_run).
plan_32bit_tests() {
    RUN_32BIT=""
    WITHOUT_32BIT=""
    WITHOUT_32BIT_ASKED=0
    local why=""
    if [ "$TEST_ARCH" = x86 ]; then
        RUN_32BIT=native
        log "32-bit tests: the kernel runs 32-bit code; the tests run the shipped 32-bit build"
        return 0
    elif [ "${TAVIK_ONLY_TEST_BUILD:-0}" = 1 ]; then
        why="TAVIK_ONLY_TEST_BUILD=1 leaves the 32-bit build out"
        WITHOUT_32BIT_ASKED=1
    elif [ "${TAVIK_EMULATE_32BIT:-0}" != 1 ] && can_run_32bit; then
        RUN_32BIT=native
    elif ! why=$(fetch_emulator 2>&1); then
        why="no emulator of 32-bit code: $why"
    elif ! with_emulated_32bit /lib/ld-linux.so.2 --version >/dev/null 2>&1; then
        why="no user namespace with a binfmt_misc of its own for the emulator (that needs root"
        why+=" and Linux 6.7 or later)"
    else
        RUN_32BIT=emulated
    fi
    case $RUN_32BIT in
        native) log "32-bit tests: after the 64-bit ones, natively" ;;
        emulated) log "32-bit tests: after the 64-bit ones, emulated by" \
                      "$("$EMULATOR" --version | head -n 1)" ;;
        *)
            WITHOUT_32BIT=$why
            log "32-bit tests: NOT RUN, $why"
            ;;
    esac
}

# The driver tests of Tavik.exe (labels "program" and "journey") take the most time of a road:
# where the shipped 32-bit build's tests follow the 64-bit build's, they run on the shipped build
# only (and the 64-bit build leaves their programs out).
drivers_on_32bit_only() {
    [ "$TEST_ARCH" = x64 ] && [ -n "${RUN_32BIT:-}" ]
}

# The tests of the 64-bit build. A selection of driver tests alone leaves this road nothing to run
# where they run on the shipped build only, which is no failure.
run_64bit_tests() {
    if drivers_on_32bit_only; then
        local selected=()
        [ $# -gt 0 ] && selected=(--no-tests=ignore)
        run_tests -LE '^(program|journey)$' "${selected[@]}" "$@"
    else
        run_tests "$@"
    fi
    if [ "$TEST_ARCH" = x64 ]; then
        note_road 64-bit "$TEST_BUILD"
    else
        note_road "32-bit native" "$TEST_BUILD"
    fi
}

# The tests of the 32-bit build, after those of the 64-bit one, where plan_32bit_tests found a way.
run_32bit_tests() {
    [ "$TEST_ARCH" = x64 ] || return 0
    case ${RUN_32BIT:-} in
        native)
            use_32bit_wine
            run_tests "$@"
            note_road "32-bit native" "$TEST_BUILD"
            ;;
        emulated)
            # Its retries are kept where its own shell's run_tests keeps them; none are left there
            # from an earlier run where that shell stops before its tests.
            rm -rf "$BUILD/test-retries"
            # shellcheck disable=SC2016
            with_emulated_32bit bash -c 'set -euo pipefail
                source "$1"; shift
                use_32bit_wine
                run_tests "$@"
                [ ${#FAILED_RUNS[@]} -eq 0 ]' tavik-tests "$TOP/scripts/lib.sh" \
                "$@" ||
                FAILED_RUNS+=(x86)
            RETRY_FOLDERS+=("$BUILD/test-retries")
            note_road "32-bit emulated" "$BUILD"
            ;;
    esac
}

# ---- The end of a run -------------------------------------------------------------------------

# The roads that the tests of this script took, each with the tests it ran: "64-bit (322 tests)".
ROADS=()

# note_road <name> <build>: the road whose tests ran in the build joins ROADS, with the number of
# tests that ctest ran there in each round (run_ctest_rounds), or that none ran.
note_road() {
    local name=$1 tests=$2/test-rounds/tests counts noun=tests
    if [ -f "$tests" ] && [ "$(stat -c %Y "$tests")" -ge "$TAVIK_STARTED" ]; then
        counts=$(sort -u "$tests" | paste -sd /)
        [ "$counts" = 1 ] && noun=test
        if [ "$(wc -l <"$tests")" = 1 ]; then
            ROADS+=("$name ($counts $noun)")
        else
            ROADS+=("$name ($counts $noun in each of $(wc -l <"$tests") rounds)")
        fi
    else
        ROADS+=("$name (no tests ran)")
    fi
}

# The last lines of scripts/test: the rounds that failed, the retries, the roads taken (and the
# one left out, with why); false where a test failed, or where the shipped 32-bit build's tests
# did not run without the user asking for that.
end_test_run() {
    report_rounds
    report_retries
    local roads
    roads=$(printf '%s, ' "${ROADS[@]}")
    roads=${roads%, }
    if [ -n "$WITHOUT_32BIT" ] && [ "$WITHOUT_32BIT_ASKED" = 1 ]; then
        roads+="; 32-bit left out as asked: $WITHOUT_32BIT"
    elif [ -n "$WITHOUT_32BIT" ]; then
        roads+="; 32-bit NOT RUN: $WITHOUT_32BIT"
    fi
    echo "roads: $roads"
    local passed=0
    if [ ${#FAILED_RUNS[@]} -gt 0 ]; then
        echo "tests failed on the ${FAILED_RUNS[*]} build" >&2
        passed=1
    fi
    if [ -n "$WITHOUT_32BIT" ] && [ "$WITHOUT_32BIT_ASKED" != 1 ]; then
        echo "the tests of the shipped 32-bit build did not run, so the run fails; to test the" \
            "64-bit build alone, ask for it: TAVIK_ONLY_TEST_BUILD=1 scripts/test" >&2
        passed=1
    fi
    return "$passed"
}
