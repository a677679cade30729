#pragma once
// frmMarking: the marking editor window. It forwards each control's event to MarkingEditor (the
// format controls' to its WorkingFormat) and mirrors the editor's state back into the widgets with
// their signals blocked, so that showing a value never runs a handler again. Modeless, owned by the
// main window, which takes no input while it is open.

#include "markingeditor/MarkingEditor.h"
#include "model/MarkingLineCuts.h"
#include "model/ModelNeighbours.h"
#include "shell/ScreenPlace.h"

#include <QDialog>
#include <QPoint>
#include <QString>

#include <array>
#include <utility>
#include <vector>

class FieldValidation;
class MarkingGridModel;
class frmLabelPreview;
class QAction;
class StatusBarPanel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolBar;

class frmMarking : public QDialog {
public:
    // Opens the editor beside the owner (one at a time); it closes itself when the settings of the
    // selected markings cannot be loaded.
    static void Open(QWidget* owner, const ModelNeighbours::MarkingEditorOptions& options);

    ~frmMarking() override;

protected:
    // Every way out (Apply, Cancel, Escape, the close box, an error) leaves through Leave().
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    // Enter in the fields whose handlers take it goes no further than them.
    void keyPressEvent(QKeyEvent* event) override;
    // The grid's columns are sized from its real size when it is shown and resized.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmMarking(QWidget* owner, const ModelNeighbours::MarkingEditorOptions& options);
    // The format toolbar (frmMarkingToolbar.cpp): its positions, the controls placed over the
    // placeholders, and the buttons mirrored with their mixed-value images.
    void BuildToolbar();
    void ArrangeFormatToolbar();
    void MirrorToolbar();
    // The repetition and margin boxes keep the focus while their text is refused
    // (frmMarkingValidate.cpp).
    void WatchValidation();
    // The import button (frmMarkingImport.cpp).
    void ImportFromFileClicked();
    // The grid's tag menu: a tag row inserted or deleted at the current row.
    void BuildTagMenu();
    QWidget* BuildSingleTab();
    QWidget* BuildSeriesTab();
    QWidget* BuildEditTab();
    // The plotter, engraver and printer frames (frmMarkingDevice.cpp).
    QWidget* BuildDeviceFrames();
    void MirrorDeviceFrames();
    // The symbol panel with the code-page list, and the focus hooks of the fields symbols go into
    // (frmMarkingSymbols.cpp). The window widens and narrows with the panel.
    QWidget* BuildSymbolPanel();
    // The symbol buttons take the height of all of them, or give it up to a few rows where the
    // window would not fit the screen's available area with them all.
    void FitSymbolsToScreen();
    void WatchSymbolFields();
    std::vector<std::pair<QLineEdit*, MarkingEditorRules::TextControl*>> SymbolFields();
    void RememberSelection(const QLineEdit& edit);
    void MirrorSymbolPanel();
    void MirrorZoom();
    void SymbolPressed(int32_t index, bool leftButton);
    void Mirror();
    void MeasureGrid();
    void ShowColumnWidths();
    void MirrorText(QLineEdit* edit, const MarkingEditorRules::TextControl& control);
    void MirrorList(QComboBox* box, const MarkingEditorRules::ListControl& list);
    // A text field's edits go to the handler; a refused text is put back with its caret. A text
    // with a character the font's code page lacks is refused.
    void BindText(QLineEdit* edit, std::function<bool(const std::string&)> handler);
    // The same for a field whose text goes into marking lines: what an edit puts in is bounded
    // (EnterFieldText), and one box says what was cut or left out and where (place).
    void BindMarkingText(QLineEdit* edit, const MarkingEditorRules::TextControl& control,
                         std::function<project::CutPlace()> place,
                         std::function<bool(const std::string&)> handler);
    // What a field takes of an edit: the text in the code page and the caret after it; takes False
    // refuses the edit, unchanged passes it without the handler.
    struct BoxEdit {
        std::string bytes;
        int caret = 0;
        bool takes = true;
        bool unchanged = false;
    };
    // Both: take turns the edit into what the field takes, the handler judges it, taken follows an
    // accepted one.
    void BindEdits(QLineEdit* edit, std::function<BoxEdit(const QString&)> take,
                   std::function<bool(const std::string&)> handler, std::function<void()> taken);
    void BindList(QComboBox* box, MarkingEditorRules::ListControl& list,
                  void (MarkingEditorRules::WorkingFormat::*handler)());
    void Finish(MarkingEditorRules::EditorOutcome outcome);
    // Once: the preview unloaded, the editor's unload, the main window enabled again.
    void Leave();
    // The label preview beside the editor, unloaded with it.
    void UnloadPreview();
    // The editor and its preview at their opening places: the editor beside the preview where the
    // screen has room, the preview at its first place clear of the editor's controls where it has
    // none, at the place the operator left it clear of Apply and Cancel; the preview grown or shrunk
    // kept clear of the controls (frmMarkingPreview.cpp).
    void PlaceWithPreview();
    // Where the editor's frame opens beside its preview, for its size now.
    QPoint EditorOpeningPlace() const;
    // The preview at its opening place by the editor standing at EditorOpeningPlace.
    void PlacePreview();
    void KeepPreviewClear();
    // The controls the preview leaves clear, most important first, on the screen for the editor's
    // frame at the place.
    std::vector<ScreenPlace::Rect> PreviewClearControls(QPoint frame) const;
    std::string Bytes(const QString& text) const;

