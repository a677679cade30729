#pragma once
// The main window: menu bar, the drawing area's and the tree's context menus, the application and
// format toolbars, the project tree, the splitter, the scroll bars and the drawing area. Its load
// translates and fills the menus, its resize lays out the client area (FrameLayout), its close runs
// the exit, and every menu item, context item, toolbar button and tree item runs its row of the
// command table.

#include "mainwindow/CommandHost.h"
#include "mainwindow/FrameLayout.h"
#include "mainwindow/MenuState.h"
#include "mainwindow/SurfaceMouse.h"
#include "mainwindow/SurfaceTyping.h"
#include "shell/StartupSteps.h"
#include "view/ViewHost.h"

#include "mainwindow/ExplorerDropRules.h"

#include <QCursor>
#include <QMainWindow>
#include <QPersistentModelIndex>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QScrollBar;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace Explorer {
class ProjectExplorer;
}
namespace Gdi {
class ImageSurface;
}
namespace MainWindow {
struct CommandRow;
class FormatToolbar;
} // namespace MainWindow

class frmQuillenstrand : public QMainWindow,
                         public MainWindow::CommandHost,
                         public Visu::ViewHost,
                         public MainWindow::SurfaceWindow {
    Q_OBJECT
public:
    frmQuillenstrand();
    ~frmQuillenstrand() override;

    // The drawing area's extent as start-up reads it, in pixels of the client area.
    Program::MainWindowMetrics Metrics() const;
    int32_t ViewLeft() const override { return layout_.viewLeft; }
    int32_t ViewTop() const override { return layout_.viewTop; }
    // The client area: the drawing surface and the parent of the laid-out controls.
    QWidget* ClientArea() const { return client_; }
    const QCursor& ZoomCursor() const { return zoomCursor_; }
    // The project tree trvProjects.
    Explorer::ProjectExplorer& ProjectTree() { return *explorer_; }

    // Recomputes the menu state from the program's state and applies what changed to the actions.
    void EnableMenuItems() override;
    const MainWindow::MenuState& MenuState() const { return menuState_; }
    // The tree's context menu for the pressed node's level (exactly one of the first four set).
    void ShowTreeMenuItems(bool root, bool project, bool basePlate, bool element, bool hasElement);
    // The format toolbar tlbFormToolbar.
    MainWindow::FormatToolbar& FormatBar() { return *formatBar_; }
    void ArrangeFormatToolbar(bool showCodePage);
    void ResetToolbar();
    void DisableToolbar() override;
    // Shows the tree and the splitter when show and mnuShowProjectExplorer are both set, and lays
    // the drawing area out beside them.
    void ShowExplorer(bool show);
    // The caption of the undo or redo item ("mnuUndo", "mnuRedo").
    void SetMenuCaption(std::string_view menuItem, const std::string& caption);

    // Every action of a surface's item, by name: menu bar and its submenus, mnuPopup, the toolbar
    // (by key, with the paste drop-down's entries) and trvMenu.
    std::vector<QAction*> Actions(std::string_view name) const;
    QAction* MenuBarAction(std::string_view name, int32_t index = -1) const;
    QAction* PopupAction(std::string_view name, int32_t index = -1) const;
    QAction* ToolbarAction(std::string_view key) const;
    QAction* TreeMenuAction(std::string_view name) const;
    // The 26 positions of the application toolbar, separators included.
    const std::vector<QAction*>& ToolbarPositions() const { return toolbarPositions_; }

    // ViewHost
    Gdi::Surface& Surface() override;
    void SurfaceChanged() override;
    int32_t RightBottomLeft() const override { return layout_.rightBottom.left; }
    int32_t RightBottomTop() const override { return layout_.rightBottom.top; }
    bool ShowLabelInfoChecked() const override { return IsChecked("mnuShowLabelInfo"); }
    bool ScrollBarEnabled(Bar bar) const override;
    int32_t ScrollBarMax(Bar bar) const override;
    int32_t ScrollBarValue(Bar bar) const override;
    void SetScrollBarEnabled(Bar bar, bool enabled) override;
    void SetScrollBarMax(Bar bar, int16_t max) override;
    void SetScrollBarValue(Bar bar, int16_t value) override;
    void SetZoomChecked(bool checked) override;
    void SetZoomButtonPressed(bool pressed) override;
    void SetMousePointer(Pointer pointer) override;
    int32_t MenuItemCount(Menu menu) const override;
    void AddMenuItem(Menu menu) override;
    void RemoveLastMenuItem(Menu menu) override;
    std::string MenuItemCaption(Menu menu, int32_t item) const override;
    bool MenuItemVisible(Menu menu, int32_t item) const override;
    void SetMenuItemCaption(Menu menu, int32_t item, const std::string& caption) override;
    void SetMenuItemVisible(Menu menu, int32_t item, bool visible) override;
    void SetMenuItemChecked(Menu menu, int32_t item, bool checked) override;
    void ClearTagCounts() override;
    void AddTagCount(const std::string& text) override;
    void SetTagCountText(const std::string& text) override;
    Gdi::Rect WindowRect() const override;
    Gdi::Point ClientOrigin() const override;

    // CommandHost
    bool IsChecked(std::string_view item) const override;
    void SetChecked(std::string_view item, bool checked) override;
    std::string ItemCaption(std::string_view arrayName, int32_t index) const override;
    void Quit() override;
    void StartPopupTimer() override;
    void ShowAbout() override;
    void ShowStandardFont(bool showSymbolFonts) override;
    void SetBusyCursor(bool busy) override;
    void ChangeLanguage(int32_t index) override;
    void SelectCurrentNode(int32_t segmentIndex) override;
    void EditSelectedNode(const std::string* text) override;
    void ClearDisplayedFormat() override;
    bool ValidateVersalHeights() override;

    // The project tree's events, at points of its viewport: the press (1 left, 2 right button) makes
    // the node current and the right one opens trvMenu; a click that names another node than the
    // pressed one selects the pressed one again; a double click on a free segment asks for an
    // element; the end of a text edit renames a project or a base plate (false refuses text, and
    // editing starts again; true shows text on the node).
    void TreeMouseDown(int32_t button, QPoint position);
    void TreeNodeClick(QTreeWidgetItem* item);
    void TreeDoubleClick();
    bool TreeAfterLabelEdit(QString& text);
    // The key of the node pressed last, "" after a press beside every node.
    const std::string& TreeTag() const { return treeTag_; }
    // Drag and drop in the tree: a move with the left button alone starts a drag of the current
    // base plate or element (shift: 1 Shift, 2 Ctrl, 4 Alt; Ctrl alone copies); every drag-over
    // moves the drop highlight and answers whether the node takes the drop; the drop runs it.
    void TreeMouseMove(int32_t buttons, int32_t shift);
    bool TreeDragOver(QPoint position);
    void TreeDragDrop(QPoint position);
    // The icon file shown by the last drag-over, and the node the drop highlight is on.
    const std::string& DragIconShown() const { return dragIconShown_; }
    QTreeWidgetItem* DropHighlight() const;
    // What starts the drag once its state is set (QDrag by default) and what shows a context menu
    // at a global point (popup by default): tests put their own in.
    void SetDragRunner(std::function<void()> runner) { dragRunner_ = std::move(runner); }
    void SetContextMenuRunner(std::function<void(QMenu&, QPoint)> runner) {
        contextMenuRunner_ = std::move(runner);
    }

    // SurfaceWindow
    int32_t ViewRight() const override { return layout_.vertical.left; }
    int32_t ViewBottom() const override { return layout_.horizontal.top; }
    bool DummyHasFocus() const override;
    void FocusDummy() override;
    void ShowSelectionFormat() override;
    void ShowPopupMenu() override;
    void DoEvents() override;
    std::array<int32_t, 4> FontLimits() const override;
    bool CheckEditedVersalHeights() override;
    void CheckTypedVersalHeights() override;

    // Keeps the scroll bars' change handlers quiet (true) while the view sets their values itself.
    void MouseWheelTurned(bool value);

    // The desktop ends the session: the exit runs now, with its questions, unless a handler of the
    // window or a pump runs. False keeps the session from ending (a question cancelled, or busy).
    bool EndSession();

    // The private procedures of the load, open for the language change and for tests.
    void LoadRecentFiles();
    void BuildMirrorCharMenus();

protected:
    // The exit: every project closed after its question, then the program's shutdown; Cancel at a
    // question keeps the window, the program and the projects not closed yet. A close that comes
    // while a handler of the window or a pump runs is made once they have returned.
    void closeEvent(QCloseEvent* event) override;
    // Enabling the window enables every submenu and toolbar button Qt disabled with it: the menu
    // state is applied again whole.
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The row's command, through the handler gate: once the running handler has returned; one
    // chosen from an item runs only while the item is still enabled.
    void RunRow(const MainWindow::CommandRow& row, int32_t index);
    void RunItem(QAction& item, const MainWindow::CommandRow& row, int32_t index);
    // Closes every project in turn, the last first; false when a question was cancelled.
    bool Unload();
    // A key has come to the tree: the node it makes current is the operator's choice.
    void NoteTreeKey();
    void CreateControls();
    void BuildMenus();
    void BuildToolbar();
    QAction* AddCommandAction(QWidget* menu, const QString& name, const MainWindow::CommandRow* row,
                              int32_t index);
    void Load();
    void Resize();
    // The drawing redrawn for the new size once the resize has returned: a drawer's error box then
    // opens from the event loop, never from inside the resize.
    void RedrawAfterResize();
    MainWindow::FrameInputs LayoutInputs() const;
    void ApplyLayout();
    void ReadOptions();
    void ClearArrayItems(QMenu* menu, std::string_view name, int32_t firstIndex);
    void IndexItems();
    bool OwnItem(const QObject& item) const;
    // The entries of mnuLanguages in menu order, each running the language change with its position.
    std::vector<QAction*> LanguageEntries() const;
    void ConnectLanguageEntries();
    QScrollBar* ScrollBarOf(Bar bar) const;
    // The menu holding an array and the array's item name.
    std::pair<QMenu*, std::string_view> ArrayOf(Menu menu) const;
    void ApplyMenuState(const MainWindow::MenuState& state);
    void ConnectTree();
    bool TreeEvent(QEvent* event);
    // The splitter picMove: a move with the left button alone drags it, the release stores the
    // tree's width and lays the drawing area out beside it.
    bool SplitterEvent(QEvent* event);
    void ReleaseSplitter();
    void ConnectScrollBars();
    // The drawing surface's mouse events (SurfaceMouse) and the keys of txtDummy (SurfaceKeys,
    // SurfaceTyping).
    bool SurfaceEvent(QEvent* event);
    QWidget* CreateKeyBox();
    void RunDrag();
    void SetDropHighlight(QTreeWidgetItem* item);

    std::unique_ptr<Gdi::ImageSurface> surface_;
    QWidget* client_;
    QToolBar* applicationToolbar_;
    QToolBar* formToolbar_;
    QTreeWidget* tree_;
    QWidget* splitter_;
    QScrollBar* horizontal_;
    QScrollBar* vertical_;
    QLabel* rightBottom_;
    QWidget* dummy_;
    QTimer* popupTimer_;
    std::unique_ptr<Explorer::ProjectExplorer> explorer_;
    QMenu* popupMenu_;
    QMenu* treeMenu_;
    QCursor zoomCursor_;
    std::vector<QAction*> toolbarPositions_;
    std::map<std::string, bool, std::less<>> checks_;
    MainWindow::FrameLayout layout_;
    bool redrawPending_ = false;
    MainWindow::MenuState menuState_;
    // The actions whose state the menu state sets, by item name (a menu by its menu action).
    std::unordered_map<std::string, std::vector<QAction*>> items_;
    MainWindow::FormatToolbar* formatBar_ = nullptr;
    MainWindow::SurfaceMouseState surfaceMouse_;
    MainWindow::SurfaceTypingState surfaceTyping_;
    std::string treeTag_;
    bool treeKeyChoice_ = false;
    // The drag state, set at the drag start.
    std::optional<Explorer::DragKind> dragKind_;
    std::string draggedKey_;
    int32_t dragShift_ = 0;
    std::string dragIconFile_;
    std::string noDragIconFile_;
    std::string dragIconShown_;
    QPersistentModelIndex dropHighlight_;
    std::function<void()> dragRunner_;
    std::function<void(QMenu&, QPoint)> contextMenuRunner_;
};
