/*
 * Builds the format toolbar's buttons and boxes, fills their lists from the current marking's
 * limits, and keeps what they show in step with the working format. ShowSelectionFormat loads the
 * marking's format and hands over to ShowWorking, which sets the boxes and trims values that no
 * longer fit. A user's choice reaches the handler filed under the box's name through RunClick;
 * SelectText and SelectEntry call the same handler for choices made by code, unless eventsEnabled
 * is off. Line count, font height and line distance are worked out in that order, because the
 * later limits depend on the earlier values.
 */
#include "mainwindow/FormatToolbar.h"

#include "data/DataState.h"
#include "data/Database.h"
#include "forms/NamedControl.h"
#include "mainwindow/EndlessCount.h"
#include "model/DeviceTypes.h"
#include "model/FontsGroups.h"
#include "model/FontsMarking.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "model/TagMarking.h"
#include "platform/pump/HandlerGate.h"
#include "shell/ErrorBoundary.h"
#include "shell/FormatToolbarPositions.h"
#include "shell/QtText.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace MainWindow {

namespace {

using FormatToolbarPositions::Style;

constexpr auto& kPositions = FormatToolbarPositions::kMainWindow;

// The buttons that the disabled toolbar releases, and those it also disables.
constexpr std::array<std::string_view, 12> kPressable = {
    "btnBold",     "btnItalic",   "btnUnderline", "btnAlignLeft", "btnAlignCenter", "btnAlignRight",
    "btnAngle000", "btnAngle090", "btnAngle180",  "btnAngle270",  "btnClockwise",   "btnAnticlockwise"};
constexpr std::array<std::string_view, 3> kPlain = {"btnColors", "btnSaveAsDefault", "btnReset"};
// In the order of the angle: ShowWorking takes the index times 900 as the rotation, so index 3 is
// 2700.
constexpr std::array<std::string_view, 4> kAngles = {"btnAngle000", "btnAngle090", "btnAngle180",
                                                     "btnAngle270"};

// Qt makes the first entry current when an empty box receives one, so callers show the wanted
// value after filling; the blocker keeps that from being signalled.
void Fill(QComboBox& box, const std::vector<std::string>& entries) {
    const QSignalBlocker blocker(&box);
    box.clear();
    for (const std::string& entry : entries)
        box.addItem(ToQt(entry));
}

// Reads the number as the system locale writes it, so 3,5 gives 35 where the comma is the decimal
// sign. Text that is no number gives 0.
double TenthsOf(const QString& text) {
    return QLocale::system().toDouble(text) * 10.0;
}

bool Upright(int32_t rotation) {
    return rotation == 0 || rotation == 1800;
}

// The box's face while it takes input, and the button face whenever it is disabled: the disabled
// colour is set too, so that a box disabled later does not keep the white face of an enabled one.
void SetBackground(QWidget& widget, bool enabled) {
    QPalette palette = widget.palette();
    const QColor face = palette.color(QPalette::Button);
    const QColor base = enabled ? QPalette().color(QPalette::Active, QPalette::Base) : face;
    palette.setColor(QPalette::Active, QPalette::Base, base);
    palette.setColor(QPalette::Inactive, QPalette::Base, base);
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
    widget.setPalette(palette);
}

} // namespace

// The list's current entry follows the text shown (none when the text is not listed): Qt puts the
// entry's text back into the box when it acts on the list, and a stale entry would replace the value.
void FormatToolbar::ShowEntry(QComboBox& box, const QString& text) {
    box.setCurrentIndex(box.findText(text));
    box.setEditText(text);
}

// The boxes must be built before ConnectBoxes, which uses margin_ directly. As a child of the
// toolbar the object is deleted with it.
FormatToolbar::FormatToolbar(QToolBar& toolbar) : QObject(&toolbar), toolbar_(toolbar) {
    BuildPositions();
    ConnectBoxes();
}

