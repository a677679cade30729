/*
 * Builds the marking editor's window out of Qt widgets and keeps it in step with editor_, the
 * object that holds the state and the rules. Data runs in a circle: a signal writes the operator's
 * input into one of editor_'s controls, the matching rule runs, and Mirror() copies the controls
 * back to the widgets with their signals blocked. Text passes one more stage, BindEdits, which can
 * refuse an edit and puts the caret back. Open() creates the editor and its preview, loads,
 * mirrors and then shows them. Cancelling, applying, closing and destruction meet in Leave(),
 * which does its work once and gives the main window its input back.
 */
#include "markingeditor/frmMarking.h"

#include "catalogue/SplitterLayout.h"
#include "data/DataState.h"
#include "forms/NamedControl.h"
#include "forms/NumberBox.h"
#include "forms/OwnedWindows.h"
#include "forms/WindowKeys.h"
#include "forms/WindowLook.h"
#include "forms/WindowPlace.h"
#include "markingeditor/FieldEntry.h"
#include "markingeditor/FieldValidation.h"
#include "markingeditor/MarkingGridModel.h"
#include "markingeditor/StatusBarPanel.h"
#include "markingeditor/frmLabelPreview.h"
#include "model/ClipboardText.h"
#include "model/ProjectState.h"
#include "platform/codepage/CodePage.h"
#include "platform/registry/ProgramFolder.h"
#include "shell/Colors.h"
#include "shell/ErrorBoundary.h"
#include "shell/LanguageRules.h"
#include "shell/ProgramGlobals.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>
#include <tuple>

namespace {

// The lines of a warning bar: its longest warnings take them in the room beside the device settings.
constexpr int WarningLines = 2;

using MarkingEditorRules::Background;
using MarkingEditorRules::EditorOutcome;

// The width of the grid's row-number column, pixels.
constexpr int FirstColumnPixels = 40;

// The dynamic property of a text field holding the caret of its last accepted text.
constexpr const char* AcceptedCaret = "acceptedCaret";

// The one open editor, or null. The QPointer turns null by itself when the window is deleted;
// Open() sets it only after a successful load, and Leave() clears it earlier than the deletion. It
// is returned by reference so that both can assign to it.
QPointer<frmMarking>& OpenEditor() {
    static QPointer<frmMarking> editor;
    return editor;
}

// Sets both the Base and the Button role, because one function serves line edits and combo boxes.
// Colours that are not configured come from the style's standard palette, not from the widget,
// whose palette may still carry the colour of an earlier call.
void Paint(QWidget* widget, Background background) {
    QPalette palette = widget->palette();
    const QPalette standard = widget->style()->standardPalette();
    QColor colour = standard.color(QPalette::Base);
    if (background == Background::ButtonFace)
        colour = standard.color(QPalette::Button);
    else if (background == Background::DefaultsBackground)
        colour = Colors::ToQColor(ColorSettings.DefaultsBackground);
    else if (background == Background::TargetBackground)
        colour = Colors::ToQColor(ColorSettings.TargetBackground);
    // For a plain Window background the two roles differ: Base stays the field colour and Button
    // the normal button colour. Every other background fills both roles with the one colour.
    const QColor button = background == Background::Window ? standard.color(QPalette::Button) : colour;
    // A palette set again repolishes the widget: only a change is shown.
    if (palette.color(QPalette::Base) == colour && palette.color(QPalette::Button) == button)
        return;
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, button);
    widget->setPalette(palette);
}

} // namespace

// Opens the editor, or raises the one already open and ignores the new options. The order matters:
// the preview must be attached to editor_ before Load(), and the first Mirror() must come before
// show(), so that the window appears already filled.
void frmMarking::Open(QWidget* owner, const ModelNeighbours::MarkingEditorOptions& options) {
    if (OpenEditor()) {
        OpenEditor()->raise();
        return;
    }
    auto* window = new frmMarking(owner, options);
    window->setAttribute(Qt::WA_DeleteOnClose);
    ModelNeighbours::Current().SetMainWindowEnabled(false);
    // Disabling a widget disables its children too, but a child that is a window may be enabled
    // again while its parent stays disabled. This line therefore has to follow the one that
    // disables the main window.
    window->setEnabled(true);
    // The preview belongs to the editor and serves it: it stays above it whatever the operator
    // clicks, and under the questions and dialogs the editor opens; the keys stay with the editor.
    window->preview_ = new frmLabelPreview(window, owner, window->editor_, [window] { window->Mirror(); });
    window->preview_->setAttribute(Qt::WA_DeleteOnClose);
    window->preview_->setEnabled(true);
    OwnedWindows::Serve(*window->preview_, *window);
    // A bare pointer without ownership: UnloadPreview() clears it before the preview window
    // closes.
    window->editor_.preview = &window->preview_->Preview();
    // Starts as false, so a Load() that breaks off inside the guard counts as failed just like one
    // that returns false.
    bool loaded = false;
    Messages::Guard("Marking.Form_Load", [&] {
        window->editor_.apply.SetAddOption(options.AddOption);
        loaded = window->editor_.Load();
    });
    if (!loaded) {
        // The ordinary way out is used here as well, because the main window is already disabled
        // and the preview already exists: Leave() undoes both, and close() then deletes the
        // editor.
        window->Finish(EditorOutcome::Close);
        return;
    }
    OpenEditor() = window;
    window->setWindowTitle(QString::fromStdString(window->editor_.Caption()));
    window->Mirror();
    // A screen too low for every symbol button takes height off them, and the grid gives up what
    // it can spare (WindowFit).
    window->FitSymbolsToScreen();
    // The editor first: the window manager keeps the preview above a window it already shows.
    window->show();
    window->preview_->show();
    // By the preview's frame as the window manager draws it: alike at every opening.
    WindowPlace::PlaceByFrame(*window->preview_, [window] { window->PlaceWithPreview(); });
    window->KeepPreviewClear();
    window->activateWindow();
    // The first line takes the keys: a new marking's fixed text, or an edited marking's text, whole
    // selected so that typing replaces it.
    QLineEdit* first = options.EditOption ? window->txtEdit_[0] : window->txtSingle_[0];
    // A disabled line cannot take the keyboard, so nothing is focused or selected when the rules
    // have locked the first line.
    if (first->isEnabled()) {
        first->setFocus();
        first->selectAll();
    }
}

