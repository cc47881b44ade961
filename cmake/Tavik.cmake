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

# tavik_test(<name> SOURCES ... LIBS ... [PROPERTIES ...]): one GoogleTest executable of an area,
# each test case a ctest test run under Wine, with the given extra ctest properties (such as a
# RESOURCE_LOCK). Tests find the program folder through TAVIK_DIST_DIR.
function(tavik_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;PROPERTIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE TAVIK_DIST_DIR=L"${TAVIK_DIST_DIR_C}")
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT ${ARG_TIMEOUT} ${ARG_PROPERTIES})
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

# Called once at the end of the top-level CMakeLists, when every area has added its targets.
function(tavik_finish_targets)
    # These helpers' own tests: a plain CMake script, no Wine.
    add_test(NAME BuildHelpers
        COMMAND ${CMAKE_COMMAND} -P ${PROJECT_SOURCE_DIR}/cmake/tests/BuildHelpersTest.cmake)
endfunction()
