#include "layouteditors/frmTagLayout.h"

#include "catalogue/widgets/SaveAsPanel.h"
#include "layouteditors/NamedControl.h"
#include "layouteditors/TagLayoutApply.h"
#include "layouteditors/frmTextMeasure.h"
#include "model/ProjectState.h"
#include "output/device/NVPlotCalls.h"
#include "shell/Colors.h"
#include "shell/FontsForms.h"
#include "shell/LanguageWindow.h"
#include "shell/MouseButtons.h"
#include "shell/NumberText.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "shell/forms/NumberBox.h"

#include <QApplication>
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
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

using LayoutEditors::NamedControl;

using LayoutEditors::ComponentChoice;

// Design geometry, twips.
constexpr int DesignClientWidth = 7500;
constexpr int DesignClientHeight = 10500;
constexpr double TwipsPerInch = 1440;

struct Placement {
    const char* name;
    int left, top, width, height;
};

constexpr Placement Frames[] = {
    {"fraLabelSize", 105, 105, 3690, 825},     {"fraAddComponent", 105, 1005, 3690, 2400},
    {"fraEdit", 105, 3480, 3690, 960},         {"fraAlign", 105, 4515, 3690, 1275},
    {"fraCoordinates", 105, 5865, 3690, 1905}, {"fraZoom", 105, 7845, 1740, 960},
    {"fraUndo", 2040, 7845, 1740, 960},
};
constexpr Placement SaveAsFrame = {"fraSaveAs", 105, 8880, 3690, 1500};
constexpr Placement Buttons[] = {{"cmdSaveAs", 945, 9000, 1950, 375},
                                 {"cmdApply", 945, 9450, 1950, 375},
                                 {"cmdCancel", 945, 9900, 1950, 375}};

constexpr std::array<const char*, 6> OptionNames = {"optMarking", "optFrame",     "optRadialMarking",
                                                    "optEllipse", "optRectangle", "optSeparator"};
constexpr std::array<ComponentChoice, 6> OptionChoices = {
    ComponentChoice::Marking, ComponentChoice::FramedMarking, ComponentChoice::RadialMarking,
    ComponentChoice::Ellipse, ComponentChoice::Rectangle,     ComponentChoice::Separator};
// The box each caption stands above.
constexpr std::array<int, LayoutEditors::CoordinateCaptionCount> CaptionBox = {0, 1, 2, 3, 0, 1, 2, 3,
                                                                               0, 1, 2, 3, 4, 5, 2, 3};
constexpr std::array<std::array<int, 2>, LayoutEditors::CoordinateBoxCount> BoxPlaces = {
    {{160, 630}, {2100, 630}, {160, 1395}, {2100, 1395}, {160, 630}, {2100, 630}}};
constexpr const char* ButtonToolTips[] = {"cmdCopyComponent", "cmdDeleteComponent", "cmdDeleteLayout",
                                          "cmdAlignLeft",     "cmdAlignTop",        "cmdAlignRight",
                                          "cmdAlignBottom",   "cmdAlignHCenter",    "cmdAlignVCenter",
                                          "cmdEnlarge",       "cmdReduce",          "cmdUndo",
                                          "cmdRedo",          "cmdSaveLayout",      "cmdCancelSave"};

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

frmTagLayout::frmTagLayout(QWidget* owner, const LayoutEditors::ScreenMetrics& metrics)
    : QDialog(owner), metrics_(metrics), rules_(*this, metrics_),
      surface_(Pixels(DesignClientWidth), Pixels(DesignClientHeight)) {
    setObjectName("frmTagLayout");
    Language::SetDesignCaption(*this, "frmTagLayout");
    setModal(true);
    setMouseTracking(false);
    BuildControls();
}

int frmTagLayout::Pixels(double twips) const {
    return static_cast<int>(std::lround(twips / metrics_.twipsPerPixelX));
}

