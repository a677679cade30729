// The project tree's events in the main window: presses, clicks, double clicks, the end of a text
// edit, and dragging base plates and elements from node to node.

#include "mainwindow/frmQuillenstrand.h"

#include "mainwindow/Explorer.h"
#include "mainwindow/ExplorerKeys.h"
#include "mainwindow/TreeRename.h"
#include "model/DeviceTypes.h"
#include "model/ProjectElements.h"
#include "model/ProjectState.h"
#include "platform/pump/HandlerGate.h"
#include "platform/registry/ProgramFolder.h"
#include "projectfiles/FileAccessPaths.h"
#include "shell/ErrorBoundary.h"
#include "shell/MouseButtons.h"
#include "shell/PictureFiles.h"
#include "shell/Texts.h"
#include "shellwidgets/ItemViewKeys.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>

namespace {

// What a drag from the tree carries: nothing but its kind, since the drop reads the current item.
constexpr const char* kTreeDragFormat = "application/x-norvane-tree-node";

// A null item gives an empty key, so callers can test its length or pass it on without a null
// check.
std::string KeyOf(const QTreeWidgetItem* item) {
    return item != nullptr ? Explorer::KeyedTree::KeyOf(*item) : std::string();
}

QPixmap IconFile(const std::string& name) {
    return QPixmap::fromImage(Pictures::ReadPicture(Registry::ExecutableFolder() / name));
}

// Node texts are edited only when the program starts it; the window checks the text at its end.
class TreeEditDelegate : public QStyledItemDelegate {
public:
    // The tree is the delegate's parent and frees it, since setItemDelegate takes no ownership.
    TreeEditDelegate(frmQuillenstrand& window, QTreeWidget& tree)
        : QStyledItemDelegate(&tree), window_(window), tree_(tree) {
        // Enter or a loss of focus commits the text through setModelData before the editor closes;
        // Escape closes it with RevertModelCache and no commit. Only the second case puts the
        // project's node text back. The flag is cleared at each close, so that the next edit
        // starts without it.
        connect(this, &QAbstractItemDelegate::closeEditor, this, [this](QWidget*, EndEditHint hint) {
            if (hint == RevertModelCache && !committed_)
                RestoreProjectText();
            committed_ = false;
        });
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        // Set before the window judges the text, so that a refused text counts as committed too
        // and is left to the deferred edit below. The flag is mutable because this override is
        // const.
        committed_ = true;
        QString text = static_cast<QLineEdit*>(editor)->text();
        // TreeAfterLabelEdit may rewrite text: an accepted project name comes back as the node's
        // full text, and that is what goes into the model.
        if (window_.TreeAfterLabelEdit(text)) {
            model->setData(index, text, Qt::EditRole);
            return;
        }
        // A refused project name is edited again from the project's bare name, as the rename
        // began: never from the node's "name - device" text.
        QTimer::singleShot(0, &tree_, [this] {
            // This runs from the event loop, after the commit has returned, and reads the current
            // item afresh instead of keeping a pointer across the gap.
            QTreeWidgetItem* item = tree_.currentItem();
            if (item == nullptr)
                return;
            // A key of 6 characters belongs to a project node. Other nodes need no reset: the
            // refused text never reached the model, so they reopen with the text they had before
            // the edit.
            if (KeyOf(item).size() == 6 && HasCurrentProject())
                Messages::IgnoreErrors([&] {
                    item->setText(0, QString::fromStdString(
                                         FileAccess::GetFileName(CurrentProjectRecord().FileName, false)));
                });
            tree_.editItem(item);
        });
    }

private:
    // Escape on a project node, whose rename began with its bare file name, or a refused name.
    void RestoreProjectText() const {
        QTreeWidgetItem* item = tree_.currentItem();
        if (item == nullptr || KeyOf(item).size() != 6 || !HasCurrentProject())
            return;
        Messages::IgnoreErrors(
            [&] { item->setText(0, window_.ProjectTree().ProjectText(CurrentProjectRecord())); });
    }

    frmQuillenstrand& window_;
    QTreeWidget& tree_;
    mutable bool committed_ = false;
};

} // namespace

