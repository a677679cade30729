#include "layouteditors/frmDrillings.h"

#include "layouteditors/NamedControl.h"
#include "layouteditors/frmTagLayout.h"
#include "shell/Colors.h"
#include "shell/FontsForms.h"
#include "shell/LanguageWindow.h"
#include "shell/MouseButtons.h"
#include "shell/NumberText.h"
#include "shell/Texts.h"
#include "shell/forms/NumberBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using LayoutEditors::DrillingChoice;
using LayoutEditors::NamedControl;

// Design geometry, twips.
constexpr int DesignClientWidth = 7500;
constexpr int DesignClientHeight = 10800;

struct Placement {
    const char* name;
    int left, top, width, height;
};

constexpr Placement Frames[] = {
    {"fraLabelSize", 105, 105, 3690, 825},     {"fraOutline", 105, 1005, 3690, 1215},
    {"fraAddDrilling", 105, 2295, 3690, 2130}, {"fraEdit", 105, 4500, 3690, 960},
    {"fraAlign", 105, 5535, 3690, 1260},       {"fraCoordinates", 105, 6870, 3690, 1890},
    {"fraZoom", 105, 8835, 1740, 960},         {"fraUndo", 2055, 8835, 1740, 960},
};
constexpr Placement Buttons[] = {{"cmdApply", 945, 9900, 1950, 375}, {"cmdCancel", 945, 10350, 1950, 375}};

constexpr std::array<const char*, 4> OptionNames = {"optCircular", "optCircularWithIndents", "optRectangular",
                                                    "optOval"};
constexpr std::array<DrillingChoice, 4> OptionChoices = {DrillingChoice::Circular,
                                                         DrillingChoice::CircularWithIndents,
                                                         DrillingChoice::Rectangular, DrillingChoice::Oval};
// The box each caption stands above.
constexpr std::array<int, 8> CaptionBox = {0, 1, 0, 1, 2, 3, 2, 3};
constexpr std::array<std::array<int, 2>, LayoutEditors::DrillingBoxCount> BoxPlaces = {
    {{160, 630}, {2100, 630}, {160, 1395}, {2100, 1395}}};
constexpr const char* ButtonToolTips[] = {"cmdCopyComponent", "cmdDeleteComponent", "cmdDeleteLayout",
                                          "cmdAlignLeft",     "cmdAlignTop",        "cmdAlignRight",
                                          "cmdAlignBottom",   "cmdAlignHCenter",    "cmdAlignVCenter",
                                          "cmdEnlarge",       "cmdReduce",          "cmdUndo",
                                          "cmdRedo"};

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

frmDrillings::frmDrillings(QWidget* owner, const LayoutEditors::ScreenMetrics& metrics)
    : QDialog(owner), metrics_(metrics), surface_(PixelsX(DesignClientWidth), PixelsY(DesignClientHeight)),
      rules_(*this, metrics_) {
    setObjectName("frmDrillings");
    Language::SetDesignCaption(*this, "frmDrillings");
    setModal(true);
    BuildControls();
}

int frmDrillings::PixelsX(double twips) const {
    return static_cast<int>(std::lround(twips / metrics_.twipsPerPixelX));
}

int frmDrillings::PixelsY(double twips) const {
    return static_cast<int>(std::lround(twips / metrics_.twipsPerPixelY));
}

