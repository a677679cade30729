/*
 * Shows a modal window that reads one import file into a raw grid and lets the operator copy cells
 * into a target grid with one column for each text line. Run hands over the file before the window
 * opens; showing it queues the first read, and the sheet, separator and length controls start
 * further ones. A read serves window events between its rows, so isReading_ keeps a second one out
 * and cancelRequested_ carries the wish to stop into it. Done or closing during a read is noted
 * and carried out when LoadImportFile ends. Done passes the target cells to the editor's grid.
 */
#include "import/frmImport.h"

#include "catalogue/SplitterLayout.h"
#include "cataloguewidgets/SplitterBar.h"
#include "data/DataState.h"
#include "forms/NamedControl.h"
#include "forms/WindowLook.h"
#include "import/ImportGridModel.h"
#include "import/ReadNotices.h"
#include "model/FontsWorkingFormats.h"
#include "platform/codepage/CodePage.h"
#include "platform/dialogs/OwnerWindow.h"
#include "platform/pump/Pump.h"
#include "projectfiles/FileAccessProjects.h"
#include "shell/Colors.h"
#include "shell/ErrorBoundary.h"
#include "shell/Fonts.h"
#include "shell/LanguageRules.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "shellwidgets/FontsForms.h"
#include "shellwidgets/LanguageWindow.h"
#include "shellwidgets/StatusArrow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// The window's design in twips: client area, grids, splitter range and the frames' column.
constexpr int ClientWidth = 12540;
constexpr int ClientHeight = 7365;
constexpr int GridTop = 105;
constexpr int GridHeight = 6780;
constexpr int RawLeft = 105;
// At this position both grids are 4515 twips wide: 4650 - 135 on the left, 9245 - (4650 + 80) on
// the right.
constexpr int SplitterStart = 4650;
constexpr int SplitterWidth = 50;
// The limits keep both grids usable: at 2000 the raw grid is 1865 twips wide, at 7350 the target
// grid is 1815.
constexpr int SplitterMin = 2000;
constexpr int SplitterMax = 7350;
constexpr int RawGap = 135;   // splitter left - raw grid width
constexpr int TargetGap = 80; // target grid left - splitter left
constexpr int TargetEnd = 9245;
constexpr int FrameLeft = 9345;
constexpr int FrameWidth = 3100;
// 6990 + 375 = 7365, the client height, so the status bar ends at the window's lower edge.
constexpr int StatusTop = 6990;
constexpr int StatusHeight = 375;

// Time between two event rounds while a file is read.
constexpr Pump::Milliseconds PumpInterval{50};

using Forms::Named;

// A text that the language data lacks is shown as empty.
std::string Text(const std::optional<std::string>& text) {
    return text.value_or(std::string());
}

// The rows and columns of a grid's current cell and its selection's other end, in grid coordinates.
Import::CellRange SelectionOf(const QTableView& view) {
    const QModelIndex current = view.currentIndex();
    int firstRow = current.row();
    int lastRow = current.row();
    int firstColumn = current.column();
    int lastColumn = current.column();
    for (const QItemSelectionRange& range : view.selectionModel()->selection()) {
        // Without a current cell the row is -1, which would win over each real row in std::min, so
        // the first range takes its place.
        firstRow = std::min(firstRow < 0 ? range.top() : firstRow, range.top());
        lastRow = std::max(lastRow, range.bottom());
        firstColumn = std::min(firstColumn < 0 ? range.left() : firstColumn, range.left());
        lastColumn = std::max(lastColumn, range.right());
    }
    // The view counts cells from 0, the grid from 1, as its row 0 and column 0 hold the headings.
    // View rows 2 to 4 in columns 0 to 1 become {3, 1, 5, 2}.
    return {firstRow + 1, firstColumn + 1, lastRow + 1, lastColumn + 1};
}

void PaintSelection(QTableView& grid) {
    QPalette palette = grid.palette();
    // The inactive group is set as well, so that the selection keeps its colours while another
    // window is active.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, Colors::ToQColor(ColorSettings.TargetBackground));
        palette.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    grid.setPalette(palette);
}

} // namespace

