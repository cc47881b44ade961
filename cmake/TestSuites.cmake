# Read by ctest before it runs the tests (see tavik_test in Tavik.cmake): lists the test cases of a
# GoogleTest executable and writes one ctest test per test suite, which runs the suite's cases in
# one process. Starting a process under Wine costs far more than most cases take to run, above all
# where the 32-bit tests run emulated, so a process per case made the suite's time mostly start-up.

# The suites of a "--gtest_list_tests" listing, in its order, in <suites_out>, the number of cases
# of each in <counts_out>, and the full names of all cases ("Suite.Case") in <cases_out>. A suite's
# line is "Suite." or "Prefix/Suite.  # TypeParam = ...", a case's line "  Case" or
# "  Case/0  # GetParam() = ...". Disabled suites and cases are left out, as GoogleTest leaves them
# out; so is a suite with no case left.
function(tavik_test_suites_in_listing listing suites_out counts_out cases_out)
    string(REPLACE ";" "," listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    set(suites)
    set(counts)
    set(names)
    set(suite "")
    set(cases 0)
    # A last suite line after the listing ends the last suite.
    foreach(line IN LISTS lines ITEMS "end.")
        if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
            if(cases GREATER 0)
                list(APPEND suites "${suite}")
                list(APPEND counts ${cases})
            endif()
            set(suite "${CMAKE_MATCH_1}")
            set(cases 0)
            if(suite MATCHES "(^|/)DISABLED_")
                set(suite "")
            endif()
        elseif(suite AND line MATCHES "^  ([^ ]+)")
            set(case "${CMAKE_MATCH_1}")
            if(NOT case MATCHES "^DISABLED_")
                math(EXPR cases "${cases} + 1")
                list(APPEND names "${suite}.${case}")
            endif()
        endif()
    endforeach()
    set(${suites_out} "${suites}" PARENT_SCOPE)
    set(${counts_out} "${counts}" PARENT_SCOPE)
    set(${cases_out} "${names}" PARENT_SCOPE)
endfunction()

# A listing is tried this many times, this many seconds apart, where its process never ran its
# own code (it did not write the start mark, which every test program writes first thing on its
# error stream: testing/startmark): a Wine process can fail at once on start, with no output,
# while the machine is busy (seen at ctest's start on a fresh machine: result 1 and nothing said),
# and the same listing a moment later succeeds. A listing that ran and failed is not tried again,
# also where it died before the test's main. Each retry is written, with what the try before it
# said, to the folder TAVIK_RETRIES_DIR names (scripts/test lists them at its end). scripts/lib.sh
# reads the mark from here.
set(TAVIK_LISTING_TRIES 3)
set(TAVIK_LISTING_PAUSE_SECONDS 5)
set(TAVIK_TEST_START_MARK "[tavik] test program started")

# Whether <executable>'s tests must be listed (again) into <tests_file>, in <due_out>: they never
# were, or the executable, <include_file> (the file that asks) or this file changed since, or the
# last listing failed in an earlier run. A listing that failed in this run of scripts/test (the
# one whose retries TAVIK_RETRIES_DIR keeps, begun when its "run-started" was made) is not made
# again: its failing test stands, and it runs again only as tavik_list_tests tries it, listed.
# Outside scripts/test (ctest run by hand) a listing that failed is made again at every run.
function(tavik_listing_is_due executable tests_file include_file due_out)
    set(due FALSE)
    if(NOT EXISTS "${tests_file}"
       OR NOT "${tests_file}" IS_NEWER_THAN "${executable}"
       OR NOT "${tests_file}" IS_NEWER_THAN "${include_file}"
       OR NOT "${tests_file}" IS_NEWER_THAN "${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
        set(due TRUE)
    elseif(EXISTS "${tests_file}.unlisted")
        set(run_start "$ENV{TAVIK_RETRIES_DIR}/run-started")
        if(NOT DEFINED ENV{TAVIK_RETRIES_DIR} OR NOT EXISTS "${run_start}"
           OR NOT "${tests_file}.unlisted" IS_NEWER_THAN "${run_start}")
            set(due TRUE)
        endif()
    endif()
    set(${due_out} ${due} PARENT_SCOPE)
endfunction()

# Lists the test cases of <executable> as <launcher> runs it in <working_dir>, tried again where
# the process never started (it wrote no start mark), into <listing_out>; <failure_out> is empty,
# or says how the last try failed and what the process said.
function(tavik_list_tests executable launcher working_dir cmake_command listing_out failure_out)
    get_filename_component(name "${executable}" NAME_WE)
    set(record "")
    if(DEFINED ENV{TAVIK_RETRIES_DIR})
        set(record "$ENV{TAVIK_RETRIES_DIR}/listing-${name}.txt")
    endif()
    foreach(try RANGE 1 ${TAVIK_LISTING_TRIES})
        execute_process(
            COMMAND ${launcher} "${executable}" --gtest_list_tests
            WORKING_DIRECTORY "${working_dir}"
            TIMEOUT 120
            OUTPUT_VARIABLE listing
            ERROR_VARIABLE errors
            RESULT_VARIABLE result)
        set(tries ${try})
        if(try GREATER 1 AND record)
            if(result EQUAL 0)
                file(APPEND "${record}" "   the retry: passed\n")
            else()
                file(APPEND "${record}" "   the retry: FAILED\n")
            endif()
        endif()
        if(result EQUAL 0)
            set(${listing_out} "${listing}" PARENT_SCOPE)
            set(${failure_out} "" PARENT_SCOPE)
            return()
        endif()
        string(FIND "${errors}" "${TAVIK_TEST_START_MARK}" started)
        if(started GREATER_EQUAL 0 OR try EQUAL TAVIK_LISTING_TRIES)
            break()
        endif()
        if(record)
            string(REGEX REPLACE "\n$" "" said "${listing}${errors}")
            string(REPLACE "\n" "\n   | " said "   | ${said}")
            if(said STREQUAL "   | ")
                set(said "   (nothing)")
            endif()
            file(APPEND "${record}" "-- the listing of ${executable}: try ${try} never started \
(${result}); it said:\n${said}\n")
        endif()
        execute_process(COMMAND ${cmake_command} -E sleep ${TAVIK_LISTING_PAUSE_SECONDS})
    endforeach()
    set(${listing_out} "" PARENT_SCOPE)
    set(${failure_out} "${executable} could not list its tests (${result}, tries: ${tries}); \
the last try said:\n${listing}${errors}" PARENT_SCOPE)
endfunction()

# Writes <tests_file>: for each suite of <executable> (as <launcher> runs it), a test named
# "<Suite>.*" running "--gtest_filter=<Suite>.*" in <working_dir>, with the properties in
# <properties> (set_tests_properties' "NAME value ..." text) and a time limit of <case_timeout>
# seconds for each of its cases, which the test process keeps itself (testing/casetime); ctest's
# limit is the sum of them. The suites named in <slow_suites> get a test per case instead, so that
# cases that take minutes run side by side. Until ctest has timed a test, its cost (the order in
# which tests start) is its time limit, and the slow suites' cases come first, so that the tests
# with the most and the slowest cases do not hold up the end of a run.
#
# An executable that cannot list its tests, or lists none, stops no other's: <tests_file> then
# holds one test, "<executable's name>.listing", which fails with what the listing said, and the
# script "<tests_file>.unlisted" it runs (<cmake_command> -P) tells the next ctest run to list
# again.
function(tavik_write_test_suites executable launcher working_dir cmake_command tests_file
         case_timeout slow_suites properties)
    tavik_list_tests("${executable}" "${launcher}" "${working_dir}" "${cmake_command}" listing
        failure)
    if(NOT failure)
        tavik_test_suites_in_listing("${listing}" suites counts cases)
        if(NOT suites)
            set(failure "${executable} listed no test:\n${listing}")
        endif()
    endif()
    if(failure)
        tavik_write_failed_listing("${executable}" "${cmake_command}" "${tests_file}" "${failure}"
            "${properties}")
        return()
    endif()
    file(REMOVE "${tests_file}.unlisted")

    list(LENGTH cases all_cases)
    math(EXPR slow_cost "${case_timeout} * ${all_cases}")
    set(script "")
    foreach(suite count IN ZIP_LISTS suites counts)
        # ctest reads this file without the policies of the project, so no if(IN_LIST).
        list(FIND slow_suites "${suite}" slow)
        if(slow GREATER_EQUAL 0)
            foreach(case IN LISTS cases)
                string(FIND "${case}" "${suite}." at)
                if(at EQUAL 0)
                    tavik_append_test(script "${case}" ${case_timeout} ${slow_cost})
                endif()
            endforeach()
        else()
            math(EXPR timeout "${case_timeout} * ${count}")
            tavik_append_test(script "${suite}.*" ${timeout} ${timeout})
        endif()
    endforeach()
    file(WRITE "${tests_file}" "${script}")
endfunction()

# Writes <tests_file> with the one test "<executable's name>.listing", which fails with the
# <failure> (with the <properties> of the executable's tests), through the script
# "<tests_file>.unlisted" that it runs.
function(tavik_write_failed_listing executable cmake_command tests_file failure properties)
    get_filename_component(name "${executable}" NAME_WE)
    file(WRITE "${tests_file}.unlisted"
        "message(NOTICE [==[${failure}]==])\nmessage(FATAL_ERROR \"no tests listed\")\n")
    string(CONCAT script "add_test([==[${name}.listing]==] [==[${cmake_command}]==] -P "
        "[==[${tests_file}.unlisted]==])\n")
    if(properties)
        string(APPEND script
            "set_tests_properties([==[${name}.listing]==] PROPERTIES ${properties})\n")
    endif()
    file(WRITE "${tests_file}" "${script}")
endfunction()

# For scripts/test-one: writes <tests_file> with one test that runs the cases of <executable> that
# GoogleTest's <filter> names, as its suites' tests run them (tavik_write_test_suites: launcher,
# working folder, properties, the time limit of each case), within the time limit of all of them.
# A filter that names no case, like a listing that fails, gives a test that fails saying so.
function(tavik_write_one_test executable launcher working_dir cmake_command tests_file
         case_timeout filter properties)
    tavik_list_tests("${executable}" "${launcher}" "${working_dir}" "${cmake_command}" listing
        failure)
    if(NOT failure)
        tavik_test_suites_in_listing("${listing}" suites counts cases)
        tavik_cases_in_filter("${cases}" "${filter}" chosen)
        list(LENGTH chosen count)
        if(count EQUAL 0)
            set(failure "no case of ${executable} matches the filter \"${filter}\"; it has:\n")
            list(JOIN cases "\n" all)
            string(APPEND failure "${all}")
        endif()
    endif()
    if(failure)
        tavik_write_failed_listing("${executable}" "${cmake_command}" "${tests_file}"
            "${failure}" "${properties}")
        return()
    endif()
    math(EXPR timeout "${case_timeout} * ${count}")
    set(script "")
    tavik_append_test(script "${filter}" ${timeout} ${timeout})
    file(WRITE "${tests_file}" "${script}")
endfunction()

# The <cases> ("Suite.Case") that GoogleTest's <filter> runs, in <chosen_out>: patterns with * and
# ? separated by ':', then optionally '-' and the patterns of the cases left out.
function(tavik_cases_in_filter cases filter chosen_out)
    string(FIND "${filter}" "-" dash)
    if(dash EQUAL -1)
        set(positive "${filter}")
        set(negative "")
    else()
        string(SUBSTRING "${filter}" 0 ${dash} positive)
        math(EXPR after "${dash} + 1")
        string(SUBSTRING "${filter}" ${after} -1 negative)
    endif()
    if(positive STREQUAL "")
        set(positive "*")
    endif()
    tavik_filter_regex("${positive}" included)
    tavik_filter_regex("${negative}" excluded)
    set(chosen)
    foreach(case IN LISTS cases)
        if(case MATCHES "${included}" AND (NOT negative OR NOT case MATCHES "${excluded}"))
            list(APPEND chosen "${case}")
        endif()
    endforeach()
    set(${chosen_out} "${chosen}" PARENT_SCOPE)
endfunction()

# The regular expression of the ':'-separated GoogleTest patterns, each matching a whole name.
function(tavik_filter_regex patterns regex_out)
    string(REGEX REPLACE "([].+^$()[|\\])" "\\\\\\1" escaped "${patterns}")
    string(REPLACE "*" ".*" escaped "${escaped}")
    string(REPLACE "?" "." escaped "${escaped}")
    string(REPLACE ":" ")$|^(" escaped "${escaped}")
    set(${regex_out} "^(${escaped})$" PARENT_SCOPE)
endfunction()

# Appends to <script_var> the test <filter>, which runs the cases that GoogleTest's filter names,
# with <timeout> seconds for all of them and the given ctest <cost>; the caller's executable,
# launcher, working_dir, case_timeout and properties go with it.
function(tavik_append_test script_var filter timeout cost)
    set(script "${${script_var}}")
    string(APPEND script
        "add_test([==[${filter}]==] ${launcher} [==[${executable}]==] "
        "[==[--gtest_filter=${filter}]==])\n"
        "set_tests_properties([==[${filter}]==] PROPERTIES "
        "WORKING_DIRECTORY [==[${working_dir}]==] TIMEOUT ${timeout} COST ${cost} "
        "ENVIRONMENT_MODIFICATION [==[TAVIK_CASE_TIME_LIMIT=set:${case_timeout}]==] "
        "${properties})\n")
    set(${script_var} "${script}" PARENT_SCOPE)
endfunction()