// Creates the widgets and connects them, but loads nothing: Open() calls Load() and Mirror()
// afterwards. Mirror() touches the widgets without testing for null, so everything it shows has to
// exist by the end of this constructor.
frmMarking::frmMarking(QWidget* owner, const ModelNeighbours::MarkingEditorOptions& options)
    : QDialog(owner, Qt::Window) {
    setObjectName("frmMarking");
    // Modeless, so that its preview, another window of its owner, takes input beside it; the main
    // window under it takes no input while it is open (Open disables it): the texts are written to
    // the tags it was opened on.
    setWindowModality(Qt::NonModal);
    editor_.editOption = options.EditOption;
    editor_.working.versalHeightsOption = options.VersalHeightsOption;
    // The number rules work with a single byte, so only the first character of the system's
    // decimal separator is taken, such as '.' or ','.
    editor_.working.numbers.decimalSeparator = QLocale::system().decimalPoint().at(0).toLatin1();
    // Provisional sizes, so that the grid can work out column widths before it is on screen. The
    // first Resize or Show event of fgdPreview_ replaces them with measured ones through
    // MeasureGrid().
    editor_.grid.gridGeometry = {6000, 3000, 300, 400, 255};
    auto* layout = new QVBoxLayout(this);
    BuildToolbar();
    layout->addWidget(toolbar_);
    sstMarking_ = new QTabWidget(this);
    sstMarking_->setObjectName("sstMarking");
    // The order of the tabs is part of the contract with editor_.sstMarking: its shown, visible
    // and enabled values use the same indices 0, 1 and 2. The order of the calls matters too,
    // since BuildSingleTab() runs before the check boxes of the edit tab exist.
    sstMarking_->addTab(BuildSingleTab(), "tabSingle");
    sstMarking_->addTab(BuildSeriesTab(), "tabSeries");
    sstMarking_->addTab(BuildEditTab(), options.EditOption ? "tabEdit" : "tabImport");
    layout->addWidget(sstMarking_);
    QWidget* deviceFrames = BuildDeviceFrames();
    model_ = new MarkingGridModel(editor_.grid, this);
    fgdPreview_ = new QTableView(this);
    fgdPreview_->setObjectName("fgdPreview");
    fgdPreview_->setModel(model_);
    // Row 0, the header row, stands as the view's header, fixed above the rows that scroll.
    fgdPreview_->horizontalHeader()->setSectionsClickable(false);
    fgdPreview_->horizontalHeader()->setHighlightSections(false);
    fgdPreview_->horizontalHeader()->setFixedHeight(fgdPreview_->verticalHeader()->defaultSectionSize());
    fgdPreview_->verticalHeader()->hide();
    fgdPreview_->setSelectionBehavior(QAbstractItemView::SelectRows);
    fgdPreview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fgdPreview_->setMinimumHeight(180);
    // Lets eventFilter() see the grid's size changes, from which the column widths are worked out.
    fgdPreview_->installEventFilter(this);
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(BuildSymbolPanel());
    gridRow->addWidget(fgdPreview_, 1);
    layout->addLayout(gridRow, 1);
    // Along the bottom: the device's settings, the two warning bars one above the other in the
    // width between them and the buttons, and Apply and Cancel.
    auto* bottom = new QHBoxLayout;
    deviceFrames->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    bottom->addWidget(deviceFrames);
    auto* bars = new QVBoxLayout;
    for (size_t i = 0; i < sbrWarnings_.size(); ++i) {
        sbrWarnings_[i] = new StatusBarPanel(this, WarningLines);
        sbrWarnings_[i]->setObjectName(i == 0 ? "sbrWarnings" : "sbrWarnings1");
        bars->addWidget(sbrWarnings_[i]);
    }
    bars->addStretch(1);
    bottom->addLayout(bars, 1);
    editor_.warnings.redArrowIcon = Registry::ExecutableFolder() / "RedArrow.ico";
    cmdApply_ = new QPushButton("cmdApply", this);
    cmdApply_->setObjectName("cmdApply");
    cmdCancel_ = new QPushButton("cmdCancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdApply_);
    buttons->addWidget(cmdCancel_);
    auto* corner = new QVBoxLayout;
    corner->addStretch(1);
    corner->addLayout(buttons);
    bottom->addLayout(corner);
    layout->addLayout(bottom);
    // Apply is the default while the window says so (Mirror); Escape is Cancel (reject).
    WindowKeys::DeclareDefault(*this, cmdApply_);

    // Connected after the tabs were added, because adding the first tab to a QTabWidget already
    // emits currentChanged. The old index is read before it is overwritten: TabClicked() needs to
    // know which tab was left, and the widget itself only reports the new one.
    connect(sstMarking_, &QTabWidget::currentChanged, this, [this](int tab) {
        const int32_t previous = editor_.sstMarking.shown;
        editor_.sstMarking.shown = tab;
        editor_.TabClicked(previous);
        Mirror();
    });
    connect(fgdPreview_, &QTableView::pressed, this, [this](const QModelIndex& index) {
        // A right press is left to the context menu handler in BuildTagMenu(), which selects the
        // row itself and passes false to GridMousePressed(). Without this return the rule would
        // run twice for one press.
        if (QApplication::mouseButtons() & Qt::RightButton)
            return;
        editor_.grid.currentRow = index.row();
        // Column 0 holds the row numbers and no text, so a press there counts as a press on column
        // 1.
        editor_.grid.currentColumn = std::max(index.column(), 1);
        editor_.GridMousePressed(true);
        Mirror();
    });
    BuildTagMenu();
    connect(cmdApply_, &QPushButton::clicked, this, [this] { Finish(editor_.Apply()); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Finish(editor_.Cancel()); });
    WatchSymbolFields();
    Forms::LoadWindowLook(
        *this,
        {.menuCaptions = true, .toolTips = true, .formatBarTexts = true, .backColors = true, .icon = true});
    ArrangeFormatToolbar();
    WatchValidation();
    // Wide enough for the whole format toolbar; as high as its controls ask (Open).
    const QMargins margins = layout->contentsMargins();
    // Measured after the texts are loaded and the toolbar is arranged, since both change its size
    // hint. A toolbar 1100 pixels wide between margins of 9 gives 1118; one of 800 leaves the
    // width at 1000.
    resize(std::max(1000, toolbar_->sizeHint().width() + margins.left() + margins.right()), 640);
}

// Creates the menu once and reuses it. Its two commands take no row as an argument; the right
// press has already stored it in editor_.grid.currentRow.
void frmMarking::BuildTagMenu() {
    mnuPopup_ = new QMenu(this);
    mnuPopup_->setObjectName("mnuPopup");
    for (const char* key : {"popupInsertTag", "popupDeleteTag"}) {
        QAction* item = mnuPopup_->addAction(key);
        item->setObjectName(key);
        const bool insert = key == std::string_view("popupInsertTag");
        connect(item, &QAction::triggered, this, [this, insert] {
            if (insert)
                editor_.InsertTagRow();
            else
                editor_.DeleteTagRow();
            Mirror();
        });
    }
    // A right press on a text row: the row becomes the current one, then the menu opens.
    fgdPreview_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(fgdPreview_, &QWidget::customContextMenuRequested, this, [this](const QPoint& place) {
        const QModelIndex index = fgdPreview_->indexAt(place);
        // A press below the last row or beside the columns hits no cell: the current row stays and
        // no menu opens.
        if (!index.isValid())
            return;
        editor_.grid.currentRow = index.row();
        editor_.grid.currentColumn = std::max(index.column(), 1);
        const bool open = editor_.GridMousePressed(false);
        // Mirrored before the menu opens, so that the row the commands will act on is already the
        // selected one on the screen.
        Mirror();
        if (open)
            mnuPopup_->popup(fgdPreview_->viewport()->mapToGlobal(place));
    });
}

// Lays out one grid row for each marking line, with its number, text and series box, and puts the
// repetitions and blank tag boxes in the columns to the right. The control at index i in editor_
// belongs to the widget at index i throughout.
QWidget* frmMarking::BuildSingleTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    for (int32_t i = 0; i < TagMarking::MaxLines; ++i) {
        txtSingle_[static_cast<size_t>(i)] = Forms::Named(new QLineEdit(page), QString("txtSingle%1").arg(i));
        chkSeries_[static_cast<size_t>(i)] = new QCheckBox("chkSeries", page);
        chkSeries_[static_cast<size_t>(i)]->setObjectName(QString("chkSeries%1").arg(i));
        grid->addWidget(new QLabel(QString::number(i + 1), page), i, 0);
        grid->addWidget(txtSingle_[static_cast<size_t>(i)], i, 1);
        grid->addWidget(chkSeries_[static_cast<size_t>(i)], i, 2);
        BindMarkingText(
            txtSingle_[static_cast<size_t>(i)], editor_.txtSingle[static_cast<size_t>(i)],
            [i] {
                return project::CutPlace{{"msgCutLine", std::to_string(i + 1)}};
            },
            [this, i](const std::string& text) { return editor_.SingleTextChanged(i, text); });
        // toggled is also emitted when code changes the box, so Mirror() has to block this signal;
        // otherwise showing a state would count as a click on it.
        connect(chkSeries_[static_cast<size_t>(i)], &QCheckBox::toggled, this, [this, i](bool checked) {
            editor_.chkSeries[static_cast<size_t>(i)].checked = checked;
            editor_.SeriesLineClicked(i);
            Mirror();
        });
    }
    txtRepetitions_ = Forms::Named(new QLineEdit(page), "txtRepetitions");
    BindText(txtRepetitions_, [this](const std::string& text) { return editor_.RepetitionsChanged(text); });
    chkBefore1_ = new QCheckBox("chkBefore", page);
    chkBefore1_->setObjectName("chkBefore1");
    chkAfter1_ = new QCheckBox("chkAfter", page);
    chkAfter1_->setObjectName("chkAfter1");
    auto* lblRepetitions = new QLabel("lblRepetitions", page);
    lblRepetitions->setObjectName("lblRepetitions");
    grid->addWidget(lblRepetitions, 0, 3);
    grid->addWidget(txtRepetitions_, 0, 4);
    grid->addWidget(chkBefore1_, 1, 3, 1, 2);
    grid->addWidget(chkAfter1_, 2, 3, 1, 2);
    for (auto [box, control] : {std::pair{chkBefore1_, &editor_.chkBefore1},
                                {chkAfter1_, &editor_.chkAfter1},
                                {chkBefore2_, &editor_.chkBefore2},
                                {chkAfter2_, &editor_.chkAfter2}}) {
        // The constructor builds this tab first, so chkBefore2_ and chkAfter2_ are still null here
        // and are passed over. BuildEditTab() connects those two itself.
        if (!box)
            continue;
        connect(box, &QCheckBox::toggled, this, [this, control](bool checked) {
            control->checked = checked;
            editor_.BlankTagClicked(*control);
            Mirror();
        });
    }
    return page;
}

