# The reference program of the save-file interoperability tests and benchmark, compiled with mcs:
# Base.dll (version 1.0.0.0) and Tarmac.dll (version 0.0.0.0) hold the classes of the save and
# damage graphs, Interop.exe runs the standard's binary formatter on them under mono. Defines the
# target tarmac_nrbf_interop and the cache entries TARMAC_INTEROP_EXE and TARMAC_MONO when mcs and
# mono are installed.
if(NOT TARGET tarmac_nrbf_interop)
  find_program(TARMAC_MCS mcs)
  find_program(TARMAC_MONO mono)
  if(TARMAC_MCS AND TARMAC_MONO)
    set(src ${CMAKE_CURRENT_LIST_DIR})
    set(out ${CMAKE_BINARY_DIR}/interop)
    add_custom_command(
      OUTPUT ${out}/Base.dll ${out}/Tarmac.dll ${out}/Interop.exe
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
      COMMAND ${TARMAC_MCS} -nologo -nowarn:169,414 -target:library -out:${out}/Base.dll ${src}/Base.cs
      COMMAND ${TARMAC_MCS} -nologo -target:library -r:${out}/Base.dll -out:${out}/Tarmac.dll ${src}/Tarmac.cs
      COMMAND ${TARMAC_MCS} -nologo -r:${out}/Base.dll -r:${out}/Tarmac.dll -out:${out}/Interop.exe ${src}/Interop.cs
      DEPENDS ${src}/Base.cs ${src}/Tarmac.cs ${src}/Interop.cs
      COMMENT "Building the save-file reference program with mcs"
      VERBATIM)
    add_custom_target(tarmac_nrbf_interop ALL DEPENDS ${out}/Interop.exe)
    set(TARMAC_INTEROP_EXE ${out}/Interop.exe CACHE INTERNAL "The save-file reference program")
  else()
    message(STATUS "mcs or mono not found: the save-file interoperability checks are skipped")
    unset(TARMAC_INTEROP_EXE CACHE)
  endif()
endif()
