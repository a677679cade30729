/*
 * Shows the device type tree as a QTreeWidget and passes the operator's choices to the
 * DeviceTypeChoice functions. items_ runs parallel to tree_.Nodes: item i shows node i and carries
 * i as its user data, which is how a clicked item leads back to its node. The OK button, a
 * double-click and Enter share PressOk, while Cancel, Esc and a window close share reject. Marking
 * a standard device changes tree_ and redraws just the nodes concerned instead of refilling the
 * tree.
 */
#include "output/dialogs/frmDevices.h"

#include "forms/WindowKeys.h"
#include "forms/WindowLook.h"
#include "model/DataLookups.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "output/dialogs/OutputDialogImages.h"
#include "shell/ErrorBoundary.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "shellwidgets/ItemViewKeys.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace DeviceTypeChoice;

frmDevices::frmDevices(QWidget* parent)
    : LoadedOnShow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      trvDevices_(new QTreeWidget(this)), mnuPopup_(new QMenu(this)) {
    setObjectName("frmDevices");
    setWindowTitle("frmDevices");
    setModal(true);
    trvDevices_->setObjectName("trvDevices");
    trvDevices_->setHeaderHidden(true);
    trvDevices_->setColumnCount(1);
    trvDevices_->setIconSize(QSize(16, 16));
    trvDevices_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Mouse presses in an item view go to its viewport, so a filter on the tree itself would miss
    // them.
    trvDevices_->viewport()->installEventFilter(this);
    auto* cmdOK = new QPushButton("cmdOK", this);
    cmdOK->setObjectName("cmdOK");
    auto* cmdCancel = new QPushButton("cmdCancel", this);
    cmdCancel->setObjectName("cmdCancel");
    WindowKeys::DeclareDefault(*this, cmdOK);
    mnuPopup_->setObjectName("mnuPopup");
    QAction* popupUseAlways = mnuPopup_->addAction("mnuUseAlways");
    popupUseAlways->setObjectName("popupUseAlways");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(trvDevices_);
    layout->addLayout(buttons);
    // A fixed dialog: the window manager draws no resize border under it.
    setFixedSize(320, 380);

    connect(cmdOK, &QPushButton::clicked, this, &frmDevices::PressOk);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDevices::reject);
    connect(popupUseAlways, &QAction::triggered, this, &frmDevices::UseAlways);
    // A double-click or Enter on a device node is OK; on a class node the tree opens or closes it.
    ItemViewKeys::ActivateOnEnter(*trvDevices_);
    connect(trvDevices_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        // NoNode is no index into Nodes, so it has to be ruled out before the level is read.
        const std::size_t node = NodeOf(item);
        if (node != NoNode && tree_.Nodes[node].Level == LevelDevice)
            PressOk();
    });
}

void frmDevices::Load() {
    cancelled_ = false;
    Forms::LoadWindowLook(*this, {.menuCaptions = true, .backColors = true});
    FillDeviceTree();
    // The tool tip is optional: if the lookup finds nothing, the tree simply goes without one.
    Messages::IgnoreErrors([this] {
        std::string tip;
        if (ToolTipTexts.Lookup("trvDevices", tip))
            trvDevices_->setToolTip(QString::fromStdString(tip));
    });
}

