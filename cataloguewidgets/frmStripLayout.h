#pragma once
// The strip layout editor: divides the current label, a strip, into runs of labels of one width
// (catalogue/StripRuns.h), applies them to the strip or saves the element with them as a user
// element (catalogue/StripLayoutApply.h). The window wires its controls to those rules: the two
// entry boxes are checked whenever the focus leaves them for any control but Cancel, and every
// button asks first whether a box refused its text.

#include "catalogue/StripLayoutApply.h"

#include <QDialog>

#include <cstdint>
#include <string>

class NumberBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;
class SaveAsPanel;

class frmStripLayout : public QDialog {
    Q_OBJECT
public:
    explicit frmStripLayout(QWidget* parent = nullptr);

    // The opening values, set before Load: the strip's label name and the width and height of its
    // first tag in micrometres.
    std::string StripeLabelName;
    int32_t labelWidth = 0;
    int32_t LabelHeight = 0;

    // The opening steps on the current label.
    void Load();

    const StripLayout::Runs& Runs() const { return edit_.runs; }
    int32_t Margin() const { return edit_.margin; }

private:
    void InitForm();
    void ShowValues();
    void EnableButtons();
    bool CheckInput();
    void AddLabels(int index);
    void RemoveRun();
    bool Refused() const;
    void Apply();
    void ShowSaveAs();
    void SaveLayout();
    void ShowButtons(bool show);

    StripLayout::StripEdit edit_;
    StripLayout::Run current_;
    bool isDesignerBasePlate_ = false;
    QLineEdit* txtWidth_;
    QLineEdit* txtHeight_;
    QLineEdit* txtUsed_;
    QLineEdit* txtRemaining_;
    NumberBox* txtLabelWidth_;
    NumberBox* txtLabelCount_;
    QListWidget* lstLabelWidth_;
    QListWidget* lstLabelCount_;
    QPushButton* cmdAdd_;
    QPushButton* cmdInsert_;
    QPushButton* cmdRemove_;
    QPushButton* cmdSaveAs_;
    QPushButton* cmdApply_;
    QPushButton* cmdCancel_;
    QWidget* buttons_;
    SaveAsPanel* fraSaveAs_;
};

// Shows the editor modally for the current label.
void ShowStripLayout(const std::string& stripeLabelName, int32_t labelWidth, int32_t labelHeight,
                     QWidget* parent);
