# Machine-wide settings of the build tree: data paths are relative to bin/, the program folder.
configure_file(${CMAKE_SOURCE_DIR}/resources/machine.ini.in ${NORVANE_ETC_DIR}/machine.ini @ONLY)
