/*
 * Manages the folders of user elements in a tree and a list that mirror the state of rules_.
 * Toolbar and menu actions both arrive in RunCommand under the same keys; after an event has gone
 * to the rules, Sync refreshes the views and the enabled commands. Creating and renaming a folder
 * happen in two halves: one method opens an editor, and the closeEditor handler passes the name on
 * and syncs. Dragging a list element onto a tree node ends in DropOnNode. TheInstance tracks one
 * window, which Open replaces and Instance creates on demand.
 */
#include "cataloguewidgets/frmUserElements.h"

#include "catalogue/SplitterLayout.h"
#include "cataloguewidgets/SplitterBar.h"
#include "cataloguewidgets/TreeMirror.h"
#include "forms/ItemEditDelegate.h"
#include "forms/WindowLook.h"
#include "platform/dialogs/OwnerWindow.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "shellwidgets/ItemViewKeys.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// Design values in twips.
constexpr int InnerWidth = 8820;
constexpr int InnerHeight = 5190;
constexpr int ToolbarHeight = 330;
constexpr int PaneTop = 540;
// The bar starts here each time a window loads; where it was dragged to is not stored.
constexpr int DesignBarLeft = 5040;
constexpr int NodeRole = Qt::UserRole;
constexpr char ElementMime[] = "application/x-norvane-user-element";

// An image number without a case gives an empty icon.
QIcon Image(int image) {
    QStyle* style = QApplication::style();
    switch (image) {
    case Catalogue::LibraryRootImage:
        return style->standardIcon(QStyle::SP_DirHomeIcon);
    case Catalogue::LibraryFolderImage:
        return style->standardIcon(QStyle::SP_DirClosedIcon);
    case Catalogue::LibraryFolderSelectedImage:
        return style->standardIcon(QStyle::SP_DirOpenIcon);
    case Catalogue::LibraryElementImage:
        return style->standardIcon(QStyle::SP_FileIcon);
    default:
        return {};
    }
}

// The list: only element items are dragged, under a MIME type of this window's own.
class ElementList : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    QStringList mimeTypes() const override { return {ElementMime}; }
    // The data carries only the row of the first dragged item as decimal text, so the third row
    // travels as "2". The caller takes ownership of the returned object.
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override {
        auto* data = new QMimeData;
        if (!items.isEmpty())
            data->setData(ElementMime, QByteArray::number(indexOfTopLevelItem(items.front())));
        return data;
    }
};

// The tree: takes drops only from the widget named "lstElements"; the drop highlight follows the
// pointer, and a drop where no node is highlighted does nothing.
class FolderTree : public QTreeWidget {
public:
    // The callback receives the number of the node dropped on and the list row of the element.
    FolderTree(QWidget* parent, std::function<void(int node, int item)> drop)
        : QTreeWidget(parent), drop_(std::move(drop)) {}

protected:
    // The source is null for a drag from another program, so it is tested before its name is read.
    static bool FromList(const QDropEvent* event) {
        const QObject* source = event->source();
        return source && source->objectName() == "lstElements" && event->mimeData()->hasFormat(ElementMime);
    }
    // Accepts the drag for the tree as a whole, as move and drop events follow only an accepted
    // enter; whether a node lies under the pointer is decided on each move.
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (FromList(event))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dragMoveEvent(QDragMoveEvent* event) override {
        QTreeWidgetItem* item = FromList(event) ? itemAt(event->position().toPoint()) : nullptr;
        // The drop highlight is no choice of a folder: the list keeps what is being dragged.
        const QSignalBlocker block(this);
        // Over empty space, or for a foreign drag, the item is null, which leaves no node
        // highlighted.
        setCurrentItem(item);
        if (item)
            event->acceptProposedAction();
        else
            event->ignore();
    }
    // Looks the node up again at the drop position instead of relying on the highlight from the
    // last move.
    void dropEvent(QDropEvent* event) override {
        QTreeWidgetItem* item = FromList(event) ? itemAt(event->position().toPoint()) : nullptr;
        if (!item) {
            event->ignore();
            return;
        }
        event->acceptProposedAction();
        // Row 2 dropped on node 7 calls drop_(7, 2).
        drop_(item->data(0, NodeRole).toInt(), event->mimeData()->data(ElementMime).toInt());
    }

private:
    std::function<void(int, int)> drop_;
};

