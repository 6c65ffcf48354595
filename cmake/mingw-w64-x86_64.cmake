# Cross build for 64-bit Windows with Debian's MinGW-w64. The posix thread
# model gives std::thread and std::mutex. TARVONI_WINDOWS_PREFIX names the
# folder that holds the static wxWidgets, SDL2 and curl (tools/build-windows.sh
# builds them there).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw}-windres)
if(NOT TARVONI_WINDOWS_PREFIX AND DEFINED ENV{TARVONI_WINDOWS_PREFIX})
  set(TARVONI_WINDOWS_PREFIX "$ENV{TARVONI_WINDOWS_PREFIX}")
endif()
set(TARVONI_WINDOWS_PREFIX "${TARVONI_WINDOWS_PREFIX}" CACHE PATH "Static Windows libraries")
set(CMAKE_FIND_ROOT_PATH /usr/${_mingw} ${TARVONI_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Pick static archives over import libraries.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
set(ENV{PKG_CONFIG_LIBDIR} "${TARVONI_WINDOWS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# Cross-built programs that the build or CTest runs go through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/windows/wine-run.sh)