// Row 0 of the layout holds the prefix, separator and suffix, row 1 the column headings, and rows
// 2 and 3 the two series. Both series share the same code and differ only in the SeriesControls
// they are bound to.
QWidget* frmMarking::BuildSeriesTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    txtPrefix_ = Forms::Named(new QLineEdit(page), "txtPrefix");
    txtSeparator_ = Forms::Named(new QLineEdit(page), "txtSeparator");
    txtSuffix_ = Forms::Named(new QLineEdit(page), "txtSuffix");
    grid->addWidget(Forms::Keyed<QLabel>(page, "lblPrefix"), 0, 0);
    grid->addWidget(txtPrefix_, 0, 1);
    grid->addWidget(Forms::Keyed<QLabel>(page, "lblSeparator"), 0, 2);
    grid->addWidget(txtSeparator_, 0, 3);
    grid->addWidget(Forms::Keyed<QLabel>(page, "lblSuffix"), 0, 4);
    grid->addWidget(txtSuffix_, 0, 5);
    for (auto [edit, control, caption] : {std::tuple{txtPrefix_, &editor_.series.txtPrefix, "lblPrefix"},
                                          {txtSeparator_, &editor_.series.txtSeparator, "lblSeparator"},
                                          {txtSuffix_, &editor_.series.txtSuffix, "lblSuffix"}})
        BindMarkingText(
            edit, *control,
            [caption] {
                // The caption is looked up when the place is asked for, not when the tab is built,
                // so it comes in the language of that moment. A caption without a translation
                // falls back to its key.
                return project::CutPlace{
                    {"msgCutBox", Language::TextOf(caption, Captions).value_or(caption)}};
            },
            [this, control](const std::string& text) { return editor_.series.AffixChanged(*control, text); });
    // The leading-zeroes boxes carry their own caption: that column has no header.
    const char* columns[] = {"lblFrom", "lblTo",          "lblStep", "lblNumbering",
                             nullptr,   "lblRepetitions", "lblSum"};
    // Heading c stands in layout column c + 1, because column 0 takes the series number. The array
    // must keep the order of cells below: index 3 heads the numbering list in column 4, and the
    // null at index 4 leaves column 5 bare above the zeroes box.
    for (int c = 0; c < 7; ++c)
        if (columns[c] != nullptr)
            grid->addWidget(Forms::Keyed<QLabel>(page, columns[c]), 1, c + 1);
    for (int k = 0; k < 2; ++k) {
        // The handlers below capture this reference by reference. That binds them to the member of
        // editor_.series and not to a variable of the loop, so they stay valid after the loop has
        // ended.
        MarkingEditorRules::SeriesControls& controls =
            k == 0 ? editor_.series.series1 : editor_.series.series2;
        SeriesWidgets& w = series_[static_cast<size_t>(k)];
        const QString n = QString::number(k + 1);
        // The series values select their whole text on every focus-in: what is typed replaces them.
        w.from = Forms::Named(new NumberBox(page), "txtFrom" + n);
        w.to = Forms::Named(new NumberBox(page), "txtTo" + n);
        w.step = Forms::Named(new NumberBox(page), "txtStep" + n);
        w.repetitions = Forms::Named(new NumberBox(page), "txtRepetitions" + n);
        w.sum = Forms::Named(new QLineEdit(page), "txtSum" + n);
        w.sum->setReadOnly(true);
        w.numbering = new QComboBox(page);
        w.numbering->setObjectName("cmbNumbering" + n);
        w.zeroes = new QCheckBox("chkZeroes", page);
        w.zeroes->setObjectName("chkZeroes" + n);
        grid->addWidget(new QLabel(n, page), 2 + k, 0);
        QWidget* cells[] = {w.from, w.to, w.step, w.numbering, w.zeroes, w.repetitions, w.sum};
        for (int c = 0; c < 7; ++c)
            grid->addWidget(cells[c], 2 + k, c + 1);
        // The rule's answer is passed on: false means the bound is refused, and BindEdits() then
        // restores the earlier text and caret.
        BindText(w.from, [this, &controls](const std::string& t) {
            return editor_.series.SeriesBoundChanged(controls, controls.from, t);
        });
        BindText(w.to, [this, &controls](const std::string& t) {
            return editor_.series.SeriesBoundChanged(controls, controls.to, t);
        });
        BindText(w.step, [this, &controls](const std::string& t) {
            // The step rule gives no answer that could refuse the text, so the edit counts as
            // accepted. Whatever the rule stores in the control is what Mirror() then shows. The
            // repetitions below work the same way.
            editor_.series.StepChanged(controls, t);
            return true;
        });
        BindText(w.repetitions, [this, &controls](const std::string& t) {
            // The repetitions box of the first tab goes along as well, so this rule can reach a
            // control outside its own series.
            editor_.series.SeriesRepetitionsChanged(controls, t, editor_.txtRepetitions);
            return true;
        });
        connect(w.numbering, &QComboBox::activated, this, [this, &controls](int index) {
            controls.numbering.shown = index;
            editor_.series.NumberingClicked(controls);
            Mirror();
        });
        connect(w.zeroes, &QCheckBox::toggled, this, [this, &controls](bool checked) {
            controls.zeroes.checked = checked;
            editor_.series.ZeroesClicked(controls);
            Mirror();
        });
    }
    for (QLineEdit* edit :
         {txtPrefix_, series_[0].from, series_[0].to, series_[0].step, series_[0].repetitions, txtSeparator_,
          series_[1].from, series_[1].to, series_[1].step, series_[1].repetitions, txtSuffix_}) {
        connect(edit, &QLineEdit::returnPressed, this, [this, edit] {
            // Finds the control that belongs to the pressed box. A box added to the loop above
            // needs a line here too, and an entry in keyPressEvent(); without the first Enter does
            // nothing, without the second it also reaches the dialog's default button.
            const std::pair<QLineEdit*, MarkingEditorRules::TextControl*> fields[] = {
                {txtPrefix_, &editor_.series.txtPrefix},
                {txtSeparator_, &editor_.series.txtSeparator},
                {txtSuffix_, &editor_.series.txtSuffix},
                {series_[0].from, &editor_.series.series1.from},
                {series_[0].to, &editor_.series.series1.to},
                {series_[0].step, &editor_.series.series1.step},
                {series_[0].repetitions, &editor_.series.series1.repetitions},
                {series_[1].from, &editor_.series.series2.from},
                {series_[1].to, &editor_.series.series2.to},
                {series_[1].step, &editor_.series.series2.step},
                {series_[1].repetitions, &editor_.series.series2.repetitions}};
            for (const auto& [widget, control] : fields)
                if (widget == edit)
                    editor_.series.SeriesEnterPressed(*control);
            Mirror();
        });
    }
    return page;
}

