# The same sources as 64-bit Windows binaries, for machines whose kernel cannot run 32-bit code
# (and so no 32-bit Wine): the tests run on this build there.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(TAVIK_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