void frmTagLayout::BuildControls() {
    const auto place = [this](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(Pixels(left), static_cast<int>(std::lround(double(top) / metrics_.twipsPerPixelY)),
                       Pixels(width),
                       static_cast<int>(std::lround(double(height) / metrics_.twipsPerPixelY)));
    };
    std::map<std::string, QGroupBox*> frames;
    for (const Placement& f : Frames) {
        auto* frame = NamedControl<QGroupBox>(this, f.name);
        place(frame, f.left, f.top, f.width, f.height);
        frame->setProperty("Tag", QString::number(f.top));
        frames[f.name] = frame;
        scrolled_.push_back(frame);
    }
    QGroupBox* size = frames["fraLabelSize"];
    place(NamedControl<QLineEdit>(size, "txtWidth"), 200, 330, 1300, 330);
    place(NamedControl<QLabel>(size, "lblX"), 1700, 360, 300, 270);
    place(NamedControl<QLineEdit>(size, "txtHeight"), 2100, 330, 1300, 330);
    for (auto* box : size->findChildren<QLineEdit*>())
        box->setReadOnly(true);

    for (size_t i = 0; i < OptionNames.size(); ++i) {
        options_[i] = NamedControl<QRadioButton>(frames["fraAddComponent"], OptionNames[i]);
        place(options_[i], 200, 300 + 340 * static_cast<int>(i), 3300, 300);
        connect(options_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                rules_.choice = OptionChoices[i];
        });
    }
    options_[0]->setChecked(true);

    const auto buttonRow = [&](QGroupBox* frame, std::initializer_list<const char*> names, int top,
                               int perRow) {
        int at = 0;
        for (const char* name : names) {
            auto* button = NamedControl<QPushButton>(frame, name);
            const int width = (frame->width() * metrics_.twipsPerPixelX - 240) / perRow;
            place(button, 120 + (at % perRow) * width, top + (at / perRow) * 420, width - 60, 375);
            ++at;
        }
    };
    buttonRow(frames["fraEdit"], {"cmdCopyComponent", "cmdDeleteComponent", "cmdDeleteLayout"}, 360, 3);
    buttonRow(frames["fraAlign"],
              {"cmdAlignLeft", "cmdAlignTop", "cmdAlignRight", "cmdAlignBottom", "cmdAlignHCenter",
               "cmdAlignVCenter"},
              330, 3);
    buttonRow(frames["fraZoom"], {"cmdEnlarge", "cmdReduce"}, 360, 2);
    buttonRow(frames["fraUndo"], {"cmdUndo", "cmdRedo"}, 360, 2);
    const std::pair<const char*, LayoutEditors::AlignCommand> aligns[] = {
        {"cmdAlignLeft", LayoutEditors::AlignCommand::Left},
        {"cmdAlignTop", LayoutEditors::AlignCommand::Top},
        {"cmdAlignRight", LayoutEditors::AlignCommand::Right},
        {"cmdAlignBottom", LayoutEditors::AlignCommand::Bottom},
        {"cmdAlignHCenter", LayoutEditors::AlignCommand::HCenter},
        {"cmdAlignVCenter", LayoutEditors::AlignCommand::VCenter}};
    for (const auto& [name, command] : aligns)
        connect(findChild<QPushButton*>(name), &QPushButton::clicked, this,
                [this, command] { rules_.Align(command); });
    connect(findChild<QPushButton*>("cmdCopyComponent"), &QPushButton::clicked, this,
            [this] { rules_.CopyComponent(); });
    connect(findChild<QPushButton*>("cmdDeleteComponent"), &QPushButton::clicked, this,
            [this] { rules_.DeleteComponents(); });

    QGroupBox* coordinates = frames["fraCoordinates"];
    for (int box = 0; box < LayoutEditors::CoordinateBoxCount; ++box) {
        boxes_[box] = new NumberBox(coordinates);
        boxes_[box]->setObjectName("txtCoordinates");
        place(boxes_[box], BoxPlaces[box][0], BoxPlaces[box][1], 1425, 330);
        NumberBox* numberBox = boxes_[box];
        numberBox->SetCheck([numberBox, box](const std::string& text) {
            const std::optional<std::string> formatted = LayoutEditors::FormatCoordinate(box, text);
            if (formatted)
                numberBox->setText(Q(*formatted));
            return formatted.has_value();
        });
        numberBox->installEventFilter(this);
        connect(numberBox, &QLineEdit::returnPressed, this, [this, box] { EnterCoordinate(box); });
    }
    for (int c = 0; c < LayoutEditors::CoordinateCaptionCount; ++c) {
        captions_[c] = NamedControl<QLabel>(coordinates, LayoutEditors::CoordinateCaptions[c]);
        const auto& at = BoxPlaces[CaptionBox[c]];
        place(captions_[c], at[0], at[1] - 315, 1425, 270);
    }

    for (const Placement& b : Buttons) {
        auto* button = NamedControl<QPushButton>(this, b.name);
        place(button, b.left, b.top, b.width, b.height);
        button->setProperty("Tag", QString::number(b.top));
        scrolled_.push_back(button);
    }
    cmdSaveAs_ = findChild<QPushButton*>("cmdSaveAs");
    cmdApply_ = findChild<QPushButton*>("cmdApply");
    cmdCancel_ = findChild<QPushButton*>("cmdCancel");
    cmdEnlarge_ = findChild<QPushButton*>("cmdEnlarge");
    fraSaveAs_ = new SaveAsPanel(this);
    Language::SetDesignCaption(*fraSaveAs_, SaveAsFrame.name);
    place(fraSaveAs_, SaveAsFrame.left, SaveAsFrame.top, SaveAsFrame.width, SaveAsFrame.height);
    fraSaveAs_->setProperty("Tag", QString::number(SaveAsFrame.top));
    scrolled_.push_back(fraSaveAs_);
    connect(findChild<QPushButton*>("cmdDeleteLayout"), &QPushButton::clicked, this, [this] {
        rules_.DeleteLayout();
        cmdCancel_->setFocus(Qt::OtherFocusReason);
    });
    connect(cmdApply_, &QPushButton::clicked, this, [this] {
        if (LayoutEditors::ApplyLayout(rules_.layout))
            accept();
    });
    connect(cmdSaveAs_, &QPushButton::clicked, this, [this] {
        if (LayoutEditors::ConfirmWithoutTextAreas(rules_.layout) &&
            fraSaveAs_->Open(CurrentSegmentRecord().ElementName, "frmTagLayout.cmdSaveAs"))
            ShowSaveAs(true);
    });
    connect(fraSaveAs_, &SaveAsPanel::saveClicked, this, [this] {
        const LayoutEditors::SaveResult result = LayoutEditors::SaveLayout(
            rules_.layout, fraSaveAs_->Name(), fraSaveAs_->Target(CurrentSegmentRecord().ElementName));
        if (result == LayoutEditors::SaveResult::Saved)
            accept();
    });
    connect(fraSaveAs_, &SaveAsPanel::cancelClicked, this, [this] { ShowSaveAs(false); });
    cmdReduce_ = findChild<QPushButton*>("cmdReduce");
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(findChild<QPushButton*>("cmdUndo"), &QPushButton::clicked, this, [this] { rules_.Undo(); });
    connect(findChild<QPushButton*>("cmdRedo"), &QPushButton::clicked, this, [this] { rules_.Redo(); });
    connect(cmdEnlarge_, &QPushButton::clicked, this, [this] {
        rules_.Enlarge();
        FitWidth();
    });
    connect(cmdReduce_, &QPushButton::clicked, this, [this] {
        rules_.Reduce();
        FitWidth();
    });

    scbVertical_ = new QScrollBar(Qt::Vertical, this);
    scbVertical_->setObjectName("scbVertical");
    scbVertical_->setMinimum(0);
    scbVertical_->setVisible(false);
    connect(scbVertical_, &QScrollBar::valueChanged, this, &frmTagLayout::Scrolled);

    mnuPopup_ = new QMenu(this);
    mnuPopup_->setObjectName("mnuPopup");
    QAction* enlarge = mnuPopup_->addAction("popupEnlarge");
    enlarge->setObjectName("popupEnlarge");
    QAction* reduce = mnuPopup_->addAction("popupReduce");
    reduce->setObjectName("popupReduce");
    popupLock_ = mnuPopup_->addAction("popupLock");
    popupLock_->setObjectName("popupLock");
    popupLock_->setCheckable(true);
    popupSeparator_ = mnuPopup_->addSeparator();
    popupSeparator_->setObjectName("popupSeparator");
    popupMeasure_ = mnuPopup_->addAction("popupMeasure");
    popupMeasure_->setObjectName("popupMeasure");
    connect(enlarge, &QAction::triggered, this, [this] {
        if (cmdEnlarge_->isEnabled())
            cmdEnlarge_->click();
    });
    connect(reduce, &QAction::triggered, this, [this] {
        if (cmdReduce_->isEnabled())
            cmdReduce_->click();
    });
    connect(popupLock_, &QAction::toggled, this, [this](bool on) { rules_.dragLocked = on; });
    connect(popupMeasure_, &QAction::triggered, this, [this] { rules_.Measure(); });
    SetMeasureItemsVisible(false);
}

