# Build helpers shared by every area.

# Wine maps the Unix root to drive Z:, so a build path becomes a Windows path there.
function(tavik_windows_path out unix_path)
    string(REPLACE "/" "\\" win "${unix_path}")
    set(${out} "Z:${win}" PARENT_SCOPE)
endfunction()

# A path compiled into a test or a tool, as the body of a C string literal. Paths in the build
# tree and in the source tree go through the drives that the test session's Wine prefix maps to
# them (T: the build tree, S: the sources; scripts/lib.sh), so the compiled text is the same in
# every checkout and the compiler cache serves one checkout's objects to the next; an absolute
# path of the checkout would make every source of the target compile anew in a fresh clone.
function(tavik_c_string_path out unix_path)
    tavik_path_on_drive(win "${unix_path}" "${CMAKE_BINARY_DIR}" T:)
    if(NOT win)
        tavik_path_on_drive(win "${unix_path}" "${CMAKE_SOURCE_DIR}" S:)
    endif()
    if(NOT win)
        tavik_windows_path(win "${unix_path}")
    endif()
    string(REPLACE "\\" "\\\\" escaped "${win}")
    set(${out} "${escaped}" PARENT_SCOPE)
endfunction()

# <unix_path> as a path on <drive>, which stands for the folder <root>; empty when the path is not
# in that folder. A trailing slash stays.
function(tavik_path_on_drive out unix_path root drive)
    set(result "")
    string(FIND "${unix_path}/" "${root}/" at)
    if(at EQUAL 0)
        string(LENGTH "${root}/" length)
        string(SUBSTRING "${unix_path}/" ${length} -1 below)
        string(REGEX REPLACE "/$" "" below "${below}")
        string(REPLACE "/" "\\" below "${below}")
        set(result "${drive}\\${below}")
    endif()
    set(${out} "${result}" PARENT_SCOPE)
endfunction()
tavik_c_string_path(TAVIK_DIST_DIR_C ${TAVIK_DIST_DIR})

# widl finds oaidl.idl and friends in Wine's headers, and stdole2.tlb in Wine's libraries.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(TAVIK_WINE_LIBS /usr/lib/x86_64-linux-gnu/wine/x86_64-windows)
else()
    set(TAVIK_WINE_LIBS /usr/lib/i386-linux-gnu/wine/i386-windows)
endif()
set(TAVIK_WIDL_FLAGS -I/usr/include/wine/wine/windows -L${TAVIK_WINE_LIBS})

# tavik_idl(<target> <file.idl>): widl turns the IDL into <name>.h, <name>_i.c and <name>.tlb in
# the target's binary folder; the header and the GUID file join the target, the type library is
# there for the resource script to embed. widl runs in the IDL's folder and gets its bare name,
# because it writes the name it was given into the files: a checkout's path there would make
# every source that includes the header compile anew in another checkout.
function(tavik_idl target idl)
    get_filename_component(name ${idl} NAME_WE)
    get_filename_component(idl_file ${idl} NAME)
    get_filename_component(idl_abs ${idl} ABSOLUTE)
    get_filename_component(idl_dir ${idl_abs} DIRECTORY)
    set(out ${CMAKE_CURRENT_BINARY_DIR})
    add_custom_command(
        OUTPUT ${out}/${name}.h ${out}/${name}_i.c ${out}/${name}.tlb
        COMMAND ${TAVIK_WIDL} ${TAVIK_WIDL_FLAGS} -h -o ${out}/${name}.h ${idl_file}
        COMMAND ${TAVIK_WIDL} ${TAVIK_WIDL_FLAGS} -u -o ${out}/${name}_i.c ${idl_file}
        COMMAND ${TAVIK_WIDL} ${TAVIK_WIDL_FLAGS} -t -o ${out}/${name}.tlb ${idl_file}
        WORKING_DIRECTORY ${idl_dir}
        DEPENDS ${idl_abs}
        COMMENT "widl ${name}.idl"
        VERBATIM)
    target_sources(${target} PRIVATE ${out}/${name}.h ${out}/${name}_i.c)
    target_include_directories(${target} PUBLIC ${out})
    set_property(TARGET ${target} APPEND PROPERTY TAVIK_TYPELIBS ${out}/${name}.tlb)
