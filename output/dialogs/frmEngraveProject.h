#pragma once
// The engrave dialog: its option pages, the run page with the operator's buttons, the tool picture
// and the frame depth, wired to the engrave rules (output/engrave). The window only copies its
// controls into the rules' state and back and hands clicks and the run to them. One file per job:
// the load and option boxes (frmEngraveProject.cpp), the controls (Pages), the preview, the run, the
// device steps and test plot (Device), the speed lists (Speeds) and the tool picture (Tools).

#include "output/engrave/EngraveDialog.h"
#include "output/engrave/EngraveOutlines.h"
#include "output/engrave/EngraveRun.h"
#include "output/engrave/EngraveSpeeds.h"
#include "output/engrave/EngraveTools.h"
#include "output/plot/OutputPass.h"

#include <QDialog>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;

class frmEngraveProject : public QDialog,
                          public EngraveProject::EngraveRunHooks,
                          public EngraveProject::EngraveDialogHooks,
                          public EngraveProject::FixtureDisplay {
    Q_OBJECT
public:
    explicit frmEngraveProject(QWidget* parent = nullptr);

    // The load: options, initial controls, preview, then the device steps.
    void Load();

    // EngraveRunHooks, FixtureDisplay
    void ShowStatus(const std::string& text, bool redArrow) override;
    // The text speeds: at the start of the text pass from the dialog, else the marking's own.
    void SetTextSpeeds(bool fromDialog, int32_t engravingSpeed, int32_t rotationSpeed,
                       int32_t immersionSpeed);
    // RunPage
    void SetMessage(int32_t label, const std::string& text) override;
    void ShowButton(EngraveProject::RunButton button, bool visible) override;
    void FocusButton(EngraveProject::RunButton button) override;
    // EngraveRunHooks
    void EnableOk(bool enabled) override;
    void SetRunCaption(const std::string& caption) override;
    void SetTextSpeedsFromDialog() override;
    void SetGraphicSpeeds() override;
    void SetOutlineSpeeds() override;
    void ShowCurrentTool(int32_t tool) override;
    void InstallTool(int32_t tool, bool forOutlines, int32_t outlinePassDepth) override;
    bool EngraveTexts(int32_t toolIndex, OutputCoordinates::DeviceOffset calibration,
                      EngraveProject::PassItems& sent) override;
    bool EngraveGraphic(OutputCoordinates::DeviceOffset calibration,
                        EngraveProject::PassItems& sent) override;
    bool EngraveOutlines(OutputCoordinates::DeviceOffset calibration,
                         EngraveProject::PassItems& sent) override;
    // EngraveDialogHooks
    void RefreshUsedTools() override;
    void InitGraphicSpeeds() override;
    void DrawOutputPreview() override;
    // FixtureDisplay
    void MarkSegment(std::size_t segment, bool mismatching) override;
    void ShowSegmentsPage() override;
    void ShowMatch() override;

    // Cancel and Esc: during a run they ask it to stop, and the dialog stays.
    void reject() override;

protected:
    // The close box likewise.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildPages();
    QWidget* OptionsPage();
    QWidget* OutlinePage();
    QWidget* StripPage();
    QWidget* SegmentsPage();
    QWidget* RunPage();
    QWidget* ToolsAndMaterials();

    void InitControls();
    void DeviceStepsAtLoad();
    // The rules' state into the boxes, with their signals held.
    void ShowState();
    // The lists' texts into the rules' state.
    void ReadLists();
    void ConnectOptions();

    OutputPass::Options PassOptions() const;
    // The passes' hooks, counting what they send in sent.
    OutputPass::Hooks PassHooks(EngraveProject::PassItems& sent);
    EngraveProject::OutlineOptions OutlinePassOptions() const;
    EngraveProject::EngraveRunOptions RunOptions() const;
    EngraveProject::SpeedSet TextSpeedLists() const;
    static EngraveProject::SpeedSet ListsOf(const std::array<QComboBox*, 3>& lists);
    static void FillSpeedLists(const std::array<QComboBox*, 3>& lists);
    void SwitchTextSpeed(int32_t which, bool on);
    void ShowToolMarks(const std::vector<bool>& marks);
    void ShowUsedTools();
    void ShowMaterialPage(bool showMaterial);
    void ClickRound(bool checked);
    void ClickTestPlot(bool checked);
    void PressOk();
    bool PrepareDevice(int32_t typeFilter, bool checkFixtures);
    void ShowOptionPages();

    EngraveProject::EngraveDialogState state_;
    EngraveProject::ToolUse tools_;
    EngraveProject::TextSpeeds textSpeeds_;
    int32_t outlinePassDepth_ = 0;

    QTabWidget* sstEngrave_ = nullptr;
    QTabWidget* sstToolsAndMaterials_ = nullptr;
    QStatusBar* sbrMessage_ = nullptr;
    QLabel* statusText_ = nullptr;
    QLabel* statusArrow_ = nullptr;
    QCheckBox *chkEngraveHighlightedSegments_ = nullptr, *chkEngraveHighlightedTags_ = nullptr,
              *chkEngraveHighlightedTexts_ = nullptr;
    QCheckBox *chkTestPlot_ = nullptr, *chkEngravingTool_ = nullptr, *chkEngraveOutlines_ = nullptr;
    std::array<QCheckBox*, 3> textSpeedBoxes_{};
    std::array<QComboBox*, 3> textSpeedLists_{};
    std::array<QLabel*, 3> textSpeedUnits_{};
    std::array<QComboBox*, 3> graphicSpeedLists_{};
    std::array<QComboBox*, 3> outlineSpeedLists_{};
    QGroupBox *fraTestPlot_ = nullptr, *fraGraphicSpeeds_ = nullptr, *fraEngraveOutlines_ = nullptr;
    QCheckBox *chkEngraveOutlinesOnly_ = nullptr, *chkOutlines_ = nullptr, *chkAllOutlines_ = nullptr,
              *chkDrillings_ = nullptr, *chkAllDrillings_ = nullptr, *chkRound_ = nullptr,
              *chkMarked_ = nullptr;
    QComboBox *cmbRadius_ = nullptr, *cmbFrameImmersionDepth_ = nullptr;
    QRadioButton *optAll_ = nullptr, *optNone_ = nullptr, *optLine_ = nullptr, *optPoint_ = nullptr;
    std::array<QLineEdit*, EngraveProject::SegmentLineCount> txtElements_{};
    std::array<QLabel*, 4> lblEngraveMsg_{};
    QPushButton *cmdRun_ = nullptr, *cmdContinue_ = nullptr, *cmdDone_ = nullptr, *cmdRestart_ = nullptr,
                *cmdStop_ = nullptr, *cmdOK_ = nullptr;
    std::array<QLabel*, EngraveProject::ToolPictureSize> lblTool_{};
    std::array<QLabel*, EngraveProject::ToolPictureSize> shpCircle_{};
};
