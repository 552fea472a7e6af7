# Fails when one of PROGRAMS (a ;-separated list) names a library matching
# one of LIBRARIES (;-separated regular expressions) among the shared
# libraries it needs at start: the companion programs open those through
# their modules, only when a run needs them.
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
    foreach(library ${LIBRARIES})
      if(line MATCHES "${library}")
        message(FATAL_ERROR "${program} is linked to ${library}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
