/*
 * Builds the editors' shared window from tables of places in twips and passes mouse, zoom and
 * scroll input to the rules behind Editor(), whose drawing on surface_ paintEvent copies out.
 * AddFrames comes before AddCommandButtons, which fills those frames, and AddZoomAndScrolling
 * follows because it looks two of the buttons up by name. The scroll bar it makes has to exist
 * before the first resize event, since resizeEvent uses it without a check. A change of the bar
 * runs Scrolled, which shifts controls and canvas together.
 */
#include "layouteditors/LayoutEditorWindow.h"

#include "forms/NamedControl.h"
#include "forms/NumberBox.h"
#include "forms/WindowLook.h"
#include "forms/WindowPlace.h"
#include "platform/dialogs/OwnerWindow.h"
#include "shell/MouseButtons.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "shellwidgets/LanguageWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace LayoutEditors {

namespace {

constexpr double TwipsPerInch = 1440;

// A frame's rows of command buttons: the first row's top (twips) and the buttons a row. Zoom and undo
// stand one button a row: their frames, half the column wide, hold no two of their captions side by
// side.
struct CommandRow {
    const char* frame;
    std::span<const char* const> names;
    int top;
    int perRow;
};
constexpr const char* EditNames[] = {"cmdCopyComponent", "cmdDeleteComponent", "cmdDeleteLayout"};
constexpr const char* AlignNames[] = {"cmdAlignLeft",   "cmdAlignTop",     "cmdAlignRight",
                                      "cmdAlignBottom", "cmdAlignHCenter", "cmdAlignVCenter"};
constexpr const char* ZoomNames[] = {"cmdEnlarge", "cmdReduce"};
constexpr const char* UndoNames[] = {"cmdUndo", "cmdRedo"};
constexpr CommandRow CommandRows[] = {{"fraEdit", EditNames, 360, 3},
                                      {"fraAlign", AlignNames, 330, 3},
                                      {"fraZoom", ZoomNames, 360, 1},
                                      {"fraUndo", UndoNames, 360, 1}};

} // namespace

// The image's size goes through PixelsX and PixelsY, which read metrics_, so metrics_ has to stay
// declared before surface_ in the class.
LayoutEditorWindow::LayoutEditorWindow(QWidget* owner, const ScreenMetrics& metrics, const char* name,
                                       int designWidth, int designHeight)
    : QDialog(owner), metrics_(metrics), surface_(PixelsX(designWidth), PixelsY(designHeight)),
      designWidth_(designWidth), designHeight_(designHeight) {
    setObjectName(name);
    Language::SetDesignCaption(*this, name);
    setModal(true);
    // A press on the label takes the focus as a press on a control does, so that the coordinate box
    // it leaves takes its value first, or refuses it and the press does nothing.
    setFocusPolicy(Qt::ClickFocus);
}

int LayoutEditorWindow::PixelsX(double twips) const {
    return static_cast<int>(std::lround(twips / metrics_.twipsPerPixelX));
}

int LayoutEditorWindow::PixelsY(double twips) const {
    return static_cast<int>(std::lround(twips / metrics_.twipsPerPixelY));
}

void LayoutEditorWindow::Place(QWidget* widget, int left, int top, int width, int height) const {
    widget->setGeometry(PixelsX(left), PixelsY(top), PixelsX(width), PixelsY(height));
}

// Only direct children of the window belong in this list: what stands inside a frame moves with it
// and would be shifted twice.
void LayoutEditorWindow::KeepScrolled(QWidget* widget, int top) {
    widget->setProperty("Tag", QString::number(top));
    scrolled_.push_back(widget);
}

std::map<std::string, QGroupBox*> LayoutEditorWindow::AddFrames(std::span<const Placement> frames) {
    std::map<std::string, QGroupBox*> made;
    for (const Placement& f : frames) {
        auto* frame = Forms::Keyed<QGroupBox>(this, f.name);
        Place(frame, f.left, f.top, f.width, f.height);
        KeepScrolled(frame, f.top);
        made[f.name] = frame;
    }
    return made;
}

void LayoutEditorWindow::AddButtons(std::span<const Placement> buttons) {
    for (const Placement& b : buttons) {
        auto* button = Forms::Keyed<QPushButton>(this, b.name);
        Place(button, b.left, b.top, b.width, b.height);
        KeepScrolled(button, b.top);
    }
}

void LayoutEditorWindow::AddLabelSize(QGroupBox* frame) {
    Place(Forms::Named(new QLineEdit(frame), "txtWidth"), 200, 330, 1300, 330);
    Place(Forms::Keyed<QLabel>(frame, "lblX"), 1700, 330, 300, 330);
    Place(Forms::Named(new QLineEdit(frame), "txtHeight"), 2100, 330, 1300, 330);
    // Reaches every line edit the frame holds by now, so a box meant for typing has to be added
    // after this call.
    for (auto* box : frame->findChildren<QLineEdit*>())
        box->setReadOnly(true);
}

