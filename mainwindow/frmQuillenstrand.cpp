// The main window's own body: its controls, menus and toolbar built, the load, the client area's
// layout and splitter, the language entries, and what it answers the rules as CommandHost, ViewHost
// and SurfaceWindow. One file because these share its helpers: the actions found by name (NameOf,
// FindIn), the menu arrays (ArrayOf), the client surface and the splitter's width; the event
// handlers of the surface, the tree and the exit, which need none of them, are in SurfaceEvents.cpp,
// TreeEvents.cpp and WindowExit.cpp.

#include "mainwindow/frmQuillenstrand.h"

#include "data/CollectionsTexts.h"
#include "data/Database.h"
#include "forms/frmAbout.h"
#include "forms/frmStandardFont.h"
#include "mainwindow/CommandTable.h"
#include "mainwindow/Explorer.h"
#include "mainwindow/FormatToolbar.h"
#include "mainwindow/LanguageSwitch.h"
#include "mainwindow/MenuDesign.h"
#include "mainwindow/MenuLists.h"
#include "mainwindow/SymbolCharts.h"
#include "mainwindow/WindowNeighbours.h"
#include "model/DeviceTypes.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectBasePlates.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "platform/gdi/ImageSurface.h"
#include "platform/pump/HandlerGate.h"
#include "platform/pump/Pump.h"
#include "platform/registry/ProgramFolder.h"
#include "platform/settings/UserSettings.h"
#include "runtime/RuntimeState.h"
#include "runtime/WinInet.h"
#include "shell/Colors.h"
#include "shell/ErrorBoundary.h"
#include "shell/Global.h"
#include "shell/PictureFiles.h"
#include "shell/Program.h"
#include "shell/ProgramGlobals.h"
#include "shell/QtText.h"
#include "shell/Texts.h"
#include "shell/ToolbarPictures.h"
#include "shell/Win32Api.h"
#include "shellwidgets/ColorsWindows.h"
#include "shellwidgets/FontsForms.h"
#include "shellwidgets/LanguageMenu.h"
#include "shellwidgets/LanguageWindow.h"
#include "view/ViewState.h"
#include "view/VisuZoom.h"
#include "view/Win32ApiView.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace {

using MainWindow::CommandRow;

std::string NameOf(const QObject& object) {
    return object.objectName().toStdString();
}

// The centre of the zoom pointer's lens, where it points.
constexpr int kZoomHotSpot = 12;

// Searches every descendant of root, nested menus included, and returns the first match. A
// negative index accepts any entry of that name. An action without data reads as 0, so index 0
// also finds a plain item. A null root gives null, which lets callers pass the result of a failed
// menu lookup straight in.
QAction* FindIn(const QObject* root, std::string_view name, int32_t index) {
    if (root == nullptr)
        return nullptr;
    for (QAction* action : root->findChildren<QAction*>())
        if (NameOf(*action) == name && (index < 0 || action->data().toInt() == index))
            return action;
    return nullptr;
}

// The splitter's width between the tree and the drawing area.
constexpr int kSplitterWidth = 4;

// The option items and their fields in the Options table, in the load's order.
struct OptionItem {
    // The action's object name, which is also its key in checks_.
    std::string_view item;
    // The column that ReadOptions asks Database::OptionIsOn about.
    Db::SqlText field;
};
// Used twice: BuildMenus makes these actions checkable, and ReadOptions later sets their state. A
// QAction shows no check mark unless it is checkable, so an option added here needs a matching
// item in the menu bar design.
const OptionItem kOptionItems[] = {
    {"mnuIgnoreRecognition", "Option04"},
    {"mnuPlotMessage", "Option02"},
    {"mnuShowLabelInfo", "Option05"},
    {"mnuShowProjectExplorer", "Option06"},
};

// The client area: the drawing surface blitted onto it.
class ClientSurface : public QWidget {
public:
    // Keeps a reference, not a copy, so the surface must exist before this widget and stay the
    // same object. Resizing therefore changes the surface in place instead of replacing it.
    ClientSurface(QWidget* parent, const Gdi::ImageSurface& surface) : QWidget(parent), surface_(surface) {
        setObjectName("picClient");
        setAutoFillBackground(true);
        // Without tracking, Qt reports mouse moves only while a button is held down.
        setMouseTracking(true);
    }

protected:
    // Copies just the part that needs repainting, using one rectangle as both source and target.
    // Surface and client coordinates are therefore the same: a repaint at (10, 20) reads the
    // surface at (10, 20), without scaling or offset.
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.drawImage(event->rect(), surface_.Image(), event->rect());
    }

private:
    const Gdi::ImageSurface& surface_;
};

// A size hint takes no account of a minimum height set on the widget, so the larger of the two is
// used: a hint of 20 with a minimum of 28 gives 28. LayoutInputs and ApplyLayout both measure with
// this, which keeps their heights in agreement.
int ToolbarHeight(const QToolBar& toolbar) {
    return std::max(toolbar.sizeHint().height(), toolbar.minimumHeight());
}

} // namespace

// The order of the calls in the body matters. BuildMenus assigns menuState_ as a whole and
// BuildToolbar then marks hidden buttons in it, so swapping them would lose those marks.
// IndexItems needs both to be finished, and Load needs the index because it applies the menu
// state. Most controls are children of client_, whose coordinates the layout uses, and Qt deletes
// them with it.
frmQuillenstrand::frmQuillenstrand()
    : surface_(std::make_unique<Gdi::ImageSurface>(1, 1)), client_(new ClientSurface(this, *surface_)),
      applicationToolbar_(new QToolBar(client_)), formToolbar_(new QToolBar(client_)),
      tree_(new QTreeWidget(client_)), splitter_(new QWidget(client_)),
      horizontal_(new QScrollBar(Qt::Horizontal, client_)), vertical_(new QScrollBar(Qt::Vertical, client_)),
      rightBottom_(new QLabel(client_)), dummy_(CreateKeyBox()), popupTimer_(new QTimer(this)),
      explorer_(
          std::make_unique<Explorer::ProjectExplorer>(*tree_, [this](bool show) { ShowExplorer(show); })),
      popupMenu_(nullptr), treeMenu_(nullptr) {
    setObjectName("frmQuillenstrand");
    setCentralWidget(client_);
    CreateControls();
    BuildMenus();
    BuildToolbar();
    IndexItems();
    Visu::InstallHost(this);
    Load();
}

// Withdraws the host only while it is still this window, so a host installed later by someone else
// is left in place.
frmQuillenstrand::~frmQuillenstrand() {
    if (Visu::Host() == this)
        Visu::InstallHost(nullptr);
}

