/*
 * Runs the modal designer window in which user elements are picked from a list and edited on
 * parameter tabs, with the endless and the sheet designer differing in the FrameKind handed in.
 * Construction builds the controls, then loads the design project and the list. Opening an element
 * enables its parameter tab and locks the list; Back asks about pending changes, resets the tab
 * and unlocks the list again. A tab's apply goes through a store, a reload of the design element
 * and a refill of the boxes. The tabs share state_, whose flags for new and changed entries decide
 * which questions are asked on leaving.
 */
#include "designers/endless_sheet/frmDesigner.h"

#include "cataloguewidgets/frmUserElements.h"
#include "data/DesignerState.h"
#include "designers/element/DesignElement.h"
#include "designers/element/LabelLayoutFlags.h"
#include "designers/element/TagDesigning.h"
#include "designers/endless_sheet/DesignLabels.h"
#include "forms/BusyPointer.h"
#include "forms/EnterMovesFocus.h"
#include "forms/EscapeKey.h"
#include "forms/NamedControl.h"
#include "forms/NumberBox.h"
#include "forms/WindowLook.h"
#include "layouteditors/frmTagLayout.h"
#include "model/ModelNeighbours.h"
#include "platform/dialogs/OwnerWindow.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "shellwidgets/LanguageWindow.h"
#include "shellwidgets/StatusArrow.h"
#include "view/Highlighting.h"
#include "view/Win32ApiLayouts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace EndlessSheet {

namespace {

// Tab 0 is the element list, so tab n shows parameterTabs_[n - 1].
constexpr int32_t FirstParameterTab = 1;
constexpr int32_t StripElementTab = 2; // an endless strip element's tab
// Room around the tab row inside the tab control, pixels.
constexpr int TabRowFrame = 8;

// The one opener both designers share, handed out by reference so that SetTagLayoutOpener can
// replace it in place.
TagLayoutOpener& LayoutOpener() {
    static TagLayoutOpener opener = LayoutEditors::OpenTagLayout;
    return opener;
}

using Forms::Named;

} // namespace

QLabel* frmDesigner::Caption(QWidget* parent, const char* name, const char* key) {
    return Forms::Keyed<QLabel>(parent, name, key);
}

// The slashes share one object name, by which InitializeControls finds them all again.
QLabel* frmDesigner::Slash(QWidget* parent) {
    return Named(new QLabel("/", parent), "lblSlash");
}

// The frame kind is kept by reference and must outlive the window. The list tab receives this
// frame before the maps of controls and boxes are constructed, so its controls are built later,
// from BuildControls. Load comes last because it switches controls that must exist by then.
frmDesigner::frmDesigner(const FrameKind& frame, int32_t projectNo, const std::string& userElementName,
                         QWidget* owner)
    : QDialog(owner), frame_(frame), projectNo_(projectNo), userElementName_(userElementName),
      elements_(*this, frame, userElementName) {
    setObjectName(frame.windowName);
    Language::SetDesignCaption(*this, frame.windowName);
    setModal(true);
    BuildControls();
    Load();
}

frmDesigner::~frmDesigner() = default;

// ---- controls -----------------------------------------------------------------------------------

QPushButton* frmDesigner::AddButton(const char* name, QWidget* parent, bool validates) {
    // The name serves twice, as the object name and as the key of the text.
    auto* button = Forms::Keyed<QPushButton>(parent, name, name);
    if (!validates)
        button->setFocusPolicy(Qt::TabFocus); // a click leaves the box's check unrun
    // Commands and enabling find the button under this name; a second button of the same name
    // would take over the entry.
    controls_[name] = button;
    return button;
}

