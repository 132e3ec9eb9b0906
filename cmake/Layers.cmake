# One static library per folder. Each library sees only its own folder through its include root, plus
# the roots of the libraries it links, so an include of a higher layer's header does not compile.
#
# The include root of a folder is a directory holding one link to it:
#   build/layers/<folder>/<folder> -> <source>/<folder>
# so that includes read "data/GameConfig.hpp" whichever layer they are written in.
function(tarmac_include_root target folder)
  set(root ${CMAKE_BINARY_DIR}/layers/${folder})
  if(NOT EXISTS ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# tarmac_add_layer(<target> <folder> [<lower layer target>...])
# A layer that has no source yet still makes a valid target.
function(tarmac_add_layer name folder)
  set(stub ${CMAKE_BINARY_DIR}/generated/${name}_stub.cpp)
  if(NOT EXISTS ${stub})
    file(WRITE ${stub} "// Keeps the ${name} target valid while its layer is still empty.\n")
  endif()
  add_library(${name} STATIC ${stub})
  tarmac_include_root(${name} ${folder})
  target_link_libraries(${name} PUBLIC ${ARGN})
  tarmac_warnings(${name})
endfunction()