void frmQuillenstrand::CreateControls() {
    // The toolbars and the corner square paint their own background: the drawing blitted onto the
    // client never shows through them.
    for (QWidget* opaque : std::initializer_list<QWidget*>{applicationToolbar_, formToolbar_, rightBottom_})
        opaque->setAutoFillBackground(true);
    applicationToolbar_->setObjectName("tlbApplicationToolbar");
    applicationToolbar_->setMovable(false);
    applicationToolbar_->setIconSize(QSize(20, 20));
    formToolbar_->setObjectName("tlbFormToolbar");
    formToolbar_->setMovable(false);
    // Gives ToolbarHeight a lower bound for this bar, however little it holds.
    formToolbar_->setMinimumHeight(applicationToolbar_->sizeHint().height());
    formToolbar_->setIconSize(QSize(20, 20));
    formatBar_ = new MainWindow::FormatToolbar(*formToolbar_);
    tree_->setObjectName("trvProjects");
    tree_->setHeaderHidden(true);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Node texts are never shortened: the column is as wide as its longest text and the tree
    // scrolls across when the pane is narrower.
    tree_->header()->setStretchLastSection(false);
    tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree_->hide();
    splitter_->setObjectName("picMove");
    splitter_->setCursor(Qt::SplitHCursor);
    // The width is fixed here; position and height come from the layout.
    splitter_->resize(kSplitterWidth, 0);
    splitter_->hide();
    horizontal_->setObjectName("scbHorizontal");
    vertical_->setObjectName("scbVertical");
    rightBottom_->setObjectName("lblRightBottom");
    rightBottom_->setAutoFillBackground(true);
    rightBottom_->setBackgroundRole(QPalette::Button);
    rightBottom_->hide();
    dummy_->setObjectName("txtDummy");
    // Sized to nothing instead of hidden, because Qt gives keyboard focus only to visible widgets.
    dummy_->setGeometry(0, 0, 0, 0);
    popupTimer_->setObjectName("tmrPopup");
    // A single shot after one millisecond: StartPopupTimer returns at once and the command runs
    // later from the event loop. Starting the timer again while it is pending restarts it, so the
    // command still runs once.
    popupTimer_->setInterval(1);
    popupTimer_->setSingleShot(true);
    connect(popupTimer_, &QTimer::timeout, this, [this] {
        if (const CommandRow* row = MainWindow::FindCommand("mnuLabelLayout"))
            RunRow(*row, 0);
    });
    // These filters lead the events into eventFilter. Without them a new client size would not
    // reach Resize, and the splitter could not be dragged.
    client_->installEventFilter(this);
    splitter_->installEventFilter(this);
    ConnectTree();
    ConnectScrollBars();
}

// Adds one action, owned by the menu, whose text is its name until a caption is set. An index of 0
// or more makes it an entry of a menu array and is stored as its data; -1 marks a plain item. With
// a null row the action is created but does nothing. The row is kept by pointer, so it must
// outlive the action.
QAction* frmQuillenstrand::AddCommandAction(QWidget* menu, const QString& name, const CommandRow* row,
                                            int32_t index) {
    auto* action = new QAction(name, menu);
    action->setObjectName(name);
    if (index >= 0)
        action->setData(index);
    menu->addAction(action);
    if (row != nullptr) {
        // The index is read when the action is triggered, not when it is connected; an item
        // without data passes 0.
        connect(action, &QAction::triggered, this, [this, row, action] {
            RunItem(*action, *row, action->data().isValid() ? action->data().toInt() : 0);
        });
    }
    return action;
}

void frmQuillenstrand::BuildMenus() {
    // Turns a flat list of tokens into nested menus with a stack whose top is the current parent.
    // Opening A, adding an item, opening B and closing twice puts the item and B into A and leaves
    // the stack as it began. The surface argument selects the CommandRow column compared with the
    // item names. A design built with a null top must begin by opening a menu, since the other
    // tokens use their parent.
    const auto build = [this](std::span<const std::string_view> design, QWidget* top,
                              std::string_view MainWindow::CommandRow::*surface) -> QMenu* {
        std::vector<QWidget*> open{top};
        QMenu* first = nullptr;
        for (std::string_view text : design) {
            const MainWindow::Token token = MainWindow::ReadToken(text);
            QWidget* parent = open.back();
            switch (token.kind) {
            case MainWindow::TokenKind::OpenMenu: {
                // A pop-up's outermost menu has no parent menu, so the window owns it; it is also
                // the one that build returns.
                auto* menu = new QMenu(ToQt(token.name), parent != nullptr ? parent : this);
                menu->setObjectName(ToQt(token.name));
                if (parent == nullptr)
                    first = menu;
                else if (auto* bar = qobject_cast<QMenuBar*>(parent))
                    bar->addMenu(menu);
                else
                    static_cast<QMenu*>(parent)->addMenu(menu);
                open.push_back(menu);
                break;
            }
            case MainWindow::TokenKind::CloseMenu:
                open.pop_back();
                break;
            case MainWindow::TokenKind::Separator: {
                QAction* separator = static_cast<QMenu*>(parent)->addSeparator();
                separator->setObjectName(ToQt(token.name));
                // The separator doubles as entry 0 of the recent-file array, so the files
                // themselves count from 1.
                if (token.name == "mnuFiles")
                    separator->setData(0);
                break;
            }
            case MainWindow::TokenKind::ArrayItem:
            case MainWindow::TokenKind::Item: {
                const CommandRow* row = nullptr;
                // The loop runs to the end, so with a repeated name the last row counts. No match
                // leaves the row null and the item without a command.
                for (const CommandRow& candidate : MainWindow::Commands())
                    if (candidate.*surface == token.name)
                        row = &candidate;
                // A design holds just the first entry of an array, with index 0; further entries
                // are added at run time.
                AddCommandAction(parent, ToQt(token.name), row,
                                 token.kind == MainWindow::TokenKind::ArrayItem ? 0 : -1);
                break;
            }
            }
        }
        return first;
    };
    // The result is dropped because it is null when the top is the menu bar.
    build(MainWindow::MenuBarDesign(), menuBar(), &CommandRow::menuItem);
    popupMenu_ = build(MainWindow::PopupMenuDesign(), nullptr, &CommandRow::contextItem);
    treeMenu_ = build(MainWindow::TreeMenuDesign(), nullptr, &CommandRow::treeItem);
    for (const OptionItem& option : kOptionItems)
        if (QAction* action = MenuBarAction(option.item))
            action->setCheckable(true);
    // Stays hidden until LoadRecentFiles has a file to list beneath it.
    if (QAction* files = MenuBarAction("mnuFiles", 0))
        files->setVisible(false);
    for (std::string_view hidden : {"mnuDesignerEn", "mnuQuickStart", "mnuManual"})
        if (QAction* item = MenuBarAction(hidden))
            item->setVisible(false);
    // From here on menuState_ is the record that ApplyMenuState copies onto the actions. The loop
    // below therefore writes each chart's flag to both the state and the action: a flag set on the
    // action alone would be overwritten at the next call.
    menuState_ = MainWindow::DesignMenuState();
    for (const MainWindow::SymbolChart& chart : MainWindow::SymbolCharts()) {
        const bool shipped = MainWindow::SymbolChartShipped(chart.item, Global::ProgramFolder());
        menuState_.SetEnabled(chart.item, shipped);
        if (QAction* item = MenuBarAction(chart.item))
            item->setEnabled(shipped);
    }
}