// Ties a box to the rules of its tab: Check decides whether an entry is accepted, Changed follows
// the operator's typing. The rules are held by reference and must live as long as the box can
// report edits. The index is the key for BoxText and its companions, so it must be unique across
// the tabs of one window.
NumberBox* frmDesigner::AddBox(int32_t index, QWidget* parent, DesignerBoxes& rules) {
    auto* box = Named(new NumberBox(parent), "txtParameter");
    box->setProperty("index", index);
    box->setMaximumWidth(90);
    accepted_.Watch(*box, [&rules, index](const std::string&) {
        return rules.Check(index) == DesignerBoxes::Entry::Accepted;
    });
    // textEdited reports typing but not setText, so filling a box through SetBoxText does not
    // count as an edit.
    connect(box, &QLineEdit::textEdited, this, [&rules, index] { rules.Changed(index); });
    EnterMovesFocus::InstallOn(box);
    parameterBoxes_[index] = box;
    return box;
}

// The button must have been added before: at() throws for an unknown name, and the cast relies on
// the name standing for a push button. With readsBoxes the command is dropped while a box of the
// shown tab holds a refused entry.
void frmDesigner::OnClick(const char* name, std::function<void()> command, bool readsBoxes) {
    connect(static_cast<QPushButton*>(controls_.at(name)), &QPushButton::clicked, this,
            [this, command = std::move(command), readsBoxes] {
                if (!readsBoxes || ShownBoxesAccepted())
                    command();
            });
}

void frmDesigner::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    tabs_ = Named(new QTabWidget(this), "sstDesigner");
    tabs_->addTab(elements_.Build(), frame_.tabKeys[0]);
    for (const ParameterTab tab : frame_.parameterTabs) {
        parameterTabs_.push_back(MakeParameterTab(tab, *this));
        // The tab is stored before its caption is looked up, so the size is already its tab
        // number: the first parameter tab makes the size 1 and takes tabKeys[1], after the list's
        // tabKeys[0].
        tabs_->addTab(parameterTabs_.back()->Build(), frame_.tabKeys[parameterTabs_.size()]);
    }
    for (int32_t tab = 0; tab < tabs_->count(); ++tab)
        Language::SetDesignCaption(*tabs_->widget(tab), frame_.tabKeys[static_cast<std::size_t>(tab)]);
    layout->addWidget(tabs_);
    layout->addWidget(elements_.BuildTransferFrame());

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    // A Close of its own key: the designer's other buttons and the transfer frame take its letter.
    QPushButton* closeButton = AddButton("cmdClose", this, false);
    // The differing key concerns the text alone; the button stays registered as cmdClose.
    Language::SetDesignCaption(*closeButton, "cmdCloseDesigner");
    closeButton->setText("cmdCloseDesigner");
    bottom->addWidget(closeButton);
    bottom->addWidget(AddButton("cmdBack", this, false));
    layout->addLayout(bottom);

    auto* status = Named(new QStatusBar(this), "sbrMessages");
    status->setSizeGripEnabled(false);
    statusPicture_ = Named(new QLabel(status), "picMessage");
    statusText_ = Named(new QLabel(status), "lblMessage");
    status->addWidget(statusPicture_);
    status->addWidget(statusText_, 1);
    layout->addWidget(status);
    // The status line lies on the window's bottom edge, as a status bar does, so that the controls
    // keep their room in the height the designers are given.
    const QMargins margins = layout->contentsMargins();
    layout->setContentsMargins(margins.left(), margins.top(), margins.right(), 0);

    // Connected after the tabs are in place: a tab widget reports a change of the current tab when
    // its first tab is added, and TabClicked would then run on a half-built window.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int shown) { TabClicked(shown); });
    connect(static_cast<QPushButton*>(controls_["cmdClose"]), &QPushButton::clicked, this,
            [this] { close(); });
    connect(static_cast<QPushButton*>(controls_["cmdBack"]), &QPushButton::clicked, this, [this] { Back(); });
    // Escape on a parameter tab goes Back's way; on the list it takes the close road.
    for (QWidget* control : {static_cast<QWidget*>(tabs_), controls_["cmdBack"]})
        EscapeKey::TakeAt(*control, [this] {
            if (shownTab_ == 0)
                return false;
            Back();
            return true;
        });
}

// ---- the form -----------------------------------------------------------------------------------

std::string frmDesigner::BoxText(int32_t index) const {
    // An index without a box reads as empty text, so shared rules can ask for a box this designer
    // does not have.
    const auto found = parameterBoxes_.find(index);
    return found == parameterBoxes_.end() ? std::string() : found->second->text().toStdString();
}

