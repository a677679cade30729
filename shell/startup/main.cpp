/*
 * Shows an empty maximised window and runs the event loop until it ends.
 */
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setObjectName("frmQuillenstrand");
    window.setWindowTitle("Norvane");
    window.showMaximized();
    return app.exec();
}
