# kest_warnings(target): the project's warning set; warnings are errors unless KEST_WERROR is OFF.
option(KEST_WERROR "Treat warnings as errors" ON)
function(kest_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
    $<IF:$<CXX_COMPILER_ID:GNU>,-Wshadow=local,-Wshadow-uncaptured-local>
    # GCC 12 at -O3 reports overlapping copies inside the standard library's string
    # concatenation, and dangling pointers to a local std::optional, that cannot happen: known
    # false positives of that version, which would fail a Release build.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict -Wno-dangling-pointer>)
  if(KEST_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
