#pragma once
// The panel of an editor that saves the current element as a user element: the editable list box of
// the user file's elements (cmbUserElements) and the picture buttons Save (cmdSaveLayout) and Cancel
// (cmdCancelSave). It is the frame "fraSaveAs", hidden until Open; the editor shows it in place of
// its own buttons and acts on its two signals. Enter in the name box saves, as Save does.

#include "catalogue/SaveAsChoice.h"

#include <QGroupBox>

#include <string>
#include <string_view>

class QComboBox;
class QPushButton;

class SaveAsPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit SaveAsPanel(QWidget* parent = nullptr);

    // Fills the list for the current element and shows the panel; false, with the panel hidden,
    // after the error box under location when the user file cannot be read.
    bool Open(const std::string& currentElement, std::string_view location);
    // The typed or chosen name, and what it stands for.
    std::string Name() const;
    Catalogue::SaveAsTarget Target(const std::string& currentElement) const;

    QPushButton* SaveButton() const { return cmdSaveLayout_; }
    QPushButton* CancelButton() const { return cmdCancelSave_; }

signals:
    void saveClicked();
    void cancelClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Catalogue::SaveAsList list_;
    QComboBox* cmbUserElements_;
    QPushButton* cmdSaveLayout_;
    QPushButton* cmdCancelSave_;
};