// The tree taking the focus with a node selected: the node is clicked again, so that the commands
// follow it after the list's items were chosen.
class FocusClicksNode : public QObject {
public:
    // Becomes a child of the tree and is deleted with it, so whoever creates it need not keep the
    // pointer.
    FocusClicksNode(QTreeWidget& tree, std::function<void(QTreeWidgetItem&)> click)
        : QObject(&tree), tree_(tree), click_(std::move(click)) {
        tree.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && tree_.currentItem() != nullptr)
            click_(*tree_.currentItem());
        // Returning false lets the tree go on to handle the focus event itself.
        return false;
    }

private:
    QTreeWidget& tree_;
    std::function<void(QTreeWidgetItem&)> click_;
};

// The new folder's editor opens with the default name.
class NewFolderDelegate : public ItemEditDelegate {
public:
    using ItemEditDelegate::ItemEditDelegate;
    // Only an empty item gets the default name from the text table; an item that has text is
    // edited with that text.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (line && index.data().toString().isEmpty()) {
            std::string name;
            Others.Lookup("trvManufacturer04", name);
            line->setText(QString::fromStdString(name));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
};

// The QPointer turns null by itself when the window is destroyed, whether its parent, Open or the
// end of a scope does it.
QPointer<frmUserElements>& TheInstance() {
    static QPointer<frmUserElements> instance;
    return instance;
}

} // namespace

