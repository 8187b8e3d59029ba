# kest_warnings(target): the project's warning set; warnings are errors unless KEST_WERROR is OFF.
option(KEST_WERROR "Treat warnings as errors" ON)
function(kest_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor)
  if(KEST_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
