/*
 * Colours windows from a fixed table and sets their icons. ApplyBackColors finds the row by the
 * window's object name, paints the window if the row says so and then looks up each listed
 * control; table views go to PaintGridBackground, other widgets to PaintBackground. The colour is
 * read from ColorSettings during the call, so a changed setting shows only after another call.
 */
#include "shellwidgets/ColorsWindows.h"

#include "shell/ProgramGlobals.h"

#include "shell/Global.h"
#include "shell/PictureFiles.h"

#include <QEvent>
#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QTableView>
#include <QWidget>

namespace Colors {

namespace {

using namespace std::string_view_literals;

constexpr std::string_view kDrillings[] = {"fraLabelSize"sv, "fraAddDrilling"sv, "fraEdit"sv,
                                           "fraAlign"sv,     "fraCoordinates"sv, "fraZoom"sv};
constexpr std::string_view kElements[] = {"fraOptions"sv, "chkAddAll"sv, "chkShowAll"sv};
constexpr std::string_view kElementDesigner[] = {"fraEngravingMaterial"sv, "fraTransferData"sv};
constexpr std::string_view kHpglFileAccess[] = {"fraEngravingParameter"sv, "fraPlotParameter"sv,
                                                "chkDefault"sv, "chkPreparePen"sv};
constexpr std::string_view kImport[] = {
    "fgdRawData"sv, "fgdSelectedData"sv, "fraSheetsAndTables"sv, "fraSeparators"sv, "fraOptions"sv,
    "fraApply"sv,   "optSeparators"sv,   "optFixedLen"sv,        "chkTab"sv,        "chkSpace"sv,
    "chkComma"sv,   "chkSemicolon"sv,    "chkOverwrite"sv,       "chkEmpty"sv,      "chkLeftToRight"sv};
constexpr std::string_view kMarking[] = {"fraSymbols"sv, "fraEngraveSettings"sv, "fraPlotSettings"sv,
                                         "fraPrintSettings"sv, "chkSymbolFontsOnly"sv};
constexpr std::string_view kSplash[] = {"fraSplash"sv};
constexpr std::string_view kStripLayout[] = {"fraStripeSize"sv, "fraSplit"sv, "fraEdit"sv, "fraSaveAs"sv};
constexpr std::string_view kTagLayout[] = {"fraLabelSize"sv, "fraAddComponent"sv, "fraEdit"sv,
                                           "fraAlign"sv,     "fraCoordinates"sv,  "fraZoom"sv,
                                           "fraSaveAs"sv};

// The flag and the list work separately: frmDevices colours the window alone, frmDrillings only
// its listed controls, frmElements both. A name in a list must equal the control's object name.
const BackColorRow kBackColorTable[] = {
    {"frmDevices", true, {}},
    {"frmDrillings", false, kDrillings},
    {"frmElements", true, kElements},
    {"frmElementDesigner", true, kElementDesigner},
    {"frmSheetDesigner", true, {}},
    {"frmHPGLFileAccess", true, kHpglFileAccess},
    {"frmImport", true, kImport},
    {"frmMarking", true, kMarking},
    {"frmPrinterSettings", true, {}},
    {"frmSpecialFeatures", true, {}},
    {"frmSplash", true, kSplash},
    {"frmSplashVideo", true, kSplash},
    {"frmStripLayout", false, kStripLayout},
    {"frmSupportPlates", true, {}},
    {"frmTagLayout", false, kTagLayout},
};

// A system colour reference paints with the palette role itself, so the widget follows the palette.
void PaintBackground(QWidget& widget, uint32_t colour) {
    if (IsSystemColor(colour)) {
        widget.setBackgroundRole(QPalette::Button);
    } else {
        // Changes a copy of the widget's own palette, so its other roles keep their colours.
        QPalette palette = widget.palette();
        palette.setColor(QPalette::Window, ToQColor(colour));
        widget.setPalette(palette);
        widget.setBackgroundRole(QPalette::Window);
    }
    // Child widgets do not fill their background by default in Qt, so without this the role chosen
    // above might not show.
    widget.setAutoFillBackground(true);
}

// Paints a grid's cell area in the grid's own base colour before the cells are drawn, so only the
// area outside the cells shows the viewport's background.
class CellAreaPainter : public QObject {
public:
    static constexpr const char* kName = "cellAreaPainter";

    // The grid is the parent and deletes the painter with itself. The fixed name is how
    // PaintGridBackground finds it again.
    explicit CellAreaPainter(QTableView& grid) : QObject(&grid), grid_(grid) { setObjectName(kName); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched == grid_.viewport()) {
            const QHeaderView& columns = *grid_.horizontalHeader();
            const QHeaderView& rows = *grid_.verticalHeader();
            // The offsets move the rectangle with the scrolling: with 400 by 200 pixels of cells
            // scrolled 30 to the right, it starts at x = -30 and ends before 370. Without rows or
            // columns it is empty and nothing is filled.
            const QRect cells(-columns.offset(), -rows.offset(), columns.length(), rows.length());
            QPainter painter(grid_.viewport());
            painter.fillRect(cells, grid_.palette().brush(QPalette::Base));
        }
        // False lets the paint event go on to the viewport, so the cells are drawn over this fill.
        return false;
    }

private:
    QTableView& grid_;
};

// A grid takes the colour in the area outside its cells, where its viewport paints; the cells keep
// theirs.
void PaintGridBackground(QTableView& grid, uint32_t colour) {
    QWidget& viewport = *grid.viewport();
    PaintBackground(viewport, colour);
    // Keeps one painter per grid: without the check each further call would add a filter, and the
    // same area would be filled several times per paint.
    if (grid.findChild<QObject*>(CellAreaPainter::kName, Qt::FindDirectChildrenOnly) == nullptr) {
        viewport.installEventFilter(new CellAreaPainter(grid));
    }
    viewport.update();
}

} // namespace

const BackColorRow* BackColorRowOf(std::string_view windowName) {
    for (const auto& row : kBackColorTable) {
        if (row.window == windowName) {
            // Points into the static table, so the result stays valid.
            return &row;
        }
    }
    return nullptr;
}

void ApplyBackColors(QWidget* window) {
    if (window == nullptr) {
        return;
    }
    const BackColorRow* row = BackColorRowOf(window->objectName().toStdString());
    if (row == nullptr) {
        return;
    }
    const uint32_t colour = ColorSettings.FormBackground;
    if (row->windowItself) {
        PaintBackground(*window, colour);
    }
    for (const auto name : row->controls) {
        // The length is passed along because a string_view need not end in a zero.
        auto* control =
            window->findChild<QWidget*>(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
        // The cast gives null for a missing control as well as for one that is no table view, so
        // the next branch still has to test control itself.
        if (auto* grid = qobject_cast<QTableView*>(control)) {
            PaintGridBackground(*grid, colour);
        } else if (control != nullptr) {
            PaintBackground(*control, colour);
        }
    }
}

void ApplyIcon(QWidget* window) {
    ApplyIcon(window, std::filesystem::path(Global::ProgramFolder()) / "Icon.ico");
}

void ApplyIcon(QWidget* window, const std::filesystem::path& iconFile) {
    // A null window returns before the icon file is read.
    if (window == nullptr)
        return;
    const QIcon icon = Pictures::ReadIcon(iconFile);
    if (!icon.isNull())
        window->setWindowIcon(icon);
}

} // namespace Colors
