# Shared by the two cross toolchains: mingw-w64 with posix threads, Unicode Windows binaries.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${TAVIK_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAVIK_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TAVIK_TRIPLE}-windres)
find_program(TAVIK_WIDL NAMES ${TAVIK_TRIPLE}-widl REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${TAVIK_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Tests and build-time tools run under Wine; scripts/lib.sh names the loader that suits the machine.
if(NOT TAVIK_WINE)
    set(TAVIK_WINE wine)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${TAVIK_WINE})
