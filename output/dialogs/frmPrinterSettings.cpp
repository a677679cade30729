/*
 * Builds a modal dialog of four printer tabs from one table and moves their values between storage
 * and the controls. A tab's index ties everything together: the table row, the list, the number
 * boxes and the state handed to the PrinterSettings functions. The constructor makes empty
 * controls, and Load fills them from the stored values and the printer names. From then on the
 * widgets hold the edits; StateOf reads them back when a button is pressed, and Apply stores one
 * tab at a time. Closing stores nothing.
 */
#include "output/dialogs/frmPrinterSettings.h"

#include "forms/NamedControl.h"
#include "forms/NumberBox.h"
#include "forms/WindowLook.h"
#include "platform/printer/Printers.h"
#include "printing/Reports.h"
#include "shell/ErrorBoundary.h"
#include "shellwidgets/LanguageWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace PrinterSettings;

namespace {

// One tab's object names and caption keys. The two nullable fields decide what is built: without a
// second name the tab gets a single number box, without a test page name it gets no such button.
struct TabDesign {
    const char* caption;
    const char* list;
    const char* first;
    const char* second; // null: one box
    const char* label;
    const char* apply;
    const char* testPage; // null: no test page
};

// Row order matters: the position is the tab index compared with kTabEndless and kTabSlateWren and
// used to index lists_, boxes_ and the loaded tabs. Moving a row without its constant would give a
// tab the wrong number check and labels.
constexpr std::array<TabDesign, 4> kTabs = {{
    {"tabOfficePrinterA4", "lstOfficePrintersA4", "txtLeftMarginA4", "txtTopMarginA4", "lblPaperMargins",
     "cmdApplyOfficePrinterA4", "cmdTestpageA4"},
    {"tabOfficePrinterA3", "lstOfficePrintersA3", "txtLeftMarginA3", "txtTopMarginA3", "lblPaperMargins",
     "cmdApplyOfficePrinterA3", "cmdTestpageA3"},
    {"tabEndlessPrinter", "lstEndlessPrinters", "txtScaleFactor", nullptr, "lblScaleFactorPrinter",
     "cmdApplyEndlessPrinter", nullptr},
    {"tabSlateWren", "lstSlateWren", "txtXOffset", "txtYOffset", "lblPrintOffset", "cmdApplySlateWren",
     nullptr},
}};

} // namespace

frmPrinterSettings::frmPrinterSettings(QWidget* parent)
    : LoadedOnShow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      sstDevices_(new QTabWidget(this)) {
    setObjectName("frmPrinterSettings");
    setWindowTitle("frmPrinterSettings");
    setModal(true);
    sstDevices_->setObjectName("sstDevices");
    // Every tab shows its whole caption: the dialog grows rather than scrolling its tabs.
    sstDevices_->setUsesScrollButtons(false);
    sstDevices_->tabBar()->setElideMode(Qt::ElideNone);
    for (size_t tab = 0; tab < kTabs.size(); ++tab) {
        const TabDesign& design = kTabs[tab];
        auto* page = new QWidget(sstDevices_);
        page->setObjectName(design.caption);
        Language::SetDesignCaption(*page, design.caption);
        sstDevices_->addTab(page, design.caption);
        lists_[tab] = new QListWidget(page);
        lists_[tab]->setObjectName(design.list);
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(Forms::Keyed<QLabel>(page, "lblPrinter", "lblPrinter"));
        layout->addWidget(lists_[tab]);
        auto* numbers = new QHBoxLayout;
        numbers->addWidget(Forms::Keyed<QLabel>(page, design.label, design.label));
        const bool offsets = tab == kTabSlateWren;
        for (size_t b = 0; b < 2; ++b) {
            const char* name = b == 0 ? design.first : design.second;
            if (name == nullptr) {
                continue;
            }
            // The offset tab labels its boxes X: and Y:, the margin tabs put a slash between
            // theirs, and the endless tab, with its one box, gets neither.
            if (offsets) {
                numbers->addWidget(new QLabel(b == 0 ? "X:" : "Y:", page));
            } else if (b == 1) {
                numbers->addWidget(new QLabel("/", page));
            }
            auto* box = new NumberBox(page);
            box->setObjectName(name);
            // The offsets are checked by Apply only.
            if (!offsets) {
                const bool scale = tab == kTabEndless;
                // box and scale are captured by value because both are locals of the loop and the
                // check runs long after it. An accepted text is replaced by its formatted form; a
                // refused one stays as typed.
                box->SetCheck([box, scale](const std::string& text) {
                    const std::optional<std::string> formatted = ValidateNumber(text, scale);
                    if (formatted) {
                        box->setText(QString::fromStdString(*formatted));
                    }
                    return formatted.has_value();
                });
            }
            boxes_[tab][b] = box;
            numbers->addWidget(box);
        }
        numbers->addStretch();
        layout->addLayout(numbers);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        auto* apply = new QPushButton("cmdApply", page);
        apply->setObjectName(design.apply);
        Language::SetDesignCaption(*apply, "cmdApply");
        buttons->addWidget(apply);
        connect(apply, &QPushButton::clicked, this, [this, tab] { PressApply(static_cast<int32_t>(tab)); });
        if (design.testPage != nullptr) {
            auto* test = new QPushButton("cmdTestpage", page);
            test->setObjectName(design.testPage);
            Language::SetDesignCaption(*test, "cmdTestpage");
            buttons->addWidget(test);
            connect(test, &QPushButton::clicked, this,
                    [this, tab] { PressTestPage(static_cast<int32_t>(tab)); });
        }
        layout->addLayout(buttons);
    }
    auto* cmdClose = new QPushButton("cmdClose", this);
    cmdClose->setObjectName("cmdClose");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sstDevices_);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdClose);
    layout->addLayout(bottom);
    // A fixed dialog: the window manager draws no resize border under it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

