#include "forms/frmStandardFont.h"

#include "forms/ListAndButtons.h"
#include "forms/WindowFit.h"
#include "forms/WindowKeys.h"
#include "forms/WindowLook.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "runtime/StandardFontChoice.h"
#include "shell/ErrorBoundary.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <QListWidget>
#include <QPushButton>

frmStandardFont::frmStandardFont(QWidget* parent) : QDialog(parent), lstFontNames_(new QListWidget(this)) {
    setObjectName("frmStandardFont");
    setWindowTitle("frmStandardFont");
    lstFontNames_->setObjectName("lstFontNames");
    lstFontNames_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstFontNames_->setSortingEnabled(false);
    const auto [cmdOK, cmdCancel] = Forms::LayOutListAndButtons(*this, *lstFontNames_);
    connect(cmdOK, &QPushButton::clicked, this, &frmStandardFont::StoreAndClose);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    WindowKeys::DeclareDefault(*this, cmdOK);
}

void frmStandardFont::showEvent(QShowEvent* event) {
    if (caption_.isNull()) {
        Forms::LoadWindowLook(*this);
        caption_ = windowTitle();
    }
    Load();
    // The size Qt took before the show came from the untranslated captions: the window takes the one
    // of its texts and list before the window system shows it.
    if (!testAttribute(Qt::WA_Resized)) {
        adjustSize();
        // The title, device word and all, whole in the title bar.
        WindowFit::Fit(*this);
        setAttribute(Qt::WA_Resized, false);
    }
    QDialog::showEvent(event);
}

void frmStandardFont::Load() {
    Messages::IgnoreErrors([this] {
        // The symbol-font menu item opens the dialog under a caption of its own.
        QString caption = caption_;
        std::string symbolCaption;
        if (showSymbolFonts_ && Captions.Lookup("frmStandardSymbolFont", symbolCaption))
            caption = QString::fromStdString(symbolCaption);
        std::string word;
        Others.Lookup(StandardFontChoice::CaptionKey(DeviceState.CurrentDeviceType), word);
        setWindowTitle(caption + " " + QString::fromStdString(word));
    });
    lstFontNames_->clear();
    Messages::IgnoreErrors([this] {
        const auto list = StandardFontChoice::Load(showSymbolFonts_);
        for (const auto& name : list.names) {
            lstFontNames_->addItem(QString::fromStdString(name));
        }
        if (list.selected >= 0) {
            lstFontNames_->setCurrentRow(list.selected);
        }
    });
}

void frmStandardFont::StoreAndClose() {
    const QListWidgetItem* item =
        lstFontNames_->selectedItems().isEmpty() ? nullptr : lstFontNames_->selectedItems().front();
    const std::string name = item != nullptr ? item->text().toStdString() : std::string();
    // A choice that cannot be stored is reported and the dialog stays open.
    if (Messages::Guard("frmStandardFont.cmdOK_Click",
                        [&] { StandardFontChoice::Store(name, showSymbolFonts_); }))
        accept();
}
