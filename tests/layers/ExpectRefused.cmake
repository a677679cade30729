# Runs the layer check on ROOT and passes when it fails listing exactly the lines of EXPECTED, which
# are parted by "|".
execute_process(COMMAND ${PYTHON} ${CHECK} --root ${ROOT}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
string(STRIP "${output}" output)
string(REPLACE "|" "\n" EXPECTED "${EXPECTED}")
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed the fixture tree:\n${output}${errors}")
endif()
if(NOT output STREQUAL EXPECTED)
  message(FATAL_ERROR "the check listed\n${output}${errors}\ninstead of\n${EXPECTED}")
endif()