QComboBox* FormatToolbar::AddBox(QWidget* parent, const char* name, bool readOnly) {
    auto* box = Forms::Named(new QComboBox(parent), name);
    // The box is editable even when typing is barred, because a value missing from the list can
    // then still be shown as text.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->lineEdit()->setReadOnly(readOnly);
    // A list without typing completes nothing: the inline completer would put the first entry into
    // the box on Enter while its text is selected.
    if (readOnly)
        box->setCompleter(nullptr);
    // activated is sent for the user's choices and not for setCurrentIndex, so code that sets an
    // entry has to run the handler itself.
    connect(box, &QComboBox::activated, this,
            [this, box] { Pump::Handlers().Run(*this, [this, box] { RunClick(*box); }); });
    return box;
}

void FormatToolbar::BuildPositions() {
    // These count the containers and button groups handed out so far; the table order decides
    // which placeholders_ entry a container gets, and the boxes below rely on it.
    size_t placeholder = 0;
    size_t group = 0;
    QActionGroup* open = nullptr;
    // Each button's sign fits inside its 20-pixel image with a pixel to spare each side.
    const auto faces = FormatToolbarPositions::SignFaces(kPositions, toolbar_.font(), 13, 18);
    for (size_t i = 0; i < kPositions.size(); ++i) {
        const auto& position = kPositions[i];
        if (position.style == Style::Separator) {
            positions_[i] = toolbar_.addSeparator();
            // A separator ends a run of Group buttons, so the next one starts a new exclusive
            // group; a placeholder leaves the run open.
            open = nullptr;
            continue;
        }
        if (position.style == Style::Placeholder) {
            auto* container = new QWidget(&toolbar_);
            container->setObjectName(position.key.empty() ? QString("picNoOfTags")
                                                          : ToQt(std::string(position.key)));
            placeholders_[placeholder++] = container;
            positions_[i] = toolbar_.addWidget(container);
            positions_[i]->setObjectName(container->objectName());
            continue;
        }
        const QIcon image = FormatToolbarPositions::ButtonIcon(position, faces[i], 20, QColor(30, 30, 30));
        auto* button = new QAction(image, ToQt(std::string(position.key)), &toolbar_);
        button->setObjectName(ToQt(std::string(position.key)));
        button->setFont(faces[i]);
        button->setCheckable(position.style == Style::Check || position.style == Style::Group);
        if (position.style == Style::Group) {
            if (open == nullptr)
                open = groups_[group++] = new QActionGroup(&toolbar_);
            open->addAction(button);
        }
        toolbar_.addAction(button);
        positions_[i] = button;
        connect(button, &QAction::triggered, this, [this, key = position.key] {
            Pump::Handlers().Run(*this, [this, key] { ButtonClick(key); });
        });
    }
    AddBox(placeholders_[0], "cmbFontName", true);
    AddBox(placeholders_[0], "cmbCodePage", true);
    // A height may also be typed and taken with Enter.
    AddBox(placeholders_[0], "cmbFontHeight", false)->setCompleter(nullptr);
    AddBox(placeholders_[0], "cmbFontWidth", true);
    margin_ = new QLineEdit(placeholders_[1]);
    margin_->setObjectName("txtMargin");
    AddBox(placeholders_[2], "cmbLine", true);
    AddBox(placeholders_[2], "cmbLineDistance", true);
    noOfTagsText_ = new QLineEdit(placeholders_[3]);
    noOfTagsText_->setObjectName("txtNoOfTags");
    noOfTagsText_->setReadOnly(true);
    noOfTagsText_->setFrame(false);
    noOfTagsText_->setFocusPolicy(Qt::NoFocus);
    QPalette face = noOfTagsText_->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    noOfTagsText_->setPalette(face);
    QComboBox* tagCount = AddBox(placeholders_[3], "cmbNoOfTags", false);
    SetClickHandler("cmbNoOfTags", [this] { TagCountEntered(); });
    // The filters go in after the font height and tag count boxes exist, because eventFilter looks
    // up both line edits on a key press.
    tagCount->lineEdit()->installEventFilter(this);
    SetValidator(*tagCount, [this] { return TagCountEntered(); });
    Box("cmbFontHeight")->lineEdit()->installEventFilter(this);
}

