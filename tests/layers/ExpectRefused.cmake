# Runs the layer check on ROOT (with the Qt Widgets headers of QT_WIDGETS, when given) and passes when
# it fails listing exactly the lines of EXPECTED, which are parted by "|", or of the file EXPECTED_FILE
# (for lines that hold what CMake would read in an argument: ${...}, $<...>).
set(options)
if(QT_WIDGETS)
  set(options --qt-widgets ${QT_WIDGETS})
endif()
execute_process(COMMAND ${PYTHON} ${CHECK} --root ${ROOT} ${options}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
string(STRIP "${output}" output)
if(EXPECTED_FILE)
  file(READ ${EXPECTED_FILE} EXPECTED)
  string(STRIP "${EXPECTED}" EXPECTED)
else()
  string(REPLACE "|" "\n" EXPECTED "${EXPECTED}")
endif()
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed the fixture tree:\n${output}${errors}")
endif()
if(NOT output STREQUAL EXPECTED)
  message(FATAL_ERROR "the check listed\n${output}${errors}\ninstead of\n${EXPECTED}")
endif()
