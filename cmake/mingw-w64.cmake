# Cross build of the Win32 program with Debian's MinGW-w64, linked statically
# so that vnt32.exe needs no DLL beyond the system's own. The program runs
# one thread, so the win32-threads compiler (g++-mingw-w64-x86-64-win32)
# comes first: it links no thread library. The posix-threads one serves too.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VNT_MINGW_TARGET x86_64-w64-mingw32)

find_program(CMAKE_CXX_COMPILER NAMES
  ${VNT_MINGW_TARGET}-g++-win32 ${VNT_MINGW_TARGET}-g++-posix ${VNT_MINGW_TARGET}-g++
  REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${VNT_MINGW_TARGET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VNT_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