// A height that is no number, zero or negative is replaced by the working height without running
// the handler; a usable one goes the way of a chosen entry. entering_ keeps a nested entry out
// while FontHeightClick shows messages or moves the focus.
void FormatToolbar::FontHeightEntered() {
    if (entering_)
        return;
    const EntryRunning running(entering_);
    QComboBox& box = *Box("cmbFontHeight");
    const std::optional<double> height = EnteredNumber(box.currentText().toStdString());
    if (!height || *height <= 0.0) {
        ShowEntry(box, QString::fromStdString(FormatTenths(ActiveMarkingFormat().FontHeight)));
        return;
    }
    RunClick(box);
}

// The box shows the text AlterEndlessCount answers even if the count is refused. If the call
// throws, accepted stays false and eventFilter brings the focus back; a call during a running
// entry answers true so that the focus may move.
bool FormatToolbar::TagCountEntered() {
    if (entering_)
        return true;
    const EntryRunning running(entering_);
    QComboBox& box = *Box("cmbNoOfTags");
    bool accepted = false;
    Messages::Guard("frmQuillenstrand.cmbNoOfTags", [&] {
        const EndlessCountResult result = AlterEndlessCount(box.currentText().toStdString());
        box.setEditText(ToQt(result.shown));
        accepted = result.accepted;
    });
    if (accepted)
        if (QWidget* dummy = toolbar_.window()->findChild<QWidget*>("txtDummy"))
            dummy->setFocus();
    return accepted;
}

void FormatToolbar::SetValidator(QWidget& widget, std::function<bool()> validate) {
    widget.installEventFilter(this);
    validators_.emplace_back(&widget, std::move(validate));
}

bool FormatToolbar::eventFilter(QObject* watched, QEvent* event) {
    QComboBox* tagCount = Box("cmbNoOfTags");
    if (event->type() == QEvent::KeyPress && watched == Box("cmbFontHeight")->lineEdit()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter is handled here and swallowed, so Qt's own treatment of the key in the box
            // does not follow.
            FontHeightEntered();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && watched == tagCount->lineEdit()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            TagCountEntered();
            return true;
        }
    }
    // The selection waits for the event loop: a mouse press that gave the focus would otherwise
    // set the cursor and drop it again.
    if (watched == margin_ && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, margin_, [this] { margin_->selectAll(); });
    if (watched == margin_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            MarginEntered();
            return true;
        }
    }
    // A focus lost to another window (a question box, a menu) is not leaving the box.
    const auto lostToWindow = [event] {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    };
    // entering_ is set while an entry is being taken, so the focus it moves away itself is not
    // validated a second time.
    if (event->type() == QEvent::FocusOut && !entering_ && !lostToWindow()) {
        for (const auto& [widget, validate] : validators_) {
            if (widget != watched || validate())
                continue;
            // The focus is still changing hands during FocusOut, so it is fetched back once the
            // event has been dealt with.
            QTimer::singleShot(0, widget, [target = static_cast<QWidget*>(widget)] { target->setFocus(); });
        }
    }
    return QObject::eventFilter(watched, event);
}

// Null when no position has the key. Callers with fixed keys use the result unchecked, so a key
// must stay the same in the table and in the lists here.
QAction* FormatToolbar::Button(std::string_view key) const {
    for (QAction* action : positions_)
        if (action != nullptr && action->objectName().toStdString() == key)
            return action;
    return nullptr;
}

QWidget* FormatToolbar::Placeholder(int32_t index) const {
    switch (index) {
    case 1:
        return placeholders_[0];
    case 11:
        return placeholders_[1];
    case 21:
        return placeholders_[2];
    case 30:
        return placeholders_[3];
    default:
        return nullptr;
    }
}

QComboBox* FormatToolbar::Box(std::string_view name) const {
    return toolbar_.findChild<QComboBox*>(ToQt(std::string(name)));
}