// The trees are built before the mirrors that refer to them. Load comes at the very end, when all
// controls, actions and connections exist.
frmUserElements::frmUserElements(QWidget* parent)
    : QDialog(parent), barTwips_(DesignBarLeft),
      trvUserElements_(new FolderTree(this,
                                      [this](int node, int item) {
                                          // The list is rebuilt once the drag has ended.
                                          QMetaObject::invokeMethod(
                                              this, [this, node, item] { DropOnNode(node, item); },
                                              Qt::QueuedConnection);
                                      })),
      picMove_(new SplitterBar(this)), lstElements_(new ElementList(this)),
      mnuFolders_(new QMenu("mnuFolders", this)), mnuElements_(new QMenu("mnuElements", this)),
      treeMirror_(std::make_unique<Catalogue::TreeMirror>(*trvUserElements_, Image, Qt::ItemIsEditable)),
      listMirror_(
          std::make_unique<Catalogue::ListMirror>(*lstElements_, Image, [](const Catalogue::ListItem& entry) {
              // List items are not editable by default, so NewFolder has to add that flag to the
              // one item it edits.
              Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
              if (entry.image == Catalogue::LibraryElementImage)
                  flags |= Qt::ItemIsDragEnabled;
              return flags;
          })) {
    setObjectName("frmUserElements");
    setWindowTitle("frmUserElements");
    setFixedSize(Pixels(InnerWidth), Pixels(InnerHeight));
    // Only the first window registers itself; another one built while it lives does not displace
    // it.
    if (!TheInstance())
        TheInstance() = this;

    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName("tlbFormToolbar");
    toolbar->setGeometry(0, 0, Pixels(InnerWidth), Pixels(ToolbarHeight) + 8);
    const std::pair<const char*, QStyle::StandardPixmap> buttons[] = {
        {"btnAddFolder", QStyle::SP_FileDialogNewFolder},
        {"btnDeleteFolder", QStyle::SP_DialogDiscardButton},
        {"btnRenameFolder", QStyle::SP_FileDialogDetailedView},
        {"", QStyle::SP_CustomBase},
        {"btnShowDesigner", QStyle::SP_FileDialogContentsView},
        {"btnDeleteUserElement", QStyle::SP_TrashIcon},
        {"", QStyle::SP_CustomBase},
        {"btnUnload", QStyle::SP_DialogCloseButton}};
    for (const auto& [key, icon] : buttons) {
        if (*key == '\0') {
            toolbar->addSeparator();
            continue;
        }
        // The key serves as the action's object name, by which Sync finds it, and as the command
        // passed to RunCommand.
        QAction* action = toolbar->addAction(style()->standardIcon(icon), key);
        action->setObjectName(key);
        connect(action, &QAction::triggered, this, [this, key = QString(key)] { RunCommand(key); });
    }
    // Each menu entry has a name of its own, so Sync can enable it separately from the toolbar
    // button, but it runs that button's command key.
    const std::pair<QMenu*, std::pair<const char*, const char*>> items[] = {
        {mnuFolders_, {"popupAddFolder", "btnAddFolder"}},
        {mnuFolders_, {"popupRenameFolder", "btnRenameFolder"}},
        {mnuFolders_, {"popupDeleteFolder", "btnDeleteFolder"}},
        {mnuElements_, {"popupShowDesigner", "btnShowDesigner"}},
        {mnuElements_, {"popupDeleteUserElement", "btnDeleteUserElement"}}};
    for (const auto& [menu, names] : items) {
        QAction* action = menu->addAction(names.first);
        action->setObjectName(names.first);
        connect(action, &QAction::triggered, this, [this, key = QString(names.second)] { RunCommand(key); });
    }
    mnuFolders_->setObjectName("mnuFolders");
    mnuElements_->setObjectName("mnuElements");

    trvUserElements_->setObjectName("trvUserElements");
    trvUserElements_->setHeaderHidden(true);
    trvUserElements_->setAcceptDrops(true);
    trvUserElements_->setDragDropMode(QAbstractItemView::DropOnly);
    // Without edit triggers neither a click nor a key opens an editor; RenameFolder opens it once
    // the rules agree.
    trvUserElements_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    trvUserElements_->setItemDelegate(new ItemEditDelegate(trvUserElements_));
    trvUserElements_->setContextMenuPolicy(Qt::CustomContextMenu);
    picMove_->setObjectName("picMove");
    lstElements_->setObjectName("lstElements");
    lstElements_->setRootIsDecorated(false);
    lstElements_->setHeaderLabels({QString()});
    lstElements_->header()->setStretchLastSection(false);
    lstElements_->setDragEnabled(true);
    lstElements_->setDragDropMode(QAbstractItemView::DragOnly);
    lstElements_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstElements_->setItemDelegate(new NewFolderDelegate(lstElements_));
    lstElements_->setContextMenuPolicy(Qt::CustomContextMenu);

    // A folder or an item is chosen by the mouse or the keys alike; Enter in the list acts as a
    // double-click.
    connect(trvUserElements_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // The signal also arrives with a null item when no node is current any more.
        if (item == nullptr)
            return;
        rules_.NodeClicked(item->data(0, NodeRole).toInt());
        Sync();
    });
    // The tree owns the filter, so the pointer is not kept.
    new FocusClicksNode(*trvUserElements_, [this](QTreeWidgetItem& item) {
        rules_.NodeClicked(item.data(0, NodeRole).toInt());
        Sync();
    });
    // The requested position is relative to the viewport, so the viewport does the mapping to the
    // screen.
    connect(trvUserElements_, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { mnuFolders_->popup(trvUserElements_->viewport()->mapToGlobal(at)); });
    // The end of a name edit is handled as the editor closes (the view has let it go by then), so that
    // the control whose click ended the edit acts on the folders as named.
    connect(trvUserElements_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
                auto* line = qobject_cast<QLineEdit*>(editor);
                // Any way of closing the editor counts as a commit except the one that reverts, as
                // Escape does.
                const bool committed = hint != QAbstractItemDelegate::RevertModelCache;
                // The name is taken from the editor itself; after a cancelled edit the rules
                // receive an empty name instead.
                rules_.EndRename(committed && line ? line->text().toStdString() : std::string());
                Sync();
            });
    connect(lstElements_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // NewFolder makes its new item current while the flag is set; handling that as a click
        // would call Sync just as the editor is about to open.
        if (item == nullptr || editingNewFolder_)
            return;
        rules_.ItemClicked(lstElements_->indexOfTopLevelItem(item));
        Sync();
    });
    ItemViewKeys::ActivateOnEnter(*lstElements_);
    connect(lstElements_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        rules_.DoubleClicked(lstElements_->indexOfTopLevelItem(item));
        Sync();
    });
    connect(lstElements_, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The element menu opens only on an element. The test for -1 must come first, because the
        // row is used as an index into the rules' list.
        const int item = CurrentItem();
        if (item >= 0 &&
            rules_.List()[static_cast<std::size_t>(item)].image == Catalogue::LibraryElementImage)
            mnuElements_->popup(lstElements_->viewport()->mapToGlobal(at));
    });
    connect(lstElements_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                ListEditClosed(hint != QAbstractItemDelegate::RevertModelCache);
            });
    connect(picMove_, &SplitterBar::dragged, this,
            [this](int wantedLeft) { DragSplitter(Catalogue::PixelsToTwips(wantedLeft, logicalDpiX())); });
    Load();
}