// An index without a box is passed over.
void frmDesigner::SetBoxText(int32_t index, const std::string& text) {
    if (const auto found = parameterBoxes_.find(index); found != parameterBoxes_.end())
        found->second->setText(QString::fromStdString(text));
}

bool frmDesigner::BoxEnabled(int32_t index) const {
    const auto found = parameterBoxes_.find(index);
    // A missing box counts as disabled.
    return found != parameterBoxes_.end() && found->second->isEnabled();
}

void frmDesigner::SetBoxEnabled(int32_t index, bool enabled) {
    const auto found = parameterBoxes_.find(index);
    if (found == parameterBoxes_.end())
        return;
    found->second->setEnabled(enabled);
    // A disabled box shows the button face, an enabled one the window colour.
    QPalette colours = found->second->palette();
    colours.setColor(QPalette::Base,
                     QApplication::palette().color(enabled ? QPalette::Base : QPalette::Button));
    found->second->setPalette(colours);
}

// The tabs are asked first, and the first one that knows the item ends the search. What is left is
// looked up among the named controls, where the index plays no part.
void frmDesigner::SetControlEnabled(std::string_view name, int32_t index, bool enabled) {
    for (const auto& tab : parameterTabs_)
        if (tab->SetItemEnabled(name, index, enabled))
            return;
    if (const auto found = controls_.find(name); found != controls_.end())
        found->second->setEnabled(enabled);
}

void frmDesigner::SetOrientationIndex(int32_t index) {
    for (const auto& tab : parameterTabs_)
        tab->SetOrientationIndex(index);
}

// ---- frame --------------------------------------------------------------------------------------

void frmDesigner::Load() {
    Forms::LoadWindowLook(*this, {.backColors = true, .icon = true});
    InitializeControls();
    TagDesigning::AddDesignProject();
    elements_.Fill();
    // Set last, because closeEvent takes it as the sign that there is a design project to remove.
    loaded_ = true;
}

// Whole pixels are taken, 15 twips each: 6000 twips give 400 pixels. A visible window keeps its
// width. Before that, the tab control's own share of the wanted width is exchanged for the full
// tab row: with a wanted 500, a tab control of 480 and a tab row of 520, the width is 500 - 480 +
// 520 + 8 = 548.
void frmDesigner::SetHeight(int32_t twips) {
    if (twips <= 0)
        return;
    // Before its first showing the window has no width of its own: it takes the one its controls ask
    // for, the tabs' own captions whole (a tab control asks for less where it can scroll its tabs).
    const int across =
        isVisible() ? width()
                    : std::max(sizeHint().width(), sizeHint().width() - tabs_->sizeHint().width() +
                                                       tabs_->tabBar()->sizeHint().width() + TabRowFrame);
    // The controls' room as they stand now, not as they stood before a control was hidden.
    if (layout() != nullptr)
        layout()->activate();
    resize(across, twips / TwipsPerPixel);
}

void frmDesigner::InitializeControls() {
    // A failure in sizing the window must not stop the controls from being set up.
    Messages::IgnoreErrors([this] { SetHeight(frame_.heightTwips); });
    tabs_->setVisible(true);
    // Parameter tabs are locked until OpenParameterTab releases the one that suits the selected
    // element.
    for (int32_t tab = 1; tab < tabs_->count(); ++tab)
        tabs_->setTabEnabled(tab, false);
    elements_.Initialize();
    for (QLabel* slash : findChildren<QLabel*>("lblSlash"))
        slash->setVisible(true);
    for (const auto& tab : parameterTabs_)
        tab->Initialize();
    // These lookups rely on BuildControls having registered the names; a missing one would yield a
    // null pointer here.
    controls_["cmdEdit"]->setEnabled(false);
    controls_["cmdBack"]->setVisible(false);
    controls_["cmdClose"]->setVisible(true);
}