// Twips in one pixel, 1440 being an inch: 15 at 96 dpi. A resolution reported as 0 counts as 96
// and avoids a division by zero.
double FormatToolbar::Tx() const {
    const int dpi = toolbar_.logicalDpiX();
    return 1440.0 / (dpi > 0 ? dpi : 96);
}

// The namespace-qualified call is the free function that works out the places; without the
// qualifier the name would mean this method.
void FormatToolbar::ArrangeFormatToolbar(bool showCodePage) {
    const FormatToolbarLayout layout = MainWindow::ArrangeFormatToolbar(showCodePage, Tx());
    const int height = std::max(toolbar_.iconSize().height() + 6, Box("cmbFontName")->sizeHint().height());
    const auto place = [height](QWidget* widget, const ControlPlace& at) {
        widget->setGeometry(at.left, at.top, at.width, at.height > 0 ? at.height : height);
    };
    const std::array<std::pair<int32_t, int32_t>, 4> widths = {{{0, layout.fontButton},
                                                                {1, layout.marginButton},
                                                                {2, layout.linesButton},
                                                                {3, layout.tagCountButton}}};
    for (const auto& [index, width] : widths)
        placeholders_[static_cast<size_t>(index)]->setFixedSize(width, height);
    place(Box("cmbFontName"), layout.fontName);
    place(Box("cmbCodePage"), layout.codePage);
    Box("cmbCodePage")->setVisible(showCodePage);
    place(Box("cmbFontHeight"), layout.fontHeight);
    place(Box("cmbFontWidth"), layout.fontWidth);
    place(margin_, layout.margin);
    place(Box("cmbLine"), layout.line);
    place(Box("cmbLineDistance"), layout.lineDistance);
    place(noOfTagsText_, layout.noOfTagsText);
    place(Box("cmbNoOfTags"), layout.noOfTags);
}

// Margins are in thousandths of a millimetre, so 2500 becomes 25 tenths for FormatTenths. A
// disabled box is emptied, yet the format keeps its margin.
void FormatToolbar::SetMarginBox(bool enabled, int32_t margin) {
    margin_->setEnabled(enabled);
    margin_->setText(enabled ? ToQt(FormatTenths(margin / 100.0)) : QString());
    SetBackground(*margin_, enabled);
}

void FormatToolbar::DisableToolbar() {
    for (const char* name : {"cmbFontName", "cmbFontHeight", "cmbFontWidth", "cmbLine", "cmbLineDistance"})
        Box(name)->setEnabled(false);
    // The lists of font names and widths stay filled, since ResetToolbar builds them and
    // ShowSelectionFormat just enables their boxes again.
    for (const char* name : {"cmbCodePage", "cmbFontHeight", "cmbLine", "cmbLineDistance"})
        Fill(*Box(name), {});
    SetMarginBox(false, 0);
    for (std::string_view key : kPressable)
        Button(key)->setEnabled(false);
    for (std::string_view key : kPlain)
        Button(key)->setEnabled(false);
    // setChecked does not send triggered, so releasing the buttons applies nothing.
    for (std::string_view key : kPressable)
        Button(key)->setChecked(false);
    Position(30)->setVisible(false);
    ClearDisplayedFormat();
    ArrangeFormatToolbar(false);
}

void FormatToolbar::ResetToolbar() {
    // Forgetting the name and size makes the next empty marking load its defaults instead of the
    // last format shown.
    displayedLabelName.clear();
    currentMarkingWidth = 0;
    currentMarkingHeight = 0;
    if (CurrentProject != -1) {
        // An empty tag means no device class has been set up yet; the width list is filled then
        // and kept when the class changes.
        if (tag.empty()) {
            Fill(*Box("cmbFontWidth"), FontWidthRange);
            // The old state is put back rather than true, so a caller that had events off keeps
            // them off.
            const bool enabled = eventsEnabled;
            eventsEnabled = false;
            if (!FontWidthRange.empty())
                SelectEntry(*Box("cmbFontWidth"), DefaultFontWidthIndex(FontWidthRange.size()));
            eventsEnabled = enabled;
        }
        // The first seven characters of the device type stand for its class; projects of the same
        // class keep the font list.
        const std::string deviceClass = CurrentProjectRecord().DeviceType.substr(0, 7);
        if (deviceClass != tag) {
            tag = deviceClass;
            Fill(*Box("cmbFontName"), FontNameEntries(tag));
            const bool enabled = eventsEnabled;
            eventsEnabled = false;
            if (Box("cmbFontName")->count() > 0)
                SelectEntry(*Box("cmbFontName"), 0);
            eventsEnabled = enabled;
        }
    } else {
        tag.clear();
        Fill(*Box("cmbFontName"), {});
        Fill(*Box("cmbFontWidth"), {});
    }
    DisableToolbar();
}

