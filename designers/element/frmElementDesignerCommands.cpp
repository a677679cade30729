// The element designer's label editors' and exchange commands: Label layout and Drillings and frames
// on the tag-group page, the partition buttons on the strip page, Export and Import on the element
// page, and the window as the import's ImportForm.

#include "designers/element/frmElementDesigner.h"

#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

void frmElementDesigner::WireLabelCommands() {
    connect(cmdLabelLayout_, &QPushButton::clicked, this, [this] {
        if (PageBoxesAccepted())
            ElementDesigner::cmdLabelLayout();
    });
    connect(cmdDrillingsAndFrames_, &QPushButton::clicked, this, [this] {
        if (PageBoxesAccepted())
            ElementDesigner::cmdDrillingsAndFrames(upDownOutline_->value());
    });
    for (size_t index = 0; index < cmdPartition_.size(); ++index)
        connect(cmdPartition_[index], &QPushButton::clicked, this, [this, index] {
            if (PageBoxesAccepted())
                ElementDesigner::cmdPartition(static_cast<int32_t>(index));
        });
    connect(cmdExport_, &QPushButton::clicked, this,
            [this] { ElementDesigner::cmdExport(SelectedText(NameColumn)); });
    connect(cmdImport_, &QPushButton::clicked, this, [this] { ElementDesigner::cmdImport(*this); });
}

std::string frmElementDesigner::UserElementName(int32_t index) const {
    const QTreeWidgetItem* item = lstUserElements_->topLevelItem(index);
    return item == nullptr ? std::string() : item->text(NameColumn).toStdString();
}
