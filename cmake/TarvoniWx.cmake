# wxWidgets as one target. FindwxWidgets of this CMake gives variables, not an
# imported target: tarvoni_wx carries them, so whoever links it compiles
# against the same wx. GTK is linked only by the code that calls it itself.
find_package(wxWidgets REQUIRED COMPONENTS core base)
add_library(tarvoni_wx INTERFACE)
target_include_directories(tarvoni_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(tarvoni_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(tarvoni_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(tarvoni_wx INTERFACE ${wxWidgets_LIBRARIES})

if(NOT WIN32)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
endif()
find_package(SDL2 REQUIRED)
# A static SDL2 (the Windows build's) comes as SDL2::SDL2-static only.
if(NOT TARGET SDL2::SDL2 AND TARGET SDL2::SDL2-static)
  add_library(SDL2::SDL2 ALIAS SDL2::SDL2-static)
endif()