void frmDrillings::BuildControls() {
    const auto place = [this](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(PixelsX(left), PixelsY(top), PixelsX(width), PixelsY(height));
    };
    std::map<std::string, QGroupBox*> frames;
    for (const Placement& f : Frames) {
        auto* frame = NamedControl<QGroupBox>(this, f.name);
        place(frame, f.left, f.top, f.width, f.height);
        frame->setProperty("Tag", QString::number(f.top));
        frames[f.name] = frame;
        scrolled_.push_back(frame);
    }
    auto* line = new QFrame(this);
    line->setObjectName("LineSeparator");
    line->setFrameShape(QFrame::VLine);
    place(line, 3900, 0, 15, DesignClientHeight);

    QGroupBox* size = frames["fraLabelSize"];
    place(NamedControl<QLineEdit>(size, "txtWidth"), 200, 330, 1300, 330);
    place(NamedControl<QLabel>(size, "lblX"), 1700, 360, 300, 270);
    place(NamedControl<QLineEdit>(size, "txtHeight"), 2100, 330, 1300, 330);
    for (auto* box : size->findChildren<QLineEdit*>()) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
    }

    QGroupBox* outline = frames["fraOutline"];
    chkRound_ = NamedControl<QCheckBox>(outline, "chkRound");
    place(chkRound_, 200, 300, 3300, 300);
    place(NamedControl<QLabel>(outline, "lblRadius"), 200, 720, 1200, 270);
    cmbRadius_ = NamedControl<QComboBox>(outline, "cmbRadius", false);
    place(cmbRadius_, 1450, 690, 1200, 330);
    place(NamedControl<QLabel>(outline, "lblMillimeter"), 2750, 720, 600, 270);
    connect(chkRound_, &QCheckBox::toggled, this, &frmDrillings::RoundClicked);
    connect(cmbRadius_, &QComboBox::activated, this,
            [this](int index) { rules_.RadiusChosen(cmbRadius_->itemText(index).toStdString()); });
    RoundClicked(false);

    QGroupBox* add = frames["fraAddDrilling"];
    for (size_t i = 0; i < OptionNames.size(); ++i) {
        options_[i] = NamedControl<QRadioButton>(add, OptionNames[i]);
        place(options_[i], 200, 300 + 340 * static_cast<int>(i), 3300, 300);
    }
    for (size_t i : {size_t{0}, size_t{2}, size_t{3}})
        connect(options_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) {
                rules_.choice = OptionChoices[i];
                lastOption_ = options_[i];
            }
        });
    options_[0]->setChecked(true);
    connect(options_[1], &QRadioButton::clicked, this, [this] {
        if (!rules_.CircularWithIndentsChosen()) {
            // The drillings stay: a group is drawn only into an empty layout.
            (lastOption_ != nullptr ? lastOption_ : options_[0])->setChecked(true);
            return;
        }
        cmbIndents_->setEnabled(true);
    });
    cmbIndents_ = NamedControl<QComboBox>(add, "cmbIndents", false);
    place(cmbIndents_, 200, 1680, 3300, 330);
    connect(cmbIndents_, &QComboBox::activated, this, [this](int entry) {
        if (const std::optional<int> back = rules_.IndentsChosen(entry)) {
            const QSignalBlocker quiet(cmbIndents_);
            cmbIndents_->setCurrentIndex(*back);
        }
    });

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

    QGroupBox* coordinates = frames["fraCoordinates"];
    for (int box = 0; box < LayoutEditors::DrillingBoxCount; ++box) {
        NumberBox* numberBox = boxes_[box] = new NumberBox(coordinates);
        numberBox->setObjectName("txtCoordinates");
        numberBox->setProperty("Index", box);
        place(numberBox, BoxPlaces[box][0], BoxPlaces[box][1], 1425, 330);
        numberBox->SetCheck([this, box](const std::string&) {
            const auto texts = rules_.ValidateCoordinate(box, BoxTexts());
            if (texts)
                ShowCoordinates(*texts);
            return texts.has_value();
        });
        numberBox->installEventFilter(this);
        connect(numberBox, &QLineEdit::returnPressed, this, [this, box] { EnterCoordinate(box); });
    }
    for (size_t c = 0; c < captions_.size(); ++c) {
        captions_[c] = NamedControl<QLabel>(coordinates, LayoutEditors::DrillingCaptionNames[c]);
        const auto& at = BoxPlaces[static_cast<size_t>(CaptionBox[c])];
        place(captions_[c], at[0], at[1] - 315, 1425, 270);
    }

    for (const Placement& b : Buttons) {
        auto* button = NamedControl<QPushButton>(this, b.name);
        place(button, b.left, b.top, b.width, b.height);
        button->setProperty("Tag", QString::number(b.top));
        scrolled_.push_back(button);
    }
    cmdCancel_ = findChild<QPushButton*>("cmdCancel");
    cmdEnlarge_ = findChild<QPushButton*>("cmdEnlarge");
    cmdReduce_ = findChild<QPushButton*>("cmdReduce");
    const auto on = [this](const char* name, auto&& action) {
        connect(findChild<QPushButton*>(name), &QPushButton::clicked, this, action);
    };
    on("cmdCancel", [this] { reject(); });
    on("cmdApply", [this] {
        if (rules_.Apply())
            accept();
    });
    const auto deleted = [this] { cmdCancel_->setFocus(Qt::OtherFocusReason); };
    on("cmdCopyComponent", [this] { rules_.CopyComponent(); });
    on("cmdDeleteComponent", [this, deleted] {
        rules_.DeleteComponent();
        deleted();
    });
    on("cmdDeleteLayout", [this, deleted] {
        rules_.DeleteLayout();
        deleted();
    });
    on("cmdAlignLeft", [this] { rules_.AlignLeft(); });
    on("cmdAlignTop", [this] { rules_.AlignTop(); });
    on("cmdAlignRight", [this] { rules_.AlignRight(); });
    on("cmdAlignBottom", [this] { rules_.AlignBottom(); });
    on("cmdAlignHCenter", [this] { rules_.AlignHCenter(); });
    on("cmdAlignVCenter", [this] { rules_.AlignVCenter(); });
    on("cmdUndo", [this] {
        rules_.Undo();
        AfterHistory();
    });
    on("cmdRedo", [this] {
        rules_.Redo();
        AfterHistory();
    });
    on("cmdEnlarge", [this] {
        rules_.Enlarge();
        FitWidth();
    });
    on("cmdReduce", [this] {
        rules_.Reduce();
        FitWidth();
    });

    scbVertical_ = new QScrollBar(Qt::Vertical, this);
    scbVertical_->setObjectName("scbVertical");
    scbVertical_->setMinimum(0);
    scbVertical_->setSingleStep(20);
    scbVertical_->setPageStep(200);
    scbVertical_->setVisible(false);
    connect(scbVertical_, &QScrollBar::valueChanged, this, &frmDrillings::Scrolled);

    mnuPopup_ = new QMenu(this);
    mnuPopup_->setObjectName("mnuPopup");
    QAction* enlarge = mnuPopup_->addAction("popupEnlarge");
    enlarge->setObjectName("popupEnlarge");
    QAction* reduce = mnuPopup_->addAction("popupReduce");
    reduce->setObjectName("popupReduce");
    QAction* lock = mnuPopup_->addAction("popupLock");
    lock->setObjectName("popupLock");
    lock->setCheckable(true);
    connect(enlarge, &QAction::triggered, this, [this] {
        if (cmdEnlarge_->isEnabled())
            cmdEnlarge_->click();
    });
    connect(reduce, &QAction::triggered, this, [this] {
        if (cmdReduce_->isEnabled())
            cmdReduce_->click();
    });
    connect(lock, &QAction::toggled, this, [this](bool locked) { rules_.locked = locked; });
}

