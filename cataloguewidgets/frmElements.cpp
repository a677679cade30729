/*
 * Shows the element chooser as a view of rules_. Tree, list and check box events go to rules_, and
 * Sync then copies its state back through the two mirrors and the option boxes. The constructor
 * builds and connects everything and ends with Load, which lays out the panes, opens the rules and
 * only then syncs. The splitter position is held in twips in barTwips_, read from the settings on
 * loading and written back in done(). OK and an activated list item close the dialog only when the
 * rules report a completed choice.
 */
#include "cataloguewidgets/frmElements.h"

#include "catalogue/SplitterLayout.h"
#include "cataloguewidgets/SplitterBar.h"
#include "cataloguewidgets/TreeMirror.h"
#include "forms/WindowKeys.h"
#include "forms/WindowLook.h"
#include "platform/settings/UserSettings.h"
#include "shellwidgets/ItemViewKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include <charconv>
#include <string>

namespace {

// Design values in twips.
constexpr int InnerWidth = 10110;
constexpr int InnerHeight = 5715;
constexpr int PaneTop = 120;
constexpr int DesignBarLeft = 5040;
constexpr char SplitSetting[] = "Split";
// The tree handlers read a node's number for the rules from this role, so each tree item has to
// carry it there.
constexpr int NodeRole = Qt::UserRole;

QIcon Image(int image) {
    QStyle* style = QApplication::style();
    switch (image) {
    case Catalogue::ImageRoot:
        return style->standardIcon(QStyle::SP_DirHomeIcon);
    case Catalogue::ImageUserRoot:
        return style->standardIcon(QStyle::SP_DirLinkIcon);
    case Catalogue::ImageGroup:
        return style->standardIcon(QStyle::SP_DirClosedIcon);
    case Catalogue::ImageGroupSelected:
        return style->standardIcon(QStyle::SP_DirOpenIcon);
    default:
        return style->standardIcon(QStyle::SP_FileIcon);
    }
}

// Takes the stored text only if all of it is one integer: "4200" gives 4200, while an empty text
// or "4200x" gives the fallback.
int StoredSplit(int fallback) {
    const std::string value = Settings::GetSetting("Settings", SplitSetting, "");
    int split = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), split);
    // The error code covers missing digits and overflow; the end comparison is needed because
    // from_chars stops without an error at the first character that is not part of the number.
    return error == std::errc() && end == value.data() + value.size() && !value.empty() ? split : fallback;
}

} // namespace

