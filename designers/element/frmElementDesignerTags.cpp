// The element designer's tag-group page: its controls, the group list and the parameter boxes.

#include "designers/element/frmElementDesigner.h"

#include "data/Connections.h"
#include "data/DatabaseLabelNames.h"
#include "data/DesignerState.h"
#include "designers/element/DesignerNumbers.h"
#include "model/ProjectState.h"
#include "shell/ErrorBoundary.h"
#include "shell/KeyedWidget.h"
#include "shell/NumberText.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "shell/forms/EnterMovesFocus.h"
#include "shell/forms/NumberBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

using namespace ElementDesigner;

namespace {

enum LabelColumn { GroupColumn = 0, LeftColumn = 1, TopColumn = 2 };
constexpr int BoxCount = 19;

QPushButton* Button(QWidget* parent, const char* name, const char* key) {
    return Language::Keyed<QPushButton>(parent, name, key);
}

} // namespace

void frmElementDesigner::BuildTagPage(QWidget* page) {
    lstUserLabels_ = new QTreeWidget(page);
    lstUserLabels_->setObjectName("lstUserLabels");
    lstUserLabels_->setProperty("controlKind", "ListView");
    lstUserLabels_->setColumnCount(3);
    lstUserLabels_->setRootIsDecorated(false);
    cmdNewLabel_ = Button(page, "cmdNewLabel", "cmdNewLabel");
    cmdCopyLabel_ = Button(page, "cmdCopyLabel", "cmdCopyLabel");
    cmdDeleteLabel_ = Button(page, "cmdDeleteLabel", "cmdDeleteLabel");

    fraLabelParameter_ = Language::Keyed<QGroupBox>(page, "fraLabelParameter", "fraLabelParameter");
    auto* grid = new QGridLayout(fraLabelParameter_);
    for (int index = 0; index < BoxCount; ++index) {
        auto* box = new NumberBox(index < 8 ? fraLabelParameter_ : page);
        box->setObjectName(QString("txtParameter%1").arg(index));
        box->setProperty("controlIndex", index);
        box->setMaximumWidth(90);
        EnterMovesFocus::InstallOn(box);
        connect(box, &QLineEdit::textEdited, this, [this] {
            if (state_.eventsEnabled)
                state_.parametersChanged = true;
        });
        txtParameter_.push_back(box);
        if (index >= 8)
            box->hide();
    }
    const char* rows[] = {"lblLabelDimension", "lblLabelsXY", "lblFirstLabelXY", "lblLabelDistance"};
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(Language::Keyed<QLabel>(fraLabelParameter_, rows[row], rows[row]), row, 0);
        grid->addWidget(txtParameter_[static_cast<size_t>(2 * row)], row, 1);
        auto* slash = new QLabel("/", fraLabelParameter_);
        slash->setObjectName(QString("lblSlash%1").arg(row));
        grid->addWidget(slash, row, 2);
        grid->addWidget(txtParameter_[static_cast<size_t>(2 * row + 1)], row, 3);
        if (row != 1)
            grid->addWidget(Language::Keyed<QLabel>(fraLabelParameter_, "lblMM", "lblMillimeter"), row, 4);
    }
    grid->addWidget(Language::Keyed<QLabel>(fraLabelParameter_, "lblOrientation", "lblOrientation"), 4, 0);
    cmbOrientation_ = new QComboBox(fraLabelParameter_);
    cmbOrientation_->setObjectName("cmbOrientation");
    grid->addWidget(cmbOrientation_, 4, 1, 1, 3);
    grid->addWidget(Language::Keyed<QLabel>(fraLabelParameter_, "lblTagOutline", "lblTagOutline"), 5, 0);
    txtTagOutline_ = new QLineEdit(fraLabelParameter_);
    txtTagOutline_->setObjectName("txtTagOutline");
    txtTagOutline_->setReadOnly(true);
    grid->addWidget(txtTagOutline_, 5, 1, 1, 3);
    upDownOutline_ = new QSpinBox(fraLabelParameter_);
    upDownOutline_->setObjectName("upDownOutline");
    upDownOutline_->setRange(0, 2);
    grid->addWidget(upDownOutline_, 5, 4);

    cmdApplyTags_ = Button(page, "cmdApplyTags", "cmdApply");
    cmdMeasureTags_ = Button(page, "cmdMeasureTags", "cmdMeasure");
    cmdDrillingsAndFrames_ = Button(page, "cmdDrillingsAndFrames", "cmdDrillingsAndFrames");
    cmdLabelLayout_ = Button(page, "cmdLabelLayout", "cmdLabelLayout");
    chkAutomatic_ = Language::Keyed<QCheckBox>(page, "chkAutomatic", "chkAutomatic");

    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(lstUserLabels_, 1);
    for (QPushButton* button : {cmdNewLabel_, cmdCopyLabel_, cmdDeleteLabel_})
        listColumn->addWidget(button);
    auto* commands = new QGridLayout;
    commands->addWidget(cmdApplyTags_, 0, 0);
    commands->addWidget(cmdMeasureTags_, 0, 1);
    commands->addWidget(cmdDrillingsAndFrames_, 1, 0);
    commands->addWidget(cmdLabelLayout_, 1, 1);
    auto* parameterColumn = new QVBoxLayout;
    parameterColumn->addWidget(fraLabelParameter_);
    parameterColumn->addWidget(chkAutomatic_);
    parameterColumn->addLayout(commands);
    parameterColumn->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(listColumn);
    layout->addStretch(1);
    layout->addLayout(parameterColumn);
    layout->addStretch(1);
}

