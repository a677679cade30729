#pragma once
// The label preview's rules on the editor's fixture, with a host that records what the rules asked
// of the window, and fixed screen and frame metrics: a 1280 x 1024 screen, 15 twips per pixel,
// frames 4, caption and menu bar 19, toolbar 28, the main window's drawing area at 50.

#include "markingeditor/LabelPreviewRules.h"
#include "platform/gdi/ImageSurface.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/pump/PumpWidgets.h"
#include "tests/markingeditor/MarkingEditorTestSupport.h"
#include "tests/support/WindowApplication.h"

#include <QApplication>

#include <memory>

class PreviewHostFake : public MarkingEditorRules::PreviewHost {
public:
    // Draws on the recording surface, or on an image once UseImage has made one.
    Gdi::Surface& Surface() override { return image ? static_cast<Gdi::Surface&>(*image) : recording; }
    MarkingEditorRules::PreviewPoint ResizeClient(int32_t width, int32_t height) override {
        client = {width, height};
        if (image)
            image->Resize(width, height);
        return client;
    }
    void ButtonsChanged() override { ++buttonUpdates; }
    void EditorChanged() override { ++editorChanges; }
    void UseImage() { image = std::make_unique<Gdi::ImageSurface>(client.x, client.y); }

    Gdi::RecordingSurface recording;
    std::unique_ptr<Gdi::ImageSurface> image;
    MarkingEditorRules::PreviewPoint client;
    int32_t buttonUpdates = 0;
    int32_t editorChanges = 0;
};

inline MarkingEditorRules::PreviewMetrics FixedMetrics() {
    MarkingEditorRules::PreviewMetrics m;
    m.screenWidth = 1280;
    m.screenHeight = 1024;
    m.twipsPerPixelX = m.twipsPerPixelY = 15;
    m.frameWidth = m.frameHeight = 4;
    m.captionHeight = 19;
    m.menuHeight = 19;
    m.toolbarHeight = 28;
    m.viewTop = 50;
    return m;
}

class LabelPreviewTest : public MarkingEditorTest {
protected:
    void SetUp() override {
        MarkingEditorTest::SetUp();
        rules.metrics = FixedMetrics();
        editor.preview = &rules;
    }
    // Fonts and painters of the image surface need an application.
    static void EnsureWindowApplication() {
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "norvane_markingeditor_tests";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
        Pump::ServeWidgetWindows();
    }

    PreviewHostFake host;
    MarkingEditorRules::LabelPreviewRules rules{editor, host};
};
