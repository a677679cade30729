# The program's folders as a one-way stack, bottom first: one norvane_layer() per level, its folders
# and one line of reason. A folder includes its own headers and those of the levels below it; folders
# of one level include each other only along the level's SIDEWAYS pairs ("from>to"). Where a lower
# folder needs something of an upper one, it takes it as an argument or calls through an interface
# that start-up installs (ModelNeighbours::Services).
#
# The top CMakeLists.txt adds the folders in this order and skips those that do not exist yet;
# scripts/check-layers (a unit test) fails on every include against the stack, on every link of a
# target to one that is not below it by the same rule, and on every source folder that is not declared
# here; also on every place where a widget target names a table, which only the data layer's readers
# and writers do, and on every statement text above the data layer. tests/, bench/ and fuzz/ may
# include and link what they test.
# Includes count as the compiler takes them (relative paths, angle brackets, a macro the source
# defines), links as CMake makes them (variables, generator expressions, loops, functions, included
# files, link properties, link_libraries()); an include or a link word the check cannot follow fails it.
# Qt Widgets begins at the level marked WIDGETS: the check fails on every target of a lower folder
# that links Qt6::Widgets, itself or through the targets it links, and on every lower source that
# includes a Qt Widgets header, directly or through the tree's headers; the Qt back-ends of the
# platform stand-ins that a level names as WIDGET_TARGETS may link and include it themselves, but a
# lower target that links one of them links Widgets through it, and a lower source that includes one
# of their headers reaches Widgets through it.
# From the lowest level that names a STATE header up, a mutable global (an extern; in a header also an
# inline, static or thread_local variable or a static data member; in a .cpp every variable at file
# scope but the definition of what a state header declares) stands only in a header a level names as
# STATE (one per subsystem), each under a comment that says by whom it is written.

# norvane_layer(FOLDERS <folder>... [SIDEWAYS <from>><to>...] [WIDGETS] [WIDGET_TARGETS <target>...]
#               [STATE <header>...] REASON <text>)
# Appends the level's folders to NORVANE_FOLDERS.
function(norvane_layer)
  cmake_parse_arguments(ARG "WIDGETS" "REASON" "FOLDERS;SIDEWAYS;WIDGET_TARGETS;STATE" ${ARGN})
  if(NOT ARG_FOLDERS OR NOT ARG_REASON)
    message(FATAL_ERROR "norvane_layer needs FOLDERS and a REASON")
  endif()
  set(NORVANE_FOLDERS ${NORVANE_FOLDERS} ${ARG_FOLDERS} PARENT_SCOPE)
endfunction()

set(NORVANE_FOLDERS)

norvane_layer(FOLDERS platform/files
  REASON "opening files from outside (a regular file within a size bound, never waiting): every reader's, plain C++")
norvane_layer(FOLDERS platform/error platform/registry
  SIDEWAYS platform/registry>platform/error
  REASON "the exception types every folder throws, the machine settings and program folder")
norvane_layer(FOLDERS platform/settings platform/pump platform/dialogs platform/shell platform/db
                      platform/clipboard platform/gdi platform/printer platform/serial platform/spool
                      platform/parport platform/usbprint platform/shaping platform/ftp platform/office
                      platform/codepage platform/quslink
  SIDEWAYS platform/clipboard>platform/pump platform/spool>platform/serial
  WIDGET_TARGETS platform_pump_widgets platform_dialogs_qt
  REASON "the stand-ins of the platform services: nothing of the program")
norvane_layer(FOLDERS plotsim/core plotsim/quslink
  SIDEWAYS plotsim/quslink>plotsim/core
  REASON "the device simulator (its plotter model and transports, the plotsim program), and libquslink-sim.so, the USB access library over its devices")
norvane_layer(FOLDERS plotlib/engine
  REASON "the plotter library's interpreter, fonts and geometry; never Qt")
norvane_layer(FOLDERS plotlib/device
  REASON "the plotter library's devices and channels over the engine and the platform transports")
norvane_layer(FOLDERS plotsim
  REASON "libplotsim-devices.so: the simulator behind the plotter library's device-simulator hook")
norvane_layer(FOLDERS plotlib
  REASON "libnvplot.so: the plain C exports over engine and devices")
norvane_layer(FOLDERS shell plotbinding
  STATE shell/ProgramGlobals.h plotbinding/OutputState.h
  REASON "the program's base (messages, texts, settings, Global) and the plotter-library binding")
norvane_layer(FOLDERS data
  STATE data/DataState.h
  REASON "the data files: connections, text collections, lookups, the user library and the records it stores")
norvane_layer(FOLDERS model
  STATE model/ProjectState.h
  REASON "the project model with TagMarking and the text measuring its fitting needs; no widgets")
norvane_layer(FOLDERS runtime
  STATE runtime/RuntimeState.h
  REASON "the program's parts over data and model: standard-font choice, update check, about rules")
norvane_layer(FOLDERS shellwidgets WIDGETS
  REASON "the shell's parts on live widgets: form colours and icon, the controls' fonts, captions and language menu, keys, status line")
norvane_layer(FOLDERS forms
  REASON "the start windows, the about window and the standard-font dialog")
norvane_layer(FOLDERS projectfiles
  REASON "file access: symbol fonts, the program's documents, project files")
norvane_layer(FOLDERS view
  STATE view/ViewState.h
  REASON "the marking view")
norvane_layer(FOLDERS catalogue
  REASON "the element catalogue's rules: its queries, tree and list, the user element library")
norvane_layer(FOLDERS cataloguewidgets
  REASON "the catalogue's windows: the catalogue dialog, the element information window, the user element library's window and the strip layout editor")
norvane_layer(FOLDERS printing
  STATE printing/PrintingState.h
  REASON "printing markings on sheet and endless printers")
norvane_layer(FOLDERS output/device
  REASON "choosing and opening the output device")
norvane_layer(FOLDERS output/plot
  REASON "the plot run")
norvane_layer(FOLDERS output/engrave
  REASON "the engrave run")
norvane_layer(FOLDERS output/calibration
  REASON "the label calibration: reference points and the stored scale factors and start offsets")
norvane_layer(FOLDERS output/hpgl
  REASON "the HP-GL file dialog's rules: speeds, the pass of a file and the wait after it")
norvane_layer(FOLDERS output/dialogs
  REASON "the dialogs of the output runs")
norvane_layer(FOLDERS markingeditor
  REASON "the marking editor")
norvane_layer(FOLDERS layouteditors
  REASON "the layout editors")
norvane_layer(FOLDERS designers/element
  REASON "the element designers")
norvane_layer(FOLDERS designers/endless_sheet
  REASON "the sheet and endless designers")
norvane_layer(FOLDERS import
  STATE import/ImportState.h
  REASON "the importers")
norvane_layer(FOLDERS mainwindow
  REASON "the main window, its menus and the project tree")
norvane_layer(FOLDERS startup
  REASON "start-up: Program::Main's wiring, ProgramServices, the event loop and the main window's creation")
norvane_layer(FOLDERS typeinst tools/datafilebuilder tools/fontbuilder resources
  REASON "the other programs, the build tools and the data files the build lays out")