endfunction()

# tavik_resources(<target> <file.rc>): a resource script whose type library (if any) comes from
# tavik_idl on the same target.
function(tavik_resources target rc)
    get_target_property(tlbs ${target} TAVIK_TYPELIBS)
    if(tlbs)
        set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${tlbs}")
    endif()
    target_sources(${target} PRIVATE ${rc})
endfunction()

# tavik_dist(<target> [SUBDIR dir]): the target's output goes into the program folder.
function(tavik_dist target)
    cmake_parse_arguments(ARG "" "SUBDIR" "" ${ARGN})
    set(dir ${TAVIK_DIST_DIR})
    if(ARG_SUBDIR)
        set(dir ${TAVIK_DIST_DIR}/${ARG_SUBDIR})
    endif()
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${dir}
        LIBRARY_OUTPUT_DIRECTORY ${dir})
    tavik_program_folder_part(${target})
endfunction()

# tavik_program_folder_part(<target>...): targets that put something into the program folder;
# the program_folder target builds them all (tavik_finish_targets).
function(tavik_program_folder_part)
    set_property(GLOBAL APPEND PROPERTY TAVIK_PROGRAM_FOLDER_PARTS ${ARGN})
    set_property(GLOBAL APPEND PROPERTY TAVIK_TEST_RUN_NEEDS ${ARGN})
endfunction()

# tavik_com_server(<name> SOURCES ... IDL file.idl RC file.rc DEF file.def LIBS ...):
# an in-process COM server <name>.dll in the program folder.
function(tavik_com_server name)
    cmake_parse_arguments(ARG "" "IDL;RC;DEF" "SOURCES;LIBS" ${ARGN})
    add_library(${name} SHARED ${ARG_SOURCES} ${ARG_DEF})
    set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name})
    tavik_idl(${name} ${ARG_IDL})
    tavik_resources(${name} ${ARG_RC})
    target_link_libraries(${name} PRIVATE tavik_com ${ARG_LIBS})
    tavik_dist(${name})
endfunction()