void FormatToolbar::ClearDisplayedFormat() {
    displayedLabelName.clear();
    if (RadialMarkingMode != FlagFalse)
        TagMarking::InitRadialMarkingFormat(displayedRadialFormat);
    else
        TagMarking::InitMarkingFormat(displayedFormat);
}

void FormatToolbar::ShowSelectionFormat() {
    const bool radial = RadialMarkingMode != FlagFalse;
    Box("cmbFontName")->setEnabled(true);
    Box("cmbFontWidth")->setEnabled(true);
    const std::string& deviceType = DeviceState.CurrentDeviceType;
    const FormatButtonStates states = SelectionButtonStates(deviceType, radial);
    Button("btnBold")->setEnabled(states.boldItalic);
    Button("btnItalic")->setEnabled(states.boldItalic);
    for (const char* key :
         {"btnAlignLeft", "btnAlignCenter", "btnAlignRight", "btnSaveAsDefault", "btnReset"})
        Button(key)->setEnabled(true);
    Button("btnColors")->setEnabled(states.colors);
    // Buttons the selection does not offer are released as well as disabled, otherwise a state
    // from the previous marking would stay visible.
    for (std::string_view key :
         std::array<std::string_view, 5>{"btnUnderline", kAngles[0], kAngles[1], kAngles[2], kAngles[3]}) {
        Button(key)->setEnabled(states.underlineAndAngles);
        if (!states.underlineAndAngles)
            Button(key)->setChecked(false);
    }
    for (const char* key : {"btnClockwise", "btnAnticlockwise"}) {
        Button(key)->setEnabled(states.directions);
        if (!states.directions)
            Button(key)->setChecked(false);
    }
    const LabelRecord& label = CurrentLabelRecord();
    Position(30)->setVisible(ShowsTagCount(label.LabelType));
    // Loading comes before showing, because ShowWorking reads the working format and the current
    // sizes. A failed load leaves the toolbar disabled.
    if (!(radial ? LoadRadialMarkingFormat() : LoadMarkingFormat())) {
        DisableToolbar();
        return;
    }
    const std::string fontName = ActiveMarkingFormat().FontName;
    Messages::IgnoreErrors([&] {
        const int32_t charSet = Fonts::LoadTrueTypeFont();
        ActiveMarkingFormat().CharSet = charSet;
    });
    ActiveMarkingFormat().Inverse = 0;
    ShowWorking(radial);
    // ShowWorking has put the font's group name into the box by now; a font named differently gets
    // the code page box, whose entries are then built from the same text.
    ArrangeFormatToolbar(Box("cmbFontName")->currentText().toStdString() != fontName);
    FillCodePageList(fontName);
}

void FormatToolbar::FillCodePageList(const std::string& fontName) {
    QComboBox& box = *Box("cmbCodePage");
    Fill(box, {});
    const CodePageList list = CodePageEntries(Box("cmbFontName")->currentText().toStdString(), fontName);
    Fill(box, list.entries);
    if (list.selected >= 0) {
        const bool enabled = eventsEnabled;
        eventsEnabled = false;
        SelectEntry(box, list.selected);
        eventsEnabled = enabled;
    }
}

