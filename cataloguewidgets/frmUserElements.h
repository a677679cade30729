#pragma once
// The user element library window: the folder tree, the list of the selected folder, the toolbar
// and the folder and element menus. It maps the state of its rules (catalogue/UserLibrary.h) onto
// the controls after every event. One instance at a time: RefreshForm lists the selected folder
// again and creates the window, loaded and hidden, when there is none. Opened from the menu, the
// window is loaded afresh and gone once it closes: nothing of an opening is kept for the next.

#include "catalogue/UserLibrary.h"

#include <QDialog>

#include <memory>

class QAction;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class SplitterBar;

namespace Catalogue {
class ListMirror;
class TreeMirror;
} // namespace Catalogue

class frmUserElements : public QDialog {
    Q_OBJECT
public:
    explicit frmUserElements(QWidget* parent = nullptr);
    ~frmUserElements() override;

    // The menu's command: a window loaded afresh, in place of one RefreshForm made and never showed,
    // shown modally over the owner and gone when it closes.
    static void Open(QWidget* owner);
    // The window's one instance, made (loaded, hidden) when there is none.
    static frmUserElements& Instance();
    static void RefreshForm();

    const Catalogue::UserLibrary& Rules() const { return rules_; }
    // Runs the command of a toolbar button's key ("btnAddFolder" .. "btnUnload").
    void RunCommand(const QString& key);
    // Drops the list item on the tree node (as a drag from "lstElements" does).
    void DropOnNode(int node, int item);
    int SplitPosition() const { return barTwips_; }
    void DragSplitter(int wantedTwips);

private:
    void Load();
    void Sync();
    void Layout(int barTwips);
    int Pixels(int twips) const;
    int CurrentItem() const;
    void NewFolder();
    void RenameFolder();
    void ListEditClosed(bool committed);

    Catalogue::UserLibrary rules_;
    int barTwips_;
    bool editingNewFolder_ = false;
    QTreeWidget* trvUserElements_;
    SplitterBar* picMove_;
    QTreeWidget* lstElements_;
    QMenu* mnuFolders_;
    QMenu* mnuElements_;
    std::unique_ptr<Catalogue::TreeMirror> treeMirror_;
    std::unique_ptr<Catalogue::ListMirror> listMirror_;
};