    MarkingEditorRules::MarkingEditor editor_;
    MarkingGridModel* model_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    std::array<QAction*, MarkingEditorRules::FormatButton::Count + 1> buttons_{};
    // btnFont, btnMargin and btnLines.
    std::array<QWidget*, 3> placeholders_{};
    FieldValidation* validation_ = nullptr;
    QComboBox* cmbFontName_ = nullptr;
    QComboBox* cmbFontHeight_ = nullptr;
    QComboBox* cmbFontWidth_ = nullptr;
    QComboBox* cmbLine_ = nullptr;
    QComboBox* cmbLineDistance_ = nullptr;
    QComboBox* cmbCodePage_ = nullptr;
    QLineEdit* txtMargin_ = nullptr;
    QTabWidget* sstMarking_ = nullptr;
    std::array<QLineEdit*, TagMarking::MaxLines> txtSingle_{};
    std::array<QCheckBox*, TagMarking::MaxLines> chkSeries_{};
    std::array<QLineEdit*, TagMarking::MaxLines> txtEdit_{};
    QLineEdit* txtRepetitions_ = nullptr;
    QCheckBox* chkBefore1_ = nullptr;
    QCheckBox* chkAfter1_ = nullptr;
    QCheckBox* chkBefore2_ = nullptr;
    QCheckBox* chkAfter2_ = nullptr;
    QLineEdit* txtPrefix_ = nullptr;
    QLineEdit* txtSeparator_ = nullptr;
    QLineEdit* txtSuffix_ = nullptr;
    struct SeriesWidgets {
        QLineEdit* from = nullptr;
        QLineEdit* to = nullptr;
        QLineEdit* step = nullptr;
        QLineEdit* repetitions = nullptr;
        QLineEdit* sum = nullptr;
        QComboBox* numbering = nullptr;
        QCheckBox* zeroes = nullptr;
    };
    std::array<SeriesWidgets, 2> series_{};
    QGroupBox* fraPlotSettings_ = nullptr;
    QGroupBox* fraEngraveSettings_ = nullptr;
    QGroupBox* fraPrintSettings_ = nullptr;
    // By MarkingEditorRules::DeviceList.
    std::array<QComboBox*, MarkingEditorRules::DeviceListCount> deviceLists_{};
    std::array<QPushButton*, MarkingEditorRules::ColorSwatchCount> lblColor_{};
    QLabel* shpColor_ = nullptr;
    QGroupBox* fraSymbols_ = nullptr;
    std::array<QPushButton*, MarkingEditorRules::SymbolButtonCount> cmdSymbol_{};
    QLineEdit* txtZoom_ = nullptr;
    QCheckBox* chkSymbolFontsOnly_ = nullptr;
    // The field a symbol goes into, and whether the panel's width is in the window.
    QLineEdit* lastFocusedEdit_ = nullptr;
    bool symbolPanelShown_ = true;
    QTableView* fgdPreview_ = nullptr;
    QMenu* mnuPopup_ = nullptr;
    std::array<StatusBarPanel*, 2> sbrWarnings_{};
    QPushButton* cmdImportFromFile_ = nullptr;
    QGroupBox* fraBlankTags2_ = nullptr;
    QPushButton* cmdApply_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    bool closing_ = false;
    frmLabelPreview* preview_ = nullptr;
};