// Mouse and drag events arrive at the viewport, keys at the tree itself, so the window installs
// its filter on both.
void frmQuillenstrand::ConnectTree() {
    tree_->setItemDelegate(new TreeEditDelegate(*this, *tree_));
    tree_->setAcceptDrops(true);
    tree_->viewport()->setAcceptDrops(true);
    tree_->viewport()->installEventFilter(this);
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        Pump::Handlers().Run(*this, [this, item] { TreeNodeClick(item); });
    });
    // A node the operator reaches by the keys is chosen as a press of the left button on it chooses
    // it; a press of the mouse has chosen its node already, and the program's own changes of the
    // current node (a project closed, a plate added) choose nothing. The choice runs after the tree's
    // own key handling, since it may build the tree again.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item == nullptr || !treeKeyChoice_ || KeyOf(item) == treeTag_)
            return;
        // The key is carried, not the item: the tree may have been rebuilt when the queued call
        // runs, and Find then gives the new item or null.
        QMetaObject::invokeMethod(
            this,
            [this, key = KeyOf(item)] {
                Pump::Handlers().Run(*this, [this, key] {
                    // The centre of visualItemRect is in viewport coordinates, which is what
                    // itemAt in TreeMouseDown expects.
                    if (QTreeWidgetItem* node = explorer_->Tree().Find(key))
                        TreeMouseDown(1, tree_->visualItemRect(node).center());
                });
            },
            Qt::QueuedConnection);
    });
    // Enter on a node is its double-click (the mouse's double-click the viewport's filter takes).
    ItemViewKeys::ActivateOnEnter(*tree_);
    connect(tree_, &QTreeWidget::itemActivated, this,
            [this] { Pump::Handlers().Run(*this, [this] { TreeDoubleClick(); }); });
    // After the Enter filter, so that the window's filter sees the keys first.
    tree_->installEventFilter(this);
    dragRunner_ = [this] { RunDrag(); };
    // popup returns at once, so the mouse press that opens the menu is not held up until the menu
    // closes, as it would be with exec.
    contextMenuRunner_ = [](QMenu& menu, QPoint at) { menu.popup(at); };
}

// True means that the event is taken and the tree's own handling is skipped; false lets the tree
// handle it as well.
bool frmQuillenstrand::TreeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        TreeMouseDown(MouseButtons::ButtonOf(mouse->button()), mouse->position().toPoint());
        return false;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int32_t buttons = MouseButtons::ButtonsOf(mouse->buttons());
        // With a button held, the move is kept from the tree, which would otherwise extend its
        // selection or begin a drag of its own.
        if (buttons != 0)
            TreeMouseMove(buttons, MouseButtons::ShiftOf(mouse->modifiers()));
        return buttons != 0;
    }
    case QEvent::MouseButtonDblClick:
        TreeDoubleClick();
        return true;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // RunDrag makes the tree the source of its drags. A drag from another program has a null
        // source and is refused here, as is one from another widget.
        if (drag->source() != tree_ || !drag->mimeData()->hasFormat(kTreeDragFormat)) {
            drag->ignore();
            return true;
        }
        const bool accept = TreeDragOver(drag->position().toPoint());
        // The action picks the cursor that RunDrag has set: IgnoreAction shows the refuse icon,
        // MoveAction and CopyAction both show the accept icon.
        drag->setDropAction(!accept                            ? Qt::IgnoreAction
                            : dragShift_ == Explorer::kCtrlKey ? Qt::CopyAction
                                                               : Qt::MoveAction);
        // An enter must be taken for the moves to follow; a refusal shows the refuse icon.
        if (accept || event->type() == QEvent::DragEnter)
            drag->accept();
        else
            drag->ignore();
        return true;
    }
    case QEvent::DragLeave:
        SetDropHighlight(nullptr);
        return false;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->source() == tree_ && drop->mimeData()->hasFormat(kTreeDragFormat)) {
            TreeDragDrop(drop->position().toPoint());
            // TreeDragDrop has made the change through the explorer, so the drag's source is told
            // of no action and has no move to complete.
            drop->setDropAction(Qt::IgnoreAction);
            drop->accept();
        }
        return true;
    }
    default:
        return false;
    }
}