// An empty key clears both text and arrow. Otherwise the text changes if the key is known, and an
// error in drawing the arrow is swallowed so that a message cannot break the command that shows
// it.
void frmDesigner::ShowStatusMessage(const std::string& key) {
    if (key.empty()) {
        statusText_->clear();
        StatusLine::ShowRedArrow(*statusPicture_, false);
        return;
    }
    if (MessageTexts.Contains(key))
        statusText_->setText(QString::fromStdString(MessageTexts.Text(key)));
    Messages::IgnoreErrors([this] { StatusLine::ShowRedArrow(*statusPicture_, true); });
}

std::string frmDesigner::SelectedName() const {
    return elements_.SelectedName();
}

std::string frmDesigner::SelectedBasePlate() const {
    return elements_.SelectedBasePlate();
}

void frmDesigner::OpenParameterTab() {
    // The list's page is left before it is disabled, so that the focus goes on into the page shown
    // rather than out of the disabled one.
    const int32_t tab = frame_.stripElements && state_.stripMode ? StripElementTab : FirstParameterTab;
    tabs_->setTabEnabled(tab, true);
    // The switch runs TabClicked at once, so the tab has been entered before the list is locked
    // and Close gives way to Back.
    tabs_->setCurrentIndex(tab);
    tabs_->setTabEnabled(0, false);
    controls_["cmdClose"]->setVisible(false);
    controls_["cmdBack"]->setVisible(true);
}

void frmDesigner::TabClicked(int32_t shown) {
    // The signal carries the new tab alone, so the one being left is remembered here.
    const int32_t previous = shownTab_;
    shownTab_ = shown;
    if (shown == 0) {
        // Takes the element name off the caption again: "Labels Shelf" with a stored length of 6
        // goes back to "Labels".
        tabs_->setTabText(previous, tabs_->tabText(previous).left(state_.tabCaptionLength));
        Highlighting::SetSegmentHighlightsOff();
        if (!state_.newElement)
            Highlighting::ShowLabelHighlightOff();
        Win32Api::ShowDesignBasePlate();
        elements_.EnableElementControls();
        return;
    }
    const QString caption = tabs_->tabText(shown);
    // The length is taken before the name is appended; it is all that is kept for restoring the
    // caption.
    state_.tabCaptionLength = static_cast<int32_t>(caption.size());
    const QString name = QString::fromStdString(SelectedName());
    tabs_->setTabText(shown, caption + " " + name);
    // The tab row shows every tab whole rather than scroll: a long name gives up its end.
    if (const int over = tabs_->tabBar()->sizeHint().width() + TabRowFrame - tabs_->width(); over > 0) {
        const QFontMetrics metrics = tabs_->tabBar()->fontMetrics();
        tabs_->setTabText(shown, caption + " " +
                                     metrics.elidedText(name, Qt::ElideRight,
                                                        std::max(0, metrics.horizontalAdvance(name) - over)));
    }
    // Works on shownTab_, which therefore has to be set above.
    ShownTab()->Enter();
}

DesignerTab* frmDesigner::ShownTab() const {
    if (shownTab_ < FirstParameterTab || shownTab_ > static_cast<int32_t>(parameterTabs_.size()))
        return nullptr;
    return parameterTabs_[static_cast<std::size_t>(shownTab_ - FirstParameterTab)].get();
}

// A new element alone is not pending here; Unload asks about that one when the window closes.
bool frmDesigner::PendingChanges() const {
    // Only the sheet's groups are copied.
    return state_.newLabel || state_.labelChanged || state_.labelCopied;
}

// Cancel stays on the tab. Yes stays too if a box is refused or the apply fails, so that nothing
// typed is lost. After a successful apply or any other answer the tab is reset and the list shown.
void frmDesigner::Back() {
    if (PendingChanges()) {
        const int32_t answer = Messages::ShowQuestionCancelWith("msg032", SelectedName(), 0);
        if (answer == Messages::IdCancel)
            return;
        DesignerTab* tab = ShownTab();
        if (answer == Messages::IdYes && !(ShownBoxesAccepted() && tab != nullptr && tab->Apply()))
            return;
    }
    if (DesignerTab* tab = ShownTab())
        tab->Reset();
    accepted_.Forget();
    // Kept aside because switching to the list runs TabClicked, which sets shownTab_ to 0; without
    // the copy the last step on the tabs would lock the list instead of the tab just left.
    const int32_t tab = shownTab_;
    tabs_->setTabEnabled(0, true);
    tabs_->setCurrentIndex(0);
    tabs_->setTabEnabled(tab, false);
    controls_["cmdClose"]->setVisible(true);
    controls_["cmdBack"]->setVisible(false);
}