// Members are initialised in the order the header declares them: the check boxes need fraOptions_
// as their parent, and the mirrors need both trees.
frmElements::frmElements(bool isNewBasePlate, QWidget* parent)
    : QDialog(parent), isNewBasePlate_(isNewBasePlate), barTwips_(DesignBarLeft),
      trvManufacturers_(new QTreeWidget(this)), picMove_(new SplitterBar(this)),
      lstElements_(new QTreeWidget(this)), fraOptions_(new QGroupBox("fraOptions", this)),
      chkShowAll_(new QCheckBox("chkShowAll", fraOptions_)),
      chkAddAll_(new QCheckBox("chkAddAll", fraOptions_)), cmdOK_(new QPushButton("cmdOK", this)),
      cmdCancel_(new QPushButton("cmdCancel", this)),
      treeMirror_(std::make_unique<Catalogue::TreeMirror>(*trvManufacturers_, Image)),
      listMirror_(std::make_unique<Catalogue::ListMirror>(*lstElements_, Image)) {
    setObjectName("frmElements");
    setWindowTitle("frmElements");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    trvManufacturers_->setObjectName("trvManufacturers");
    trvManufacturers_->setHeaderHidden(true);
    picMove_->setObjectName("picMove");
    lstElements_->setObjectName("lstElements");
    lstElements_->setRootIsDecorated(false);
    lstElements_->setHeaderLabels({QString()});
    lstElements_->header()->setStretchLastSection(false);
    fraOptions_->setObjectName("fraOptions");
    chkShowAll_->setObjectName("chkShowAll");
    chkAddAll_->setObjectName("chkAddAll");
    cmdOK_->setObjectName("cmdOK");
    WindowKeys::DeclareDefault(*this, cmdOK_);
    cmdCancel_->setObjectName("cmdCancel");

    // These are design positions in twips; the two check boxes are placed relative to fraOptions_,
    // the other controls relative to the dialog.
    setFixedSize(Pixels(InnerWidth), Pixels(InnerHeight));
    fraOptions_->setGeometry(Pixels(105), Pixels(4725), Pixels(8235), Pixels(855));
    chkShowAll_->setGeometry(Pixels(180), Pixels(360), Pixels(3750), Pixels(255));
    chkAddAll_->setGeometry(Pixels(4305), Pixels(360), Pixels(3750), Pixels(255));
    cmdOK_->setGeometry(Pixels(8550), Pixels(4800), Pixels(1455), Pixels(375));
    cmdCancel_->setGeometry(Pixels(8550), Pixels(5220), Pixels(1455), Pixels(375));

    // A node is chosen by the mouse or the keys alike; Enter or a double-click in the list takes an
    // element or opens a folder.
    connect(trvManufacturers_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // The signal also arrives with a null item when the tree is left without a current node.
        if (item == nullptr)
            return;
        rules_.NodeClicked(item->data(0, NodeRole).toInt());
        Sync();
    });
    // The tree has already opened or closed the node itself, so the rules are only told and no
    // Sync follows.
    connect(trvManufacturers_, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { rules_.NodeExpanded(item->data(0, NodeRole).toInt(), true); });
    connect(trvManufacturers_, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { rules_.NodeExpanded(item->data(0, NodeRole).toInt(), false); });
    ItemViewKeys::ActivateOnEnter(*lstElements_);
    connect(lstElements_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (rules_.DoubleClicked(lstElements_->indexOfTopLevelItem(item), chkAddAll_->isChecked()))
            accept();
        else
            Sync();
    });
    connect(chkShowAll_, &QCheckBox::toggled, this, [this](bool checked) {
        rules_.ShowAllChanged(checked);
        Sync();
    });
    connect(picMove_, &SplitterBar::dragged, this,
            [this](int wantedLeft) { DragSplitter(Twips(wantedLeft)); });
    connect(cmdOK_, &QPushButton::clicked, this, &frmElements::ChooseCurrent);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Load comes last because Sync writes to the controls and mirrors built above.
    Load();
}

// Defined here, where TreeMirror.h is included, because the unique_ptr members need the complete
// mirror types to delete them.
frmElements::~frmElements() = default;

int frmElements::Pixels(int twips) const {
    return Catalogue::TwipsToPixels(twips, logicalDpiX());
}

int frmElements::Twips(int pixels) const {
    return Catalogue::PixelsToTwips(pixels, logicalDpiX());
}

void frmElements::Load() {
    Forms::LoadWindowLook(*this, {.backColors = true});
    Layout(StoredSplit(DesignBarLeft));
    rules_.Open(isNewBasePlate_);
    Sync();
}

// Remembers the twips as given instead of reading the bar's pixel position back, so done() stores
// exactly what was laid out, without rounding.
void frmElements::Layout(int barTwips) {
    barTwips_ = barTwips;
    PlaceSplitPanes(*trvManufacturers_, *picMove_, *lstElements_, barTwips, InnerWidth, PaneTop,
                    logicalDpiX());
}

int frmElements::SplitPosition() const {
    return barTwips_;
}

void frmElements::DragSplitter(int wantedTwips) {
    Layout(Catalogue::ClampBar(wantedTwips, InnerWidth));
}

void frmElements::Sync() {
    treeMirror_->Show(rules_.Nodes(), rules_.SelectedNode());
    listMirror_->Show(rules_.List());
    // Without the blocker setChecked would emit toggled, and its handler would report a change to
    // the rules and call Sync again.
    const QSignalBlocker blockShowAll(chkShowAll_);
    chkShowAll_->setChecked(rules_.ShowAllChecked());
    chkShowAll_->setEnabled(rules_.ShowAllEnabled());
    chkAddAll_->setEnabled(rules_.AddAllEnabled());
}

// With no current item, or when the rules do not accept the choice, the dialog simply stays open.
void frmElements::ChooseCurrent() {
    QTreeWidgetItem* item = lstElements_->currentItem();
    if (item && rules_.Choose(lstElements_->indexOfTopLevelItem(item), chkAddAll_->isChecked()))
        accept();
}

// accept() and reject() both end here, and Escape and the title bar's close button go through
// reject(), so one override stores the bar position for every way out.
void frmElements::done(int result) {
    Settings::SaveSetting("Settings", SplitSetting, std::to_string(barTwips_));
    QDialog::done(result);
}
