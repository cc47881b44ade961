# The shipped binaries: 32-bit Windows.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(TAVIK_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