# tavik_test(<name> SOURCES ... LIBS ... [TIMEOUT <seconds per case>] [ON_DESK]
#            [SLOW_SUITES <suite>...] [PROPERTIES ...]): one GoogleTest executable of an area, run
# under Wine with the given extra ctest properties (such as a RESOURCE_LOCK).
# A program whose tests show windows takes ON_DESK: each of its tests runs on a desk of its own, a
# Wine session and display that no other test shares (scripts/launch-test), so that no other test's
# window can take the front, the keyboard, the pointer or the clipboard from it; such a program
# without labels of its own is labelled "windows". The other programs share the test session and
# its display, where a window shown fails the test (testing/shareddisplay).
# Each of its test suites is a ctest test that runs the suite's cases in one process
# (cmake/TestSuites.cmake): starting a process under Wine, above all where the 32-bit tests run
# emulated, costs more than most cases take. The suites named in SLOW_SUITES get a ctest test per case instead, so that cases
# that take minutes run side by side. Either way each case keeps its time limit (testing/casetime).
# Tests find the program folder through TAVIK_DIST_DIR. Each program writes the start mark first
# thing (testing/startmark), by which scripts/test tells one that never started.
function(tavik_test name)
    cmake_parse_arguments(ARG "ON_DESK" "TIMEOUT" "SOURCES;LIBS;SLOW_SUITES;PROPERTIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_property(GLOBAL APPEND PROPERTY TAVIK_TEST_RUN_NEEDS ${name})
    set_property(GLOBAL APPEND PROPERTY TAVIK_TEST_TARGETS ${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main tavik_start_mark
        tavik_case_time_limit tavik_shared_display_rule)
    target_compile_definitions(${name} PRIVATE TAVIK_DIST_DIR=L"${TAVIK_DIST_DIR_C}")
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    set(launcher ${PROJECT_SOURCE_DIR}/scripts/launch-test ${CMAKE_CROSSCOMPILING_EMULATOR})
    if(ARG_ON_DESK)
        list(APPEND ARG_PROPERTIES RESOURCE_GROUPS desks:1)
        # The driver tests label themselves.
        if(NOT LABELS IN_LIST ARG_PROPERTIES)
            list(APPEND ARG_PROPERTIES LABELS windows)
        endif()
    else()
        # The session's display is every such program's: a window shown there fails the test
        # (testing/shareddisplay).
        list(APPEND ARG_PROPERTIES ENVIRONMENT TAVIK_SHARED_DISPLAY=1)
    endif()
    tavik_test_properties_text(properties ${ARG_PROPERTIES})
    tavik_add_test_suites(${name} ${ARG_TIMEOUT} "${ARG_SLOW_SUITES}" "${properties}" "${launcher}")
endfunction()

# The ctest property names tavik_test takes. Its arguments arrive as one flat list, and a
# property's values are told from the next property by these names; so a lock on several
# resources (RESOURCE_LOCK "a;b;c") stays one property with all its values.
set(TAVIK_TEST_PROPERTY_NAMES
    COST DEPENDS ENVIRONMENT FIXTURES_CLEANUP FIXTURES_REQUIRED FIXTURES_SETUP LABELS PROCESSORS
    RESOURCE_GROUPS RESOURCE_LOCK RUN_SERIAL WILL_FAIL)

# The properties as set_tests_properties takes them: "NAME [==[value;value]==] ...".
function(tavik_test_properties_text out)
    set(text "")
    set(name "")
    set(values "")
    foreach(item IN LISTS ARGN)
        if(item IN_LIST TAVIK_TEST_PROPERTY_NAMES)
            if(name)
                string(APPEND text " ${name} [==[${values}]==]")
            endif()
            set(name ${item})
            set(values "")
        elseif(NOT name)
            message(FATAL_ERROR "tavik_test: ${item} is no test property tavik_test knows")
        else()
            list(APPEND values "${item}")
        endif()
    endforeach()
    if(name)
        string(APPEND text " ${name} [==[${values}]==]")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# ctest reads <name>'s tests from a file that it writes itself before a run, whenever the
# listing is due (the executable is newer than that file, or its last listing failed in an earlier
# run: tavik_listing_is_due in cmake/TestSuites.cmake, which lists the suites); <launcher> runs
# the executable. ctest lists one executable after another as it
# starts; the include file run as a script (cmake -P) only brings the listing up to date, so that
# scripts/lib.sh can list them all side by side beforehand. Run as a script with
# TAVIK_ONE_TEST_FILE and TAVIK_ONE_TEST_FILTER, it writes into that file one test of the cases
# the filter names instead (scripts/test-one).
function(tavik_add_test_suites name case_timeout slow_suites properties launcher)
    set(base ${CMAKE_CURRENT_BINARY_DIR}/${name})
    set(executable $<TARGET_FILE:${name}>)
    # An executable left out of the build stands as one failing test with its labels, so that a
    # run that leaves its label out (the driver tests on the 64-bit build) leaves it out too.
    set(not_built "add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)")
    if(properties)
        string(APPEND not_built
               "\n    set_tests_properties(${name}_NOT_BUILT PROPERTIES ${properties})")
    endif()
    file(GENERATE OUTPUT ${base}_suites_include.cmake CONTENT
"if(EXISTS [==[${executable}]==])
    include([==[${PROJECT_SOURCE_DIR}/cmake/TestSuites.cmake]==])
    if(DEFINED TAVIK_ONE_TEST_FILE)
        tavik_write_one_test([==[${executable}]==] [==[${launcher}]==]
            [==[${CMAKE_CURRENT_BINARY_DIR}]==] [==[${CMAKE_COMMAND}]==]
            \"\${TAVIK_ONE_TEST_FILE}\" ${case_timeout} \"\${TAVIK_ONE_TEST_FILTER}\"
            [===[${properties}]===])
        return()
    endif()
    tavik_listing_is_due([==[${executable}]==] [==[${base}_suites.cmake]==]
        \${CMAKE_CURRENT_LIST_FILE} due)
    if(due)
        tavik_write_test_suites([==[${executable}]==] [==[${launcher}]==]
            [==[${CMAKE_CURRENT_BINARY_DIR}]==] [==[${CMAKE_COMMAND}]==]
            [==[${base}_suites.cmake]==] ${case_timeout} [==[${slow_suites}]==]
            [===[${properties}]===])
    endif()
    if(NOT CMAKE_SCRIPT_MODE_FILE)
        include([==[${base}_suites.cmake]==])
    endif()
elseif(NOT CMAKE_SCRIPT_MODE_FILE)
    ${not_built}
endif()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_suites_include.cmake)
endfunction()

# tavik_tool(<name> SOURCES ... LIBS ...): a console program (benchmark or build tool) in bin/.
function(tavik_tool name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_link_options(${name} PRIVATE -municode)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()

# tavik_build_step(OUTPUT <file> TOOL <tool target> ARGS ... DEPENDS ...): makes <file> by running
# one of our tavik_tool programs under Wine during the build (file paths in ARGS as Windows paths,
# see tavik_windows_path). Wine gets a prefix of its own in the build tree: the test session's
# prefix is booted only after the build. A build whose binaries this machine cannot run (32-bit on
# a kernel without 32-bit support) runs the tool of the build named by TAVIK_TOOL_BUILD_DIR, which
# scripts/lib.sh then builds first. The steps take turns at the prefix (flock): two Wine processes
# starting at once on a prefix that does not exist yet race to create it, and one of them fails.
function(tavik_build_step)
    cmake_parse_arguments(ARG "" "OUTPUT;TOOL" "ARGS;DEPENDS" ${ARGN})
    set_property(GLOBAL APPEND PROPERTY TAVIK_TEST_RUN_NEEDS ${ARG_TOOL})
    if(TAVIK_TOOL_BUILD_DIR)
        set(tool_exe ${TAVIK_TOOL_BUILD_DIR}/bin/${ARG_TOOL}.exe)
        set(tool_dependency ${tool_exe})
        set(prefix ${TAVIK_TOOL_BUILD_DIR}/tool-prefix)
    else()
        set(tool_exe $<TARGET_FILE:${ARG_TOOL}>)
        set(tool_dependency ${ARG_TOOL})
        set(prefix ${CMAKE_BINARY_DIR}/tool-prefix)
    endif()
    add_custom_command(OUTPUT ${ARG_OUTPUT}
        COMMAND flock ${prefix}.lock ${CMAKE_COMMAND} -E env WINEPREFIX=${prefix} WINEDEBUG=-all
                WINEDLLOVERRIDES=mscoree,mshtml= ${CMAKE_CROSSCOMPILING_EMULATOR} ${tool_exe}
                ${ARG_ARGS}
        DEPENDS ${tool_dependency} ${ARG_DEPENDS}
        VERBATIM)
endfunction()

# ---- Precompiled headers -----------------------------------------------------------------------
# Parsing <windows.h> took about half of an ordinary source's compile, so it is parsed once per
# build tree, with the standard headers that nearly every source includes: one target compiles
# them and every C++ target reuses them (tavik_precompile_targets). The names stay in angle
# brackets, so the generated header reads the same in every checkout and the compiler cache
# shares it; the build runs ccache with the pch_defines and time_macros sloppiness its manual asks
# for (scripts/lib.sh).
# GCC 12 does not keep a header's "#pragma GCC diagnostic" in a precompiled header. libstdc++
# turns off -Warray-bounds and -Wstringop-overflow that way where std::char_traits copies (they
# warn wrongly there), so <string>, <string_view>, <memory> and whatever includes them stay out:
# with them, every std::wstring made from a literal warned. The test framework includes them too.
set(TAVIK_PRECOMPILED_HEADERS
    <windows.h>
    <algorithm>
    <array>
    <cstdint>
    <functional>
    <optional>
    <utility>
    <vector>)

function(tavik_add_precompiled_headers_target name)
    set(source ${CMAKE_BINARY_DIR}/precompiled/${name}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "")
    add_library(${name} STATIC ${source})
    set(headers)
    foreach(header ${TAVIK_PRECOMPILED_HEADERS})
        string(REPLACE ">" "$<ANGLE-R>" header "${header}")
        list(APPEND headers "$<$<COMPILE_LANGUAGE:CXX>:${header}>")
    endforeach()
    target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

# The project's own targets below <dir>, recursively, by kind: C++ targets (executables and
# libraries with C++ sources) and the data targets of the default build (custom targets). The
# test framework's own targets live outside the source tree and keep their flags.
function(tavik_targets_below dir cxx_out data_out)
    set(cxx)
    set(data)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        get_target_property(sources ${target} SOURCES)
        get_target_property(optional ${target} EXCLUDE_FROM_ALL)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY)$"
           AND sources MATCHES "\\.cpp(;|$)")
            list(APPEND cxx ${target})
        elseif(type STREQUAL "UTILITY" AND NOT optional)
            list(APPEND data ${target})
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir ${subdirs})
        cmake_path(IS_PREFIX CMAKE_SOURCE_DIR ${subdir} inside)
        if(inside)
            tavik_targets_below(${subdir} cxx_below data_below)
            list(APPEND cxx ${cxx_below})
            list(APPEND data ${data_below})
        endif()
    endforeach()
    set(${cxx_out} ${cxx} PARENT_SCOPE)
    set(${data_out} ${data} PARENT_SCOPE)