// The reader's rows into the raw grid in batches, the window's events run between two batches at
// most every PumpInterval; Stop once the operator asked for it.
class frmImport::ReadSink : public Import::GridRowSink {
public:
    // The last pump is set back by one interval, so the first row already brings a flush and an
    // event round.
    explicit ReadSink(frmImport& window)
        : GridRowSink(window.rawData_), window_(window), lastPump_(Pump::Now() - PumpInterval) {}

    // Collects rows in batch_ and, once the interval has passed, moves them to the grid and lets
    // the window's events run. Between two rounds a row costs no more than the push and a look at
    // the clock.
    Import::SinkAnswer Add(std::vector<std::string> fields) override {
        batch_.push_back(std::move(fields));
        if (Pump::Now() - lastPump_ >= PumpInterval) {
            // Taken before the flush and the events, so the time they need counts towards the next
            // interval.
            lastPump_ = Pump::Now();
            Flush();
            Pump::DoEvents(Pump::Purpose::ServeStop);
        }
        // Looked at after the events, so a click on Cancel in this round stops the reader with
        // this very row, which is kept.
        return window_.cancelRequested_ ? Import::SinkAnswer::Stop : Import::SinkAnswer::Go;
    }
    // Rows added since the last round are still in batch_; they have to reach the grid before the
    // base class ends the read.
    void End() override {
        Flush();
        GridRowSink::End();
    }

private:
    void Flush() {
        for (auto& fields : batch_)
            GridRowSink::Add(std::move(fields));
        batch_.clear();
    }

    frmImport& window_;
    Pump::Milliseconds lastPump_;
    std::vector<std::vector<std::string>> batch_;
};

frmImport::frmImport(MarkingEditorRules::EditGrid& grid, QWidget* parent)
    : QDialog(parent), grid_(grid), splitterTwips_(SplitterStart) {
    setObjectName("frmImport");
    Language::SetDesignCaption(*this, "frmImport");
    setModal(true);
    BuildControls();
    Forms::LoadWindowLook(*this, {.backColors = true, .icon = true});
}

frmImport::~frmImport() = default;