bool frmTagLayout::Load() {
    move(static_cast<int>(1000 / metrics_.twipsPerPixelX), static_cast<int>(1000 / metrics_.twipsPerPixelY));
    Language::SetCaptions(*this);
    Language::SetMenuCaptions(*this);
    Fonts::InitFormFonts(*this);
    Colors::ApplyBackColors(this);
    Colors::ApplyIcon(this);
    resize(Pixels(DesignClientWidth),
           static_cast<int>(std::lround(double(DesignClientHeight) / metrics_.twipsPerPixelY)));
    if (!rules_.Load())
        return false;
    SetupControls();
    FitWidth();
    return true;
}

void frmTagLayout::SetupControls() {
    const LabelLayout& l = rules_.layout;
    findChild<QLineEdit*>("txtWidth")->setText(Q(NumberText::Format(l.LabelWidth / 100.0, 2)));
    findChild<QLineEdit*>("txtHeight")->setText(Q(NumberText::Format(l.LabelHeight / 100.0, 2)));
    findChild<QLabel*>("lblX")->setVisible(true);
    if (const std::optional<bool> radial = rules_.RadialMarkingAllowed())
        options_[2]->setEnabled(*radial);
    ShowCoordinates({});
    for (NumberBox* box : boxes_)
        box->setToolTip(Q(ToolTipTexts.Text("txtCoordinates")));
    for (const char* name : ButtonToolTips)
        if (auto* button = findChild<QPushButton*>(name); button != nullptr && ToolTipTexts.Contains(name))
            button->setToolTip(Q(ToolTipTexts.Text(name)));
    for (QRadioButton* option : options_)
        option->setToolTip(Q(ToolTipTexts.Text("optComponentType")));
    if (DesignerOpen) {
        cmdSaveAs_->setVisible(false);
        const auto raise = [this](QPushButton* button, int pixels, int twips) {
            button->move(button->x(), button->y() - pixels);
            button->setProperty("Tag", QString::number(button->property("Tag").toString().toInt() - twips));
        };
        raise(cmdApply_, 15, 225);
        raise(cmdCancel_, 10, 150);
    }
}