// Six kinds of input aside, this tab edits one grid row: its text boxes show the lines of the
// current row, one box for each line. The import button and the blank tag boxes sit beside them
// and are hidden by Mirror() when an existing marking is edited.
QWidget* frmMarking::BuildEditTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    for (int32_t i = 0; i < TagMarking::MaxLines; ++i) {
        txtEdit_[static_cast<size_t>(i)] = Forms::Named(new QLineEdit(page), QString("txtEdit%1").arg(i));
        grid->addWidget(new QLabel(QString::number(i + 1), page), i, 0);
        grid->addWidget(txtEdit_[static_cast<size_t>(i)], i, 1);
        BindMarkingText(
            txtEdit_[static_cast<size_t>(i)], editor_.txtEdit[static_cast<size_t>(i)],
            [this, i] { return project::RowAndColumn(editor_.grid.currentRow, i + 1); },
            [this, i](const std::string& text) { return editor_.EditTextChanged(i, text); });
        connect(txtEdit_[static_cast<size_t>(i)], &QLineEdit::returnPressed, this, [this] {
            editor_.EditEnterPressed();
            Mirror();
        });
    }
    cmdImportFromFile_ = new QPushButton("cmdImportFromFile", page);
    cmdImportFromFile_->setObjectName("cmdImportFromFile");
    connect(cmdImportFromFile_, &QPushButton::clicked, this, [this] { ImportFromFileClicked(); });
    grid->addWidget(cmdImportFromFile_, 0, 2);
    fraBlankTags2_ = new QGroupBox("fraBlankTags", page);
    fraBlankTags2_->setObjectName("fraBlankTags2");
    auto* blankTags = new QVBoxLayout(fraBlankTags2_);
    chkBefore2_ = new QCheckBox("chkBefore", fraBlankTags2_);
    chkBefore2_->setObjectName("chkBefore2");
    chkAfter2_ = new QCheckBox("chkAfter", fraBlankTags2_);
    chkAfter2_->setObjectName("chkAfter2");
    blankTags->addWidget(chkBefore2_);
    blankTags->addWidget(chkAfter2_);
    grid->addWidget(fraBlankTags2_, 1, 2, 3, 1);
    for (auto [box, control] :
         {std::pair{chkBefore2_, &editor_.chkBefore2}, {chkAfter2_, &editor_.chkAfter2}}) {
        connect(box, &QCheckBox::toggled, this, [this, control](bool checked) {
            control->checked = checked;
            editor_.BlankTagClicked(*control);
            Mirror();
        });
    }
    return page;
}