void frmImport::BuildControls() {
    setFixedSize(Px(ClientWidth), Px(ClientHeight));
    const auto place = [this](QWidget* control, int left, int top, int width, int height) {
        control->setGeometry(Px(left), Px(top), Px(width), Px(height));
    };
    // Creates one view with its model over the given grid. The window is the parent of both, so Qt
    // deletes them with it.
    const auto makeGrid = [this](Import::ImportGrid& grid, ImportGridModel*& model, const char* name) {
        model = new ImportGridModel(grid, this);
        auto* view = Named(new QTableView(this), name);
        view->setModel(model);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // SelectionOf reduces a selection to one rectangle, which loses nothing as long as the
        // selected cells are contiguous.
        view->setSelectionMode(QAbstractItemView::ContiguousSelection);
        view->setWordWrap(false);
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        return view;
    };
    fgdRawData_ = makeGrid(rawData_, rawModel_, "fgdRawData");
    fgdSelectedData_ = makeGrid(selectedData_, selectedModel_, "fgdSelectedData");
    picMove_ = Named(new SplitterBar(this), "picMove");
    picMove_->installEventFilter(this);
    // Dragging moves the bar alone; the grids follow when eventFilter sees the mouse button
    // released.
    connect(picMove_, &SplitterBar::dragged, this, [this](int wantedLeft) { MoveSplitter(wantedLeft); });
    PlaceGrids();

    fraSheetsAndTables_ = Named(new QGroupBox(this), "fraSheetsAndTables");
    place(fraSheetsAndTables_, FrameLeft, 105, FrameWidth, 3145);
    lstSheetsAndTables_ = Named(new QListWidget(fraSheetsAndTables_), "lstSheetsAndTables");
    place(lstSheetsAndTables_, 120, 300, 2880, 2730);
    // Moving through the list reads nothing; a sheet or table is read when its entry is activated.
    connect(lstSheetsAndTables_, &QListWidget::itemActivated, this, [this] { LoadImportFile(); });

    // Lies on the same spot as fraSheetsAndTables_; InitializeImportForm decides by the kind of
    // file which of the two is visible.
    fraSeparators_ = Named(new QGroupBox("fraSeparators", this), "fraSeparators");
    place(fraSeparators_, FrameLeft, 105, FrameWidth, 3145);
    optSeparators_ = Named(new QRadioButton("optSeparators", fraSeparators_), "optSeparators");
    place(optSeparators_, 120, 300, 2800, 255);
    optSeparators_->setChecked(true);
    int top = 660;
    // The boxes stand at 660, 1020, 1380 and 1740, so the next step of 360 is the 2100 of
    // lblOther_.
    for (auto [box, name] : {std::pair{&chkTab_, "chkTab"}, std::pair{&chkSpace_, "chkSpace"},
                             std::pair{&chkComma_, "chkComma"}, std::pair{&chkSemicolon_, "chkSemicolon"}}) {
        *box = Named(new QCheckBox(name, fraSeparators_), name);
        place(*box, 380, top, 2550, 255);
        top += 360;
        // clicked, unlike toggled, is not emitted by setChecked, so filling in the stored choice
        // starts no read.
        connect(*box, &QCheckBox::clicked, this, [this] {
            // While the first read is still due, a click needs no read of its own: ReadOptions
            // takes the state of the boxes when that read starts.
            if (optSeparators_->isChecked() && !loadPending_)
                LoadImportFile();
        });
    }
    lblOther_ = Named(new QLabel("lblOther", fraSeparators_), "lblOther");
    place(lblOther_, 645, 2100, 1695, 255);
    txtOther_ = Named(new QLineEdit(fraSeparators_), "txtOther");
    place(txtOther_, 2445, 2070, 500, 330);
    txtOther_->setMaxLength(1);
    txtOther_->installEventFilter(this);
    optFixedLen_ = Named(new QRadioButton("optFixedLen", fraSeparators_), "optFixedLen");
    place(optFixedLen_, 120, 2700, 2240, 255);
    txtFixedLen_ = Named(new QLineEdit(fraSeparators_), "txtFixedLen");
    place(txtFixedLen_, 2445, 2670, 500, 330);
    // The pattern also accepts an empty text, so those who start a fixed-length read from this box
    // or its option check for that first.
    txtFixedLen_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), txtFixedLen_));
    txtFixedLen_->installEventFilter(this);
    connect(optSeparators_, &QRadioButton::clicked, this, [this] {
        if (!optSeparators_->isChecked())
            return;
        EnableSeparatorControls(true);
        LoadImportFile();
    });
    connect(optFixedLen_, &QRadioButton::clicked, this, [this] {
        if (!optFixedLen_->isChecked())
            return;
        EnableSeparatorControls(false);
        // Without a length there is nothing to read by yet; the focus goes to the box, where Enter
        // starts the read.
        if (!txtFixedLen_->text().isEmpty())
            LoadImportFile();
        else
            txtFixedLen_->setFocus();
    });

    fraOptions_ = Named(new QGroupBox("fraOptions", this), "fraOptions");
    place(fraOptions_, FrameLeft, 3350, FrameWidth, 1360);
    top = 300;
    for (auto [box, name] : {std::pair{&chkOverwrite_, "chkOverwrite"}, std::pair{&chkEmpty_, "chkEmpty"},
                             std::pair{&chkLeftToRight_, "chkLeftToRight"}}) {
        *box = Named(new QCheckBox(name, fraOptions_), name);
        place(*box, 120, top, 2800, 255);
        top += 360;
    }

    fraApply_ = Named(new QGroupBox(this), "fraApply");
    place(fraApply_, FrameLeft, 4810, FrameWidth, 2080);
    top = 315;
    for (auto [button, name] :
         {std::pair{&cmdCopySelection_, "cmdCopySelection"}, std::pair{&cmdCopyAll_, "cmdCopyAll"},
          std::pair{&cmdDone_, "cmdDone"}, std::pair{&cmdCancel_, "cmdCancel"}}) {
        *button = Named(new QPushButton(name, fraApply_), name);
        place(*button, 560, top, 1980, 375);
        top += 420;
    }
    connect(cmdCopySelection_, &QPushButton::clicked, this, [this] { CopySelection(); });
    connect(fgdRawData_, &QTableView::doubleClicked, this, [this] { CopySelection(); });
    connect(cmdCopyAll_, &QPushButton::clicked, this, [this] {
        // Row 0 and column 0 are headings and stay out: a raw grid of 11 rows and 4 columns gives
        // {1, 1, 10, 3}.
        CopyCells({1, 1, rawData_.Rows() - 1, rawData_.Columns() - 1});
    });
    connect(cmdDone_, &QPushButton::clicked, this, [this] { Done(); });
    // During a read this stops the reading and leaves the window open, see reject.
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { reject(); });
    // The hourglass of a read stops at the button that stops it.
    cmdCancel_->setCursor(Qt::ArrowCursor);

    sbrMessage_ = Named(new QStatusBar(this), "sbrMessage");
    sbrMessage_->setSizeGripEnabled(false);
    place(sbrMessage_, 0, StatusTop, ClientWidth, StatusHeight);
    statusPicture_ = new QLabel(sbrMessage_);
    statusText_ = new QLabel(sbrMessage_);
    sbrMessage_->addWidget(statusPicture_);
    sbrMessage_->addWidget(statusText_, 1);

    const QWidget* order[] = {
        chkOverwrite_, chkEmpty_,        chkLeftToRight_,   lstSheetsAndTables_, optSeparators_, optFixedLen_,
        chkTab_,       chkSpace_,        chkComma_,         chkSemicolon_,       txtOther_,      txtFixedLen_,
        fgdRawData_,   fgdSelectedData_, cmdCopySelection_, cmdCopyAll_,         cmdDone_,       cmdCancel_};
    // setTabOrder links two widgets at a time, so the pairs are set from the front for each call
    // to build on the one before.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
}

