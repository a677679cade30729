#include "mainwindow/WindowNeighbours.h"

namespace MainWindow {

namespace {

Neighbours& Installed() {
    static Neighbours neighbours;
    return neighbours;
}

template <class T> void Take(std::shared_ptr<T>& target, std::shared_ptr<T> given) {
    target = given ? std::move(given) : std::make_shared<T>();
}

} // namespace

Neighbours& Current() {
    return Installed();
}

void Install(Neighbours neighbours) {
    Neighbours& target = Installed();
    Take(target.view, std::move(neighbours.view));
    Take(target.output, std::move(neighbours.output));
    Take(target.printing, std::move(neighbours.printing));
    Take(target.catalogue, std::move(neighbours.catalogue));
    Take(target.layout, std::move(neighbours.layout));
    Take(target.designer, std::move(neighbours.designer));
    Take(target.files, std::move(neighbours.files));
}

} // namespace MainWindow
