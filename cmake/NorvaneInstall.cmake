# Machine-wide settings of the build tree: data paths are relative to bin/, the program folder.
configure_file(${CMAKE_SOURCE_DIR}/resources/machine.ini.in ${NORVANE_ETC_DIR}/machine.ini @ONLY)

# `cmake --install` lays out the same as the build tree under the prefix: the program folder bin/ with
# the programs, the plotter library, the USB access library, the data files, the pictures and the fonts,
# and etc/norvane/machine.ini beside it.
install(TARGETS norvane typeinst RUNTIME DESTINATION bin)
install(TARGETS nvplot platform_quslink LIBRARY DESTINATION bin)
get_property(norvane_data_files GLOBAL PROPERTY NORVANE_DATA_FILES)
install(FILES ${norvane_data_files} DESTINATION bin)
install(FILES ${NORVANE_BIN_DIR}/Icon.ico ${NORVANE_BIN_DIR}/Logo.jpg ${NORVANE_BIN_DIR}/Logo_Norvane.jpg
  ${NORVANE_BIN_DIR}/Zoom.ico ${NORVANE_BIN_DIR}/RedArrow.ico ${NORVANE_BIN_DIR}/BpDrag.ico
  ${NORVANE_BIN_DIR}/NoBpDrag.ico ${NORVANE_BIN_DIR}/Drag.ico ${NORVANE_BIN_DIR}/NoDrag.ico
  DESTINATION bin)
install(DIRECTORY ${NORVANE_BIN_DIR}/fonts DESTINATION bin)
install(FILES ${NORVANE_ETC_DIR}/machine.ini DESTINATION etc/norvane)