// Has to run before the window is shown, since showEvent starts the first read when loadPending_
// is set. The path is appended to the present title, so the method is meant for one call on a
// window.
void frmImport::ImportFile(const std::string& path) {
    importFile_ = path;
    kind_ = Import::KindOf(path);
    setWindowTitle(windowTitle() + " " + QString::fromStdString(path));
    loadPending_ = true;
    isReading_ = false;
    cancelRequested_ = false;
    importDone_ = false;
    InitializeImportForm();
}

void frmImport::InitializeImportForm() {
    const Import::FrameChoice frames = Import::FramesOf(kind_);
    Messages::IgnoreErrors([&] {
        if (frames.sheets != Import::SheetsFrame::Hidden) {
            fraSheetsAndTables_->setTitle(
                QString::fromStdString(frames.sheets == Import::SheetsFrame::WorkSheets
                                           ? Text(Language::TextOf("fraWorkSheets", Captions))
                                           : Text(Language::TextOf("fraTables", Captions))));
            lstSheetsAndTables_->clear();
        }
        fraSheetsAndTables_->setVisible(frames.sheets != Import::SheetsFrame::Hidden);
        fraSeparators_->setVisible(frames.separators);
        if (frames.separators) {
            // The stored choice is in the boxes before the first read, which takes its separators
            // from them.
            const Import::SeparatorChoice choice = Import::LoadSeparatorOptions();
            chkTab_->setChecked(choice.tab);
            chkSpace_->setChecked(choice.space);
            chkComma_->setChecked(choice.comma);
            chkSemicolon_->setChecked(choice.semicolon);
            txtOther_->setText(QString::fromStdString(choice.other));
            optSeparators_->setToolTip(
                QString::fromStdString(Text(Language::TextOf("optSeparators", ToolTipTexts))));
            txtFixedLen_->setToolTip(
                QString::fromStdString(Text(Language::TextOf("txtFixedLen", ToolTipTexts))));
            txtOther_->setToolTip(QString::fromStdString(Text(Language::TextOf("txtOther", ToolTipTexts))));
            // Matches optSeparators_, which BuildControls checked: a window opens with separators,
            // not with the fixed length.
            EnableSeparatorControls(true);
        }
    });
    for (QTableView* grid : {fgdRawData_, fgdSelectedData_}) {
        Fonts::ApplySharedFont(*grid, MarkingTextFont);
        PaintSelection(*grid);
    }
    LayOutTargetGrid();
}