void FormatToolbar::SetPenOrToolForHeight() {
    MarkingFormatCore& format = ActiveMarkingFormat();
    const int32_t height = format.FontHeight;
    const std::string& deviceType = CurrentProjectRecord().DeviceType;
    int32_t position = 0;
    if (Common::IsDeviceClass(deviceType, Common::DeviceClass::Plotter)) {
        // A position that is not above 0 leaves the format's pen as it is, and the tool below is
        // treated alike; devices of other classes are left alone.
        position = PositionIn(PenList, Database::PenOfFontHeight(height));
        if (position > 0)
            format.PlotterPen = position;
    } else if (Common::IsDeviceClass(deviceType, Common::DeviceClass::Engraver)) {
        position = PositionIn(EngravingToolList, Database::EngravingToolOfFontHeight(height));
        if (position > 0)
            format.EngravingTool = position;
    }
}

void FormatToolbar::SetListEnabled(QComboBox& box) {
    const bool enabled = ListEnabled(static_cast<size_t>(box.count()));
    box.setEnabled(enabled);
    SetBackground(box, enabled);
}

void FormatToolbar::FillFontHeightList() {
    const bool radial = RadialMarkingMode != FlagFalse;
    const int16_t lines = ActiveMarkingFormat().LineCount;
    const TagMarking::FontLimits limits =
        radial ? TagMarking::GetFontLimits(lines, 0, currentRadialWidth)
               : TagMarking::GetFontLimits(lines, currentMarkingWidth, currentMarkingHeight);
    fontLimits = {limits.Height, limits.HeightAscDesc, limits.Width, limits.WidthAscDesc};
    const int32_t limit = radial || Upright(WorkingMarkingFormat.Rotation) ? limits.Height : limits.Width;
    QComboBox& box = *Box("cmbFontHeight");
    Fill(box, FontHeightEntries(limit));
    SetListEnabled(box);
}

void FormatToolbar::FillLineCountList() {
    const bool upright = RadialMarkingMode != FlagFalse || Upright(WorkingMarkingFormat.Rotation);
    QComboBox& box = *Box("cmbLine");
    // Entry 0 counts lines stacked over the height, entry 1 over the width; ShowWorking has to set
    // them beforehand.
    Fill(box, LineCountEntries(maxLineCounts[upright ? 0 : 1]));
    SetListEnabled(box);
}

int32_t FormatToolbar::FillLineDistanceList() {
    const bool radial = RadialMarkingMode != FlagFalse;
    // Room across the lines in tenths of a millimetre: a height of 10000 gives 100, and a
    // remainder is dropped.
    const int32_t available = radial                                   ? currentRadialWidth / 100
                              : Upright(WorkingMarkingFormat.Rotation) ? currentMarkingHeight / 100
                                                                       : currentMarkingWidth / 100;
    const MarkingFormatCore& format = ActiveMarkingFormat();
    const LineDistanceList list =
        LineDistanceEntries(format.LineCount, format.FontHeight, available, versalHeightsValid);
    QComboBox& box = *Box("cmbLineDistance");
    Fill(box, list.entries);
    SetListEnabled(box);
    return list.shownIndex;
}

// An AscDesc limit of 0 counts as missing and gives way to the plain one. A height of 50 under a
// limit of 35 is cut to 3.5, and selecting it runs FontHeightClick, which carries the change on.
void FormatToolbar::UpdateFontHeightList() {
    FillFontHeightList();
    const bool radial = RadialMarkingMode != FlagFalse;
    const auto either = [this](size_t preferred, size_t fallback) {
        return fontLimits[preferred] != 0 ? fontLimits[preferred] : fontLimits[fallback];
    };
    const int32_t limit = radial || Upright(WorkingMarkingFormat.Rotation) ? either(1, 0) : either(3, 2);
    const int32_t height = ActiveMarkingFormat().FontHeight;
    SelectText(*Box("cmbFontHeight"), ToQt(FormatTenths(std::min(height, limit))));
}

