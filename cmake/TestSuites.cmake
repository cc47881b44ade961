# Read by ctest before it runs the tests (see tavik_test in Tavik.cmake): lists the test cases of a
# GoogleTest executable and writes one ctest test per test suite, which runs the suite's cases in
# one process. Starting a process under Wine costs far more than most cases take to run, above all
# where the 32-bit tests run emulated, so a process per case made the suite's time mostly start-up.

# The suites of a "--gtest_list_tests" listing, in its order, in <suites_out>, and the number of
# cases of each in <counts_out>. A suite's line is "Suite." or "Prefix/Suite.  # TypeParam = ...",
# a case's line "  Case" or "  Case/0  # GetParam() = ...". Disabled suites and cases are left
# out, as GoogleTest leaves them out; so is a suite with no case left.
function(tavik_test_suites_in_listing listing suites_out counts_out)
    string(REPLACE ";" "," listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    set(suites)
    set(counts)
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
        elseif(suite AND line MATCHES "^  ([^ ]+)" AND NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
            math(EXPR cases "${cases} + 1")
        endif()
    endforeach()
    set(${suites_out} "${suites}" PARENT_SCOPE)
    set(${counts_out} "${counts}" PARENT_SCOPE)
endfunction()

# Writes <tests_file>: for each suite of <executable> (as <launcher> runs it), a test named
# "<Suite>.*" running "--gtest_filter=<Suite>.*" in <working_dir>, with the properties in
# <properties> (set_tests_properties' "NAME value ..." text) and a time limit of <case_timeout>
# seconds for each of its cases, which the test process keeps itself (testing/casetime); ctest's
# limit is the sum of them. Until ctest has timed a suite, that time limit is its cost, so the
# suites with the most and the slowest cases start first and do not hold up the end of a run.
function(tavik_write_test_suites executable launcher working_dir tests_file case_timeout properties)
    execute_process(
        COMMAND ${launcher} "${executable}" --gtest_list_tests
        WORKING_DIRECTORY "${working_dir}"
        TIMEOUT 120
        OUTPUT_VARIABLE listing
        ERROR_VARIABLE errors
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR
            "${executable} could not list its tests (${result}):\n${listing}${errors}")
    endif()
    tavik_test_suites_in_listing("${listing}" suites counts)
    if(NOT suites)
        message(FATAL_ERROR "${executable} listed no test:\n${listing}")
    endif()

    set(script "")
    foreach(suite cases IN ZIP_LISTS suites counts)
        math(EXPR timeout "${case_timeout} * ${cases}")
        string(APPEND script
            "add_test([==[${suite}.*]==] ${launcher} [==[${executable}]==] "
            "[==[--gtest_filter=${suite}.*]==])\n"
            "set_tests_properties([==[${suite}.*]==] PROPERTIES "
            "WORKING_DIRECTORY [==[${working_dir}]==] TIMEOUT ${timeout} COST ${timeout} "
            "ENVIRONMENT_MODIFICATION [==[TAVIK_CASE_TIME_LIMIT=set:${case_timeout}]==] "
            "${properties})\n")
    endforeach()
    file(WRITE "${tests_file}" "${script}")
endfunction()
