#include "import/frmImport.h"

#include "data/DatabaseFontProperties.h"
#include "model/ClipboardText.h"
#include "platform/codepage/CodePage.h"
#include "shell/Colors.h"
#include "shell/FontsForms.h"
#include "shell/LanguageRules.h"
#include "shell/LanguageWindow.h"
#include "shell/Messages.h"
#include "shell/Texts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The rows shown; Done copies them all.
constexpr int kShownRows = 1000;

QString ToQt(const std::string& bytes) {
    return QString::fromStdString(
        project::CodePageToUtf8(bytes, CodePage::UsableCodePage(FontProperties.CodePage)));
}

QString OthersText(const std::optional<std::string>& text, const char* fallback) {
    return QString::fromStdString(text.value_or(fallback));
}

} // namespace

frmImport::frmImport(MarkingEditorRules::EditGrid& grid) : grid_(grid) {
    setObjectName("frmImport");
    Language::SetDesignCaption(*this, "frmImport");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    lblImportFile_ = new QLabel(this);
    lblImportFile_->setObjectName("lblImportFile");
    layout->addWidget(lblImportFile_);
    auto* fraSeparators = new QGroupBox("fraSeparators", this);
    fraSeparators->setObjectName("fraSeparators");
    auto* boxes = new QHBoxLayout(fraSeparators);
    const char* names[] = {"chkTab", "chkSemicolon", "chkComma", "chkSpace"};
    for (size_t i = 0; i < separators_.size(); ++i) {
        separators_[i] = new QCheckBox(names[i], fraSeparators);
        separators_[i]->setObjectName(names[i]);
        boxes->addWidget(separators_[i]);
        connect(separators_[i], &QCheckBox::toggled, this, [this] {
            ReadFile();
            ShowTable();
        });
    }
    layout->addWidget(fraSeparators);
    fgdSelectedData_ = new QTableWidget(this);
    fgdSelectedData_->setObjectName("fgdSelectedData");
    fgdSelectedData_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fgdSelectedData_->setWordWrap(false);
    fgdSelectedData_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(fgdSelectedData_, 1);
    auto* bottom = new QHBoxLayout;
    sbrMessage_ = new QLabel(this);
    sbrMessage_->setObjectName("sbrMessage");
    bottom->addWidget(sbrMessage_, 1);
    cmdDone_ = new QPushButton("cmdDone", this);
    cmdDone_->setObjectName("cmdDone");
    cmdDone_->setDefault(true);
    cmdCancel_ = new QPushButton("cmdCancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    bottom->addWidget(cmdDone_);
    bottom->addWidget(cmdCancel_);
    layout->addLayout(bottom);
    connect(cmdDone_, &QPushButton::clicked, this, [this] { Done(); });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    Language::SetCaptions(*this);
    Fonts::InitFormFonts(*this);
    Colors::ApplyBackColors(this);
    Colors::ApplyIcon(this);
    resize(640, 420);
}

void frmImport::ImportFile(const std::string& path) {
    importFile_ = path;
    lblImportFile_->setText(QString::fromStdString(path));
    const Import::Separators start = Import::DefaultSeparators(Import::KindOf(path));
    const bool ticks[] = {start.tab, start.semicolon, start.comma, start.space};
    for (size_t i = 0; i < separators_.size(); ++i) {
        const QSignalBlocker blocker(separators_[i]);
        separators_[i]->setChecked(ticks[i]);
    }
    ReadFile();
    ShowTable();
}

void frmImport::ReadFile() {
    const Import::Separators separators{separators_[0]->isChecked(), separators_[1]->isChecked(),
                                        separators_[2]->isChecked(), separators_[3]->isChecked()};
    table_ = Import::ReadDelimitedText(importFile_, separators, FontProperties.CodePage);
}

void frmImport::ShowTable() {
    const int columns = std::min<int>(table_.Columns(), TagMarking::MaxLines);
    const int rows = std::min<int>(static_cast<int>(table_.rows.size()), kShownRows);
    fgdSelectedData_->clear();
    fgdSelectedData_->setColumnCount(columns);
    fgdSelectedData_->setRowCount(rows);
    const std::optional<std::string> headers[] = {
        Language::TextOf("colHdrPreview1", Others), Language::TextOf("colHdrPreview2", Others),
        Language::TextOf("colHdrPreview3", Others), Language::TextOf("colHdrPreview4", Others),
        Language::TextOf("colHdrPreview5", Others)};
    for (int c = 0; c < columns; ++c)
        fgdSelectedData_->setHorizontalHeaderItem(
            c, new QTableWidgetItem(OthersText(headers[c], std::to_string(c + 1).c_str())));
    for (int r = 0; r < rows; ++r) {
        const auto& fields = table_.rows[static_cast<size_t>(r)];
        for (int c = 0; c < columns && c < static_cast<int>(fields.size()); ++c)
            fgdSelectedData_->setItem(r, c, new QTableWidgetItem(ToQt(fields[static_cast<size_t>(c)])));
    }
    QString message;
    switch (table_.error) {
    case Import::ReadError::None:
        message = OthersText(Language::TextOf("txtImportRows", Others), "*")
                      .replace("*", QString::number(table_.rows.size()));
        break;
    case Import::ReadError::CannotOpen:
        message = OthersText(Language::TextOf("txtImportCannotOpen", Others), "");
        break;
    case Import::ReadError::TooLarge:
    case Import::ReadError::TooManyRows:
        message = OthersText(Language::TextOf("txtImportTooLarge", Others), "*")
                      .replace("*", QString::number(Import::MaxRows));
        break;
    }
    sbrMessage_->setText(message);
    cmdDone_->setEnabled(!table_.rows.empty());
}

void frmImport::Done() {
    cancelImport_ = Import::HandBack(table_, grid_);
    accept();
}

bool frmImport::Run(const std::string& importFile, MarkingEditorRules::EditGrid& grid) {
    if (!Import::IsReadable(Import::KindOf(importFile))) {
        Messages::ShowMessage("msgImportKind");
        return true;
    }
    frmImport dialog(grid);
    dialog.ImportFile(importFile);
    dialog.exec();
    return dialog.CancelImport();
}