void frmImport::LayOutTargetGrid() {
    // One column for each line of the active format. The clamp gives a format without lines one
    // column and keeps the index into the five titles below in range.
    const int32_t lines = std::clamp<int32_t>(ActiveMarkingFormat().LineCount, 1, TagMarking::MaxLines);
    selectedData_.SetRows(2);
    // Column 0 is the heading column, so three lines make four columns, with their titles at 1 to
    // 3.
    selectedData_.SetColumns(lines + 1);
    selectedData_.ClearTexts();
    std::vector<std::string> titles(static_cast<size_t>(lines) + 1);
    // With a symbol font the column titles stay empty.
    if (!FontProperties.SymbolFont) {
        const std::optional<std::string> texts[] = {
            Language::TextOf("colHdrPreview1", Others), Language::TextOf("colHdrPreview2", Others),
            Language::TextOf("colHdrPreview3", Others), Language::TextOf("colHdrPreview4", Others),
            Language::TextOf("colHdrPreview5", Others)};
        for (int32_t i = 1; i <= lines; ++i)
            titles[static_cast<size_t>(i)] = Text(texts[i - 1]);
    }
    selectedData_.SetTitles(std::move(titles));
    selectedModel_->Reset();
    // The row heading is made as wide as the column heading is high, which gives a square corner.
    for (QTableView* grid : {fgdRawData_, fgdSelectedData_})
        grid->verticalHeader()->setFixedWidth(grid->horizontalHeader()->sizeHint().height());
    const int fixed = fgdSelectedData_->verticalHeader()->width();
    // A view 300 pixels wide with a frame of 1 and a heading of 20 leaves 278. Three columns get
    // 93 each, and stretching sets the last one to the remaining 92.
    const int inner = fgdSelectedData_->width() - 2 * fgdSelectedData_->frameWidth() - fixed;
    for (int32_t c = 0; c < lines; ++c)
        fgdSelectedData_->setColumnWidth(c, static_cast<int>(std::lround(double(inner) / lines)));
    // The last line column takes what rounding and the frame leave, so no scroll bar shows for them.
    fgdSelectedData_->horizontalHeader()->setStretchLastSection(true);
    // With no current cell in the target grid, CopyCells passes on a TargetChoice without columns.
    fgdSelectedData_->setCurrentIndex({});
    fgdSelectedData_->clearSelection();
}

void frmImport::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The timer lets the show event finish and the window appear before the read takes up the
    // thread. If the window is shown again before the timer runs, a later one finds the flag
    // cleared.
    if (loadPending_)
        QTimer::singleShot(0, this, [this] {
            if (!loadPending_)
                return;
            LoadImportFile();
            // Cleared after the read, so until then clicks on the separator boxes do not ask for
            // another one.
            loadPending_ = false;
        });
}

// Reads the file, or the chosen sheet of it, into the raw grid with the options now set, and
// replaces what was there. It gives false for a failed read and when another read is still
// running; a read stopped without an error counts as good.
bool frmImport::LoadImportFile() {
    // With the focus on Cancel the keyboard can stop the read as well.
    cmdCancel_->setFocus();
    // The events served during a read can lead back here; a second read would clear rawData_ while
    // the first one fills it.
    if (isReading_)
        return false;
    setCursor(Qt::WaitCursor);
    isReading_ = true;
    // A stop left over from an earlier read would end this one at its first row.
    cancelRequested_ = false;
    ShowStatus(Text(Language::TextOf("msg104", MessageTexts)), true);
    // rawData_ grows while events run, but the model is told of it by the Reset after the read, so
    // the view must not be painted in between.
    fgdRawData_->hide();
    rawData_.ClearTexts();
    rawModel_->Reset();

    Import::ReadRequest request;
    request.path = importFile_;
    request.kind = kind_;
    request.options = ReadOptions();
    request.codePages = {FileAccess::AnsiCodePage(), FontProperties.CodePage};
    // Lets the reader serve events where it has no row to deliver; false tells it that a stop was
    // asked for.
    request.keepWaiting = [this] {
        Pump::DoEvents(Pump::Purpose::ServeStop);
        return !cancelRequested_;
    };
    // No current row in the list means that no sheet has been offered yet. The read then runs with
    // -1 and the names it leaves in sheets_ fill the list; later reads pass the row chosen there.
    const bool firstRead = lstSheetsAndTables_->currentRow() < 0;
    sheets_.chosen = firstRead ? -1 : lstSheetsAndTables_->currentRow();
    request.sheets = &sheets_;
    ReadSink sink(*this);
    Import::ReadResult result;
    try {
        result = Import::ReadImportFile(request, sink);
    } catch (const std::exception&) {
        // A file that takes more memory than there is, or that a library cannot cope with, cannot be
        // read; the window stays as usable as after any failed read.
        result = {Import::ReadError::BadDocument};
    }
    if (firstRead && !sheets_.names.empty()) {
        for (const std::string& name : sheets_.names)
            lstSheetsAndTables_->addItem(QString::fromStdString(name));
        // Selecting the row from code does not activate it, so no further read follows.
        lstSheetsAndTables_->setCurrentRow(0);
    }

    // The model takes over the new row count before the view is shown again.
    rawModel_->Reset();
    fgdRawData_->verticalHeader()->setFixedWidth(fgdRawData_->horizontalHeader()->sizeHint().height());
    fgdRawData_->show();
    if (const std::optional<Import::ReadNotice> notice = Import::NoticeOf(result, importFile_))
        Import::ShowNotice(*notice);
    // After a stop the rows read so far stay in the grid, and the message says that the read was
    // stopped; otherwise the line is cleared.
    if (result.Ok() && cancelRequested_)
        ShowStatus(Text(Language::TextOf("msg106", MessageTexts)), true);
    else
        ShowStatus({}, false);
    // Has to come before Done, which would otherwise note the wish once more and return without
    // handing anything over.
    isReading_ = false;
    unsetCursor();
    // If both were asked for during the read, Done wins over closing, so the copied cells are
    // still handed over.
    if (doneAfterRead_)
        Done();
    else if (closeAfterRead_)
        QDialog::reject();
    return result.Ok();
}