// Clears the pointer at the start of destruction, so that Instance() cannot hand out a window
// already being taken apart. A window that never registered leaves it alone.
frmUserElements::~frmUserElements() {
    if (TheInstance() == this)
        TheInstance() = nullptr;
}

// Deletes the tracked window first, so that the new one registers as the instance. The new window
// lives on the stack and is gone when exec returns.
void frmUserElements::Open(QWidget* owner) {
    delete TheInstance().data();
    frmUserElements window(owner);
    window.exec();
}

// The constructor registers the new window itself, so the result of new is not needed here; a
// non-null owner window deletes it as its parent.
frmUserElements& frmUserElements::Instance() {
    if (!TheInstance())
        new frmUserElements(Dialogs::OwnerWindow());
    return *TheInstance();
}

// Goes through Instance(), so a call without an existing window builds one, though without showing
// it.
void frmUserElements::RefreshForm() {
    frmUserElements& window = Instance();
    window.rules_.Refresh();
    window.Sync();
}

// Depends on the screen's resolution: the inner width of 8820 twips is 588 pixels at 96 dpi.
int frmUserElements::Pixels(int twips) const {
    return Catalogue::TwipsToPixels(twips, logicalDpiX());
}

// The rules have to be loaded before Sync, which shows whatever they hold.
void frmUserElements::Load() {
    Forms::LoadWindowLook(*this, {.menuCaptions = true, .toolTips = true, .backColors = true, .icon = true});
    Layout(DesignBarLeft);
    rules_.Load();
    Sync();
}

void frmUserElements::Layout(int barTwips) {
    barTwips_ = barTwips;
    PlaceSplitPanes(*trvUserElements_, *picMove_, *lstElements_, barTwips, InnerWidth, PaneTop,
                    logicalDpiX());
}

// Limits the wanted position before laying out the panes; Layout itself takes any value.
void frmUserElements::DragSplitter(int wantedTwips) {
    Layout(Catalogue::ClampBar(wantedTwips, InnerWidth));
}

// Returns the row of the list's current item, or -1 without one; RunCommand passes the -1 on to
// the rules.
int frmUserElements::CurrentItem() const {
    QTreeWidgetItem* item = lstElements_->currentItem();
    return item ? lstElements_->indexOfTopLevelItem(item) : -1;
}

