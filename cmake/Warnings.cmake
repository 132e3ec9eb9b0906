# Warnings for our own targets; third-party headers come in as system includes. The common set is
# spelled the same by gcc and clang; the rest is per compiler, since each rejects the other's names.
function(tarmac_warnings target)
  set(flags -Wall -Wextra -Wpedantic)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A local that hides another local. gcc's plain -Wshadow, like clang's (which has no local-only
    # form), also flags every local or parameter named after a member, a naming the code uses freely.
    list(APPEND flags -Wshadow=local)
  endif()
  list(APPEND flags -Wnon-virtual-dtor)
  # g++ 12 reports -Wrestrict for `"text" + std::string` in optimised builds (a known false positive
  # of its string inlining); later versions are quiet.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND flags -Wno-restrict)
  endif()
  target_compile_options(${target} PRIVATE ${flags})
endfunction()