// Clearing the widget deletes its items, so the pointers in items_ and keptItem_ have to be
// dropped with them.
void frmDevices::FillDeviceTree() {
    trvDevices_->clear();
    items_.clear();
    keptItem_ = nullptr;
    tree_ =
        BuildTree(DataLookups::DeviceTypesInUse(), DeviceState.CurrentDeviceType, DeviceState.StdDeviceType);
    // A parent must come before its children in Nodes, because its item is fetched from items_
    // while that is still growing. Node 3 with parent 1 works, as items 0 to 2 exist by then.
    // ShowNode reads items_[i], so it has to follow the push_back.
    for (std::size_t i = 0; i < tree_.Nodes.size(); ++i) {
        const TreeNode& node = tree_.Nodes[i];
        QTreeWidgetItem* item = node.Parent == NoNode ? new QTreeWidgetItem(trvDevices_)
                                                      : new QTreeWidgetItem(items_[node.Parent]);
        item->setData(0, Qt::UserRole, static_cast<qulonglong>(i));
        items_.push_back(item);
        ShowNode(i);
    }
    // A second pass, so that each node already has its children when it is opened.
    for (std::size_t i = 0; i < tree_.Nodes.size(); ++i)
        items_[i]->setExpanded(tree_.Nodes[i].Expanded);
    // With no device node to select, the keys start at the root, which is not selected: the first
    // arrow key moves into the tree and type-ahead searches from its top.
    if (tree_.Selected != NoNode)
        trvDevices_->setCurrentItem(items_[tree_.Selected]);
    else if (!items_.empty())
        trvDevices_->setCurrentItem(items_.front(), 0, QItemSelectionModel::NoUpdate);
    trvDevices_->setFocus();
}

// Sets text, picture and weight anew from the node. Bold is written both ways, so a node that lost
// its mark returns to normal type.
void frmDevices::ShowNode(std::size_t index) {
    const TreeNode& node = tree_.Nodes[index];
    QTreeWidgetItem* item = items_[index];
    item->setText(0, QString::fromStdString(node.Text));
    item->setIcon(0, OutputDialogImages::DeviceTreeImage(node.Image));
    QFont font = item->font(0);
    font.setBold(node.Bold);
    item->setFont(0, font);
}

std::size_t frmDevices::NodeOf(const QTreeWidgetItem* item) const {
    if (item == nullptr)
        return NoNode;
    return static_cast<std::size_t>(item->data(0, Qt::UserRole).toULongLong());
}

// Asks for the selected item and not the current one, because FillDeviceTree may make the root
// current without selecting it; that case has to give NoNode.
std::size_t frmDevices::SelectedNode() const {
    const auto selected = trvDevices_->selectedItems();
    return selected.isEmpty() ? NoNode : NodeOf(selected.front());
}

// Ok also receives NoNode when nothing is selected. If it returns false, the dialog stays open.
void frmDevices::PressOk() {
    if (!Ok(tree_, SelectedNode(), isNewProject))
        return;
    cancelled_ = false;
    QDialog::accept();
}

void frmDevices::reject() {
    Cancel();
    cancelled_ = true;
    QDialog::reject();
}

// The event is ignored so that Qt does not close the window as well; reject hides it and records
// the cancel.
void frmDevices::closeEvent(QCloseEvent* event) {
    event->ignore();
    reject();
}

// Reached from the context menu, whose right-click has already selected the node.
void frmDevices::UseAlways() {
    const std::size_t node = SelectedNode();
    if (node == NoNode || tree_.Nodes[node].Level != LevelDevice)
        return;
    // Looked up before the call, which may change StdDeviceType. If the mark moves from node 4 to
    // node 7, both are redrawn; with no earlier standard in the tree, just node 7 is.
    const std::size_t previous = tree_.Find(DeviceState.StdDeviceType, LevelDevice);
    // Qualified, since the member of the same name would otherwise hide the function.
    DeviceTypeChoice::UseAlways(tree_, node);
    ShowNode(node);
    if (previous != NoNode)
        ShowNode(previous);
}

// A right press on a device node without children selects it and opens the menu. Any other right
// press is swallowed, so it leaves the selection alone, and the remaining buttons go on to the
// tree.
bool frmDevices::eventFilter(QObject* watched, QEvent* event) {
    if (watched == trvDevices_->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        keptItem_ = trvDevices_->itemAt(mouse->position().toPoint());
        if (mouse->button() == Qt::RightButton && keptItem_ != nullptr && keptItem_->childCount() == 0 &&
            tree_.Nodes[NodeOf(keptItem_)].Level == LevelDevice) {
            // Selected before the menu opens, because UseAlways works on the selected node.
            trvDevices_->setCurrentItem(keptItem_);
            mnuPopup_->popup(mouse->globalPosition().toPoint());
            return true;
        }
        if (mouse->button() == Qt::RightButton)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