// Turns what Qt holds as Unicode into the bytes of the font's code page, the form in which editor_
// keeps its texts. The code page is read at each call, so a changed font setting takes effect with
// the next edit.
std::string frmMarking::Bytes(const QString& text) const {
    return project::Utf8ToCodePage(text.toStdString(), CodePage::UsableCodePage(FontProperties.CodePage));
}

// For plain boxes, where an edit is taken whole or not at all. The text is converted to bytes and
// back, and only a result equal to the input is accepted: with code page 1252 an "é" survives the
// round trip, while an "Ω" does not. The handler may still refuse what passes.
void frmMarking::BindText(QLineEdit* edit, std::function<bool(const std::string&)> handler) {
    BindEdits(edit,
              [this, edit](const QString& text) {
                  const std::string bytes = Bytes(text);
                  // A character without a byte in the font's code page is not taken.
                  const bool representable =
                      QString::fromStdString(project::CodePageToUtf8(
                          bytes, CodePage::UsableCodePage(FontProperties.CodePage))) == text;
                  return BoxEdit{bytes, edit->cursorPosition(), representable, false};
              },
              std::move(handler), {});
}

// For marking lines, where EnterFieldText() decides what of the input is kept, instead of the edit
// being refused outright. The control is held by reference and must outlive the box's connections;
// the callers pass members of editor_.
void frmMarking::BindMarkingText(QLineEdit* edit, const MarkingEditorRules::TextControl& control,
                                 std::function<project::CutPlace()> place,
                                 std::function<bool(const std::string&)> handler) {
    edit->setMaxLength(MarkingEditorRules::FieldBoxRoom);
    // Shared between the two functions below: the first fills it in while the edit is taken, the
    // second reads it once the edit has been accepted and shown.
    auto entry = std::make_shared<MarkingEditorRules::FieldEntry>();
    BindEdits(
        edit,
        [edit, &control, entry](const QString& text) {
            // At this point control.text is still the last accepted text, since the handler has
            // not run. That is what allows the comparison below to tell whether the edit made the
            // text longer.
            const int32_t codePage = CodePage::UsableCodePage(FontProperties.CodePage);
            // The box's own bound stopped an edit that made its text longer.
            const bool boxFull =
                text.size() >= edit->maxLength() &&
                text.size() > QString::fromStdString(project::CodePageToUtf8(control.text, codePage)).size();
            // The caret is passed as a count of UTF-8 bytes, not of characters, to match the text
            // beside it: with "é1" and the cursor after the first character, cursorPosition() is 1
            // and the caret 2.
            const auto caret = static_cast<std::size_t>(text.left(edit->cursorPosition()).toUtf8().size());
            *entry = MarkingEditorRules::EnterFieldText(control.text, text.toStdString(), caret, codePage,
                                                        boxFull);
            // An entry equal to the stored text is marked unchanged, so the rule is not run for
            // it. It still counts as accepted, and the report below still follows, which matters
            // when all of the typed input was dropped.
            return BoxEdit{entry->bytes, entry->caret, true, entry->bytes == control.text};
        },
        std::move(handler),
        [this, entry, place] {
            if (editor_.TellEnteredText(*entry, place))
                Mirror();
        });
}

