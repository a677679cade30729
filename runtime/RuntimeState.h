#pragma once
// The shared state of the program's parts over data and model: the record of the last update check;
// each line says who writes it.

#include "runtime/WinInet.h"

// Written by the update check (WinInet.cpp: RunCheck, ListSetupFiles) and its evaluation
// (mainwindow/UpdateCheck.cpp: EvaluateUpdateCheck); its updateAvailable is cleared by the about
// window's Unload (AboutInfo.cpp) and the main window.
extern UpdateStateRecord UpdateState;