void frmDrillings::Load(const LayoutEditors::DrillingsOpening& opening) {
    rules_.SetContainerLabelName(opening.labelName);
    rules_.SetFrameType(opening.frameType);
    rules_.SetLabelWidth(opening.labelWidth);
    rules_.SetLabelHeight(opening.labelHeight);
    rules_.SetFrameRadius(opening.frameRadius);
    move(PixelsX(1000), PixelsY(1000));
    Language::SetCaptions(*this);
    Language::SetMenuCaptions(*this);
    Fonts::InitFormFonts(*this);
    Colors::ApplyBackColors(this);
    Colors::ApplyIcon(this);
    resize(PixelsX(DesignClientWidth), PixelsY(DesignClientHeight));
    {
        const QSignalBlocker quiet(cmbIndents_);
        cmbIndents_->clear();
        for (const char* key : LayoutEditors::IndentEntryKeys)
            cmbIndents_->addItem(Q(Others.Text(key)));
    }
    rules_.Load();
    InitControls(opening.outline);
    if (rules_.layout.FrameRadius > 0)
        chkRound_->setChecked(true);
    rules_.EndLoad();
    FitWidth();
}

void frmDrillings::InitControls(int32_t outline) {
    const LabelLayout& l = rules_.layout;
    findChild<QLineEdit*>("txtWidth")->setText(Q(NumberText::FormatHalfAway(l.LabelWidth / 100.0, 2)));
    findChild<QLineEdit*>("txtHeight")->setText(Q(NumberText::FormatHalfAway(l.LabelHeight / 100.0, 2)));
    findChild<QLabel*>("lblX")->setVisible(true);
    findChild<QGroupBox*>("fraOutline")->setEnabled(outline == 0);
    chkRound_->setEnabled(outline == 0);
    for (NumberBox* box : boxes_)
        box->setToolTip(Q(ToolTipTexts.Text("txtCoordinates")));
    for (const char* name : ButtonToolTips)
        if (ToolTipTexts.Contains(name))
            findChild<QPushButton*>(name)->setToolTip(Q(ToolTipTexts.Text(name)));
    for (QRadioButton* option : options_)
        option->setToolTip(Q(ToolTipTexts.Text("optComponentType")));
}

