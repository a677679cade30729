#pragma once
// A 400 x 200 picture for the view's tests that check pixels: a fixture takes it in beside its own
// set-up and the view draws on it through a fake host of its own. With NORVANE_VIEW_PNG set to a
// folder the pictures are also saved there to be looked at.

#include "platform/gdi/ImageSurface.h"
#include "tests/platform/gdi/GuiApplication.h"
#include "tests/view/FakeViewHost.h"
#include "view/ViewHost.h"

#include <QImage>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <string>

class ViewImage {
protected:
    // Drawing text and painting need the application; make it before the fixture's set-up.
    static void PrepareImage() { EnsureGuiApplication(); }
    // From now on the view draws on the picture.
    void DrawOnImage() { Visu::InstallHost(&imageHost); }

    QRgb At(int x, int y) const { return image.Image().pixel(x, y); }
    void Save(const std::string& name) const {
        if (const char* folder = std::getenv("NORVANE_VIEW_PNG"))
            image.Image().save(QString::fromStdString((std::filesystem::path(folder) / name).string()));
    }

    Gdi::ImageSurface image{400, 200};
    FakeViewHost imageHost{image};
};