// The common path of a typed edit: take() turns the box's text into bytes and a caret, handler()
// offers the bytes to the rule, Mirror() shows what the control now holds, the caret is set, and
// taken() runs last. textEdited is emitted for the operator's edits only, so the setText() in
// MirrorText() does not start this again.
void frmMarking::BindEdits(QLineEdit* edit, std::function<BoxEdit(const QString&)> take,
                           std::function<bool(const std::string&)> handler, std::function<void()> taken) {
    // The caret of the last accepted text: a line edit reports the caret's move after the edit, so
    // while textEdited runs this still holds the place before the typing.
    connect(edit, &QLineEdit::cursorPositionChanged, this,
            [edit](int, int caret) { edit->setProperty(AcceptedCaret, caret); });
    connect(edit, &QLineEdit::textEdited, this, [this, edit, take, handler, taken](const QString& text) {
        // Read first, because the steps that follow overwrite the property. If an "x" typed at the
        // end of "12" is refused, before is 2, Mirror() brings "12" back, and the caret returns to
        // place 2.
        const int before = edit->property(AcceptedCaret).toInt();
        // Has to run before Mirror(), since take() reads the cursor position that belongs to the
        // typed text.
        const BoxEdit box = take(text);
        const bool accepted = box.takes && (box.unchanged || handler(box.bytes));
        Mirror();
        // A refused text puts the last accepted one back with its caret.
        const int place = std::min(accepted ? box.caret : before, static_cast<int>(edit->text().size()));
        {
            // With the signal blocked, the cursorPositionChanged handler above does not store the
            // new place, so it is written by hand here. MirrorText() does the same.
            const QSignalBlocker blocker(edit);
            edit->setCursorPosition(place);
            edit->setProperty(AcceptedCaret, place);
        }
        if (accepted && taken)
            taken();
    });
}

void frmMarking::BindList(QComboBox* box, MarkingEditorRules::ListControl& list,
                          void (MarkingEditorRules::WorkingFormat::*handler)()) {
    // activated is emitted for a choice by the operator and not for setCurrentIndex(), and also
    // when the same entry is chosen again, so the rule runs in that case too.
    connect(box, &QComboBox::activated, this, [this, &list, handler](int index) {
        list.shown = index;
        (editor_.working.*handler)();
        Mirror();
    });
}

// Copies one control to its box. The limit on the length is raised before the text is set, because
// QLineEdit cuts a text that is longer than its limit.
void frmMarking::MirrorText(QLineEdit* edit, const MarkingEditorRules::TextControl& control) {
    const QSignalBlocker blocker(edit);
    const QString text = QString::fromStdString(
        project::CodePageToUtf8(control.text, CodePage::UsableCodePage(FontProperties.CodePage)));
    // A line longer than the box's room (one an earlier version saved) is shown whole, with room left
    // for the edit that follows.
    if (text.size() >= edit->maxLength())
        edit->setMaxLength(static_cast<int>(text.size()) + MarkingEditorRules::FieldBoxRoom);
    // An equal text is left alone: setText() moves the caret to the end and clears the undo
    // history, and Mirror() runs after each keystroke. A differing text keeps the caret, or gets
    // it at its end when it has become shorter.
    if (edit->text() != text) {
        const int caret = std::min(edit->cursorPosition(), static_cast<int>(text.size()));
        edit->setText(text);
        edit->setCursorPosition(caret);
        edit->setProperty(AcceptedCaret, caret);
    }
    edit->setEnabled(control.enabled);
    Paint(edit, control.background);
}

void frmMarking::MirrorList(QComboBox* box, const MarkingEditorRules::ListControl& list) {
    const QSignalBlocker blocker(box);
    QStringList entries;
    for (const std::string& entry : list.entries)
        entries << QString::fromStdString(entry);
    QStringList current;
    for (int i = 0; i < box->count(); ++i)
        current << box->itemText(i);
    // The entries are rebuilt only when they differ. Clearing the box loses its current index,
    // which is why the index is set after this step and not before it.
    if (current != entries) {
        box->clear();
        box->addItems(entries);
    }
    box->setCurrentIndex(list.shown);
    box->setEnabled(list.enabled);
    Paint(box, list.background);
}

