# The build helpers that decide what paths the tests have compiled in, run as a plain CMake script
# (cmake -P).
cmake_minimum_required(VERSION 3.25)

set(CMAKE_SOURCE_DIR /work/tavik)
set(CMAKE_BINARY_DIR /work/tavik/build/x64)
set(TAVIK_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
include(${CMAKE_CURRENT_LIST_DIR}/../Tavik.cmake)

set(failures 0)
function(expect_equal what actual expected)
    if(NOT "${actual}" STREQUAL "${expected}")
        message(SEND_ERROR "${what}:\n  got      '${actual}'\n  expected '${expected}'")
        math(EXPR failures "${failures} + 1")
        set(failures ${failures} PARENT_SCOPE)
    endif()
endfunction()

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
