# Plays a script headless from an empty profile: cmake -DGAME=... -DSCRIPT=... -DPROFILE=... -P PlayScript.cmake
file(REMOVE_RECURSE "${PROFILE}")
execute_process(COMMAND "${GAME}" --headless --seed 1 --profile "${PROFILE}" --script "${SCRIPT}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed (exit ${rc})")
endif()
