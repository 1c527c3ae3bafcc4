# Cross build for 64-bit Windows with Debian's mingw-w64. Programs built here
# run under Wine: ctest starts them through CMAKE_CROSSCOMPILING_EMULATOR.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LEXORIN_MINGW_TRIPLE x86_64-w64-mingw32)
# The posix thread model has std::mutex, which GoogleTest needs; -static links
# its thread library into each program.
find_program(CMAKE_C_COMPILER NAMES ${LEXORIN_MINGW_TRIPLE}-gcc-posix ${LEXORIN_MINGW_TRIPLE}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${LEXORIN_MINGW_TRIPLE}-g++-posix ${LEXORIN_MINGW_TRIPLE}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${LEXORIN_MINGW_TRIPLE}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${LEXORIN_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# wine64 runs 64-bit programs without the 32-bit loader that `wine` looks for.
find_program(LEXORIN_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(LEXORIN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LEXORIN_WINE})
endif()