void frmDrillings::RoundClicked(bool checked) {
    for (const char* name : {"lblRadius", "lblMillimeter"})
        findChild<QLabel*>(name)->setEnabled(checked);
    if (!checked) {
        {
            const QSignalBlocker quiet(cmbRadius_);
            cmbRadius_->clear();
        }
        cmbRadius_->setEnabled(false);
        rules_.RoundUnchecked();
        return;
    }
    const std::vector<std::string> entries = rules_.RadiusEntries();
    const int32_t chosen = rules_.RadiusEntryOfFrame(entries);
    {
        const QSignalBlocker quiet(cmbRadius_);
        cmbRadius_->clear();
        for (const std::string& entry : entries)
            cmbRadius_->addItem(Q(entry));
        cmbRadius_->setCurrentIndex(chosen);
    }
    cmbRadius_->setEnabled(true);
    if (chosen >= 0)
        rules_.RadiusChosen(entries[static_cast<size_t>(chosen)]);
    else
        rules_.DrawLayout();
}

void frmDrillings::AfterHistory() {
    const float radius = rules_.layout.FrameRadius;
    if (radius == 0) {
        chkRound_->setChecked(false);
    } else if (!chkRound_->isChecked()) {
        chkRound_->setChecked(true);
    } else {
        const QSignalBlocker quiet(cmbRadius_);
        cmbRadius_->setCurrentIndex(cmbRadius_->findText(Q(NumberText::FormatHalfAway(radius / 100.0, 1))));
    }
    rules_.recordUndo = true;
}

void frmDrillings::FitWidth() {
    const int width = PixelsX(rules_.WindowWidthTwips()) - 2 * metrics_.frameWidth;
    resize(std::max(width, 1), height());
}

void frmDrillings::Scrolled(int position) {
    for (QWidget* w : scrolled_)
        w->move(w->x(), PixelsY(w->property("Tag").toString().toDouble()) - position);
    rules_.ScrollTo(position);
}

void frmDrillings::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, surface_.Image());
}

void frmDrillings::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (surface_.Width() != width() || surface_.Height() != height()) {
        surface_.Resize(width(), height());
        rules_.DrawLayout();
    }
    // The window's height is judged by its client area: captions and borders differ between
    // platforms, and the greatest outer height of the design is the client area's plus 450 twips of them.
    const int designClient = PixelsY(DesignClientHeight);
    if (height() >= designClient) {
        if (height() != designClient)
            resize(width(), designClient);
        scbVertical_->setValue(0);
        scbVertical_->setVisible(false);
        return;
    }
    scbVertical_->setGeometry(width() - metrics_.scrollBarExtent, 0, metrics_.scrollBarExtent, height());
    const int range = rules_.ScrollRange(height());
    if (range >= 0 && scbVertical_->value() > range)
        scbVertical_->setValue(range);
    scbVertical_->setMaximum(std::max(range, 0));
    scbVertical_->setVisible(true);
}

void frmDrillings::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    const int32_t button = MouseButtons::ButtonOf(event->button());
    if (rules_.OpensPopup(button)) {
        mnuPopup_->popup(event->globalPosition().toPoint());
        return;
    }
    rules_.MouseDown(button, MouseButtons::ShiftOf(event->modifiers()), static_cast<float>(at.x()),
                     static_cast<float>(at.y()));
}

void frmDrillings::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    rules_.MouseMove(MouseButtons::ButtonsOf(event->buttons()), MouseButtons::ShiftOf(event->modifiers()),
                     static_cast<float>(at.x()), static_cast<float>(at.y()));
}

