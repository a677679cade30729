// The main window's exit: the close box, File > Quit and the desktop ending the session close every
// project after its question and shut the program down, or keep it running when a question is
// cancelled.

#include "mainwindow/frmQuillenstrand.h"

#include "mainwindow/Explorer.h"
#include "mainwindow/WindowNeighbours.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectState.h"
#include "platform/pump/HandlerGate.h"
#include "shell/ErrorBoundary.h"
#include "shell/Program.h"

#include <QCloseEvent>

bool frmQuillenstrand::EndSession() {
    return !Pump::Handlers().Busy() && close();
}

void frmQuillenstrand::closeEvent(QCloseEvent* event) {
    // A close that comes while a handler or a pump runs (the quit command's own, the close box
    // clicked meanwhile) is made once they have returned.
    auto& gate = Pump::Handlers();
    if (gate.Busy()) {
        event->ignore();
        gate.WhenFree(*this, [this] { close(); });
        return;
    }
    const Pump::HandlerGate::Running running(gate);
    if (!Unload()) {
        event->ignore();
        return;
    }
    // The program ends: what came for the window meanwhile goes with it.
    gate.Forget(*this);
    Program::Shutdown();
    event->accept();
}

bool frmQuillenstrand::Unload() {
    bool cancel = false;
    if (LastProject >= 0) {
        auto& view = *MainWindow::Current().view;
        view.SetSegmentHighlightsOff();
        view.ResetHighlighting();
        CurrentProject = LastProject;
        // The project asked about is shown, in the view and in the tree, so that a cancelled exit
        // leaves the two showing the current project.
        const auto showCurrent = [this] {
            project::LoadProjectDevice(0);
            Messages::IgnoreErrors([this] { explorer_->SelectCurrentNode(-1); });
            EnableMenuItems();
        };
        if (CurrentProjectRecord().Modified != FlagFalse)
            showCurrent();
        while (project::CloseProject())
            if (CurrentProject >= 0)
                showCurrent();
        cancel = CurrentProject >= 0;
    }
    return !cancel;
}
