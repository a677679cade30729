// The label preview window offscreen: it opens with the marking editor, at its default place when
// its stored one lies off every screen, fixed in size, with the tool tips of its buttons, and stores
// its place when the editor closes.

#include "data/DataState.h"
#include "markingeditor/frmMarking.h"
#include "platform/settings/UserSettings.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/markingeditor/LabelPreviewTestSupport.h"
#include "tests/support/WindowApplication.h"

#include <QAction>
#include <QToolBar>

namespace {

QWidget* TopLevel(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    return nullptr;
}

TEST_F(LabelPreviewTest, TheWindowOpensWithTheEditorAndStoresItsPlaceWhenTheEditorCloses) {
    EnsureWindowApplication();
    for (const char* font : {"ISO_3098", "DIN_1451"}) {
        PlotterTtfFaceList.TryAdd(font, "DejaVu Sans");
        FontFaceList.TryAdd(font, "DejaVu Sans");
    }
    ToolTipTexts.Add("btnMoveNext", "Next tag");
    PenList = {"1", "3", "5"};
    PenSpeedRange = {"10", "20"};
    AddLabel(0, "Tag", 3, 1);
    Select(0, 0, 0, 2);
    // A place on a screen that is no longer there.
    Settings::SaveSetting("Settings", "PreviewPos", "150000;150000");
    ModelNeighbours::MarkingEditorOptions options;
    options.VersalHeightsOption = true;
    frmMarking::Open(nullptr, options);
    QWidget* editorWindow = TopLevel("frmMarking");
    QWidget* preview = TopLevel("frmLabelPreview");
    ASSERT_NE(editorWindow, nullptr);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->minimumSize(), preview->maximumSize()) << "fixed in size";
    EXPECT_GE(preview->width(), 150);
    EXPECT_EQ(preview->x(), 20) << "the default place";
    auto* toolbar = preview->findChild<QToolBar*>("tlbFormToolbar");
    ASSERT_NE(toolbar, nullptr);
    ASSERT_EQ(toolbar->actions().size(), 7);
    EXPECT_TRUE(toolbar->actions()[2]->isSeparator());
    EXPECT_EQ(toolbar->actions()[5]->objectName(), "btnMoveNext");
    EXPECT_EQ(toolbar->actions()[5]->toolTip(), "Next tag");
    EXPECT_TRUE(toolbar->actions()[0]->isEnabled()) << "btnEnlarge below the largest zoom";

    editorWindow->close();
    QApplication::processEvents();
    EXPECT_EQ(TopLevel("frmLabelPreview"), nullptr);
    EXPECT_TRUE(Settings::GetSetting("Settings", "PreviewPos").starts_with("300;"));
}

} // namespace