void frmTagLayout::ShowSaveAs(bool show) {
    // The panel stands where the three buttons are.
    for (QPushButton* button : {cmdSaveAs_, cmdApply_, cmdCancel_})
        button->setVisible(!show);
    fraSaveAs_->setVisible(show);
    if (show)
        fraSaveAs_->raise();
    else
        cmdSaveAs_->setFocus(Qt::OtherFocusReason);
}

void frmTagLayout::FitWidth() {
    const int width =
        static_cast<int>(std::lround(double(rules_.WindowWidthTwips()) / metrics_.twipsPerPixelX)) -
        2 * metrics_.frameWidth;
    resize(std::max(width, 1), height());
}

void frmTagLayout::Scrolled(int position) {
    for (QWidget* w : scrolled_)
        w->move(w->x(), static_cast<int>(
                            std::lround(w->property("Tag").toString().toDouble() / metrics_.twipsPerPixelY)) -
                            position);
    rules_.ScrollTo(position);
}

void frmTagLayout::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, surface_.Image());
}

void frmTagLayout::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (surface_.Width() != width() || surface_.Height() != height()) {
        surface_.Resize(width(), height());
        rules_.DrawLayout();
    }
    // The window's height is judged by its client area: captions and borders differ between
    // platforms, and the design height of the window is its client area's plus 450 twips of them.
    const int designClient =
        static_cast<int>(std::lround(double(DesignClientHeight) / metrics_.twipsPerPixelY));
    if (height() < designClient) {
        scbVertical_->setGeometry(width() - metrics_.scrollBarExtent, 0, metrics_.scrollBarExtent, height());
        const int maximum = rules_.ScrollMaximum(height());
        if (scbVertical_->value() > maximum)
            scbVertical_->setValue(maximum);
        scbVertical_->setMaximum(maximum);
        scbVertical_->setVisible(true);
    } else {
        if (height() != designClient)
            resize(width(), designClient);
        scbVertical_->setValue(0);
        scbVertical_->setVisible(false);
    }
}

void frmTagLayout::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    const int32_t button = MouseButtons::ButtonOf(event->button());
    if (rules_.OpensPopup(button)) {
        mnuPopup_->popup(event->globalPosition().toPoint());
        return;
    }
    rules_.MouseDown(button, MouseButtons::ShiftOf(event->modifiers()), static_cast<float>(at.x()),
                     static_cast<float>(at.y()));
}

void frmTagLayout::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    rules_.MouseMove(MouseButtons::ButtonsOf(event->buttons()), MouseButtons::ShiftOf(event->modifiers()),
                     static_cast<float>(at.x()), static_cast<float>(at.y()));
}

void frmTagLayout::mouseReleaseEvent(QMouseEvent*) {
    rules_.MouseUp();
}

void frmTagLayout::done(int result) {
    if (!DesignerOpen)
        NVPlotCalls::ResetPlotter();
    QDialog::done(result);
}