endfunction()

# Every C++ target reuses the one set of precompiled headers. GCC takes a precompiled header only
# where the macros defined on the command line when it was made are defined alike, so it is made
# with the definitions every target shares and nothing else.
function(tavik_precompile_targets targets)
    tavik_add_precompiled_headers_target(tavik_precompiled_headers)
    foreach(target ${targets})
        target_precompile_headers(${target} REUSE_FROM tavik_precompiled_headers)
        # The few C sources (widl's interface identifiers) are compiled as they are, alone.
        get_target_property(sources ${target} SOURCES)
        list(FILTER sources INCLUDE REGEX "\\.c$")
        if(sources)
            set_source_files_properties(${sources} TARGET_DIRECTORY ${target}
                PROPERTIES SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
    endforeach()
endfunction()

# ---- Unity builds -----------------------------------------------------------------------------
# Even with the precompiled headers, parsing the standard and system headers took most of the time
# of a source's compile (some two thirds; a test source, which includes the test framework, took
# three times as long as a product source), so each C++ target compiles its sources in batches,
# each batch one translation unit that parses the headers once. Names a source keeps to itself
# (an unnamed namespace, static) therefore share a batch with the other sources of its target:
# they must differ from the names the target's other sources keep to themselves.
# A test source parses the test framework's headers besides, which the precompiled header cannot
# hold (see above), so the tests are batched by twice as many sources. With an empty compiler
# cache, batches of 16 without the precompiled header took a fifth to a third less time than
# batches of 8 with it (core_tests 196 CPU-seconds against 133, grid_tests 41 against 23), while a
# test target of one batch compiled faster with the header (editor_program_tests 16 against 23):
# so the tests keep it, in larger batches.
set(TAVIK_UNITY_BATCH_SIZE 8)
set(TAVIK_TEST_UNITY_BATCH_SIZE 16)

function(tavik_unity_build targets)
    set_target_properties(${targets} PROPERTIES
        UNITY_BUILD ON
        UNITY_BUILD_BATCH_SIZE ${TAVIK_UNITY_BATCH_SIZE})
    get_property(tests GLOBAL PROPERTY TAVIK_TEST_TARGETS)
    set_target_properties(${tests} PROPERTIES UNITY_BUILD_BATCH_SIZE ${TAVIK_TEST_UNITY_BATCH_SIZE})
endfunction()

# program_folder: the program folder as it ships, and nothing else. run_programs: what
# scripts/run starts - the program folder, the phone simulator and the keeper of the session.
function(tavik_add_run_programs_target)
    get_property(parts GLOBAL PROPERTY TAVIK_PROGRAM_FOLDER_PARTS)
    add_custom_target(program_folder)
    add_dependencies(program_folder ${parts})
    add_custom_target(run_programs)
    add_dependencies(run_programs program_folder phonesim keeper)
endfunction()

# test_programs: what a test run needs and no more - the program folder, the tests, the tools the
# build steps run and the keeper of the test session; not the benchmarks and the preview tools.
# A tree that is built only to run the tests in (scripts/lib.sh) builds this target alone, or
# test_programs_without_drivers where the driver tests (tavik_program_test) run on another build.
function(tavik_add_test_programs_target data_targets)
    get_property(needs GLOBAL PROPERTY TAVIK_TEST_RUN_NEEDS)
    get_property(drivers GLOBAL PROPERTY TAVIK_DRIVER_TEST_TARGETS)
    set(needs_without_drivers ${needs})
    list(REMOVE_ITEM needs_without_drivers ${drivers})
    foreach(target test_programs test_programs_without_drivers)
        add_custom_target(${target})
        if(TARGET keeper)
            add_dependencies(${target} keeper)
        endif()
    endforeach()
    add_dependencies(test_programs ${needs} ${data_targets})
    add_dependencies(test_programs_without_drivers ${needs_without_drivers} ${data_targets})
    # test_session: what a test program finds in its session besides itself - the program folder,
    # the data, the phone simulator, the test-only servers and the keeper; scripts/test-one builds
    # it beside the one program it runs.
    add_custom_target(test_session)
    add_dependencies(test_session program_folder phonesim ${data_targets})
    foreach(part keeper OutlookStandIn)
        if(TARGET ${part})
            add_dependencies(test_session ${part})
        endif()
    endforeach()
endfunction()

# Called once at the end of the top-level CMakeLists, when every area has added its targets.
function(tavik_finish_targets)
    tavik_targets_below(${CMAKE_SOURCE_DIR} cxx_targets data_targets)
    tavik_precompile_targets("${cxx_targets}")
    tavik_unity_build("${cxx_targets}")
    tavik_add_test_programs_target("${data_targets}")
    tavik_add_run_programs_target()
    # These helpers' own tests: a plain CMake script, no Wine.
    add_test(NAME BuildHelpers
        COMMAND ${CMAKE_COMMAND} -P ${PROJECT_SOURCE_DIR}/cmake/tests/BuildHelpersTest.cmake)
    # Which failed tests scripts/test runs again: a shell script on a ctest project of its own.
    add_test(NAME TestRetries COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/tests/retries-test.sh)
    # How scripts/repeat-tests runs its rounds and reports them: the same.
    add_test(NAME TestRounds COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/tests/rounds-test.sh)
    # Which roads scripts/test takes, and when a road left out fails the run: the same.
    add_test(NAME TestRoads COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/tests/roads-test.sh)
    # What a desk keeps from one run and one test to the next: the same.
    add_test(NAME TestDesks COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/tests/desks-test.sh)
endfunction()
