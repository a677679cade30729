/*
 * Keeps the one set of neighbour interfaces, created empty at first use.
 */
#include "mainwindow/WindowNeighbours.h"

namespace MainWindow {

Neighbours& Current() {
    static Neighbours neighbours;
    return neighbours;
}

void Install(Neighbours neighbours) {
    Current() = std::move(neighbours);
}

} // namespace MainWindow
