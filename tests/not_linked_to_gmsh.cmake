# Fails when one of PROGRAMS (a ;-separated list) names the gmsh library
# among the shared libraries it needs at start: the companion programs open
# gmsh through their module, only when a section needs it.
foreach(program ${PROGRAMS})
  execute_process(COMMAND "${OBJDUMP}" -p "${program}" OUTPUT_VARIABLE headers RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot read the headers of ${program}")
  endif()
  string(REGEX MATCHALL "NEEDED +[^\n]+" needed "${headers}")
  if(NOT needed)
    message(FATAL_ERROR "${program} lists no shared library at all: not a dynamic program?")
  endif()
  foreach(line ${needed})
    if(line MATCHES "gmsh")
      message(FATAL_ERROR "${program} is linked to gmsh: ${line}")
    endif()
  endforeach()
endforeach()