void frmElementDesigner::ResetTagParameters(bool fillDefaults, bool resetAll) {
    state_.eventsEnabled = false;
    if (resetAll) {
        upDownOutline_->setValue(0);
        txtTagOutline_->setText(QString::fromStdString(Others.Text("txtTagOutlineRectangle")));
    }
    const auto mm = [](double millimetres, int decimals) {
        return DesignerNumbers::MillimetreText(static_cast<int32_t>(millimetres * 1000.0), decimals);
    };
    if (fillDefaults) {
        if (resetAll) {
            SetBoxText(0, mm(0, 2));
            SetBoxText(1, mm(0, 2));
        }
        SetBoxText(2, "1");
        SetBoxText(3, state_.groupKind == 1 ? std::to_string(CurrentDesignRect.VCount) : "1");
        SetBoxText(4, mm(0, 2));
        const int32_t entries = lstUserLabels_->topLevelItemCount();
        SetBoxText(5, state_.groupKind == 2
                          ? DesignerNumbers::MillimetreText((entries - 1) * CurrentDesignRect.VScale, 2)
                          : mm(0, 2));
        if (resetAll) {
            SetBoxText(6, mm(0, 3));
            SetBoxText(7, state_.groupKind == 1 ? DesignerNumbers::MillimetreText(CurrentDesignRect.VScale, 3)
                                                : mm(0, 3));
        }
    } else {
        for (int index = 0; index < 8; ++index)
            if (resetAll || (index != 0 && index != 1 && index != 6 && index != 7))
                SetBoxText(index, "");
    }
    cmbOrientation_->setCurrentIndex(0);
    state_.FrameRadius = 0;
    state_.eventsEnabled = true;
}

void frmElementDesigner::GetUserLabels() {
    lstUserLabels_->clear();
    Messages::Guard("Designer.GetUserLabels", [this] {
        const Db::Rowset rows =
            conUser.Query("SELECT LabelName, [Left], [Top] FROM ElementLabels WHERE ElementName = ? "
                          "ORDER BY [Left], [Top]",
                          {SelectedText(0)});
        for (size_t row = 0; row < rows.RecordCount(); ++row)
            new QTreeWidgetItem(lstUserLabels_,
                                {QString::fromStdString(Database::LabelPart(Db::ToText(rows.At(row, 0)))),
                                 QString::fromStdString(Db::ToText(rows.At(row, 1))),
                                 QString::fromStdString(Db::ToText(rows.At(row, 2)))});
        lstUserLabels_->setCurrentItem(lstUserLabels_->topLevelItem(0));
        CurrentLabel = 0;
    });
}

void frmElementDesigner::LoadLabelParameter(int32_t entry) {
    QTreeWidgetItem* item = lstUserLabels_->topLevelItem(entry - 1);
    if (item == nullptr)
        return;
    Messages::Guard("Designer.LoadLabelParameter", [&] {
        const Db::Rowset rows = conUser.Query(
            "SELECT HCount, VCount, Width, Height, HDistance, VDistance, Orientation, Radius, FrameType "
            "FROM Labels WHERE LabelName = ?",
            {item->text(GroupColumn).toStdString() + "\\" + SelectedText(0)});
        if (rows.Empty())
            return;
        const auto value = [&](size_t field) { return Db::ToInt32(rows.At(0, field)); };
        state_.eventsEnabled = false;
        const int32_t frameType = value(8);
        const int outline = frameType == 0 ? 0 : frameType == -1 ? 1 : frameType + 1;
        upDownOutline_->setValue(outline);
        txtTagOutline_->setText(
            QString::fromStdString(Others.Text(outline == 0   ? "txtTagOutlineRectangle"
                                               : outline == 1 ? "txtTagOutlineEllipse"
                                                              : "txtTagOutlineSemicircle")));
        const int32_t width = value(2);
        const int32_t height = value(3);
        SetBoxText(0, DesignerNumbers::MillimetreText(width, 2));
        SetBoxText(1, DesignerNumbers::MillimetreText(height, 2));
        SetBoxText(2, std::to_string(value(0)));
        SetBoxText(3, std::to_string(value(1)));
        SetBoxText(4, DesignerNumbers::MillimetreText(
                          item->text(LeftColumn).toInt() - CurrentDesignRect.LeftOffset, 2));
        SetBoxText(5, DesignerNumbers::MillimetreText(
                          item->text(TopColumn).toInt() - CurrentDesignRect.TopOffset, 2));
        SetBoxText(6, DesignerNumbers::MillimetreText(value(0) >= 2 ? value(4) - width : 0, 3));
        SetBoxText(7, DesignerNumbers::MillimetreText(value(1) >= 2 ? value(5) - height : 0, 3));
        const int32_t orientations[] = {1, 6, 2, 5};
        for (int position = 0; position < 4; ++position)
            if (orientations[position] == value(6))
                cmbOrientation_->setCurrentIndex(position);
        state_.FrameRadius = value(7);
        state_.eventsEnabled = true;
        txtParameter_[6]->setEnabled(value(0) > 1);
        txtParameter_[7]->setEnabled(value(1) > 1);
    });
}