void FormatToolbar::UpdateLineCountList() {
    QComboBox& box = *Box("cmbLine");
    // The value is read before the list is filled, since filling clears the box.
    const int32_t shown = box.currentText().isEmpty() ? 0 : box.currentText().toInt();
    FillLineCountList();
    // A count at or above the last entry becomes the last entry: 5 turns into 3 if the list ends
    // there. Even an unchanged count runs LineClick, by which a turn of the text gets applied.
    if (box.count() > 0 && shown >= box.itemText(box.count() - 1).toInt())
        SelectText(box, box.itemText(box.count() - 1));
    else
        SelectText(box, QString::number(shown));
}

void FormatToolbar::UpdateLineDistanceList() {
    QComboBox& box = *Box("cmbLineDistance");
    const int32_t shown = RoundHalfEven(TenthsOf(box.currentText()));
    const int32_t index = FillLineDistanceList();
    if (box.count() == 0)
        return;
    // Without a distance so far the suggested entry is taken; otherwise the value is held between
    // the first and last entry. With 0.5 to 0.9 listed, 12 tenths becomes 0.9 and 7 stays 0.7.
    // Comparing whole tenths avoids unequal fractions.
    if (shown == 0)
        SelectText(box, box.itemText(index));
    else if (RoundHalfEven(TenthsOf(box.itemText(0))) > shown)
        SelectText(box, box.itemText(0));
    else if (RoundHalfEven(TenthsOf(box.itemText(box.count() - 1))) < shown)
        SelectText(box, box.itemText(box.count() - 1));
    else
        SelectText(box, ToQt(FormatTenths(shown)));
}

void FormatToolbar::EnableMarginBox(bool enabled) {
    SetMarginBox(enabled, ActiveMarkingFormat().Margin);
}

void FormatToolbar::PressIf(std::string_view key, bool pressed) {
    if (QAction* button = Button(key))
        button->setChecked(pressed);
}

void FormatToolbar::ShowWorkingFormat() {
    ShowWorking(false);
}

void FormatToolbar::ShowWorkingRadialFormat() {
    ShowWorking(true);
}

