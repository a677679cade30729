// The marking editor's format toolbar: its 27 positions, the lists and the margin box over their
// placeholders, and the buttons mirrored from the editor with the images that mark differing values.

#include "forms/NamedControl.h"
#include "markingeditor/MarkingToolbarLayout.h"
#include "markingeditor/frmMarking.h"
#include "shell/Colors.h"
#include "shell/FormatToolbarPositions.h"
#include "shell/ProgramGlobals.h"
#include "shell/QtText.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QToolBar>

namespace {

namespace Button = MarkingEditorRules::FormatButton;

using FormatToolbarPositions::Position;
using FormatToolbarPositions::Style;

// The table counts from 0 while button numbers count from 1, so button b is described by
// kPositions[b - 1].
constexpr auto& kPositions = FormatToolbarPositions::kMarkingEditor;
// MirrorToolbar walks the numbers 1 to Count and indexes the table with each minus one, so a table
// of another length would be overrun or leave positions unmirrored.
static_assert(kPositions.size() == Button::Count);

constexpr QColor kInk(20, 20, 20);

// Images 13 to 16: the button's image faded over a hatched ground in the colour of controls that
// show a substitute for differing values, so a mixed style reads as neither on nor off.
QIcon MixedValueIcon(const QPixmap& image, int size) {
    // A new pixmap has undefined content, so it is cleared first; the rim outside the ground stays
    // transparent.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // One pixel is left free on each side: at size 18 the ground covers 16 by 16.
    const QRect ground = pixmap.rect().adjusted(1, 1, -1, -1);
    painter.fillRect(ground, Colors::ToQColor(ColorSettings.DefaultsBackground));
    painter.fillRect(ground, QBrush(QColor(120, 120, 120), Qt::BDiagPattern));
    // Set only after both fills, so that the ground keeps its full strength and just the image is
    // faded.
    painter.setOpacity(0.6);
    painter.drawPixmap(pixmap.rect(), image);
    return QIcon(pixmap);
}

} // namespace

// Turns each table entry into a separator, an empty holder widget or an action, then puts the
// lists and the margin box into the holders. It has to run before ArrangeFormatToolbar and
// MirrorToolbar, which use the pointers stored here.
void frmMarking::BuildToolbar() {
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName("tlbFormToolbar");
    toolbar_->setIconSize(QSize(18, 18));
    // At 18 pixels the signs are fitted with the sizes 12 (18 * 2 / 3) and 16 (18 - 2).
    const int iconSize = toolbar_->iconSize().height();
    // Each position's sign fitted to the toolbar's image size.
    const std::vector<QFont> faces =
        FormatToolbarPositions::SignFaces(kPositions, font(), iconSize * 2 / 3, iconSize - 2);
    QActionGroup* group = nullptr;
    size_t placeholder = 0;
    for (size_t i = 0; i < kPositions.size(); ++i) {
        const Position& p = kPositions[i];
        // The same number from 1 up indexes buttons_ and the editor's tlbFormToolbar, so both must
        // keep the table's order.
        const auto index = static_cast<int32_t>(i + 1);
        if (p.style == Style::Separator || p.style == Style::Placeholder) {
            // A separator or placeholder ends the running group, so Group buttons on either side
            // of it do not release each other.
            group = nullptr;
            if (p.style == Style::Separator) {
                toolbar_->addSeparator();
                continue;
            }
            auto* holder = new QWidget(toolbar_);
            holder->setObjectName(ToQt(p.key));
            QAction* action = toolbar_->addWidget(holder);
            action->setObjectName(holder->objectName());
            // Only holders with a key take a slot, in table order: the first gets the font lists,
            // the second the margin box, the third the line lists. A holder without a key takes
            // none.
            if (!p.key.empty())
                placeholders_[placeholder++] = holder;
            continue;
        }
        auto* a = new QAction(FormatToolbarPositions::ButtonIcon(p, faces[i], iconSize, kInk),
                              ToQt(p.sign.empty() ? p.key : p.sign), toolbar_);
        a->setObjectName(ToQt(p.key));
        // The fitted font is kept on the action because MirrorToolbar redraws the image from it.
        a->setFont(faces[i]);
        a->setCheckable(p.style != Style::Plain);
        if (p.style == Style::Group) {
            if (!group) {
                group = new QActionGroup(toolbar_);
                group->setExclusive(true);
            }
            group->addAction(a);
        }
        toolbar_->addAction(a);
        buttons_[static_cast<size_t>(index)] = a;
        // Qt emits triggered when the user activates the button but not on setChecked, so
        // mirroring a state does not count as a click. The check state is stored before
        // ToolbarClicked runs, and Mirror then shows what the editor made of it.
        connect(a, &QAction::triggered, this, [this, index](bool checked) {
            editor_.working.tlbFormToolbar[static_cast<size_t>(index)].pressed = checked;
            editor_.working.ToolbarClicked(index);
            Mirror();
        });
    }
    cmbFontName_ = Forms::Named(new QComboBox(placeholders_[0]), "cmbFontName");
    cmbFontHeight_ = Forms::Named(new QComboBox(placeholders_[0]), "cmbFontHeight");
    cmbFontWidth_ = Forms::Named(new QComboBox(placeholders_[0]), "cmbFontWidth");
    txtMargin_ = Forms::Named(new QLineEdit(placeholders_[1]), "txtMargin");
    cmbLine_ = Forms::Named(new QComboBox(placeholders_[2]), "cmbLine");
    cmbLineDistance_ = Forms::Named(new QComboBox(placeholders_[2]), "cmbLineDistance");
    BindList(cmbFontName_, editor_.working.cmbFontName, &MarkingEditorRules::WorkingFormat::FontNameChosen);
    BindList(cmbFontHeight_, editor_.working.cmbFontHeight,
             &MarkingEditorRules::WorkingFormat::FontHeightChosen);
    BindList(cmbFontWidth_, editor_.working.cmbFontWidth,
             &MarkingEditorRules::WorkingFormat::FontWidthChosen);
    BindList(cmbLine_, editor_.working.cmbLine, &MarkingEditorRules::WorkingFormat::LineCountChosen);
    BindList(cmbLineDistance_, editor_.working.cmbLineDistance,
             &MarkingEditorRules::WorkingFormat::LineDistanceChosen);
}