Import::SeparatorChoice frmImport::Separators() const {
    return {chkTab_->isChecked(), chkSpace_->isChecked(), chkComma_->isChecked(), chkSemicolon_->isChecked(),
            txtOther_->text().toStdString()};
}

Import::TextOptions frmImport::ReadOptions() const {
    const Import::SeparatorChoice choice = Separators();
    Import::TextOptions options;
    options.fixedLength = optFixedLen_->isChecked();
    // Passed on as the digits typed; nothing is converted here, so a long entry cannot overflow at
    // this point.
    options.lengthText = txtFixedLen_->text().toStdString();
    options.tab = choice.tab;
    options.space = choice.space;
    options.comma = choice.comma;
    options.semicolon = choice.semicolon;
    // The box gives UTF-8, which is also the form that is stored; the reader gets the character in
    // the code page of the font.
    options.other = Import::FromUtf8(choice.other, FontProperties.CodePage);
    return options;
}

// Separators and fixed length exclude each other: true opens the boxes and locks the length, false
// does the reverse.
void frmImport::EnableSeparatorControls(bool enable) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{chkTab_, chkSpace_, chkComma_, chkSemicolon_, txtOther_})
        control->setEnabled(enable);
    txtFixedLen_->setEnabled(!enable);
    const QColor buttonFace = Colors::ToQColor(Colors::kButtonFace);
    for (auto [box, on] : {std::pair{txtOther_, enable}, std::pair{txtFixedLen_, !enable}}) {
        QPalette palette = box->palette();
        // A colour set earlier stays in the box's palette, so the normal background has to be put
        // back as explicitly as the grey one.
        palette.setColor(QPalette::Base, on ? QApplication::palette().color(QPalette::Base) : buttonFace);
        box->setPalette(palette);
    }
}

void frmImport::ShowStatus(const std::string& text, bool warning) {
    Messages::IgnoreErrors([&] {
        statusText_->setText(QString::fromStdString(text));
        StatusLine::ShowRedArrow(*statusPicture_, warning);
    });
}

void frmImport::CopySelection() {
    // Without a current cell there is no range to copy.
    if (!fgdRawData_->currentIndex().isValid())
        return;
    CopyCells(SelectionOf(*fgdRawData_));
}