// Both formats share these fields; the straight one alone has rotation, bold, italic and underline.
void FormatToolbar::ShowWorking(bool radial) {
    using Messages::IgnoreErrors;
    MarkingFormat& linear = WorkingMarkingFormat;
    RadialMarkingFormat& ring = WorkingRadialMarkingFormat;
    // A reference to the shared part of either format, so the cuts made below go straight into the
    // working format.
    MarkingFormatCore& shown = radial ? static_cast<MarkingFormatCore&>(ring) : linear;
    int16_t& lineCount = shown.LineCount;
    int32_t& fontHeight = shown.FontHeight;
    int32_t& linePitch = shown.LinePitch;
    int32_t& margin = shown.Margin;
    const int32_t alignment = shown.Alignment;
    const std::string& fontName = shown.FontName;
    const bool upright = radial || Upright(linear.Rotation);

    // The steps that look values up are wrapped one by one, so a box that fails does not keep the
    // later ones from being set.
    IgnoreErrors([&] {
        const TagMarking::HeightRatios ratios =
            radial ? TagMarking::GetHeightRatios(0, currentRadialWidth)
                   : TagMarking::GetHeightRatios(currentMarkingWidth, currentMarkingHeight);
        maxLineCounts = {ratios.AcrossHeight, ratios.AcrossWidth};
    });
    eventsEnabled = false;
    IgnoreErrors([&] { ShowEntry(*Box("cmbFontName"), ToQt(Fonts::GetFontGroup(fontName))); });
    IgnoreErrors([&] { ShowEntry(*Box("cmbFontWidth"), QString::number(shown.FontWidth)); });
    if (!radial) {
        PressIf("btnBold", linear.Bold >= 700);
        PressIf("btnItalic", linear.Italic != 0);
        PressIf("btnUnderline", linear.Underline != 0);
    }
    if (alignment == 0)
        PressIf("btnAlignLeft", true);
    else if (alignment == 2)
        PressIf("btnAlignRight", true);
    else if (alignment == 6)
        PressIf("btnAlignCenter", true);
    if (!radial) {
        const int64_t extent = Upright(linear.Rotation) ? currentMarkingWidth : currentMarkingHeight;
        // Computed in 64 bits so that doubling cannot overflow. With an extent of 10000 a margin
        // of 5000 is dropped to 0, as MarginEntered would refuse it.
        if (int64_t{margin} * 2 >= extent)
            margin = 0;
    }
    SetMarginBox(alignment != 6, margin);
    if (radial) {
        PressIf(ring.Direction != 0 ? "btnAnticlockwise" : "btnClockwise", true);
    } else {
        for (size_t i = 0; i < kAngles.size(); ++i)
            if (linear.Rotation == static_cast<int32_t>(i) * 900)
                PressIf(kAngles[i], true);
    }
    // The line count is settled first, since FillFontHeightList passes it to the limits; the line
    // distances follow last because they need both count and height.
    IgnoreErrors([&] {
        FillLineCountList();
        lineCount = static_cast<int16_t>(std::min<int32_t>(lineCount, maxLineCounts[upright ? 0 : 1]));
        ShowEntry(*Box("cmbLine"), QString::number(lineCount));
    });
    const auto setOrigin = [&] {
        if (!radial)
            TagMarking::SetTextOrigin(currentMarkingWidth, currentMarkingHeight);
    };
    IgnoreErrors([&] {
        FillFontHeightList();
        QComboBox& box = *Box("cmbFontHeight");
        if (box.count() > 0) {
            // The last entry is taken as the largest, so the list must be in ascending order.
            const int32_t largest = RoundHalfEven(TenthsOf(box.itemText(box.count() - 1)));
            if (largest < fontHeight) {
                fontHeight = largest;
                IgnoreErrors([&] { shown.CellHeight = TagMarking::CellHeightOf(fontHeight); });
                IgnoreErrors([&] { shown.CharWidth = TagMarking::CharWidthOf(fontHeight, shown.FontWidth); });
                // A cut height starts again with no gap between the lines: 35 tenths gives a pitch
                // of 3500, which the line distance step below then lifts to the smallest listed
                // one if needed.
                linePitch = fontHeight * 100;
                IgnoreErrors(setOrigin);
            }
        }
        ShowEntry(box, ToQt(FormatTenths(fontHeight)));
    });
    IgnoreErrors([&] {
        FillLineDistanceList();
        QComboBox& box = *Box("cmbLineDistance");
        if (box.count() > 0) {
            // Entries are gaps in tenths, while the pitch includes the height and counts
            // thousandths: a last entry of 0.8 with a height of 35 gives 800 + 3500 = 4300, and a
            // greater pitch is cut to that.
            const int64_t largest = int64_t{RoundHalfEven(TenthsOf(box.itemText(box.count() - 1)))} * 100 +
                                    int64_t{fontHeight} * 100;
            const int64_t smallest =
                int64_t{RoundHalfEven(TenthsOf(box.itemText(0)))} * 100 + int64_t{fontHeight} * 100;
            if (linePitch > largest || linePitch < smallest) {
                linePitch = static_cast<int32_t>(linePitch > largest ? largest : smallest);
                IgnoreErrors(setOrigin);
            }
        }
        // The way back from pitch to gap: 4300 / 100 - 35 = 8 tenths.
        ShowEntry(box, ToQt(FormatTenths(linePitch / 100.0 - fontHeight)));
    });
    // Set to true whatever it was on entry, so a caller that wants events off has to switch them
    // off again.
    eventsEnabled = true;
}

void FormatToolbar::SelectEntry(QComboBox& box, int32_t index) {
    {
        const QSignalBlocker blocker(&box);
        box.setCurrentIndex(index);
    }
    if (eventsEnabled)
        RunClick(box);
}

void FormatToolbar::SetClickHandler(std::string_view box, std::function<void()> handler) {
    clickHandlers_.emplace_back(std::string(box), std::move(handler));
}

void FormatToolbar::RunClick(QComboBox& box) {
    const std::string name = box.objectName().toStdString();
    // Handlers filed under one name run in the order they were added; for a box without a handler
    // nothing happens.
    for (const auto& [owner, handler] : clickHandlers_)
        if (owner == name && handler)
            handler();
}

} // namespace MainWindow