void frmTagLayout::EnterCoordinate(int box) {
    std::array<std::string, LayoutEditors::CoordinateBoxCount> texts;
    for (int b = 0; b < LayoutEditors::CoordinateBoxCount; ++b)
        texts[b] = boxes_[b]->text().toStdString();
    const std::optional<int> next = rules_.EnterCoordinate(box, texts);
    boxes_[box]->setText(Q(texts[box]));
    if (next)
        boxes_[*next]->setFocus(Qt::OtherFocusReason);
}

bool frmTagLayout::eventFilter(QObject* watched, QEvent* event) {
    // A box taking the focus selects its whole text.
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

void frmTagLayout::ShowCoordinates(const LayoutEditors::CoordinateView& view) {
    for (int box = 0; box < LayoutEditors::CoordinateBoxCount; ++box) {
        boxes_[box]->setVisible(LayoutEditors::BoxVisible(view.row, box));
        if (view.texts[box])
            boxes_[box]->setText(Q(*view.texts[box]));
    }
    for (int c = 0; c < LayoutEditors::CoordinateCaptionCount; ++c)
        captions_[c]->setVisible(
            LayoutEditors::CaptionVisible(view.row, LayoutEditors::CoordinateCaptions[c]));
}

std::string frmTagLayout::CoordinateText(int box) const {
    return boxes_.at(static_cast<size_t>(box))->text().toStdString();
}

void frmTagLayout::SetEditButtons(const LayoutEditors::EditButtons& b) {
    const auto enable = [this](const char* name, bool on) { findChild<QPushButton*>(name)->setEnabled(on); };
    enable("cmdCopyComponent", b.copyComponent);
    enable("cmdDeleteComponent", b.deleteComponent);
    enable("cmdDeleteLayout", b.deleteLayout);
    for (const char* name : {"cmdAlignLeft", "cmdAlignTop", "cmdAlignRight", "cmdAlignBottom"})
        enable(name, b.alignEdges);
    for (const char* name : {"cmdAlignHCenter", "cmdAlignVCenter"})
        enable(name, b.alignCentres);
    cmdSaveAs_->setEnabled(b.saveAs);
}

void frmTagLayout::SetZoomButtons(const LayoutEditors::ZoomButtons& buttons) {
    cmdEnlarge_->setEnabled(buttons.enlarge);
    cmdReduce_->setEnabled(buttons.reduce);
}

void frmTagLayout::SetMeasureItemsVisible(bool visible) {
    popupSeparator_->setVisible(visible);
    popupMeasure_->setVisible(visible);
}

void frmTagLayout::SetMouseState(LayoutEditors::MouseState state) {
    setCursor(state == LayoutEditors::MouseState::Drawing ? Qt::CrossCursor : Qt::ArrowCursor);
}

void frmTagLayout::MeasureWithPen(const LayoutEditors::MeasureRequest& request) {
    frmTextMeasure dialog(
        this, [this](int box, const std::string& text) { boxes_.at(size_t(box))->setText(Q(text)); });
    dialog.Open(request);
    dialog.exec();
}

void frmTagLayout::SetControlEnabled(std::string_view controlName, bool enabled) {
    if (auto* button =
            findChild<QPushButton*>(QString::fromUtf8(controlName.data(), qsizetype(controlName.size()))))
        button->setEnabled(enabled);
}

namespace LayoutEditors {

ScreenMetrics ScreenMetricsOf(const QWidget& widget) {
    ScreenMetrics m;
    if (const QScreen* screen = widget.screen())
        m.screenWidth = screen->geometry().width();
    m.twipsPerPixelX = std::max(1, static_cast<int>(std::lround(TwipsPerInch / widget.logicalDpiX())));
    m.twipsPerPixelY = std::max(1, static_cast<int>(std::lround(TwipsPerInch / widget.logicalDpiY())));
    m.frameWidth = widget.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    m.scrollBarExtent = widget.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return m;
}

void OpenTagLayout(const std::string& labelName, int32_t frameType, int32_t labelWidth, int32_t labelHeight,
                   int32_t frameRadius) {
    QWidget* owner = QApplication::activeWindow();
    const ScreenMetrics metrics = owner != nullptr ? ScreenMetricsOf(*owner) : ScreenMetrics{};
    frmTagLayout window(owner, metrics);
    TagLayoutEditor& rules = window.Rules();
    rules.SetLabelName(labelName);
    rules.SetFrameType(static_cast<int16_t>(frameType));
    rules.SetLabelWidth(labelWidth);
    rules.SetLabelHeight(labelHeight);
    rules.SetFrameRadius(frameRadius);
    if (window.Load())
        window.exec();
}

} // namespace LayoutEditors