// Copies a range of the raw grid into the target grid, starting from the target cells selected at
// that moment and following the three option boxes.
void frmImport::CopyCells(const Import::CellRange& range) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Import::TargetChoice choice;
    if (fgdSelectedData_->currentIndex().isValid()) {
        const Import::CellRange target = SelectionOf(*fgdSelectedData_);
        const int current = fgdSelectedData_->currentIndex().column() + 1;
        // The current column comes first, then the far end of the selection. For columns 2 to 4
        // with the current cell in 4 this gives {4, 2}, with the current cell in 2 it gives {2,
        // 4}.
        choice = {current, current == target.firstColumn ? target.lastColumn : target.firstColumn};
    }
    Import::CopyCellRange(rawData_, range, selectedData_, choice,
                          {chkOverwrite_->isChecked(), chkEmpty_->isChecked(), chkLeftToRight_->isChecked()});
    selectedModel_->Reset();
    // The choice serves for one copy; the next one starts without a target column unless the
    // operator selects one again.
    fgdSelectedData_->setCurrentIndex({});
    fgdSelectedData_->clearSelection();
    QApplication::restoreOverrideCursor();
}

void frmImport::Done() {
    if (isReading_) {
        // The reader is still on the call stack, so the window cannot end here. The read is told
        // to stop, and LoadImportFile calls Done again at its end.
        doneAfterRead_ = true;
        cancelRequested_ = true;
        return;
    }
    doneAfterRead_ = false;
    // isVisibleTo asks whether the frame itself is hidden, whatever the state of the window, so
    // the settings are stored just for kinds of file that offer them.
    if (fraSeparators_->isVisibleTo(this))
        Import::SaveSeparatorOptions(Separators(), optFixedLen_->isChecked());
    importDone_ = Import::HandOver(selectedData_, grid_);
    accept();
}

// Cancel and the Escape key both arrive here. During a read they stop it and the window stays open
// with the rows read; a further call then closes it.
void frmImport::reject() {
    if (isReading_) {
        cancelRequested_ = true;
        return;
    }
    QDialog::reject();
}

void frmImport::closeEvent(QCloseEvent* event) {
    if (isReading_) {
        cancelRequested_ = true;
        // Unlike Cancel, closing is remembered: the event is ignored while the reader still uses
        // the window, and LoadImportFile closes it afterwards.
        closeAfterRead_ = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool frmImport::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == txtOther_ || watched == txtFixedLen_)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter starts a read with the new entry and is consumed, as the dialog would otherwise
        // take it as a press of its default button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // An empty separator box is a valid choice, an empty length is not.
            if (watched == txtOther_ || !txtFixedLen_->text().isEmpty())
                LoadImportFile();
            return true;
        }
    }
    // The event is passed on after the layout, so the bar still sees its own mouse release.
    if (watched == picMove_ && event->type() == QEvent::MouseButtonRelease)
        PlaceGrids();
    return QDialog::eventFilter(watched, event);
}

void frmImport::MoveSplitter(int wantedLeftPixels) {
    // The position is kept in twips within the limits: a drag to 1500 is held at 2000. The bar is
    // placed from the limited value, not from the one wanted.
    splitterTwips_ = std::clamp(Twips(wantedLeftPixels), SplitterMin, SplitterMax);
    picMove_->move(Px(splitterTwips_), picMove_->y());
}

// Lays out both grids around splitterTwips_. The left edge of the raw grid and the right edge of
// the target grid stay fixed, so what one grid gains the other loses.
void frmImport::PlaceGrids() {
    fgdRawData_->setGeometry(Px(RawLeft), Px(GridTop), Px(splitterTwips_ - RawGap), Px(GridHeight));
    picMove_->setGeometry(Px(splitterTwips_), Px(GridTop), Px(SplitterWidth), Px(GridHeight));
    const int targetLeft = splitterTwips_ + TargetGap;
    fgdSelectedData_->setGeometry(Px(targetLeft), Px(GridTop), Px(TargetEnd - targetLeft), Px(GridHeight));
}

// A twip is 1/1440 inch: at 96 dpi the client width of 12540 twips makes 836 pixels. Heights are
// converted with the horizontal resolution too.
int frmImport::Px(int twips) const {
    return Catalogue::TwipsToPixels(twips, logicalDpiX());
}

int frmImport::Twips(int pixels) const {
    return Catalogue::PixelsToTwips(pixels, logicalDpiX());
}

// ImportFile prepares the first read and exec shows the window, which starts it. The call returns
// once the window has closed, and its result is taken while the dialog still exists.
bool frmImport::Run(const std::string& importFile, MarkingEditorRules::EditGrid& grid) {
    frmImport dialog(grid, Dialogs::OwnerWindow());
    dialog.ImportFile(importFile);
    dialog.exec();
    return dialog.CancelImport();
}
