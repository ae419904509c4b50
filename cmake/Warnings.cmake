# Our own targets compile with warnings on and treated as errors; library headers are system includes.
# -Wrestrict is off: GCC 12 reports overlapping copies inside std::string's operator+ at -O2 and above that
# cannot happen (GCC bug 105329), which would make ordinary string building fail the release build.
function(brawler_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Woverloaded-virtual
                                           -Wformat=2 $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
  # The default compiler (gcc) treats them as errors; the clang fuzz build only shows them.
  if(NOT BRAWLER_FUZZ)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
