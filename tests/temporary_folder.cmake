# The suite's temporary folder: MODE=prepare empties it before the tests run,
# MODE=check fails when a test left anything in it and removes it otherwise.
if(MODE STREQUAL "prepare")
  file(REMOVE_RECURSE "${DIR}")
  file(MAKE_DIRECTORY "${DIR}")
else()
  file(GLOB left LIST_DIRECTORIES true "${DIR}/*" "${DIR}/.*")
  if(left)
    message(FATAL_ERROR "the tests left in their temporary folder: ${left}")
  endif()
  file(REMOVE_RECURSE "${DIR}")
endif()