// Keeps one entry in toolbarPositions_ per design key, separators and hidden buttons included, so
// an index there equals the position in the design.
void frmQuillenstrand::BuildToolbar() {
    bool groupHidden = false;
    for (std::string_view key : MainWindow::ToolbarDesign()) {
        if (key == "-") {
            toolbarPositions_.push_back(applicationToolbar_->addSeparator());
            // One button without a command is enough to hide the separator after its group. With
            // A, B without a command, a separator, C and another separator, the first separator is
            // hidden and A stands next to C; the flag is then cleared, so the second one shows.
            toolbarPositions_.back()->setVisible(!groupHidden);
            groupHidden = false;
            continue;
        }
        auto* button = new QAction(ToolbarPictures::Icon(key), ToQt(key), applicationToolbar_);
        button->setObjectName(ToQt(key));
        applicationToolbar_->addAction(button);
        toolbarPositions_.push_back(button);
        if (const CommandRow* row = MainWindow::FindToolbarCommand(key)) {
            connect(button, &QAction::triggered, this, [this, row, button] { RunItem(*button, *row, 0); });
        } else {
            // A button that does nothing keeps its position but is not shown, nor the separator
            // closing its group; the menu state keeps it hidden.
            button->setVisible(false);
            menuState_.SetVisible(key, false);
            groupHidden = true;
        }
        // Lets SetZoomButtonPressed show the button as held down.
        if (key == "btnZoom")
            button->setCheckable(true);
        // What follows in the loop is the drop-down of this one button.
        if (key != "btnPaste")
            continue;
        auto* entries = new QMenu(applicationToolbar_);
        for (std::string_view entryKey :
             {std::string_view("btnPasteFromClipboard"), std::string_view("btnInsertWithParameter")})
            AddCommandAction(entries, ToQt(entryKey), MainWindow::FindDropDownCommand(entryKey), -1);
        button->setMenu(entries);
        // The tool button exists only once the action has been added to the toolbar. In this mode
        // a click on the button runs its own command, and the arrow beside it opens the entries.
        if (auto* tool = qobject_cast<QToolButton*>(applicationToolbar_->widgetForAction(button)))
            tool->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

// Each step has its own IgnoreErrors call, so that a failing one, such as a missing setting or
// picture, does not keep the rest from running. The recent files and languages are added before
// EnableMenuItems, so the menu state reaches their entries too.
void frmQuillenstrand::Load() {
    using Messages::IgnoreErrors;
    IgnoreErrors([this] { Language::SetMenuCaptions(*this); });
    IgnoreErrors([this] { BuildMirrorCharMenus(); });
    IgnoreErrors([this] { Language::LoadMainMenuCaptions(*this); });
    IgnoreErrors([this] { Language::SetToolTips(*this); });
    IgnoreErrors([this] { Language::LoadFormatBarTexts(*this); });
    IgnoreErrors([this] { Fonts::InitFormFonts(*this); });
    IgnoreErrors([this] { Colors::ApplyIcon(this); });
    IgnoreErrors([this] { Language::GetDocumentPaths(*this); });
    IgnoreErrors([this] { ArrangeFormatToolbar(false); });
    IgnoreErrors([this] { LoadRecentFiles(); });
    IgnoreErrors([this] {
        // The entries have to be in the menu before they can be connected. Both calls share one
        // guard, so if the listing throws, the connecting is skipped.
        Language::ShowLanguages(*this, Collections::ReadLanguages());
        ConnectLanguageEntries();
    });
    IgnoreErrors([] { Common::InitDeviceType(); });
    IgnoreErrors([] { UndoRedo::InitUndo(); });
    IgnoreErrors([this] { EnableMenuItems(); });
    IgnoreErrors([this] { ResetToolbar(); });
    IgnoreErrors([this] { explorer_->AddRootNode(); });
    formatBar_->eventsEnabled = true;
    IgnoreErrors([this] {
        // Works on a copy and changes one role; setting it on the client gives the automatic
        // background fill its colour.
        QPalette palette = client_->palette();
        palette.setColor(QPalette::Window, Colors::ToQColor(FixedColors.Grey));
        client_->setPalette(palette);
    });
    setWindowTitle(ToQt(AppTitle));
    // Hidden since CreateControls; ApplyLayout places it but does not show it.
    rightBottom_->show();
    IgnoreErrors([this] {
        setCursor(Qt::ArrowCursor);
        // If the picture gives no pixmap, zoomCursor_ keeps its earlier value and SetMousePointer
        // uses that.
        const QPixmap zoom =
            QPixmap::fromImage(Pictures::ReadPicture(Registry::ExecutableFolder() / "Zoom.ico"));
        if (!zoom.isNull())
            zoomCursor_ = QCursor(zoom, kZoomHotSpot, kZoomHotSpot);
    });
    // A widget without a cursor of its own takes its parent's. These are children of client_,
    // whose cursor SetMousePointer switches, so without this the zoom pointer would appear over
    // them too. The same holds for the tree below.
    for (QWidget* own :
         std::initializer_list<QWidget*>{applicationToolbar_, formToolbar_, horizontal_, vertical_})
        own->setCursor(Qt::ArrowCursor);
    IgnoreErrors([this] { ReadOptions(); });
    IgnoreErrors([this] {
        std::string value;
        // A missing registry value hides the item just as a false one does. This concerns
        // visibility alone: the check mark set by ReadOptions stays as it is.
        const bool found = Win32Api::GetKeyValue(Win32Api::ProgramKey(), "ShowLabelInfo", value);
        if (QAction* item = MenuBarAction("mnuShowLabelInfo"))
            item->setVisible(found && Global::ParseBooleanSetting(value));
    });
    tree_->setCursor(Qt::ArrowCursor);
    surfaceMouse_.doubleClickAllowed = false;
    UpdateState.updateAvailable = false;
    IgnoreErrors([this] {
        // The handler captures nothing and looks up the current view at each turn of the wheel.
        Win32Api::SubclassWindow(this, [](int32_t keys, int32_t delta, int32_t x, int32_t y) {
            MainWindow::Current().view->MouseWheel(keys, delta, x, y);
        });
    });
}

void frmQuillenstrand::ReadOptions() {
    for (const OptionItem& option : kOptionItems)
        SetChecked(option.item, Database::OptionIsOn(option.field));
}

// Rebuilds the entries after the separator: old ones are removed, then each remaining path gets
// the next index. Two files become entries 1 and 2. Does nothing if the menu or its separator
// cannot be found.
void frmQuillenstrand::LoadRecentFiles() {
    QAction* separator = MenuBarAction("mnuFiles", 0);
    QMenu* fileMenu = menuBar()->findChild<QMenu*>("mnuFile");
    if (separator == nullptr || fileMenu == nullptr)
        return;
    ClearArrayItems(fileMenu, "mnuFiles", 1);
    const auto files = MainWindow::RecentFiles(
        [](int number) { return Settings::GetSetting("Settings", "File" + std::to_string(number)); },
        [](const std::string& path) {
            std::error_code error;
            // This overload reports a failure through the error code, so a path that cannot be
            // reached counts as not existing instead of throwing.
            return std::filesystem::exists(path, error);
        });
    int32_t index = 1;
    for (const std::string& path : files) {
        const CommandRow* row = MainWindow::FindCommand("mnuFiles");
        QAction* item = AddCommandAction(fileMenu, "mnuFiles", row, index++);
        item->setText(ToQt(path));
    }
    separator->setVisible(!files.empty());
    // The old entries were deleted above, so the index must be rebuilt before items_ is read
    // again; otherwise it would still hold pointers to them. IndexItems leaves out the separator,
    // so the loop below touches just the files. New actions start enabled, hence the flag is
    // copied from the state.
    IndexItems();
    for (QAction* item : items_["mnuFiles"])
        item->setEnabled(menuState_.Enabled("mnuFiles"));
}

// Deletes the entries of one array from firstIndex upwards; passing 1 keeps the designed first
// entry. It looks at the menu's own actions, not at submenus. The menu must not be null, and the
// caller has to run IndexItems afterwards because items_ may still point to deleted actions.
void frmQuillenstrand::ClearArrayItems(QMenu* menu, std::string_view name, int32_t firstIndex) {
    // actions() returns a list by value, so removing entries does not disturb the loop.
    for (QAction* action : menu->actions())
        if (NameOf(*action) == name && action->data().toInt() >= firstIndex) {
            menu->removeAction(action);
            delete action;
        }
}

// Fills the menu bar's list and the pop-up's list from one caption text, so that the same index
// stands for the same entry in both. Runs at load and again after a language change. Without the
// caption the existing entries stay as they are.
void frmQuillenstrand::BuildMirrorCharMenus() {
    std::string text;
    if (!Captions.Lookup("mnuMirrorChars", text))
        return;
    QMenu* mirror = menuBar()->findChild<QMenu*>("mnuInsertMirrored");
    QMenu* popupMirror =
        popupMenu_ != nullptr ? popupMenu_->findChild<QMenu*>("popupInsertMirrored") : nullptr;
    QAction* first = MenuBarAction("mnuMirrorChars", 0);
    QAction* popupFirst = PopupAction("popupMirrorChars", 0);
    // Checked before anything is removed, so that one list is not rebuilt without the other.
    if (mirror == nullptr || popupMirror == nullptr || first == nullptr || popupFirst == nullptr)
        return;
    ClearArrayItems(mirror, "mnuMirrorChars", 1);
    ClearArrayItems(popupMirror, "popupMirrorChars", 1);
    // Entry 0 is kept and reused, so it is blanked first: an empty caption list then leaves no old
    // text behind.
    first->setText({});
    popupFirst->setText({});
    const auto captions = MainWindow::MirrorCharCaptions(text);
    for (size_t i = 0; i < captions.size(); ++i) {
        // Three captions reuse entry 0 and create entries 1 and 2.
        QAction* item =
            i == 0 ? first
                   : AddCommandAction(mirror, "mnuMirrorChars", MainWindow::FindCommand("mnuMirrorChars"),
                                      static_cast<int32_t>(i));
        QAction* popupItem =
            i == 0 ? popupFirst
                   : AddCommandAction(popupMirror, "popupMirrorChars",
                                      MainWindow::FindCommand("popupMirrorChars"), static_cast<int32_t>(i));
        item->setText(ToQt(captions[i]));
        popupItem->setText(ToQt(captions[i]));
    }
    IndexItems();
}

MainWindow::FrameInputs frmQuillenstrand::LayoutInputs() const {
    MainWindow::FrameInputs inputs;
    inputs.clientWidth = client_->width();
    inputs.clientHeight = client_->height();
    inputs.applicationToolbarHeight = ToolbarHeight(*applicationToolbar_);
    inputs.formToolbarHeight = ToolbarHeight(*formToolbar_);
    // Read from the settings each time, so a width stored by ReleaseSplitter takes effect at the
    // next layout.
    inputs.explorerWidth =
        MainWindow::ExplorerWidthOf(Settings::Current().Read("Settings", "ProjectExplorer"));
    inputs.splitterWidth = kSplitterWidth;
    inputs.scrollBarExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // A negative CurrentProject means that no project is open.
    inputs.projectOpen = CurrentProject >= 0;
    inputs.explorerChecked = IsChecked("mnuShowProjectExplorer");
    return inputs;
}

// Moves the controls to what layout_ holds and computes no layout itself, so layout_ must be up to
// date before the call. The tree and the splitter are shown or hidden together.
void frmQuillenstrand::ApplyLayout() {
    const auto place = [](QWidget* widget, const MainWindow::Box& box) {
        widget->setGeometry(box.left, box.top, box.width, box.height);
    };
    const int32_t width = client_->width();
    const int32_t applicationHeight = ToolbarHeight(*applicationToolbar_);
    applicationToolbar_->setGeometry(0, 0, width, applicationHeight);
    // The format toolbar fills what is left between the application toolbar and the view: with
    // viewTop 60 and an application toolbar 28 high it gets 32.
    formToolbar_->setGeometry(0, applicationHeight, width, layout_.viewTop - applicationHeight);
    dummy_->move(0, 0);
    place(tree_, layout_.tree);
    place(splitter_, layout_.splitter);
    tree_->setVisible(layout_.explorerShown);
    splitter_->setVisible(layout_.explorerShown);
    place(horizontal_, layout_.horizontal);
    place(vertical_, layout_.vertical);
    place(rightBottom_, layout_.rightBottom);
}

// Surface and layout follow the client size at once, while the drawing is put off to the event
// loop. Further resizes before then find redrawPending_ set and share that one redraw. A minimized
// window is skipped and keeps its last surface and layout.
void frmQuillenstrand::Resize() {
    if (isMinimized())
        return;
    surface_->Resize(client_->width(), client_->height());
    layout_ = MainWindow::LayOutFrame(LayoutInputs());
    ApplyLayout();
    if (!redrawPending_) {
        redrawPending_ = true;
        QTimer::singleShot(0, this, [this] { Pump::Handlers().Run(*this, [this] { RedrawAfterResize(); }); });
    }
}

void frmQuillenstrand::RedrawAfterResize() {
    // Cleared before drawing, so that a resize arriving meanwhile can queue another redraw.
    redrawPending_ = false;
    auto& model = ModelNeighbours::Current();
    Messages::Guard("frmQuillenstrand.Form_Resize", [&] {
        // Drawing needs an open project and either the designer or a drawable base plate. The
        // scroll bars and the window origin below are refreshed without a project too.
        if (CurrentProject >= 0 && (DesignerOpen || Win32Api::HasDrawableBasePlate())) {
            model.SetVisibleArea();
            if (DesignerOpen)
                MainWindow::Current().view->ShowDesignBasePlate();
            else
                model.RefreshView();
        }
        model.RefreshScrollBars();
        MainWindow::Current().view->GetWindowOrigin();
    });
}

// The explorer calls this through the callback given to it in the constructor. It adjusts the
// stored layout and places the controls again, without resizing the surface or queuing a redraw.
void frmQuillenstrand::ShowExplorer(bool show) {
    MainWindow::PlaceExplorer(LayoutInputs(), show, layout_);
    ApplyLayout();
}

bool frmQuillenstrand::eventFilter(QObject* watched, QEvent* event) {
    // Comes before the input gate, so the layout follows the window even while a handler runs.
    if (watched == client_ && event->type() == QEvent::Resize)
        Resize();
    // The input of the drawing area, the tree, the splitter and the keys: held while a handler or a
    // pump runs, and delivered once they have returned.
    std::optional<Pump::HandlerGate::Running> running;
    if (Pump::HandlerGate::IsInput(event->type())) {
        // A disabled control takes no input (the marking editor leaves the main window disabled while
        // it is open), yet its filter is still shown the clicks and keys: they are left to Qt, which
        // drops them.
        if (const auto* widget = qobject_cast<const QWidget*>(watched);
            widget != nullptr && !widget->isEnabled())
            return false;
        // A held event is consumed here and goes no further for now.
        if (Pump::Handlers().Hold(*watched, *event))
            return true;
        // Declared outside the block so that it lasts until this function returns: the gate counts
        // as occupied for the whole handling of the event.
        running.emplace(Pump::Handlers());
    }
    // Only noted; the key still goes on to the tree.
    if (watched == tree_ && event->type() == QEvent::KeyPress)
        NoteTreeKey();
    if (watched == client_ && SurfaceEvent(event))
        return true;
    // Qt delivers a scrollable widget's mouse events to its viewport, not to the widget itself.
    if (watched == tree_->viewport() && TreeEvent(event))
        return true;
    if (watched == splitter_ && SplitterEvent(event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// Returning true consumes the event. Moves are consumed even when nothing is dragged, and the
// release of any button ends the drag.
bool frmQuillenstrand::SplitterEvent(QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        splitter_->setCursor(Qt::SplitHCursor);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The left button must be the only one held; left and right together do not drag.
        if (mouse->buttons() != Qt::LeftButton)
            return true;
        // The position is relative to the splitter, not the client, so dx is the distance from the
        // splitter's own left edge, which ApplyLayout moves along. Halves round to the even number
        // in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
        const auto dx = static_cast<int32_t>(std::nearbyint(mouse->position().x()));
        MainWindow::DragSplitter(dx, client_->width(), layout_);
        ApplyLayout();
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        ReleaseSplitter();
        return true;
    }
    return false;
}

// Stores the new width, sets the view back to the left edge, then recalculates the visible area
// before redrawing from it. The steps are guarded one by one, so a failed save does not stop the
// redraw.
void frmQuillenstrand::ReleaseSplitter() {
    Messages::IgnoreErrors([this] {
        // A width of 0 is not stored, so the last real width remains for the next time.
        if (layout_.tree.width > 0)
            Settings::SaveSetting("Settings", "ProjectExplorer", std::to_string(layout_.tree.width));
    });
    MainWindow::ReleaseSplitter(layout_);
    Messages::IgnoreErrors([] {
        // at() throws on an index out of range, a negative one included since the cast makes it
        // huge; the guard around this step takes that.
        if (CurrentProject >= 0)
            Projects.at(static_cast<size_t>(CurrentProject))
                .BasePlates.at(static_cast<size_t>(CurrentBasePlate))
                .ViewX = 0;
    });
    auto& model = ModelNeighbours::Current();
    Messages::IgnoreErrors([&] { model.SetVisibleArea(); });
    Messages::IgnoreErrors([&] { model.RefreshView(); });
    Messages::IgnoreErrors([&] { model.RefreshScrollBars(); });
    Pump::DoEvents(Pump::Purpose::Redraw);
}

// While the flag is set, the scroll bar handlers return at once, so a bar can be moved without
// scrolling the drawing.
void frmQuillenstrand::MouseWheelTurned(bool value) {
    Visu::SuppressScrollEvents = value;
}

void frmQuillenstrand::ConnectScrollBars() {
    // The handlers take 16-bit values, so the range ends at 32767 and the cast below loses
    // nothing. It is set before the signals are connected and so calls no handler.
    for (QScrollBar* bar : {horizontal_, vertical_})
        bar->setRange(0, std::numeric_limits<int16_t>::max());
    // Builds the handler for one bar. valueChanged also fires when the program moves the bar,
    // hence the check of the suppress flag. The location is kept as a view and must refer to text
    // that lasts, such as a literal.
    const auto scroll = [](std::string_view location, void (*to)(int16_t)) {
        return [location, to](int value) {
            if (Visu::SuppressScrollEvents || CurrentProject < 0)
                return;
            Messages::Guard(location, [&] { to(static_cast<int16_t>(value)); });
        };
    };
    connect(horizontal_, &QScrollBar::valueChanged, this,
            scroll("frmQuillenstrand.scbHorizontal_Change", &Visu::ScrollHorizontal));
    connect(vertical_, &QScrollBar::valueChanged, this,
            scroll("frmQuillenstrand.scbVertical_Change", &Visu::ScrollVertical));
}

// These come from the last layout, so they change with Resize, ShowExplorer or the splitter, not
// with the widgets directly.
Program::MainWindowMetrics frmQuillenstrand::Metrics() const {
    return {layout_.rightBottom.top, layout_.viewTop};
}

// For a command that has no menu item behind it, such as the one the pop-up timer starts; unlike
// RunItem it checks no enabled flag. The row is captured by reference and must outlive any wait in
// the gate.
void frmQuillenstrand::RunRow(const CommandRow& row, int32_t index) {
    Pump::Handlers().Run(*this, [this, &row, index] { MainWindow::RunCommand(*this, row, index); });
}

void frmQuillenstrand::RunItem(QAction& item, const CommandRow& row, int32_t index) {
    // A command chosen while a handler runs waits for it, goes with its item, and runs only when the
    // item can still be chosen then.
    auto& gate = Pump::Handlers();
    // Asked before Run, because it has to tell whether something else was already running. A
    // command that does not wait needs no second check: Qt triggers enabled actions only.
    const bool waits = gate.Busy();
    gate.Run(item, [this, &item, &row, index, waits] {
        if (!waits || item.isEnabled())
            MainWindow::RunCommand(*this, row, index);
    });
}

// Rebuilds the map from item name to actions that ApplyMenuState works through. One name can have
// several actions, as the entries of a menu array do. Call it after adding or deleting items, or
// new ones are missed and deleted ones stay in the map. The recent-file separator is left out,
// since LoadRecentFiles controls whether it shows.
void frmQuillenstrand::IndexItems() {
    items_.clear();
    for (QAction* action : findChildren<QAction*>()) {
        const std::string name = NameOf(*action);
        if (name.empty() || (name == "mnuFiles" && action->data().toInt() < 1) || !OwnItem(*action))
            continue;
        items_[name].push_back(action);
    }
    // A submenu's name is on the QMenu, not on the action that opens it, so submenus need this
    // second pass. The two pop-up roots are left out.
    for (QMenu* menu : findChildren<QMenu*>()) {
        const std::string name = NameOf(*menu);
        if (!name.empty() && menu != popupMenu_ && menu != treeMenu_ && OwnItem(*menu))
            items_[name].push_back(menu->menuAction());
    }
}

// Walks up the parents. An action in a menu of the menu bar passes over the menu, which Qt counts
// as a window, and reaches this one: true. An action on the toolbar of a dialog owned by this
// window meets the dialog first: false.
bool frmQuillenstrand::OwnItem(const QObject& item) const {
    // The windows this one owns are its children too, and the marking editor's toolbar names its
    // buttons as the format toolbar does: an item belongs to the first window above it that is not
    // a pop-up menu.
    for (const QObject* above = item.parent(); above != nullptr; above = above->parent())
        if (const auto* widget = qobject_cast<const QWidget*>(above);
            widget != nullptr && widget->isWindow() && qobject_cast<const QMenu*>(widget) == nullptr)
            return widget == this;
    return false;
}

void frmQuillenstrand::ApplyMenuState(const MainWindow::MenuState& state) {
    // Every flag every time: what Qt changed behind the state (enabling the window enables its
    // submenus again) is set right by the next call.
    for (const auto& [name, flags] : state.Items()) {
        // A name in the state without an item here is passed over.
        const auto found = items_.find(name);
        if (found == items_.end())
            continue;
        // The recent-file entries show exactly while they hold a file (Visu::UpdateRecentFiles):
        // the state only enables them.
        const bool followsVisibility = name != "mnuFiles";
        for (QAction* action : found->second) {
            action->setEnabled(flags.enabled);
            if (followsVisibility)
                action->setVisible(flags.visible);
            // A submenu follows its own widget's enabled state: the widget is set too, so that it
            // stays disabled when the window around it is enabled.
            if (QMenu* menu = action->menu(); menu != nullptr && menu->menuAction() == action)
                menu->setEnabled(flags.enabled);
        }
    }
    // Stored last. changeEvent passes menuState_ itself as the argument, so it must not be altered
    // while the loop above is reading it.
    menuState_ = state;
}

// Enabling the window makes Qt enable its children as well, so the stored flags are applied again
// without computing a new state. Disabling needs no such repair.
void frmQuillenstrand::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && isEnabled())
        Messages::IgnoreErrors([this] { ApplyMenuState(menuState_); });
}

void frmQuillenstrand::EnableMenuItems() {
    Messages::IgnoreErrors(
        [this] { ApplyMenuState(MainWindow::ComputeMenuState(MainWindow::GatherMenuInputs(), menuState_)); });
}

// The flags are tested in the order root, project, base plate, so with project and basePlate both
// true the project level counts. With none of the four set, the menu is left unchanged.
void frmQuillenstrand::ShowTreeMenuItems(bool root, bool project, bool basePlate, bool element,
                                         bool hasElement) {
    using MainWindow::TreeLevel;
    const TreeLevel level = root        ? TreeLevel::Root
                            : project   ? TreeLevel::Project
                            : basePlate ? TreeLevel::BasePlate
                                        : TreeLevel::Element;
    if (!root && !project && !basePlate && !element)
        return;
    for (const auto& [item, visible] : MainWindow::TreeMenuItems(level, hasElement, menuState_))
        if (QAction* action = TreeMenuAction(item))
            action->setVisible(visible);
}

void frmQuillenstrand::ArrangeFormatToolbar(bool showCodePage) {
    formatBar_->ArrangeFormatToolbar(showCodePage);
}

void frmQuillenstrand::ResetToolbar() {
    formatBar_->ResetToolbar();
}

void frmQuillenstrand::DisableToolbar() {
    formatBar_->DisableToolbar();
}

Gdi::Surface& frmQuillenstrand::Surface() {
    return *surface_;
}

// Asks Qt for a repaint instead of painting at once; several calls before the next paint merge
// into one.
void frmQuillenstrand::SurfaceChanged() {
    client_->update();
}

QScrollBar* frmQuillenstrand::ScrollBarOf(Bar bar) const {
    return bar == Bar::Horizontal ? horizontal_ : vertical_;
}

bool frmQuillenstrand::ScrollBarEnabled(Bar bar) const {
    return ScrollBarOf(bar)->isEnabled();
}

int32_t frmQuillenstrand::ScrollBarMax(Bar bar) const {
    return ScrollBarOf(bar)->maximum();
}

int32_t frmQuillenstrand::ScrollBarValue(Bar bar) const {
    return ScrollBarOf(bar)->value();
}

void frmQuillenstrand::SetScrollBarEnabled(Bar bar, bool enabled) {
    ScrollBarOf(bar)->setEnabled(enabled);
}

// If the value lies above the new maximum, Qt lowers it and emits valueChanged: a bar at 500 given
// a maximum of 300 calls its scroll handler with 300, unless scroll events are suppressed.
void frmQuillenstrand::SetScrollBarMax(Bar bar, int16_t max) {
    ScrollBarOf(bar)->setMaximum(max);
}

void frmQuillenstrand::SetScrollBarValue(Bar bar, int16_t value) {
    ScrollBarOf(bar)->setValue(value);
}

// The item is not among kOptionItems, so it is made checkable here. Setting the mark from code
// does not emit triggered, so the zoom command does not run.
void frmQuillenstrand::SetZoomChecked(bool checked) {
    if (QAction* zoom = MenuBarAction("mnuZoom")) {
        zoom->setCheckable(true);
        zoom->setChecked(checked);
    }
}

void frmQuillenstrand::SetZoomButtonPressed(bool pressed) {
    if (QAction* zoom = ToolbarAction("btnZoom"))
        zoom->setChecked(pressed);
}

void frmQuillenstrand::SetMousePointer(Pointer pointer) {
    client_->setCursor(pointer == Pointer::Zoom ? zoomCursor_ : QCursor(Qt::ArrowCursor));
}

// Gives the menu that holds an array and the name its entries share. The menu is null if it cannot
// be found, so callers check it or pass it to FindIn, which accepts null.
std::pair<QMenu*, std::string_view> frmQuillenstrand::ArrayOf(Menu menu) const {
    switch (menu) {
    case Menu::BasePlates:
        return {menuBar()->findChild<QMenu*>("mnuCurrentProject"), "mnuBasePlates"};
    case Menu::Projects:
        return {menuBar()->findChild<QMenu*>("mnuWindowLists"), "mnuProjects"};
    case Menu::Files:
        break;
    }
    return {menuBar()->findChild<QMenu*>("mnuFile"), "mnuFiles"};
}

// For the recent files the separator counts as entry 0, so two files give 3 and none gives 1.
int32_t frmQuillenstrand::MenuItemCount(Menu menu) const {
    const auto [owner, name] = ArrayOf(menu);
    int32_t count = 0;
    if (owner != nullptr)
        for (const QAction* action : owner->actions())
            count += NameOf(*action) == name;
    return count;
}

void frmQuillenstrand::AddMenuItem(Menu menu) {
    const auto [owner, name] = ArrayOf(menu);
    if (owner == nullptr)
        return;
    // The count before adding is the new index: entries 0 to 2 are followed by 3. The entry starts
    // blank and hidden until the caller sets its caption and visibility.
    QAction* item = AddCommandAction(owner, ToQt(name), MainWindow::FindCommand(name), MenuItemCount(menu));
    item->setText({});
    item->setVisible(false);
    IndexItems();
    item->setEnabled(menuState_.Enabled(name));
}

void frmQuillenstrand::RemoveLastMenuItem(Menu menu) {
    const int32_t count = MenuItemCount(menu);
    // Entry 0 always stays, because the array grows from it. A count above 1 also proves that the
    // menu exists, so the owner below is not null.
    if (count <= 1)
        return;
    const auto [owner, name] = ArrayOf(menu);
    // With four entries this removes index 3; it relies on the indexes running without gaps.
    ClearArrayItems(owner, name, count - 1);
    IndexItems();
}

std::string frmQuillenstrand::MenuItemCaption(Menu menu, int32_t item) const {
    const auto [owner, name] = ArrayOf(menu);
    const QAction* action = FindIn(owner, name, item);
    return action != nullptr ? action->text().toStdString() : std::string();
}

bool frmQuillenstrand::MenuItemVisible(Menu menu, int32_t item) const {
    const auto [owner, name] = ArrayOf(menu);
    const QAction* action = FindIn(owner, name, item);
    return action != nullptr && action->isVisible();
}

void frmQuillenstrand::SetMenuItemCaption(Menu menu, int32_t item, const std::string& caption) {
    const auto [owner, name] = ArrayOf(menu);
    if (QAction* action = FindIn(owner, name, item))
        action->setText(ToQt(caption));
}

void frmQuillenstrand::SetMenuItemVisible(Menu menu, int32_t item, bool visible) {
    const auto [owner, name] = ArrayOf(menu);
    if (QAction* action = FindIn(owner, name, item))
        action->setVisible(visible);
}

void frmQuillenstrand::SetMenuItemChecked(Menu menu, int32_t item, bool checked) {
    const auto [owner, name] = ArrayOf(menu);
    QAction* action = FindIn(owner, name, item);
    if (action == nullptr)
        return;
    // The entries of a window list check exclusively: choosing the checked one (the current project
    // or base plate, which does nothing) keeps its check mark.
    const QString groupName = ToQt(name);
    // One group per array, found again by its name and created at the first use, so that all
    // entries of the array exclude one another.
    auto* group = owner->findChild<QActionGroup*>(groupName, Qt::FindDirectChildrenOnly);
    if (group == nullptr) {
        group = new QActionGroup(owner);
        group->setObjectName(groupName);
    }
    action->setCheckable(true);
    group->addAction(action);
    action->setChecked(checked);
}

void frmQuillenstrand::ClearTagCounts() {
    formatBar_->Box("cmbNoOfTags")->clear();
}

void frmQuillenstrand::AddTagCount(const std::string& text) {
    formatBar_->Box("cmbNoOfTags")->addItem(ToQt(text));
}

void frmQuillenstrand::SetTagCountText(const std::string& text) {
    formatBar_->Box("cmbNoOfTags")->setEditText(ToQt(text));
}

// The rectangle includes the window frame. Right and bottom are computed because QRect::right() is
// one less than left plus width: from left 100 and width 800 this gives 900, where right() would
// give 899.
Gdi::Rect frmQuillenstrand::WindowRect() const {
    const QRect frame = frameGeometry();
    return {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
}

// The client area's top left corner in screen coordinates. It lies above the toolbars, which are
// children of the client.
Gdi::Point frmQuillenstrand::ClientOrigin() const {
    const QPoint origin = client_->mapToGlobal(QPoint(0, 0));
    return {origin.x(), origin.y()};
}

void frmQuillenstrand::SetMenuCaption(std::string_view menuItem, const std::string& caption) {
    if (QAction* item = MenuBarAction(menuItem))
        item->setText(ToQt(caption));
}

// Collects from all menus and toolbars below this window, without the ownership test that
// IndexItems makes.
std::vector<QAction*> frmQuillenstrand::Actions(std::string_view name) const {
    std::vector<QAction*> actions;
    for (QAction* action : findChildren<QAction*>())
        if (NameOf(*action) == name)
            actions.push_back(action);
    return actions;
}

QAction* frmQuillenstrand::MenuBarAction(std::string_view name, int32_t index) const {
    return FindIn(menuBar(), name, index);
}

QAction* frmQuillenstrand::PopupAction(std::string_view name, int32_t index) const {
    return FindIn(popupMenu_, name, index);
}

QAction* frmQuillenstrand::ToolbarAction(std::string_view key) const {
    return FindIn(applicationToolbar_, key, -1);
}

QAction* frmQuillenstrand::TreeMenuAction(std::string_view name) const {
    return FindIn(treeMenu_, name, -1);
}

// Reads the stored state, not the action's mark: Qt flips the mark of a checkable action as soon
// as it is clicked, while checks_ changes only through SetChecked. An item that was never set
// counts as unchecked.
bool frmQuillenstrand::IsChecked(std::string_view item) const {
    const auto found = checks_.find(item);
    return found != checks_.end() && found->second;
}

void frmQuillenstrand::SetChecked(std::string_view item, bool checked) {
    checks_.insert_or_assign(std::string(item), checked);
    if (QAction* action = MenuBarAction(item))
        action->setChecked(checked);
}

std::string frmQuillenstrand::ItemCaption(std::string_view arrayName, int32_t index) const {
    const QAction* item = MenuBarAction(arrayName, index);
    return item != nullptr ? item->text().toStdString() : std::string();
}

void frmQuillenstrand::Quit() {
    // Closing goes through the window's close event, which can still refuse it.
    close();
}

void frmQuillenstrand::StartPopupTimer() {
    popupTimer_->start();
}

void frmQuillenstrand::ShowAbout() {
    frmAbout about(Registry::ExecutableFolder(), this);
    about.exec();
}

void frmQuillenstrand::ShowStandardFont(bool showSymbolFonts) {
    frmStandardFont dialog(this);
    dialog.setShowSymbolFonts(showSymbolFonts);
    dialog.exec();
}

// Qt keeps override cursors on a stack, so each call with true needs its own call with false:
// after two with true, one with false still leaves the wait cursor showing.
void frmQuillenstrand::SetBusyCursor(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// The entries in menu order. Their position in this list is the index that ConnectLanguageEntries
// sends and ChangeLanguage expects.
std::vector<QAction*> frmQuillenstrand::LanguageEntries() const {
    std::vector<QAction*> entries;
    if (const QMenu* menu = menuBar()->findChild<QMenu*>("mnuLanguage"))
        for (QAction* action : menu->actions())
            if (NameOf(*action) == Language::kLanguageEntryName)
                entries.push_back(action);
    return entries;
}

// Expects the command table to contain mnuLanguages, since the row is used without a null check.
void frmQuillenstrand::ConnectLanguageEntries() {
    const CommandRow* row = MainWindow::FindCommand("mnuLanguages");
    const auto entries = LanguageEntries();
    for (size_t i = 0; i < entries.size(); ++i) {
        // Drops any earlier connection to this window, so that connecting again does not run the
        // command twice per click.
        entries[i]->disconnect(this);
        connect(entries[i], &QAction::triggered, this,
                [this, row, i, entry = entries[i]] { RunItem(*entry, *row, static_cast<int32_t>(i)); });
    }
    IndexItems();
}

// Works in three stages: remember what belongs to the old language, switch, then rebuild whatever
// shows texts. An index out of range or a switch that reports false leaves everything after it
// untouched.
void frmQuillenstrand::ChangeLanguage(int32_t index) {
    const auto entries = LanguageEntries();
    if (index < 0 || static_cast<size_t>(index) >= entries.size())
        return;
    // Both words must be read before the switch, as the renaming below uses them to recognise the
    // names given in the old language.
    std::string oldPlateWord;
    Captions.Lookup("mnuBasePlates", oldPlateWord);
    std::string oldProjectWord;
    Others.Lookup("defaultFileName", oldProjectWord);
    if (!MainWindow::SwitchLanguage(*this, *entries[static_cast<size_t>(index)]))
        return;
    Messages::IgnoreErrors([this] { BuildMirrorCharMenus(); });
    // Names the program gave in the old language follow the new one.
    project::RenameNumberedPlates(oldPlateWord);
    project::RenameNumberedProjects(oldProjectWord);
    Common::RenewDeviceName();
    UndoRedo::InitUndo();
    // The tree is built again in the new language with the nodes open that were open.
    const std::vector<std::string> expanded = explorer_->Tree().ExpandedKeys();
    explorer_->AddRootNode();
    if (CurrentProject >= 0) {
        // BuildTree works on CurrentProject, so the loop sets it to each project in turn. With
        // three projects and 1 current, the second argument is false, true, false. The saved index
        // is put back before the nodes are opened and the selection is restored.
        const int32_t saved = CurrentProject;
        for (size_t p = 0; p < Projects.size(); ++p) {
            CurrentProject = static_cast<int32_t>(p);
            explorer_->BuildTree(false, CurrentProject == saved);
        }
        CurrentProject = saved;
        explorer_->Tree().Expand(expanded);
        if (CurrentSegment >= 0)
            explorer_->SelectCurrentNode(CurrentSegment);
    }
    auto& model = ModelNeighbours::Current();
    if (CurrentProject >= 0)
        model.RefreshBasePlateMenu();
    model.RefreshView();
    EnableMenuItems();
    model.ProcessEvents();
}

void frmQuillenstrand::SelectCurrentNode(int32_t segmentIndex) {
    explorer_->SelectCurrentNode(segmentIndex);
}

void frmQuillenstrand::ClearDisplayedFormat() {
    formatBar_->ClearDisplayedFormat();
}

bool frmQuillenstrand::ValidateVersalHeights() {
    return formatBar_->ValidateVersalHeights();
}
