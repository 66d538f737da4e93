# Every target of ours gets the same warning set; CI turns them into errors.
function(glyphfury_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wdouble-promotion
    -Wformat=2 -Wimplicit-fallthrough)
  if(GLYPHFURY_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # GCC 12 at -O3 sees overlapping copies inside std::string's own code where there are
    # none; still shown, it no longer stops a Release build.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${target} PRIVATE -Wno-error=restrict)
    endif()
  endif()
endfunction()