void LayoutEditorWindow::AddCommandButtons(const std::map<std::string, QGroupBox*>& frames) {
    for (const CommandRow& row : CommandRows) {
        QGroupBox* frame = frames.at(row.frame);
        int at = 0;
        for (const char* name : row.names) {
            auto* button = Forms::Keyed<QPushButton>(frame, name);
            // The frame needs its size by now: its pixel width is turned back into twips and
            // shared out inside margins of 120. A frame of 3840 twips with three buttons a row
            // gives 1200 each; the fifth button (at = 4) then stands at left 1320, one row of 420
            // down, and is 1140 wide.
            const int width = (frame->width() * metrics_.twipsPerPixelX - 240) / row.perRow;
            Place(button, 120 + (at % row.perRow) * width, row.top + (at / row.perRow) * 420, width - 60,
                  375);
            ++at;
        }
    }
}

QAction* LayoutEditorWindow::AddZoomAndScrolling() {
    // Null unless AddCommandButtons ran first; the connections and the menu entries below rely on
    // both.
    cmdEnlarge_ = findChild<QPushButton*>("cmdEnlarge");
    cmdReduce_ = findChild<QPushButton*>("cmdReduce");
    connect(cmdEnlarge_, &QPushButton::clicked, this, [this] {
        Editor().Enlarge();
        FitWidth();
    });
    connect(cmdReduce_, &QPushButton::clicked, this, [this] {
        Editor().Reduce();
        FitWidth();
    });

    scbVertical_ = new QScrollBar(Qt::Vertical, this);
    scbVertical_->setObjectName("scbVertical");
    scbVertical_->setMinimum(0);
    scbVertical_->setVisible(false);
    connect(scbVertical_, &QScrollBar::valueChanged, this, &LayoutEditorWindow::Scrolled);

    mnuPopup_ = new QMenu(this);
    mnuPopup_->setObjectName("mnuPopup");
    QAction* enlarge = mnuPopup_->addAction("popupEnlarge");
    enlarge->setObjectName("popupEnlarge");
    QAction* reduce = mnuPopup_->addAction("popupReduce");
    reduce->setObjectName("popupReduce");
    QAction* lock = mnuPopup_->addAction("popupLock");
    lock->setObjectName("popupLock");
    lock->setCheckable(true);
    // Goes through the button, so the entry does nothing while the button is disabled and
    // otherwise takes the same path, window width included.
    connect(enlarge, &QAction::triggered, this, [this] {
        if (cmdEnlarge_->isEnabled())
            cmdEnlarge_->click();
    });
    connect(reduce, &QAction::triggered, this, [this] {
        if (cmdReduce_->isEnabled())
            cmdReduce_->click();
    });
    return lock;
}

void LayoutEditorWindow::Translate() {
    Forms::LoadWindowLook(*this, {.menuCaptions = true, .backColors = true, .icon = true});
    resize(PixelsX(designWidth_), PixelsY(designHeight_));
}

// The rules give the outer width while resize takes the client area's, so both side borders come
// off: 9000 twips at 15 a pixel with a border of 4 give 600 - 8 = 592.
void LayoutEditorWindow::FitWidth() {
    const int width = PixelsX(Editor().WindowWidthTwips()) - 2 * metrics_.frameWidth;
    resize(std::max(width, 1), height());
}

void LayoutEditorWindow::SetToolTips(std::span<NumberBox* const> boxes,
                                     std::span<QRadioButton* const> options,
                                     std::initializer_list<const char*> furtherButtons) {
    for (NumberBox* box : boxes)
        box->setToolTip(QString::fromStdString(ToolTipTexts.Text("txtCoordinates")));
    for (const CommandRow& row : CommandRows)
        for (const char* name : row.names)
            SetButtonToolTip(name);
    for (const char* name : furtherButtons)
        SetButtonToolTip(name);
    for (QRadioButton* option : options)
        option->setToolTip(QString::fromStdString(ToolTipTexts.Text("optComponentType")));
}

void LayoutEditorWindow::SetButtonToolTip(const char* name) {
    if (auto* button = findChild<QPushButton*>(name); button != nullptr && ToolTipTexts.Contains(name))
        button->setToolTip(QString::fromStdString(ToolTipTexts.Text(name)));
}

