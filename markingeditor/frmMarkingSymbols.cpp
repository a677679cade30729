// The marking editor window's symbol panel: the code-page variants of the font, 128 symbol buttons
// with the enlarged preview beside them (scrolling where the screen is low), and the symbol-fonts-only
// switch. The panel sits left of the
// grid; the window grows by its width when it appears and shrinks when it goes. The fields a symbol
// may go into report their focus here, so that the editor knows where a symbol goes.

#include "markingeditor/frmMarking.h"

#include "catalogue/SplitterLayout.h"
#include "forms/WindowFit.h"
#include "shell/ErrorBoundary.h"
#include "shell/Fonts.h"
#include "shell/ProgramGlobals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include <functional>
#include <utility>
#include <vector>

namespace {

namespace Rules = MarkingEditorRules;

constexpr int SymbolColumns = 8;
// Where the preview stands from the top-left corner of its button, and how much larger its font
// is than the buttons' (twips, times).
constexpr int ZoomOffsetX = 330;
constexpr int ZoomOffsetY = 165;
constexpr int ZoomSize = 900;
constexpr double ZoomFontScale = 2.5;

// Passes a widget's events to a function first; the function's True swallows the event.
class EventHook : public QObject {
public:
    EventHook(QObject* parent, std::function<bool(QObject*, QEvent*)> hook)
        : QObject(parent), hook_(std::move(hook)) {}
    bool eventFilter(QObject* watched, QEvent* event) override { return hook_(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> hook_;
};

// The symbol buttons' area: as high as all of them where there is room, down to a few rows where
// there is not.
class SymbolScroll : public QScrollArea {
public:
    explicit SymbolScroll(QWidget* parent) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(true);
    }
    QSize sizeHint() const override {
        return widget() != nullptr ? widget()->sizeHint() : QScrollArea::sizeHint();
    }
    QSize minimumSizeHint() const override {
        const QSize all = sizeHint();
        return whole_ ? all
                      : QSize(all.width(), std::min(all.height(), MinimumRows * fontMetrics().height()));
    }
    void KeepWhole(bool whole) {
        if (whole_ == whole)
            return;
        whole_ = whole;
        updateGeometry();
    }

private:
    static constexpr int MinimumRows = 4;
    bool whole_ = true;
};

} // namespace

QWidget* frmMarking::BuildSymbolPanel() {
    const auto pixels = [this](int twips) { return Catalogue::TwipsToPixels(twips, logicalDpiX()); };
    fraSymbols_ = new QGroupBox(this);
    fraSymbols_->setObjectName("fraSymbols");
    fraSymbols_->setFixedWidth(pixels(Rules::SymbolPanelWidth));
    auto* column = new QVBoxLayout(fraSymbols_);
    column->setContentsMargins(2, 2, 2, 2);
    cmbCodePage_ = new QComboBox(fraSymbols_);
    cmbCodePage_->setObjectName("cmbCodePage");
    column->addWidget(cmbCodePage_);
    connect(cmbCodePage_, &QComboBox::activated, this, [this](int index) {
        editor_.working.cmbCodePage.shown = index;
        Messages::Guard("Marking.cmbCodePage_Click", [this] { editor_.CodePageChosen(); });
        Mirror();
    });
    // The buttons scroll where the screen leaves the window too little height for all of them, with
    // room kept for the scroll bar.
    auto* scroll = new SymbolScroll(fraSymbols_);
    scroll->setObjectName("scrSymbols");
    auto* holder = new QWidget(scroll);
    auto* buttons = new QGridLayout(holder);
    buttons->setSpacing(0);
    buttons->setContentsMargins(0, 0, 0, 0);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int side = (pixels(Rules::SymbolPanelWidth) - 4 - bar) / SymbolColumns;
    for (int32_t i = 0; i < Rules::SymbolButtonCount; ++i) {
        // Captions come later: an empty one is no key the translation looks up.
        auto* button = new QPushButton(fraSymbols_);
        button->setObjectName("cmdSymbol");
        button->setFixedSize(side, side);
        // A click leaves the focus (and the selection) in the field the symbol goes into.
        button->setFocusPolicy(Qt::TabFocus);
        button->installEventFilter(new EventHook(button, [this, i](QObject*, QEvent* event) {
            if (event->type() == QEvent::FocusIn)
                editor_.symbols.SymbolFocused(i);
            else if (event->type() == QEvent::FocusOut)
                editor_.symbols.SymbolFocusLost();
            else if (event->type() == QEvent::MouseButtonPress)
                SymbolPressed(i, static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton);
            else
                return false;
            MirrorZoom();
            return event->type() == QEvent::MouseButtonPress;
        }));
        buttons->addWidget(button, i / SymbolColumns, i % SymbolColumns);
        cmdSymbol_[static_cast<size_t>(i)] = button;
    }
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);
    chkSymbolFontsOnly_ = new QCheckBox("chkSymbolFontsOnly", fraSymbols_);
    chkSymbolFontsOnly_->setObjectName("chkSymbolFontsOnly");
    column->addWidget(chkSymbolFontsOnly_);
    connect(chkSymbolFontsOnly_, &QCheckBox::toggled, this, [this](bool checked) {
        Messages::Guard("Marking.chkSymbolFontsOnly_Click",
                        [this, checked] { editor_.SymbolFontsOnlyClicked(checked); });
        Mirror();
    });
    txtZoom_ = new QLineEdit(this);
    txtZoom_->setObjectName("txtZoom");
    txtZoom_->setReadOnly(true);
    txtZoom_->setFocusPolicy(Qt::NoFocus);
    // It stands over its button: the second press goes through to the button.
    txtZoom_->setAttribute(Qt::WA_TransparentForMouseEvents);
    txtZoom_->setAlignment(Qt::AlignCenter);
    txtZoom_->setFixedSize(pixels(ZoomSize), pixels(ZoomSize));
    txtZoom_->hide();
    return fraSymbols_;
}