void frmDrillings::mouseReleaseEvent(QMouseEvent*) {
    rules_.MouseUp();
}

std::array<std::string, LayoutEditors::DrillingBoxCount> frmDrillings::BoxTexts() const {
    std::array<std::string, LayoutEditors::DrillingBoxCount> texts;
    for (size_t b = 0; b < texts.size(); ++b)
        texts[b] = boxes_[b]->text().toStdString();
    return texts;
}

void frmDrillings::EnterCoordinate(int box) {
    std::array<std::string, LayoutEditors::DrillingBoxCount> texts = BoxTexts();
    const std::optional<int> next = rules_.EnterCoordinate(box, texts);
    ShowCoordinates(texts);
    if (next)
        boxes_[static_cast<size_t>(*next)]->setFocus(Qt::OtherFocusReason);
}

bool frmDrillings::eventFilter(QObject* watched, QEvent* event) {
    // A box taking the focus selects its whole text.
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

void frmDrillings::ShowCaptions(const LayoutEditors::DrillingCaptions& c) {
    for (int box = 0; box < LayoutEditors::DrillingBoxCount; ++box)
        boxes_[static_cast<size_t>(box)]->setEnabled(LayoutEditors::DrillingBoxEnabled(c, box));
    for (size_t i = 0; i < captions_.size(); ++i)
        captions_[i]->setVisible(
            LayoutEditors::DrillingCaptionVisible(c, LayoutEditors::DrillingCaptionNames[i]));
}

void frmDrillings::ShowCoordinates(const std::array<std::string, LayoutEditors::DrillingBoxCount>& texts) {
    for (size_t b = 0; b < texts.size(); ++b)
        boxes_[b]->setText(Q(texts[b]));
}

void frmDrillings::SetEditButtons(const LayoutEditors::DrillingButtons& b) {
    const auto enable = [this](const char* name, bool on) { findChild<QPushButton*>(name)->setEnabled(on); };
    enable("cmdCopyComponent", b.copyComponent);
    enable("cmdDeleteComponent", b.deleteComponent);
    enable("cmdDeleteLayout", b.deleteLayout);
    for (const char* name : {"cmdAlignLeft", "cmdAlignTop", "cmdAlignRight", "cmdAlignBottom"})
        enable(name, b.alignEdges);
    for (const char* name : {"cmdAlignHCenter", "cmdAlignVCenter"})
        enable(name, b.alignCentres);
}

void frmDrillings::SetZoomButtons(bool enlarge, bool reduce) {
    cmdEnlarge_->setEnabled(enlarge);
    cmdReduce_->setEnabled(reduce);
}

void frmDrillings::SetCrossCursor(bool cross) {
    setCursor(cross ? Qt::CrossCursor : Qt::ArrowCursor);
}

void frmDrillings::ShowOptions(const LayoutEditors::DrillingOptions& o) {
    for (QRadioButton* option : options_)
        option->setEnabled(o.kindsEnabled);
    if (o.chosen) {
        QRadioButton* chosen = options_[static_cast<size_t>(*o.chosen)];
        const QSignalBlocker quiet(chosen);
        chosen->setChecked(true);
        if (*o.chosen != DrillingChoice::CircularWithIndents)
            lastOption_ = chosen;
    }
    const QSignalBlocker quiet(cmbIndents_);
    cmbIndents_->setEnabled(o.indentsEnabled);
    cmbIndents_->setCurrentIndex(o.indentsEntry);
}

void frmDrillings::SetControlEnabled(std::string_view controlName, bool enabled) {
    if (auto* button =
            findChild<QPushButton*>(QString::fromUtf8(controlName.data(), qsizetype(controlName.size()))))
        button->setEnabled(enabled);
}

namespace LayoutEditors {

void OpenDrillings(const DrillingsOpening& opening) {
    QWidget* owner = QApplication::activeWindow();
    const ScreenMetrics metrics = owner != nullptr ? ScreenMetricsOf(*owner) : ScreenMetrics{};
    frmDrillings window(owner, metrics);
    window.Load(opening);
    window.exec();
}

} // namespace LayoutEditors
