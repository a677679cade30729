#pragma once
// frmImport: the import dialog for foreign data files, shown modally without an owner by the marking
// editor. It reads the file given in ImportFile into rows, shows them, lets the operator choose the
// separators of a delimited text, and on Done writes the rows into the editor's grid.

#include "import/ImportTable.h"

#include <QDialog>

#include <array>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

class frmImport : public QDialog {
public:
    // The dialog writes its rows into grid on Done.
    explicit frmImport(MarkingEditorRules::EditGrid& grid);

    // The full path of the file; set before the dialog is shown. It is read at once.
    void ImportFile(const std::string& path);
    // False only after Done with at least one row copied.
    bool CancelImport() const { return cancelImport_; }

    // The marking editor's import dialog: a kind of file this program cannot read is reported and
    // counts as cancelled; otherwise the dialog runs modally. True when cancelled.
    static bool Run(const std::string& importFile, MarkingEditorRules::EditGrid& grid);

private:
    void ReadFile();
    void ShowTable();
    void Done();

    MarkingEditorRules::EditGrid& grid_;
    std::string importFile_;
    Import::ImportTable table_;
    bool cancelImport_ = true;
    // Tab, semicolon, comma, space.
    std::array<QCheckBox*, 4> separators_{};
    QLabel* lblImportFile_ = nullptr;
    QTableWidget* fgdSelectedData_ = nullptr;
    QLabel* sbrMessage_ = nullptr;
    QPushButton* cmdDone_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};