void frmMarking::FitSymbolsToScreen() {
    auto* symbols = static_cast<SymbolScroll*>(fraSymbols_->findChild<QScrollArea*>("scrSymbols"));
    if (symbols == nullptr)
        return;
    // Decided by the room the window is fitted to, each time it is another (the window manager's frame
    // once drawn): the window takes the height of every row, and gives it up where the room is lower.
    // That height is measured at the first room, before the window is shown, and not again: a shown
    // window would take it on the screen while it is measured.
    WindowFit::GiveRoomFirst(*this, [this, symbols, allRows = 0](QSize room) mutable {
        // The panel's layout hands the rows' height on to the window's now, not at the next turn of
        // the event loop (a shown window's layouts wait for it).
        const auto layOut = [this] {
            fraSymbols_->layout()->activate();
            layout()->activate();
        };
        if (allRows == 0) {
            symbols->KeepWhole(true);
            layOut();
            allRows = layout()->minimumSize().height();
        }
        symbols->KeepWhole(allRows <= room.height());
        layOut();
    });
}

std::vector<std::pair<QLineEdit*, Rules::TextControl*>> frmMarking::SymbolFields() {
    std::vector<std::pair<QLineEdit*, Rules::TextControl*>> fields;
    for (size_t i = 0; i < txtSingle_.size(); ++i)
        fields.emplace_back(txtSingle_[i], &editor_.txtSingle[i]);
    for (size_t i = 0; i < txtEdit_.size(); ++i)
        fields.emplace_back(txtEdit_[i], &editor_.txtEdit[i]);
    fields.emplace_back(txtPrefix_, &editor_.series.txtPrefix);
    fields.emplace_back(txtSeparator_, &editor_.series.txtSeparator);
    fields.emplace_back(txtSuffix_, &editor_.series.txtSuffix);
    return fields;
}

void frmMarking::WatchSymbolFields() {
    for (const auto& [edit, control] : SymbolFields()) {
        edit->installEventFilter(new EventHook(edit, [this, edit, control](QObject*, QEvent* event) {
            if (event->type() == QEvent::FocusIn) {
                editor_.symbols.FieldFocused(*control);
                lastFocusedEdit_ = edit;
                // Only the focus colours change.
                for (const auto& [field, state] : SymbolFields())
                    MirrorText(field, *state);
            } else if (event->type() == QEvent::FocusOut && edit == lastFocusedEdit_) {
                // Seen before the field drops its selection.
                RememberSelection(*edit);
            }
            return false;
        }));
    }
}

void frmMarking::RememberSelection(const QLineEdit& edit) {
    editor_.symbols.fieldSelectionStart =
        edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
    editor_.symbols.fieldSelectionLength = static_cast<int32_t>(edit.selectedText().size());
}

void frmMarking::SymbolPressed(int32_t index, bool leftButton) {
    QLineEdit* field = editor_.symbols.lastFocusedField ? lastFocusedEdit_ : nullptr;
    if (field && field->hasFocus())
        RememberSelection(*field);
    const std::optional<int32_t> caret = editor_.SymbolPressed(index, leftButton);
    if (!field || !caret)
        return;
    field->setFocus();
    Mirror();
    field->setCursorPosition(*caret);
}

void frmMarking::MirrorZoom() {
    const Rules::ZoomBox& zoom = editor_.symbols.txtZoom;
    if (!zoom.Visible() || zoom.button < 0) {
        txtZoom_->clear();
        txtZoom_->hide();
        return;
    }
    const auto pixels = [this](int twips) { return Catalogue::TwipsToPixels(twips, logicalDpiX()); };
    QFont font = MarkingTextFont.font;
    font.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * ZoomFontScale : 24);
    txtZoom_->setFont(font);
    txtZoom_->setText(QString::fromStdString(zoom.text));
    const QPoint corner = cmdSymbol_[static_cast<size_t>(zoom.button)]->mapTo(this, QPoint(0, 0));
    txtZoom_->move(std::max(0, corner.x() - pixels(ZoomOffsetX)),
                   std::max(0, corner.y() - pixels(ZoomOffsetY)));
    txtZoom_->show();
    txtZoom_->raise();
}

void frmMarking::MirrorSymbolPanel() {
    if (symbolPanelShown_ != editor_.symbols.symbolPanelShown) {
        symbolPanelShown_ = editor_.symbols.symbolPanelShown;
        const int width = Catalogue::TwipsToPixels(Rules::SymbolPanelWidth, logicalDpiX());
        fraSymbols_->setVisible(symbolPanelShown_);
        resize(this->width() + (symbolPanelShown_ ? width : -width), height());
    }
    for (size_t i = 0; i < cmdSymbol_.size(); ++i) {
        const QString caption = QString::fromStdString(editor_.symbols.cmdSymbol[i].caption);
        if (cmdSymbol_[i]->text() != caption)
            cmdSymbol_[i]->setText(caption);
    }
    const QSignalBlocker blocker(chkSymbolFontsOnly_);
    chkSymbolFontsOnly_->setChecked(editor_.working.chkSymbolFontsOnly);
    MirrorZoom();
}