// Copies the whole state of the rules onto the window, so it must follow any call that may have
// changed them.
void frmUserElements::Sync() {
    treeMirror_->Show(rules_.Nodes(), rules_.SelectedNode());
    listMirror_->Show(rules_.List());
    // An empty library disables both panes and the list's selection, while the commands still
    // follow their own flags below.
    const bool empty = rules_.IsEmpty();
    trvUserElements_->setEnabled(!empty);
    lstElements_->setEnabled(!empty);
    lstElements_->setSelectionMode(empty ? QAbstractItemView::NoSelection
                                         : QAbstractItemView::SingleSelection);
    const Catalogue::LibraryCommands& menu = rules_.Menu();
    const Catalogue::LibraryCommands& bar = rules_.Toolbar();
    // These names must equal the object names given to the actions in the constructor. An action
    // that is not found is skipped without notice, so a renamed one would no longer be updated.
    const std::pair<const char*, bool> states[] = {{"popupAddFolder", menu.addFolder},
                                                   {"popupRenameFolder", menu.renameFolder},
                                                   {"popupDeleteFolder", menu.deleteFolder},
                                                   {"popupShowDesigner", menu.showDesigner},
                                                   {"popupDeleteUserElement", menu.deleteElement},
                                                   {"btnAddFolder", bar.addFolder},
                                                   {"btnRenameFolder", bar.renameFolder},
                                                   {"btnDeleteFolder", bar.deleteFolder},
                                                   {"btnShowDesigner", bar.showDesigner},
                                                   {"btnDeleteUserElement", bar.deleteElement}};
    for (const auto& [name, enabled] : states) {
        if (auto* action = findChild<QAction*>(name))
            action->setEnabled(enabled);
    }
}

void frmUserElements::RunCommand(const QString& key) {
    if (key == "btnAddFolder")
        NewFolder();
    else if (key == "btnRenameFolder")
        RenameFolder();
    else if (key == "btnDeleteFolder")
        rules_.DeleteFolder();
    else if (key == "btnShowDesigner")
        rules_.ShowDesigner(CurrentItem());
    else if (key == "btnDeleteUserElement")
        rules_.DeleteElement(CurrentItem());
    else if (key == "btnUnload")
        close();
    // These two commands open an editor, so no Sync follows them here: NewFolder calls it before
    // editing, and both edits end in a closeEditor handler that does.
    if (key != "btnAddFolder" && key != "btnRenameFolder")
        Sync();
}

// The rules first add a provisional item to their list, and Sync turns it into a row; only then is
// there something to edit at NewItem().
void frmUserElements::NewFolder() {
    if (!rules_.BeginNewFolder()) {
        Sync();
        return;
    }
    Sync();
    QTreeWidgetItem* item = lstElements_->topLevelItem(rules_.NewItem());
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    // Set before the item becomes current, so that the currentItemChanged handler ignores the
    // change.
    editingNewFolder_ = true;
    lstElements_->setCurrentItem(item);
    lstElements_->setFocus();
    lstElements_->editItem(item, 0);
    // The view selects an editor's whole text when it opens; the default name is typed over only
    // as the operator chooses.
    if (auto* editor = lstElements_->findChild<QLineEdit*>()) {
        editor->deselect();
        editor->setCursorPosition(static_cast<int>(editor->text().size()));
    }
}

// Runs whenever an editor in the list closes. The flag limits it to the new folder's edit and is
// cleared at once, so a repeated signal does nothing.
void frmUserElements::ListEditClosed(bool committed) {
    if (!editingNewFolder_)
        return;
    editingNewFolder_ = false;
    listMirror_->Invalidate(); // the item holds what was typed
    QTreeWidgetItem* item = lstElements_->topLevelItem(rules_.NewItem());
    // The view has already written a committed text into the item, so the name is read from there;
    // a cancelled edit passes an empty name.
    rules_.EndNewFolder(committed && item ? item->text(0).toStdString() : std::string());
    Sync();
}

void frmUserElements::RenameFolder() {
    if (!rules_.BeginRename())
        return;
    // Taking the focus can run the node click and Sync through FocusClicksNode, so it comes before
    // the editor opens.
    trvUserElements_->setFocus();
    trvUserElements_->editItem(trvUserElements_->currentItem(), 0);
}

// Runs from the event loop after the drag has ended, since Sync may rebuild the list the drag
// started from.
void frmUserElements::DropOnNode(int node, int item) {
    rules_.Drop(node, item);
    Sync();
}