void frmMarking::ArrangeFormatToolbar() {
    buttons_[Button::Bold]->setVisible(true);
    buttons_[Button::Italic]->setVisible(true);
    const MarkingEditorRules::FormatToolbarPlaces places =
        MarkingEditorRules::FormatToolbarLayout(toolbar_->logicalDpiX());
    // The taller of list and margin box sets one height for all the controls.
    const int height = std::max(cmbFontName_->sizeHint().height(), txtMargin_->sizeHint().height());
    const auto place = [height](QWidget* control, const MarkingEditorRules::ToolbarPlace& at) {
        control->setGeometry(at.left, 0, at.width, height);
    };
    // The holders have no layout that could derive a size from their children, so the room is
    // reserved explicitly and the controls are placed by coordinates within it.
    placeholders_[0]->setFixedSize(places.fontButton, height);
    placeholders_[1]->setFixedSize(places.marginButton, height);
    placeholders_[2]->setFixedSize(places.linesButton, height);
    place(cmbFontName_, places.fontName);
    place(cmbFontHeight_, places.fontHeight);
    place(cmbFontWidth_, places.fontWidth);
    place(txtMargin_, places.margin);
    place(cmbLine_, places.line);
    place(cmbLineDistance_, places.lineDistance);
}

void frmMarking::MirrorToolbar() {
    const int iconSize = toolbar_->iconSize().height();
    for (int32_t b = 1; b <= Button::Count; ++b) {
        QAction* a = buttons_[static_cast<size_t>(b)];
        // Separators and placeholders use up a number without having a button.
        if (!a)
            continue;
        // With the signals blocked, the changes below do not run slots connected to the action.
        const QSignalBlocker blocker(a);
        const auto& state = editor_.working.tlbFormToolbar[static_cast<size_t>(b)];
        a->setEnabled(state.enabled);
        if (a->isCheckable())
            a->setChecked(state.pressed);
        // The property remembers which image is shown, so icons are redrawn only on a change.
        // Before the first change it is unset and reads as false, which fits the normal icon from
        // BuildToolbar.
        if (a->property("mixed").toBool() != state.mixedImage) {
            const Position& p = kPositions[static_cast<size_t>(b - 1)];
            a->setIcon(state.mixedImage
                           ? MixedValueIcon(FormatToolbarPositions::ButtonImage(p, a->font(), iconSize, kInk),
                                            iconSize)
                           : FormatToolbarPositions::ButtonIcon(p, a->font(), iconSize, kInk));
            a->setProperty("mixed", state.mixedImage);
        }
    }
}
