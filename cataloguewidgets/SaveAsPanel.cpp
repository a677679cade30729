#include "cataloguewidgets/SaveAsPanel.h"

#include "cataloguewidgets/PictureButton.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

// The characters of a name the closed list has room for.
constexpr int ShownNameLength = 16;

} // namespace

SaveAsPanel::SaveAsPanel(QWidget* parent)
    : QGroupBox(parent), cmbUserElements_(new QComboBox(this)),
      cmdSaveLayout_(MakePictureButton(this, "cmdSaveLayout", QStyle::SP_DialogSaveButton)),
      cmdCancelSave_(MakePictureButton(this, "cmdCancelSave", QStyle::SP_DialogCancelButton)) {
    setObjectName("fraSaveAs");
    std::string tip;
    ToolTipTexts.Lookup("cmdSaveLayout", tip);
    cmdSaveLayout_->setToolTip(QString::fromStdString(tip));
    ToolTipTexts.Lookup("cmdCancelSave", tip);
    cmdCancelSave_->setToolTip(QString::fromStdString(tip));
    cmbUserElements_->setObjectName("cmbUserElements");
    cmbUserElements_->setEditable(true);
    cmbUserElements_->setInsertPolicy(QComboBox::NoInsert);
    // The list takes the room the editor gives it, never the width of its longest name: that name
    // shows whole in the dropped-down list.
    cmbUserElements_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbUserElements_->setMinimumContentsLength(ShownNameLength);
    auto* row = new QHBoxLayout(this);
    row->addWidget(cmbUserElements_, 1);
    row->addWidget(cmdSaveLayout_);
    row->addWidget(cmdCancelSave_);
    connect(cmdSaveLayout_, &QPushButton::clicked, this, &SaveAsPanel::saveClicked);
    // The editable list keeps Enter from the window (and hands it to its name box twice): the name
    // box's Enter presses Save here, once. The operator's keys reach the list, which holds the focus
    // for its name box and hands them on past the name box's filters; a key sent to the name box
    // itself reaches it alone.
    cmbUserElements_->installEventFilter(this);
    cmbUserElements_->lineEdit()->installEventFilter(this);
    connect(cmdCancelSave_, &QPushButton::clicked, this, [this] {
        hide();
        emit cancelClicked();
    });
    hide();
}

bool SaveAsPanel::Open(const std::string& currentElement, std::string_view location) {
    cmbUserElements_->clear();
    if (!Catalogue::FillSaveAsList(currentElement, location, list_)) {
        hide();
        return false;
    }
    for (const std::string& name : list_.names)
        cmbUserElements_->addItem(QString::fromStdString(name));
    QAbstractItemView* view = cmbUserElements_->view();
    view->setMinimumWidth(view->sizeHintForColumn(0) + 2 * view->frameWidth() +
                          view->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    cmbUserElements_->setCurrentIndex(list_.selected);
    cmbUserElements_->setEditText(QString::fromStdString(list_.text));
    show();
    cmbUserElements_->setFocus();
    return true;
}

bool SaveAsPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (cmdSaveLayout_->isEnabled())
        cmdSaveLayout_->click();
    return true;
}

std::string SaveAsPanel::Name() const {
    return cmbUserElements_->currentText().toStdString();
}

Catalogue::SaveAsTarget SaveAsPanel::Target(const std::string& currentElement) const {
    return Catalogue::PickTarget(list_.names, Name(), currentElement);
}