void frmElementDesigner::UpdateTagControls() {
    fraEngravingMaterial_->hide();
    const int entries = lstUserLabels_->topLevelItemCount();
    const bool pending = state_.newGroupPending || state_.parametersChanged || state_.isCopy;
    const auto boxes = [this](int first, int last, bool enabled) {
        for (int index = first; index <= last; ++index)
            txtParameter_[static_cast<size_t>(index)]->setEnabled(enabled);
    };
    if (entries == 0) {
        cmdNewLabel_->setEnabled(true);
        for (QWidget* control : std::initializer_list<QWidget*>{
                 cmdCopyLabel_, cmdDeleteLabel_, cmdApplyTags_, cmdMeasureTags_, cmdDrillingsAndFrames_,
                 cmdLabelLayout_, txtTagOutline_, cmbOrientation_})
            control->setEnabled(false);
        boxes(0, 7, false);
        return;
    }
    if (!pending) {
        if (state_.groupKind == 0) {
            cmdNewLabel_->setEnabled(true);
            cmdCopyLabel_->setEnabled(true);
            cmdDeleteLabel_->setEnabled(entries >= 2);
        } else if (state_.groupKind == 2) {
            const bool room = entries < CurrentDesignRect.VCount;
            cmdNewLabel_->setEnabled(room);
            cmdCopyLabel_->setEnabled(room);
            cmdDeleteLabel_->setEnabled(entries >= 2 && lstUserLabels_->currentItem() ==
                                                            lstUserLabels_->topLevelItem(entries - 1));
        }
        cmdDrillingsAndFrames_->setEnabled(true);
        cmdLabelLayout_->setEnabled(true);
    } else {
        for (QWidget* control : std::initializer_list<QWidget*>{cmdNewLabel_, cmdCopyLabel_,
                                                                cmdDrillingsAndFrames_, cmdLabelLayout_})
            control->setEnabled(false);
        cmdDeleteLabel_->setEnabled(entries >= 2);
    }
    cmdApplyTags_->setEnabled(true);
    cmdMeasureTags_->setEnabled(true);
    const auto count = [this](int index) {
        const std::optional<double> value = NumberText::Parse(BoxText(index));
        return value.value_or(0);
    };
    if (CurrentDesignRect.VCount == 0 && !chkAutomatic_->isChecked()) {
        for (QWidget* control : std::initializer_list<QWidget*>{txtTagOutline_, cmbOrientation_})
            control->setEnabled(!state_.isCopy);
        boxes(0, 3, !state_.isCopy);
        boxes(4, 5, true);
        txtParameter_[6]->setEnabled(count(2) >= 2 && !state_.isCopy);
        txtParameter_[7]->setEnabled(count(3) >= 2 && !state_.isCopy);
    } else {
        txtTagOutline_->setEnabled(true);
        cmbOrientation_->setEnabled(true);
        boxes(0, 1, true);
        boxes(2, 5, false);
        boxes(6, 7, CurrentDesignRect.VCount == 0);
    }
}

bool frmElementDesigner::ApplyTagGroup() {
    return false;
}

void frmElementDesigner::LoadEngravingMaterial() {
    Messages::Guard("Designer.LoadEngravingMaterial", [this] {
        const Db::Rowset rows = conUser.Query(
            "SELECT EngravingMaterial, FrameImmersionDepth FROM EngravingParameter WHERE ElementName = ?",
            {SelectedText(0)});
        const bool events = state_.eventsEnabled;
        state_.eventsEnabled = false;
        if (rows.Empty()) {
            cmbEngravingMaterial_->setCurrentIndex(0);
            txtThickness_->setText(QString::fromStdString(DesignerNumbers::MillimetreText(0, 1)));
        } else {
            cmbEngravingMaterial_->setCurrentText(
                QString::fromStdString(Others.Text(Db::ToText(rows.At(0, 0)))));
            txtThickness_->setText(
                QString::fromStdString(DesignerNumbers::MillimetreText(Db::ToInt32(rows.At(0, 1)) * 100, 1)));
        }
        state_.eventsEnabled = events;
    });
}