// Shows the whole state of editor_ in the widgets and may be called after any change to it. It
// copies in one direction only and blocks the signals of the widgets whose handlers would
// otherwise run the rules again, and through them Mirror() itself.
void frmMarking::Mirror() {
    MirrorList(cmbFontName_, editor_.working.cmbFontName);
    MirrorList(cmbFontHeight_, editor_.working.cmbFontHeight);
    MirrorList(cmbFontWidth_, editor_.working.cmbFontWidth);
    MirrorList(cmbLine_, editor_.working.cmbLine);
    MirrorList(cmbLineDistance_, editor_.working.cmbLineDistance);
    MirrorList(cmbCodePage_, editor_.working.cmbCodePage);
    cmbCodePage_->setVisible(editor_.device.deviceControls.codePageVisible);
    MirrorText(txtMargin_, editor_.working.txtMargin);
    MirrorDeviceFrames();
    MirrorSymbolPanel();
    MirrorToolbar();
    {
        // Hiding or disabling the current tab makes QTabWidget move to another one. Unblocked,
        // that would reach TabClicked() as if the operator had changed tabs; the index is
        // therefore set last, once all three tabs have their state.
        const QSignalBlocker blocker(sstMarking_);
        for (int t = 0; t < 3; ++t) {
            sstMarking_->setTabVisible(t, editor_.sstMarking.visible[static_cast<size_t>(t)]);
            sstMarking_->setTabEnabled(t, editor_.sstMarking.enabled[static_cast<size_t>(t)]);
        }
        sstMarking_->setCurrentIndex(editor_.sstMarking.shown);
    }
    for (size_t i = 0; i < txtSingle_.size(); ++i) {
        MirrorText(txtSingle_[i], editor_.txtSingle[i]);
        MirrorText(txtEdit_[i], editor_.txtEdit[i]);
        const QSignalBlocker blocker(chkSeries_[i]);
        chkSeries_[i]->setChecked(editor_.chkSeries[i].checked);
        chkSeries_[i]->setEnabled(editor_.chkSeries[i].enabled);
        chkSeries_[i]->setVisible(!editor_.editOption);
    }
    MirrorText(txtRepetitions_, editor_.txtRepetitions);
    for (auto [box, control] : {std::pair{chkBefore1_, &editor_.chkBefore1},
                                {chkAfter1_, &editor_.chkAfter1},
                                {chkBefore2_, &editor_.chkBefore2},
                                {chkAfter2_, &editor_.chkAfter2}}) {
        const QSignalBlocker blocker(box);
        box->setChecked(control->checked);
        box->setEnabled(control->enabled);
    }
    fraBlankTags2_->setVisible(!editor_.editOption);
    cmdImportFromFile_->setVisible(!editor_.editOption);
    MirrorText(txtPrefix_, editor_.series.txtPrefix);
    MirrorText(txtSeparator_, editor_.series.txtSeparator);
    MirrorText(txtSuffix_, editor_.series.txtSuffix);
    for (int k = 0; k < 2; ++k) {
        const MarkingEditorRules::SeriesControls& c =
            k == 0 ? editor_.series.series1 : editor_.series.series2;
        const SeriesWidgets& w = series_[static_cast<size_t>(k)];
        MirrorText(w.from, c.from);
        MirrorText(w.to, c.to);
        MirrorText(w.step, c.step);
        MirrorText(w.repetitions, c.repetitions);
        MirrorText(w.sum, c.sum);
        MirrorList(w.numbering, c.numbering);
        const QSignalBlocker blocker(w.zeroes);
        w.zeroes->setChecked(c.zeroes.checked);
        w.zeroes->setEnabled(c.zeroes.enabled);
    }
    model_->Sync();
    // Row 0 of the model is the header row, which the view already shows as its horizontal header.
    // Hiding it again after each Sync() keeps it from appearing a second time as an ordinary row.
    fgdPreview_->setRowHidden(0, true);
    ShowColumnWidths();
    fgdPreview_->setVisible(editor_.grid.gridVisible);
    // A current row of -1, or one past the end after rows were removed, leaves the view's
    // selection as it is.
    if (editor_.grid.currentRow >= 0 && editor_.grid.currentRow < editor_.grid.fgdPreview.Rows())
        fgdPreview_->selectRow(editor_.grid.currentRow);
    const QString arrow = QString::fromStdString(editor_.warnings.redArrowIcon.string());
    for (size_t i = 0; i < sbrWarnings_.size(); ++i) {
        const auto& panel = editor_.warnings.sbrWarnings[i];
        sbrWarnings_[i]->Show(QString::fromStdString(panel.text), panel.arrow, arrow);
    }
    cmdApply_->setDefault(editor_.ApplyIsDefault());
    // The rules ask for the focus by object name, so the names given to the widgets must match the
    // ones the rules use. This comes after the enabled states are set, because a disabled widget
    // is passed over. The request is cleared even if it was not met, or a later Mirror() would
    // pull the focus away.
    if (!editor_.focusRequest.empty()) {
        if (QWidget* target = findChild<QWidget*>(QString::fromStdString(editor_.focusRequest));
            target && target->isEnabled())
            target->setFocus();
        editor_.focusRequest.clear();
    }
}

