# The build helpers that decide which tests run and what paths the tests have compiled in, run as
# a plain CMake script (cmake -P): a suite the listing reader missed would never run.
cmake_minimum_required(VERSION 3.25)

set(CMAKE_SOURCE_DIR /work/tavik)
set(CMAKE_BINARY_DIR /work/tavik/build/x64)
set(TAVIK_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
include(${CMAKE_CURRENT_LIST_DIR}/../Tavik.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../TestSuites.cmake)

set(failures 0)
function(expect_equal what actual expected)
    if(NOT "${actual}" STREQUAL "${expected}")
        message(SEND_ERROR "${what}:\n  got      '${actual}'\n  expected '${expected}'")
        math(EXPR failures "${failures} + 1")
        set(failures ${failures} PARENT_SCOPE)
    endif()
endfunction()

# ---- Suites of a test listing ----------------------------------------------------------------
function(expect_suites name listing expected_suites expected_counts expected_cases)
    tavik_test_suites_in_listing("${listing}" suites counts cases)
    expect_equal("${name}: suites" "${suites}" "${expected_suites}")
    expect_equal("${name}: counts" "${counts}" "${expected_counts}")
    expect_equal("${name}: cases" "${cases}" "${expected_cases}")
    set(failures ${failures} PARENT_SCOPE)
endfunction()

expect_suites("plain suites after gtest_main's line"
    "Running main() from gtest_main.cc\n\
StorageWriting.\n  WritesAll\n  StopsOnError\nPortLink.\n  Opens\n"
    "StorageWriting;PortLink" "2;1"
    "StorageWriting.WritesAll;StorageWriting.StopsOnError;PortLink.Opens")
expect_suites("parameters with a semicolon in their description"
    "Quorvi/ServerRegistration.\n\
  Registers/0  # GetParam() = a;b\n  Registers/1  # GetParam() = c\n"
    "Quorvi/ServerRegistration" "2"
    "Quorvi/ServerRegistration.Registers/0;Quorvi/ServerRegistration.Registers/1")
expect_suites("typed suites"
    "Typed/0.  # TypeParam = int\n  Works\nTyped/1.  # TypeParam = long\n  Works\n"
    "Typed/0;Typed/1" "1;1" "Typed/0.Works;Typed/1.Works")
expect_suites("disabled suites and cases are left out, and a suite left empty"
    "DISABLED_Old.\n  Runs\nMixed.\n  DISABLED_Later\n  Now\n\
AllOff.\n  DISABLED_One\nLast.\n  Runs\n"
    "Mixed;Last" "1;1" "Mixed.Now;Last.Runs")
expect_suites("no tests" "Running main() from gtest_main.cc\n" "" "" "")

# ---- A listing that fails ------------------------------------------------------------------
# Launchers in place of Wine: one fails its first call at once and says nothing, as a Wine process
# did at ctest's start on a busy machine, then lists two suites; the other always fails.
set(scratch ${CMAKE_CURRENT_BINARY_DIR}/listing-test)
file(REMOVE_RECURSE ${scratch})
file(MAKE_DIRECTORY ${scratch})
file(WRITE ${scratch}/flaky.sh [[#!/bin/sh
calls=$(cat "$(dirname "$0")/calls" 2>/dev/null || echo 0)
echo $((calls + 1)) > "$(dirname "$0")/calls"
[ "$calls" -ge 1 ] || exit 1
printf 'Alpha.\n  One\n  Two\nBeta.\n  Three\n'
]])
file(WRITE ${scratch}/broken.sh [[#!/bin/sh
echo 'wine: could not load the executable' >&2
exit 1
]])
# A test program that ran its own code (it wrote the start mark) and then died, before the test's
# main, as in a static initialiser that crashes: its listing is not tried again.
file(WRITE ${scratch}/failing.sh "#!/bin/sh
calls=$(cat \"$(dirname \"$0\")/calls\" 2>/dev/null || echo 0)
echo $((calls + 1)) > \"$(dirname \"$0\")/calls\"
echo '${TAVIK_TEST_START_MARK}' >&2
exit 3
")
file(CHMOD ${scratch}/flaky.sh ${scratch}/broken.sh ${scratch}/failing.sh
    PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(TAVIK_LISTING_PAUSE_SECONDS 0)
set(tests_file ${scratch}/x_suites.cmake)
# Where the retries are written for the summary of scripts/test.
set(ENV{TAVIK_RETRIES_DIR} ${scratch})
set(record ${scratch}/listing-x.txt)

tavik_write_test_suites(${scratch}/x.exe ${scratch}/broken.sh ${scratch} ${CMAKE_COMMAND}
    ${tests_file} 60 "" " LABELS [==[program]==]")
file(READ ${tests_file} tests)
expect_equal("a listing that always fails gives one failing test, with the executable's labels"
    "${tests}"
    "add_test([==[x.listing]==] [==[${CMAKE_COMMAND}]==] -P [==[${tests_file}.unlisted]==])
set_tests_properties([==[x.listing]==] PROPERTIES  LABELS [==[program]==])
")
execute_process(COMMAND ${CMAKE_COMMAND} -P ${tests_file}.unlisted
    RESULT_VARIABLE result ERROR_VARIABLE said)
string(FIND "${said}" "${scratch}/x.exe could not list its tests (1, tries: 3); \
the last try said:\nwine: could not load the executable\n" at)
if(NOT result EQUAL 1 OR at LESS 0)
    expect_equal("the failing test fails, with what the last try said" "${result}: ${said}"
        "1: (what Wine said)")
endif()
file(READ ${record} retries)
expect_equal("each retry is written down with what the try before it said" "${retries}"
"-- the listing of ${scratch}/x.exe: try 1 never started (1); it said:
   | wine: could not load the executable
   the retry: FAILED
-- the listing of ${scratch}/x.exe: try 2 never started (1); it said:
   | wine: could not load the executable
   the retry: FAILED
")
file(REMOVE ${record})

tavik_write_test_suites(${scratch}/x.exe ${scratch}/failing.sh ${scratch} ${CMAKE_COMMAND}
    ${tests_file} 60 "" "")
file(READ ${scratch}/calls calls)
expect_equal("a listing that started and failed is not tried again"
    "${calls}" "1\n")
if(EXISTS ${record})
    expect_equal("a listing not tried again leaves no retry" "retried" "")
endif()
file(REMOVE ${scratch}/calls)

tavik_write_test_suites(${scratch}/x.exe ${scratch}/flaky.sh ${scratch} ${CMAKE_COMMAND}
    ${tests_file} 60 "" "")
file(READ ${tests_file} tests)
file(READ ${scratch}/calls calls)
string(REGEX MATCHALL "add_test\\(\\[==\\[[^]]*" added "${tests}")
expect_equal("a listing that fails once is tried again: every suite gets its test"
    "${added}" "add_test([==[Alpha.*;add_test([==[Beta.*")
expect_equal("the listing ran twice" "${calls}" "2\n")
file(READ ${record} retries)
expect_equal("the retry is written down, and how it ended" "${retries}"
"-- the listing of ${scratch}/x.exe: try 1 never started (1); it said:
   (nothing)
   the retry: passed
")
file(REMOVE ${record})
if(EXISTS ${tests_file}.unlisted)
    expect_equal("a listing that succeeded leaves no failing test behind" "unlisted" "")
endif()

# A test's launcher is two commands (scripts/launch-test, then Wine).
tavik_write_test_suites(${scratch}/x.exe "env;${scratch}/flaky.sh" ${scratch} ${CMAKE_COMMAND}
    ${tests_file} 60 "" "")
file(READ ${tests_file} tests)
string(REGEX MATCH "add_test\\(\\[==\\[Alpha[^\n]*" alpha "${tests}")
expect_equal("a launcher of two commands lists the tests and starts each with both"
    "${alpha}" "add_test([==[Alpha.*]==] env;${scratch}/flaky.sh [==[${scratch}/x.exe]==] \
[==[--gtest_filter=Alpha.*]==])")
file(REMOVE_RECURSE ${scratch})

# ---- One program's cases (scripts/test-one) ---------------------------------------------------
function(expect_chosen filter expected)
    tavik_cases_in_filter("Alpha.One;Alpha.Two;Beta.Three;P/Typed.Case/0;Gamma.One" "${filter}"
        chosen)
    expect_equal("the filter ${filter}" "${chosen}" "${expected}")
    set(failures ${failures} PARENT_SCOPE)
endfunction()
expect_chosen("*" "Alpha.One;Alpha.Two;Beta.Three;P/Typed.Case/0;Gamma.One")
expect_chosen("Alpha.One" "Alpha.One")
expect_chosen("Alpha.*:Beta.Three" "Alpha.One;Alpha.Two;Beta.Three")
expect_chosen("*.One" "Alpha.One;Gamma.One")
expect_chosen("Alpha.T?o" "Alpha.Two")
expect_chosen("*-Alpha.*:*/*" "Beta.Three;Gamma.One")
expect_chosen("-*.One" "Alpha.Two;Beta.Three;P/Typed.Case/0")
expect_chosen("P/Typed.*" "P/Typed.Case/0")
expect_chosen("Alpha" "")
expect_chosen("AlphaXOne" "")

set(scratch ${CMAKE_CURRENT_BINARY_DIR}/one-test)
file(REMOVE_RECURSE ${scratch})
file(MAKE_DIRECTORY ${scratch})
file(WRITE ${scratch}/lists.sh [[#!/bin/sh
printf 'Alpha.\n  One\n  Two\nBeta.\n  Three\n'
]])
file(CHMOD ${scratch}/lists.sh PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
tavik_write_one_test(${scratch}/x.exe "env;${scratch}/lists.sh" ${scratch} ${CMAKE_COMMAND}
    ${scratch}/one.cmake 60 "Alpha.*" " LABELS [==[program]==]")
file(READ ${scratch}/one.cmake tests)
expect_equal("one test runs the cases chosen as the program's suites run, in their time" "${tests}"
"add_test([==[Alpha.*]==] env;${scratch}/lists.sh [==[${scratch}/x.exe]==] \
[==[--gtest_filter=Alpha.*]==])
set_tests_properties([==[Alpha.*]==] PROPERTIES WORKING_DIRECTORY [==[${scratch}]==] TIMEOUT 120 \
COST 120 ENVIRONMENT_MODIFICATION [==[TAVIK_CASE_TIME_LIMIT=set:60]==]  LABELS [==[program]==])
")
tavik_write_one_test(${scratch}/x.exe ${scratch}/lists.sh ${scratch} ${CMAKE_COMMAND}
    ${scratch}/one.cmake 60 "Alpa.*" "")
execute_process(COMMAND ${CMAKE_COMMAND} -P ${scratch}/one.cmake.unlisted
    RESULT_VARIABLE result ERROR_VARIABLE said)
string(FIND "${said}" "no case of ${scratch}/x.exe matches the filter \"Alpa.*\"; it has:
Alpha.One
Alpha.Two
Beta.Three" at)
if(NOT result EQUAL 1 OR at LESS 0)
    expect_equal("a filter that names no case fails, naming the cases" "${result}: ${said}"
        "1: no case ...")
endif()
file(REMOVE_RECURSE ${scratch})

# ---- When a listing is made (again) ----------------------------------------------------------
# Files with set times; the listing's own file (TestSuites.cmake) is older than the year 2030.
set(scratch ${CMAKE_CURRENT_BINARY_DIR}/due-test)
file(REMOVE_RECURSE ${scratch})
file(MAKE_DIRECTORY ${scratch}/retries)
function(touch_at file year)
    execute_process(COMMAND touch -d "${year}-01-01" ${file})
endfunction()
touch_at(${scratch}/x.exe 2020)
touch_at(${scratch}/x_include.cmake 2020)
# <tests year or "none"> <failed listing's year or "none"> <run begun: year, or "none" outside a
# run of scripts/test> <expected>
function(expect_due what tests unlisted run expected)
    file(REMOVE ${scratch}/x_suites.cmake ${scratch}/x_suites.cmake.unlisted
        ${scratch}/retries/run-started)
    if(NOT tests STREQUAL "none")
        touch_at(${scratch}/x_suites.cmake ${tests})
    endif()
    if(NOT unlisted STREQUAL "none")
        touch_at(${scratch}/x_suites.cmake.unlisted ${unlisted})
    endif()
    if(run STREQUAL "none")
        unset(ENV{TAVIK_RETRIES_DIR})
    else()
        set(ENV{TAVIK_RETRIES_DIR} ${scratch}/retries)
        touch_at(${scratch}/retries/run-started ${run})
    endif()
    tavik_listing_is_due(${scratch}/x.exe ${scratch}/x_suites.cmake ${scratch}/x_include.cmake due)
    expect_equal("${what}" "${due}" "${expected}")
    set(failures ${failures} PARENT_SCOPE)
endfunction()
expect_due("never listed" none none 2031 TRUE)
expect_due("listed before the executable was built" 2019 none 2031 TRUE)
expect_due("listed since" 2030 none 2031 FALSE)
expect_due("the listing failed in an earlier run" 2030 2030 2031 TRUE)
expect_due("the listing failed in this run: not listed again" 2030 2030 2029 FALSE)
expect_due("the listing failed, ctest run by hand" 2030 2030 none TRUE)
unset(ENV{TAVIK_RETRIES_DIR})
file(REMOVE_RECURSE ${scratch})

# ---- Test properties -------------------------------------------------------------------------
tavik_test_properties_text(text RESOURCE_LOCK tavik_program desktop_input hobrine_test_mode)
expect_equal("a lock on three resources keeps all three" "${text}"
    " RESOURCE_LOCK [==[tavik_program;desktop_input;hobrine_test_mode]==]")
tavik_test_properties_text(text RUN_SERIAL TRUE RESOURCE_LOCK hobrine_test_mode)
expect_equal("two properties" "${text}"
    " RUN_SERIAL [==[TRUE]==] RESOURCE_LOCK [==[hobrine_test_mode]==]")
tavik_test_properties_text(text)
expect_equal("no properties" "${text}" "")

# ---- Paths compiled into tests ---------------------------------------------------------------
# The C string bodies, so a backslash is written twice.
function(expect_compiled_path path expected)
    tavik_c_string_path(compiled ${path})
    expect_equal("${path}" "${compiled}" "${expected}")
    set(failures ${failures} PARENT_SCOPE)
endfunction()

expect_compiled_path(/work/tavik/build/x64/dist [[T:\\dist]])
expect_compiled_path(/work/tavik/build/x64 [[T:\\]])
expect_compiled_path(/work/tavik/build/x64/bin/phonesim.exe [[T:\\bin\\phonesim.exe]])
expect_compiled_path(/work/tavik/core/tests/fixtures/ [[S:\\core\\tests\\fixtures\\]])
expect_compiled_path(/work/tavik/data/TavikDB.xml [[S:\\data\\TavikDB.xml]])
expect_compiled_path(/work/tavik/build/screenshots [[S:\\build\\screenshots]])
expect_compiled_path(/work/tavik-old/data [[Z:\\work\\tavik-old\\data]])
expect_compiled_path(/usr/share/doc [[Z:\\usr\\share\\doc]])

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} build helper checks failed")
endif()
