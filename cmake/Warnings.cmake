# Every target of ours gets the same warning set; CI turns them into errors.
function(glyphfury_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wdouble-promotion
    -Wformat=2 -Wimplicit-fallthrough)
  if(GLYPHFURY_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
