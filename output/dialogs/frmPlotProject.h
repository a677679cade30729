#pragma once
// The plot dialog: the operator restricts the output to highlighted segments, tags or texts, chooses
// the separators of strips, the pens and speeds, sees the elements whose fixtures do not match, and
// starts the plot run. The rules are those of output/plot (PlotOptions, PenPlaces, FixtureCheck,
// PlotRun); this window wires its controls to them and keeps the run's settings current, so that a
// change during a run takes effect at the pass's next item.

#include "output/plot/FixtureCheck.h"
#include "output/plot/PenPlaces.h"
#include "output/plot/PlotOptions.h"
#include "output/plot/PlotRun.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;

class frmPlotProject : public QDialog, private PlotRun::Dialog {
    Q_OBJECT

public:
    // The output preview on the main window's drawing surface: the flagged items (strip block
    // outlines; shapes, separators and joint lines when the run's graphic pass goes out, the strips'
    // separators dotted for the dot style; the corner radius) and the flagged texts. Tests replace it.
    struct Preview {
        std::function<void(bool frames, bool graphics, bool dotted, int32_t mode)> ShowBasePlateOutput;
        std::function<void()> ShowBasePlateMarkingOutput;
    };
    static Preview& OutputPreview();

    // Loads the dialog for the current base plate and the chosen device.
    explicit frmPlotProject(QWidget* parent = nullptr);

    const PlotRun::Settings& RunSettings() const { return settings_; }
    const PenPlaces::PenState& Pens() const { return pens_; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void ShowStatus(const std::string& text, bool withArrow) override;
    bool CheckFixtures(bool ask) override;
    // How the dialog shows the fixtures it reads: the element lines and the status line.
    FixtureCheck::MismatchView FixtureView();
    // Before the plot message page, which asks the operator to check the fixtures: the codes read
    // again from the chosen device; when a run has forgotten the device, what was read of it goes
    // (the next run reads them afresh).
    void ReadFixturesAgain();

    void BuildControls();
    void InitControls();
    void ShowMessagePage(bool show);
    void DrawOutputPreview();
    void HighlightClicked(PlotOptions::HighlightBox box);
    void ListPlotterSpeeds();
    void ListGraphicSpeeds();
    void PlotterSpeedChosen();
    void SetUpPens();
    void CountUsedPens();
    void ListPlotterPens();
    bool ListGraphicPens(bool withPlotterPen);
    void AssignPenPlaces();
    void ShowPenPlaces();
    void PlotterPenClicked();
    void UseCurrentPenClicked();
    void PlotterPenChosen();
    void GraphicPenChosen();
    void SeparatorsNoneClicked();
    void OkClicked();
    void ContinueClicked();
    void CancelClicked();
    void PlotMessageClicked();
    void Run();
    // A retry: the line goes back to what it said before the run that failed or was stopped.
    void ClearFailedRunStatus();
    // Ends the job of a run whose passes succeeded or were stopped: the plot reaches the device only
    // now. A failure is reported as a pass reports it and the job aborted.
    OutputPass::JobEnd EndJob();
    // A run that did not go out whole: the pass's failure stands in the box's details, the line and
    // the box say the text.
    void ShowRunFailure(const std::string& text);
    // The run's settings from the controls.
    void Sync();
    void SetBox(QCheckBox* box, bool checked);
    PenPlaces::Mode PenMode() const;

    PlotOptions::Highlights highlights_;
    bool hasStrips_ = false;
    bool graphicsToPlot_ = false;
    bool unloaded_ = false;
    struct StatusText {
        std::string text;
        bool arrow = false;
    };
    StatusText status_;               // the status line as it stands
    StatusText statusBeforeRun_;      // as it stood when the last run started
    StatusText statusBeforeMismatch_; // what a fixture mismatch took the place of
    bool failedRunStatus_ = false;
    bool jobEnded_ = false; // the last run ended its job: the unload does not end it again
    PlotRun::Settings settings_;
    PenPlaces::PenState pens_;

    QCheckBox* chkPlotHighlightedSegments_;
    QCheckBox* chkPlotHighlightedTags_;
    QCheckBox* chkPlotHighlightedTexts_;
    QPushButton* cmdContinue_;
    QTabWidget* sstPlot_;
    QCheckBox* chkPreparePen_;
    QCheckBox* chkUseCurrentPen_;
    QCheckBox* chkPlotterSpeed_;
    QComboBox* cmbPlotterSpeed_;
    QLabel* lblMillimeterPerSecond1_;
    QCheckBox* chkPlotterPen_;
    QComboBox* cmbPlotterPen_;
    QLabel* lblMillimeter1_;
    QComboBox* cmbGraphicPen_;
    QLabel* lblMillimeter2_;
    QComboBox* cmbGraphicSpeed_;
    QLabel* lblMillimeterPerSecond2_;
    QRadioButton* optPoint_;
    QRadioButton* optLine_;
    QRadioButton* optNone_;
    QRadioButton* optLast_;
    QRadioButton* optAll_;
    QCheckBox* chkMarked_;
    std::array<QLineEdit*, PlotOptions::ElementLineCount> txtElements_{};
    QCheckBox* chkPlotMessage_;
    std::array<QLabel*, OutputPass::PenPlaceCount> lblP_{};
    std::array<QLabel*, OutputPass::PenPlaceCount> lblPen_{};
    std::array<QLabel*, OutputPass::PenPlaceCount> shpCircle_{};
    QStatusBar* sbrMessage_;
    QLabel* statusPicture_;
    QLabel* statusText_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};
