# The browser build: the game's own sources compiled by emscripten against the
# libraries tools/web/libs.sh builds from Debian's source packages (its prefix is
# GLYPHFURY_WEB_PREFIX). Content is not baked here: the native build bakes it and
# tools/web/site.sh packs it beside the program.
set(GLYPHFURY_WEB_PREFIX "" CACHE PATH "Install prefix of the browser build's libraries")
if(NOT GLYPHFURY_WEB_PREFIX)
  message(FATAL_ERROR "GLYPHFURY_WEB_PREFIX is not set: configure through ./web")
endif()
# The prefix before emscripten's own folders, which describe its SDL port.
list(PREPEND CMAKE_PREFIX_PATH ${GLYPHFURY_WEB_PREFIX})
list(PREPEND CMAKE_FIND_ROOT_PATH ${GLYPHFURY_WEB_PREFIX})
foreach(package SDL2 SDL2_ttf SDL2_mixer)
  set(${package}_DIR ${GLYPHFURY_WEB_PREFIX}/lib/cmake/${package})
endforeach()

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
# SDL under the native build's name. SDL_ttf and SDL_mixer are linked by the engine's
# backend, which opens them at run time on the desktop.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2-static)
set(ZLIB_ROOT ${GLYPHFURY_WEB_PREFIX})
find_package(PNG REQUIRED)
# libdeflate brings no package file: the engine links it by the native build's name.
add_library(PkgConfig::LIBDEFLATE STATIC IMPORTED)
set_target_properties(PkgConfig::LIBDEFLATE PROPERTIES IMPORTED_LOCATION ${GLYPHFURY_WEB_PREFIX}/lib/libdeflate.a
  INTERFACE_INCLUDE_DIRECTORIES ${GLYPHFURY_WEB_PREFIX}/include)
find_package(Threads REQUIRED)
find_package(box2d REQUIRED)
find_package(pugixml REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(RapidJSON REQUIRED)
find_package(CLI11 REQUIRED)
include_directories(SYSTEM ${RAPIDJSON_INCLUDE_DIRS})

add_subdirectory(recognizer)
add_subdirectory(engine)
add_subdirectory(platform)
add_subdirectory(host)
add_library(symbol_paths STATIC content/symbol_paths.cpp)
target_include_directories(symbol_paths PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(symbol_paths PUBLIC recognizer)

add_library(glyphfury STATIC)
target_include_directories(glyphfury PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(glyphfury PUBLIC recognizer engine platform)
glyphfury_warnings(glyphfury)
foreach(dir app state actors game screens)
  add_subdirectory(${dir})
endforeach()