// Each place is worked out from the design top, not from where the widget stands, so rounding does
// not add up over many moves: a top of 1500 twips at 15 a pixel is 100, and position 30 puts it at
// 70.
void LayoutEditorWindow::Scrolled(int position) {
    for (QWidget* w : scrolled_)
        w->move(w->x(), PixelsY(w->property("Tag").toString().toDouble()) - position);
    Editor().ScrollTo(position);
}

void LayoutEditorWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, surface_.Image());
}

void LayoutEditorWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (surface_.Width() != width() || surface_.Height() != height()) {
        surface_.Resize(width(), height());
        Editor().DrawLayout();
    }
    // The window's height is judged by its client area: captions and borders differ between
    // platforms, and the design height of the window is its client area's plus 450 twips of them.
    // A greatest outer height is the frame's as the window manager draws it.
    const int designClient = PixelsY(designHeight_);
    // This resize can bring another event of its own; height() afterwards is already the reduced
    // one, on which the scroll bar decision below is based.
    if (height() > GreatestHeight())
        resize(width(), GreatestHeight());
    if (height() < designClient) {
        scbVertical_->setGeometry(width() - metrics_.scrollBarExtent, 0, metrics_.scrollBarExtent, height());
        const int maximum = Editor().ScrollMaximum(height());
        // A window grown taller needs less scrolling, so a value past the new maximum is lowered,
        // and through valueChanged the controls and the canvas follow.
        if (scbVertical_->value() > maximum)
            scbVertical_->setValue(maximum);
        scbVertical_->setMaximum(maximum);
        scbVertical_->setVisible(true);
    } else {
        // Going back to 0 runs Scrolled if the bar had moved, so the controls return to their
        // design tops before the bar disappears.
        scbVertical_->setValue(0);
        scbVertical_->setVisible(false);
    }
}

// What the frame adds to the client area comes off the limit: 9000 twips at 15 a pixel are 600,
// and with 30 pixels of title bar and borders the client area may have 570. Without a limit the
// design height stands.
int LayoutEditorWindow::GreatestHeight() const {
    const int designClient = PixelsY(designHeight_);
    if (greatestOuterTwips_ <= 0)
        return designClient;
    return std::min(designClient,
                    PixelsY(greatestOuterTwips_) - (WindowPlace::FrameRect(*this).height() - height()));
}

void LayoutEditorWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The frame the window manager draws may differ from the one expected before.
    if (greatestOuterTwips_ > 0)
        WindowPlace::PlaceByFrame(*this, [this] {
            if (height() > GreatestHeight())
                resize(width(), GreatestHeight());
        });
}

void LayoutEditorWindow::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    const int32_t button = MouseButtons::ButtonOf(event->button());
    if (Editor().OpensPopup(button)) {
        mnuPopup_->popup(event->globalPosition().toPoint());
        return;
    }
    Editor().MouseDown(button, MouseButtons::ShiftOf(event->modifiers()), static_cast<float>(at.x()),
                       static_cast<float>(at.y()));
}

void LayoutEditorWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    // A move has no single button of its own, so the set of buttons held down is passed, unlike in
    // a press.
    Editor().MouseMove(MouseButtons::ButtonsOf(event->buttons()), MouseButtons::ShiftOf(event->modifiers()),
                       static_cast<float>(at.x()), static_cast<float>(at.y()));
}

void LayoutEditorWindow::mouseReleaseEvent(QMouseEvent*) {
    Editor().MouseUp();
}

// The name is a view that need not end in a null character, so its length goes along. The search
// descends into the frames, and a name with no push button changes nothing.
void LayoutEditorWindow::SetControlEnabled(std::string_view controlName, bool enabled) {
    if (auto* button =
            findChild<QPushButton*>(QString::fromUtf8(controlName.data(), qsizetype(controlName.size()))))
        button->setEnabled(enabled);
}

ScreenMetrics ScreenMetricsOf(const QWidget& widget) {
    ScreenMetrics m;
    if (const QScreen* screen = widget.screen())
        m.screenWidth = screen->geometry().width();
    // Whole twips a pixel: 96 dpi gives 15, and 192 dpi gives 7.5, rounded to 8. The floor of 1
    // keeps later divisions from meeting 0 at very high resolutions.
    m.twipsPerPixelX = std::max(1, static_cast<int>(std::lround(TwipsPerInch / widget.logicalDpiX())));
    m.twipsPerPixelY = std::max(1, static_cast<int>(std::lround(TwipsPerInch / widget.logicalDpiY())));
    m.frameWidth = widget.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    m.scrollBarExtent = widget.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return m;
}

EditorOwner ActiveOwner() {
    QWidget* owner = Dialogs::OwnerWindow();
    return {owner, owner != nullptr ? ScreenMetricsOf(*owner) : ScreenMetrics{}};
}

} // namespace LayoutEditors
