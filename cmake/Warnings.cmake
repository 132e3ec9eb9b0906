# Warnings for our own targets; third-party headers come in as system includes.
function(tarmac_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor)
  # clang (the fuzz configuration) has no -Wshadow=local; the g++ builds keep that check.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wshadow=local)
  endif()
  # g++ 12 reports -Wrestrict for `"text" + std::string` in optimised builds (a known false positive
  # of its string inlining); later versions are quiet.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()