// Chooses the node at a viewport position: marks it in the tree, opens it and has the explorer
// select its project, base plate or segment. The right button also opens the context menu. Presses
// of the mouse and the key choice in ConnectTree both come through here.
void frmQuillenstrand::TreeMouseDown(int32_t button, QPoint position) {
    Messages::Guard("frmQuillenstrand.trvProjects_MouseDown", [&] {
        QTreeWidgetItem* item = tree_->itemAt(position);
        if (item == nullptr) {
            // With an empty tag, TreeNodeClick and TreeDoubleClick do nothing until a node is
            // chosen again.
            treeTag_.clear();
            return;
        }
        // The tag must be set before setCurrentItem: the currentItemChanged handler compares the
        // node with it and so does not choose the same node a second time.
        treeTag_ = KeyOf(item);
        tree_->setCurrentItem(item);
        item->setSelected(true);
        auto& tree = explorer_->Tree();
        // Nodes are looked up by key at each step, and a key without a node is passed over.
        const auto expand = [&tree](const std::string& key) {
            if (QTreeWidgetItem* node = tree.Find(key))
                node->setExpanded(true);
        };
        const bool right = button == 2;
        if (treeTag_ == Explorer::kRootKey) {
            expand(treeTag_);
            expand(Explorer::ProjectKey(0));
            expand(Explorer::BasePlateKey(0, 0));
            explorer_->SelectBasePlate(0, 0);
            if (right)
                ShowTreeMenuItems(true, false, false, false, false);
        } else if (const auto indices = Explorer::DecodeKey(treeTag_)) {
            // DecodeKey leaves the levels below the node negative: basePlate under 0 means a
            // project node, segment under 0 a base plate node. A project key has 6 characters, so
            // adding "000" makes the 9-character key of its base plate 0.
            if (indices->basePlate < 0) {
                expand(treeTag_);
                expand(treeTag_ + "000");
                explorer_->SelectBasePlate(indices->project, 0);
                if (right)
                    ShowTreeMenuItems(false, true, false, false, false);
            } else if (indices->segment < 0) {
                expand(treeTag_);
                explorer_->SelectBasePlate(indices->project, indices->basePlate);
                if (right)
                    ShowTreeMenuItems(false, false, true, false, false);
            } else {
                // The menu flags stand, in order, for the root, a project, a base plate, a segment
                // and a segment that holds an element. An empty segment therefore gets only the
                // fourth. The element name is read after SelectElement because it comes from the
                // current base plate.
                explorer_->SelectElement(indices->project, indices->basePlate, indices->segment);
                if (right)
                    ShowTreeMenuItems(false, false, false, true,
                                      !CurrentBasePlateRecord()
                                           .Segments.at(static_cast<size_t>(indices->segment))
                                           .ElementName.empty());
            }
        }
        if (right)
            contextMenuRunner_(*treeMenu_, tree_->viewport()->mapToGlobal(position));
    });
}

// The zero timer clears the flag when the event loop runs again. A change of the current node
// during the handling of the key finds it set; a later change made by the program does not.
void frmQuillenstrand::NoteTreeKey() {
    treeKeyChoice_ = true;
    QTimer::singleShot(0, this, [this] { treeKeyChoice_ = false; });
}

// The press decides the choice, not the click: when the click reports another node than the one in
// treeTag_, the selection goes back to the pressed node.
void frmQuillenstrand::TreeNodeClick(QTreeWidgetItem* item) {
    if (treeTag_.empty() || treeTag_ == KeyOf(item))
        return;
    Messages::IgnoreErrors([this] { explorer_->Tree().SetSelected(treeTag_, true); });
}

void frmQuillenstrand::TreeDoubleClick() {
    Messages::Guard("frmQuillenstrand.trvProjects_DblClick", [this] {
        // Only a segment node, whose key has 12 characters, takes a new element, and only while it
        // holds none. The length is tested first, so the current segment is not read for other
        // nodes.
        if (treeTag_.size() != 12 || !CurrentSegmentRecord().ElementName.empty())
            return;
        if (project::NewElement(CurrentBasePlateRecord().BasePlateName)) {
            CurrentProjectRecord().Modified = FlagTrue;
            EnableMenuItems();
        }
    });
}

// Stores an accepted text as the current base plate's caption or in the current project's
// FileName. A false result makes the delegate open the editor again. The returns inside leave only
// the lambda, so taken carries the answer out of the guarded block.
bool frmQuillenstrand::TreeAfterLabelEdit(QString& text) {
    bool taken = false;
    Messages::Guard("frmQuillenstrand.trvProjects_AfterLabelEdit", [&] {
        const std::string name = text.toStdString();
        if (KeyOf(tree_->currentItem()).size() != 6) {
            if (!MainWindow::CaptionAccepted(name))
                return;
            CurrentBasePlateRecord().Caption = name;
            CurrentProjectRecord().Modified = FlagTrue;
            taken = true;
            return;
        }
        using MainWindow::RenameOutcome;
        const MainWindow::RenameCheck check = MainWindow::CheckProjectRename(CurrentProject, name);
        switch (check.outcome) {
        case RenameOutcome::Refused:
            return;
        case RenameOutcome::BadCharacter:
            Messages::ShowMessage("msg142");
            return;
        case RenameOutcome::AlreadyOpen:
            Messages::ShowMessageWith("msg141", check.fileName);
            return;
        case RenameOutcome::ExistingFile:
            if (!Messages::ShowOkCancelWith("msgRenameExisting", check.fileName))
                return;
            break;
        case RenameOutcome::Accepted:
            break;
        }
        ProjectRecord& record = CurrentProjectRecord();
        record.FileName = check.fileName;
        record.Modified = FlagTrue;
        text = explorer_->ProjectText(record);
        taken = true;
    });
    return taken;
}