// Returns false when the operator declines to drop an unstored new element; the design project is
// then still in place and the window stays open. The list of user elements is refreshed if the
// window was opened with an element's name.
bool frmDesigner::Unload() {
    if (state_.newElement && !Messages::ShowWarning("msg031", 0))
        return false;
    TagDesigning::RemoveDesignProject(projectNo_);
    ModelNeighbours::Current().EnableMenuItems();
    if (!userElementName_.empty())
        frmUserElements::RefreshForm();
    return true;
}

void frmDesigner::closeEvent(QCloseEvent* event) {
    if (!loaded_ || Unload()) {
        // Cleared before the dialog ends, so that a further close event does not unload a second
        // time.
        loaded_ = false;
        event->accept();
        // The base class's reject is named outright: the window's own reject would call close and
        // come back here.
        QDialog::reject();
    } else {
        event->ignore();
    }
}

// As Escape: from a parameter tab Back's way with its question, from the list the close box's.
void frmDesigner::reject() {
    if (shownTab_ != 0)
        Back();
    else
        close();
}

// The name is read once, so store and reload speak of the same element. A failed store returns
// before a flag is touched, and the changes stay pending for another try. On success the design
// element is rebuilt from what was stored, and the flags are cleared before the boxes are filled.
bool frmDesigner::StoreAndReload(TabStore store, TabLoad load) {
    const std::string name = SelectedName();
    {
        // The inner block ends the busy pointer with the store, before the reload.
        BusyPointer busy;
        if (!store(*this, name))
            return false;
    }
    TagDesigning::AddDesignElement(name, state_.stripMode);
    Highlighting::SetSegmentHighlight();
    state_.newElement = false;
    state_.newLabel = false;
    state_.labelChanged = false;
    load(*this, name);
    return true;
}

bool frmDesigner::SizeChangeAccepted(bool sizeChanged) {
    return TagDesigning::LayoutMayGo(state_.newLabel, sizeChanged);
}

void frmDesigner::OpenLabelLayout() {
    const LabelRecord* label = DesignLabel(CurrentLabel);
    if (label == nullptr)
        return;
    // The first tag position gives the size for the whole label, which must have at least one.
    // Left 2000 and Right 52000 open a layout 50000 micrometres wide.
    const TagPosition& tag = label->TagPositions[0];
    LayoutOpener()(label->LabelName, 0, tag.Right - tag.Left, tag.Bottom - tag.Top, 0);
}

bool frmDesigner::ShownBoxesAccepted() {
    std::vector<NumberBox*> shown;
    for (const auto& [index, box] : parameterBoxes_) {
        // Membership goes by the parent chain, so a box on another tab cannot block a command,
        // while a hidden box on the shown page still counts.
        if (tabs_->currentWidget()->isAncestorOf(box))
            shown.push_back(box);
    }
    return accepted_.Accepted(shown);
}

// ---- opening ----------------------------------------------------------------------------------

void SetTagLayoutOpener(TagLayoutOpener opener) {
    // An empty function brings the standard layout editor back.
    LayoutOpener() = opener ? std::move(opener) : TagLayoutOpener(LayoutEditors::OpenTagLayout);
}

// Returns once the window is closed; exec blocks until then and the window is destroyed on
// leaving.
void ShowEndlessDesigner(int32_t projectNo, const std::string& userElementName) {
    frmDesigner window(EndlessFrame(), projectNo, userElementName, Dialogs::OwnerWindow());
    window.exec();
}

void ShowSheetDesigner(int32_t projectNo, const std::string& userElementName) {
    frmDesigner window(SheetFrame(), projectNo, userElementName, Dialogs::OwnerWindow());
    window.exec();
}

} // namespace EndlessSheet