// Fills the tabs built by the constructor. Each list is cleared first, so loading again does not
// double its entries.
void frmPrinterSettings::Load() {
    Forms::LoadWindowLook(*this, {.backColors = true});
    std::vector<std::string> printers;
    // The names are gathered in a vector outside the guarded call, so those read before an error
    // still reach the lists, and the stored values are loaded even when no printer could be read.
    Messages::IgnoreErrors([&] {
        for (const Printer::PrinterInfo& printer : Printer::Printers().Printers()) {
            printers.push_back(printer.DeviceName);
        }
    });
    const Tabs tabs = PrinterSettings::Load(ReadStoredValues(), printers);
    for (size_t tab = 0; tab < tabs.size(); ++tab) {
        lists_[tab]->clear();
        for (const std::string& printer : tabs[tab].printers) {
            lists_[tab]->addItem(QString::fromStdString(printer));
        }
        // A row of -1 leaves the list without a current item.
        lists_[tab]->setCurrentRow(tabs[tab].highlighted);
        boxes_[tab][0]->setText(QString::fromStdString(tabs[tab].first));
        if (boxes_[tab][1] != nullptr) {
            boxes_[tab][1]->setText(QString::fromStdString(tabs[tab].second));
        }
    }
}

// Takes the tab as it stands on screen, applied or not. The printers keep their row order, so
// highlighted can index them directly.
TabState frmPrinterSettings::StateOf(int32_t tab) const {
    TabState state;
    QListWidget* list = lists_[static_cast<size_t>(tab)];
    for (int row = 0; row < list->count(); ++row) {
        state.printers.push_back(list->item(row)->text().toStdString());
    }
    // In Qt an item can be current without being selected, so both are asked: with row 1 current
    // but deselected the result is -1, not 1.
    state.highlighted =
        list->currentItem() != nullptr && list->currentItem()->isSelected() ? list->currentRow() : -1;
    const auto& boxes = boxes_[static_cast<size_t>(tab)];
    state.first = boxes[0]->text().toStdString();
    state.second = boxes[1] != nullptr ? boxes[1]->text().toStdString() : std::string();
    return state;
}

// Passes three gates in order: a box that refused its text ends the press, then Apply judges the
// whole tab, and only an outcome carrying an application is stored. An outcome with neither
// refusal nor application changes nothing.
void frmPrinterSettings::PressApply(int32_t tab) {
    const auto& boxes = boxes_[static_cast<size_t>(tab)];
    for (NumberBox* box : boxes) {
        if (box != nullptr && box->Refused()) {
            return;
        }
    }
    const ApplyOutcome outcome = Apply(tab, StateOf(tab));
    if (outcome.refusal) {
        // The refusal names its box by the same index as boxes_, 0 for the first and 1 for the
        // second, so the operator lands on the value to correct.
        boxes[static_cast<size_t>(outcome.refusal->box)]->setFocus();
        return;
    }
    if (outcome.application) {
        Store(*outcome.application);
    }
}

// Uses the printer highlighted now, without applying it first. With row 2 highlighted the third
// name is passed; with none highlighted, an empty name.
void frmPrinterSettings::PressTestPage(int32_t tab) {
    const TabState state = StateOf(tab);
    Reports::PrintTestPage(state.highlighted >= 0 ? state.printers[static_cast<size_t>(state.highlighted)]
                                                  : "");
}

// Closing through the window system takes the same way out as cmdClose, so the dialog ends as
// rejected.
void frmPrinterSettings::closeEvent(QCloseEvent* event) {
    event->accept();
    reject();
}

// Opens on the given tab, or on the A4 tab when none is given, and blocks until the dialog is
// closed. The dialog lives on the stack, so its controls and any unapplied edits go when the call
// returns.
void ShowPrinterSettings(std::optional<int32_t> tab, QWidget* owner) {
    frmPrinterSettings dialog(owner);
    dialog.sstDevices()->setCurrentIndex(tab.value_or(kTabA4));
    dialog.exec();
}