void frmQuillenstrand::EditSelectedNode(const std::string* text) {
    QTreeWidgetItem* item = tree_->currentItem();
    if (item == nullptr)
        return;
    // The text is replaced before the editor opens, so that editing starts from it; with a null
    // text the node's own is edited.
    if (text != nullptr)
        item->setText(0, QString::fromStdString(*text));
    // editItem opens no editor on an item without this flag.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    tree_->editItem(item);
}

void frmQuillenstrand::TreeMouseMove(int32_t buttons, int32_t shift) {
    // The press has already made the node under the pointer current, so the drag takes the current
    // node and needs no position.
    const std::string selected = KeyOf(tree_->currentItem());
    const std::optional<Explorer::DragKind> kind = Explorer::DragOf(selected, buttons);
    if (!kind)
        return;
    // The drag's state is complete before dragRunner_ is called, because RunDrag and the drag
    // events that arrive during it read these members. The shift state is taken here once: Ctrl
    // makes a copy when it is held at this moment, whatever is held at the drop.
    dragKind_ = kind;
    draggedKey_ = selected;
    dragShift_ = shift;
    const bool plate = *kind == Explorer::DragKind::BasePlate;
    dragIconFile_ = plate ? "BpDrag.ico" : "Drag.ico";
    noDragIconFile_ = plate ? "NoBpDrag.ico" : "NoDrag.ico";
    dragRunner_();
    // However the drag ended (dropped, refused, cancelled or left the tree), no node stays marked.
    SetDropHighlight(nullptr);
}

void frmQuillenstrand::RunDrag() {
    // Qt deletes the QDrag after the drag, and the QDrag owns its mime data, so neither is freed
    // here.
    auto* drag = new QDrag(tree_);
    auto* data = new QMimeData();
    data->setData(kTreeDragFormat, QByteArray::fromStdString(draggedKey_));
    drag->setMimeData(data);
    Messages::IgnoreErrors([&] {
        // Both icons are loaded before either is set. A failure here costs only the cursors: Qt
        // shows its standard ones and the drag still runs.
        const QPixmap accept = IconFile(dragIconFile_);
        const QPixmap refuse = IconFile(noDragIconFile_);
        if (!accept.isNull()) {
            drag->setDragCursor(accept, Qt::MoveAction);
            drag->setDragCursor(accept, Qt::CopyAction);
        }
        if (!refuse.isNull())
            drag->setDragCursor(refuse, Qt::IgnoreAction);
    });
    // exec returns only when the drag has ended; the tree's drag and drop events are handled in
    // the meantime.
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

QTreeWidgetItem* frmQuillenstrand::DropHighlight() const {
    // A persistent index follows its row when others are inserted or removed and turns invalid
    // when the node is deleted. After a rebuild of the tree this gives null, not a dangling
    // pointer.
    return dropHighlight_.isValid() ? tree_->itemFromIndex(dropHighlight_) : nullptr;
}

void frmQuillenstrand::SetDropHighlight(QTreeWidgetItem* item) {
    // The old mark goes first, so no more than one node is marked. An empty QVariant removes the
    // node's own brush and the default background returns.
    if (QTreeWidgetItem* previous = DropHighlight())
        previous->setData(0, Qt::BackgroundRole, QVariant());
    dropHighlight_ =
        item != nullptr ? QPersistentModelIndex(tree_->indexFromItem(item)) : QPersistentModelIndex();
    if (item != nullptr)
        item->setBackground(0, palette().brush(QPalette::Highlight).color().lighter(170));
}

// Marks the node under the pointer and judges it as a target; empty space is judged with an empty
// key. If the judgement throws, accept stays false and the refuse icon is noted.
bool frmQuillenstrand::TreeDragOver(QPoint position) {
    if (!dragKind_)
        return false;
    bool accept = false;
    Messages::IgnoreErrors([&] {
        QTreeWidgetItem* item = tree_->itemAt(position);
        SetDropHighlight(item);
        const Explorer::DropVerdict verdict = Explorer::JudgeDrop(*dragKind_, KeyOf(item));
        if (verdict.expandTarget && item != nullptr)
            item->setExpanded(true);
        accept = verdict.accept;
    });
    dragIconShown_ = accept ? dragIconFile_ : noDragIconFile_;
    return accept;
}

void frmQuillenstrand::TreeDragDrop(QPoint position) {
    if (!dragKind_)
        return;
    QTreeWidgetItem* item = tree_->itemAt(position);
    SetDropHighlight(item);
    if (item == nullptr)
        return;
    // The key is copied before Drop, which may rebuild the tree; item is not used after it.
    const std::string target = KeyOf(item);
    Messages::Guard("frmQuillenstrand.trvProjects_DragDrop", [&] {
        explorer_->Drop(*dragKind_, draggedKey_, target, dragShift_ == Explorer::kCtrlKey);
    });
    SetDropHighlight(nullptr);
}