// Hands the grid's real sizes to the rules, which reckon in twips, 1440 to the inch: at 96 dpi the
// 40 pixels of the row-number column become 600. The column widths are then worked out anew and
// shown.
void frmMarking::MeasureGrid() {
    const double dpi = logicalDpiX();
    const auto twips = [dpi](int pixels) { return Catalogue::PixelsToTwips(pixels, dpi); };
    MarkingEditorRules::GridGeometry& g = editor_.grid.gridGeometry;
    g.width = twips(fgdPreview_->contentsRect().width());
    g.height = twips(fgdPreview_->contentsRect().height());
    g.rowHeight = twips(fgdPreview_->verticalHeader()->defaultSectionSize());
    g.firstColumnWidth = twips(FirstColumnPixels);
    g.scrollBarWidth = twips(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // The widths only: the grid keeps its current cell.
    const int32_t column = editor_.grid.currentColumn;
    const int32_t endColumn = editor_.grid.selectionEndColumn;
    // gridColumns includes the row-number column, while this call is given the number without it:
    // 3 when the grid has 4.
    editor_.grid.SetColumns(editor_.grid.gridColumns - 1, false);
    editor_.grid.currentColumn = column;
    editor_.grid.selectionEndColumn = endColumn;
    ShowColumnWidths();
}

// The way back from twips to pixels: a width of 1500 at 96 dpi becomes 100 pixels. Column 0 is not
// taken from the rules but keeps its fixed width.
void frmMarking::ShowColumnWidths() {
    const double dpi = logicalDpiX();
    fgdPreview_->setColumnWidth(0, FirstColumnPixels);
    // Bounded by both counts, so that a width list shorter than the number of columns is not read
    // past its end.
    for (int c = 1; c < editor_.grid.gridColumns && c < static_cast<int>(editor_.grid.columnWidths.size());
         ++c) {
        const int width = Catalogue::TwipsToPixels(editor_.grid.columnWidths[static_cast<size_t>(c)], dpi);
        // Mirror() comes here each time, so a width already right is not set again. A width that
        // comes to 0 is shown as 1 pixel.
        if (fgdPreview_->columnWidth(c) != width)
            fgdPreview_->setColumnWidth(c, std::max(width, 1));
    }
}

bool frmMarking::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fgdPreview_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        MeasureGrid();
    // The filter only measures in passing: the grid still receives its event.
    return QDialog::eventFilter(watched, event);
}

// Carries out what Apply or Cancel decided. StayOpen still needs a Mirror(), because the rule may
// have changed the state without ending the editor.
void frmMarking::Finish(EditorOutcome outcome) {
    if (outcome == EditorOutcome::StayOpen) {
        Mirror();
        return;
    }
    // Comes before close(), so that closeEvent() finds closing_ set and does not cancel a second
    // time. It also comes before the focus is handed over, as the main window cannot take it while
    // disabled.
    Leave();
    if (parentWidget())
        parentWidget()->setFocus();
    close();
}

// Ends the editor's work exactly once, although Finish(), closeEvent() and the destructor all call
// it. The flag is set before anything else, so that a call arriving during the steps below returns
// at once.
void frmMarking::Leave() {
    if (closing_)
        return;
    closing_ = true;
    // A left editor waits for its deletion: the next New marking opens an editor of its own.
    if (OpenEditor() == this)
        OpenEditor() = nullptr;
    validation_->Suspend();
    UnloadPreview();
    // The main window takes input again even when unloading the editor fails.
    struct MainWindowBack {
        ~MainWindowBack() { ModelNeighbours::Current().SetMainWindowEnabled(true); }
    } back;
    // The destructor of back runs after this call, also when an exception leaves it, so the main
    // window is enabled last and on every way out.
    Messages::Guard("Marking.Form_Unload", [this] { editor_.Unload(); });
}

// Unload() closes the preview, and WA_DeleteOnClose deletes it after that, so neither pointer may
// be kept. The rules lose theirs first, so that nothing they do during the closing draws on the
// window. Without a preview only the pointers are cleared.
void frmMarking::UnloadPreview() {
    editor_.preview = nullptr;
    if (preview_ != nullptr)
        preview_->Unload();
    preview_ = nullptr;
}

// QDialog::reject() is deliberately not called: it would hide the window without passing through
// Cancel() and Leave(), and the main window would stay disabled.
void frmMarking::reject() {
    // Escape: the same as Cancel, which on the series tab only stops the series.
    if (!closing_)
        Finish(editor_.Cancel());
}

// A line edit emits returnPressed and then lets the key travel on to the dialog, which would press
// the default button. In the edit lines and series boxes Enter has a meaning of its own, so it
// stops here; in the other fields, such as txtSingle_, it goes on to QDialog.
void frmMarking::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto* field = qobject_cast<QLineEdit*>(focusWidget());
    if (enter && field != nullptr) {
        const bool edit = std::find(txtEdit_.begin(), txtEdit_.end(), field) != txtEdit_.end();
        bool series = field == txtPrefix_ || field == txtSeparator_ || field == txtSuffix_;
        // The sum is left out on purpose: it is read-only and has no Enter handler, so the key
        // passes on from there.
        for (const SeriesWidgets& w : series_)
            series = series || field == w.from || field == w.to || field == w.step || field == w.repetitions;
        if (edit || series) {
            event->accept();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void frmMarking::closeEvent(QCloseEvent* event) {
    // False when the operator closes the window directly. After Finish() the flag is already set,
    // and the event is simply accepted.
    if (!closing_) {
        // A run still going stops first and the window stays; on the series tab Cancel only goes
        // back to the first tab, so the close box cancels once more from there.
        EditorOutcome outcome = editor_.Cancel();
        if (outcome == EditorOutcome::StayOpen && editor_.runs.going == 0)
            outcome = editor_.Cancel();
        if (outcome == EditorOutcome::StayOpen) {
            // Ignoring the event keeps the window open; what Cancel() changed is then shown.
            event->ignore();
            Mirror();
            return;
        }
        Leave();
    }
    event->accept();
}

// Covers an editor that is deleted without having been closed, for instance together with its
// owner. The members and child widgets still exist while this body runs, so Leave() can use them;
// after an ordinary close it returns at once.
frmMarking::~frmMarking() {
    Leave();
}
