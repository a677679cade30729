/*
 * Shows the support-plate finder as a modal dialog and passes the user's actions to it. The state
 * lives in finder_: a search, a move or a choice of manufacturer calls one of its methods, and
 * ShowFinder then rebuilds the widgets from what the finder holds. Load opens the finder after the
 * window look is set. Printing queries the rows again with the finder's filter and shows the
 * report in a preview.
 */
#include "printing/frmSupportPlates.h"

#include "forms/WindowLook.h"
#include "printing/frmSupportPlatesReport.h"
#include "shell/ErrorBoundary.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using SupportPlates::Move;

namespace {

// The result of Lookup is not tested: the caller gets whatever the string, empty at first, holds
// afterwards.
QString TextOf(const KeyedTexts& texts, std::string_view key) {
    std::string text;
    texts.Lookup(key, text);
    return QString::fromStdString(text);
}

} // namespace

frmSupportPlates::frmSupportPlates(QWidget* parent) : LoadedOnShow(parent) {
    setObjectName("frmSupportPlates");
    setWindowTitle("frmSupportPlates");
    setModal(true);
    auto* tlbFormToolbar = new QToolBar(this);
    tlbFormToolbar->setObjectName("tlbFormToolbar");
    txtSearch_ = new QLineEdit(this);
    txtSearch_->setObjectName("txtSearch");
    txtSearch_->setMinimumWidth(200);
    tlbFormToolbar->addWidget(txtSearch_);
    auto* btnSearch = new QToolButton(this);
    btnSearch->setObjectName("btnSearch");
    // The button has no action of its own: a press opens the menu at once, and its two entries
    // start the search.
    btnSearch->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(btnSearch);
    QAction* bySupportPlate = menu->addAction("btnSearchSupportPlate");
    QAction* byElement = menu->addAction("btnSearchElement");
    btnSearch->setMenu(menu);
    tlbFormToolbar->addWidget(btnSearch);
    btnPrint_ = new QToolButton(this);
    btnPrint_->setObjectName("btnPrint");
    tlbFormToolbar->addWidget(btnPrint_);
    btnExport_ = new QToolButton(this);
    btnExport_->setObjectName("btnExport");
    // The action is kept because a widget in a toolbar is shown and hidden through its QAction,
    // not through its own setVisible.
    QAction* exportAction = tlbFormToolbar->addWidget(btnExport_);

    auto* lblManufacturerFilter = new QLabel("lblManufacturerFilter", this);
    lblManufacturerFilter->setObjectName("lblManufacturerFilter");
    cmbManufacturer_ = new QComboBox(this);
    cmbManufacturer_->setObjectName("cmbManufacturer");
    auto* lblSupportPlate = new QLabel("lblSupportPlate", this);
    lblSupportPlate->setObjectName("lblSupportPlate");
    txtFixtureID_ = new QLineEdit(this);
    txtFixtureID_->setObjectName("txtText0");
    txtFixtureID_->setReadOnly(true);
    txtSupportPlateName_ = new QLineEdit(this);
    txtSupportPlateName_->setObjectName("txtText1");
    txtSupportPlateName_->setReadOnly(true);
    adoDataControl_ = new QLabel(this);
    adoDataControl_->setObjectName("adoDataControl");
    adoDataControl_->setAlignment(Qt::AlignCenter);
    auto* navigator = new QHBoxLayout;
    const struct {
        const char* name;
        const char* text;
        Move move;
    } moves[] = {{"cmdFirst", "|<", Move::First},
                 {"cmdPrevious", "<", Move::Previous},
                 {"cmdNext", ">", Move::Next},
                 {"cmdLast", ">|", Move::Last}};
    for (int i = 0; i < 4; ++i) {
        // Designed without a caption, so the translation passes it over; the arrow comes with loading.
        auto* button = new QPushButton(this);
        button->setObjectName(moves[i].name);
        button->setProperty("arrow", QString(moves[i].text));
        button->setMaximumWidth(40);
        // Copied so that the lambda can capture it by value; the table is gone when the button is
        // clicked.
        const Move move = moves[i].move;
        connect(button, &QPushButton::clicked, this, [this, move] {
            finder_.Navigate(move);
            ShowFinder();
        });
        navigator->addWidget(button);
        // After the second button comes the position text, which takes the spare width, so the row
        // reads first, previous, position, next, last.
        if (i == 1) {
            navigator->addWidget(adoDataControl_, 1);
        }
    }
    auto* lblElement = new QLabel("lblElement", this);
    lblElement->setObjectName("lblElement");
    lstElements_ = new QTreeWidget(this);
    lstElements_->setObjectName("lstElements");
    lstElements_->setColumnCount(2);
    lstElements_->setRootIsDecorated(false);
    lstElements_->setHeaderLabels({TextOf(Others, "colHdrManufacturers"), TextOf(Others, "colHdrElements")});

    auto* grid = new QGridLayout;
    grid->addWidget(lblManufacturerFilter, 0, 0);
    grid->addWidget(cmbManufacturer_, 0, 1, 1, 2);
    grid->addWidget(lblSupportPlate, 1, 0);
    grid->addWidget(txtFixtureID_, 1, 1);
    grid->addWidget(txtSupportPlateName_, 1, 2);
    grid->addLayout(navigator, 2, 1, 1, 2);
    grid->addWidget(lblElement, 3, 0);
    grid->addWidget(lstElements_, 4, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tlbFormToolbar);
    layout->addLayout(grid);
    resize(560, 480);

    btnSearch->setText(TextOf(Captions, "btnSearch"));
    bySupportPlate->setText(TextOf(Captions, "btnSearchSupportPlate"));
    byElement->setText(TextOf(Captions, "btnSearchElement"));
    btnPrint_->setText(TextOf(Captions, "btnPrint"));
    btnExport_->setText(TextOf(Captions, "btnExport"));
    txtSearch_->setToolTip(TextOf(ToolTipTexts, "txtSearch"));
    exportAction->setVisible(SupportPlates::Finder::ExportVisible());

    // textEdited comes from the user's typing but not from setText, so ShowFinder can fill the box
    // without writing back to the finder.
    connect(txtSearch_, &QLineEdit::textEdited, this,
            [this](const QString& text) { finder_.searchText = text.toStdString(); });
    connect(bySupportPlate, &QAction::triggered, this, [this] {
        finder_.Search(true);
        ShowFinder();
    });
    connect(byElement, &QAction::triggered, this, [this] {
        finder_.Search(false);
        ShowFinder();
    });
    // activated is emitted for a choice by the user, even of the entry already shown, and not for
    // the clear and setCurrentIndex calls in ShowFinder. Choosing the same manufacturer again
    // therefore starts anew too.
    connect(cmbManufacturer_, &QComboBox::activated, this, [this](int index) {
        if (!showing_) {
            finder_.ManufacturerChanged(index);
            ShowFinder();
        }
    });
    connect(btnPrint_, &QToolButton::clicked, this, &frmSupportPlates::PrintSupportPlates);
    // The current item need not be selected, so both are tested, and -1 stands for no selection.
    // The row number is also the index in finder_.elements, because ShowFinder adds the items in
    // that order; sorting the list would break this.
    connect(btnExport_, &QToolButton::clicked, this, [this] {
        QTreeWidgetItem* item = lstElements_->currentItem();
        finder_.ExportSelected(item != nullptr && item->isSelected() ? lstElements_->indexOfTopLevelItem(item)
                                                                     : -1);
    });
}

void frmSupportPlates::Load() {
    Forms::LoadWindowLook(*this, {.menuCaptions = true, .backColors = true, .icon = true});
    // Sets the arrows after LoadWindowLook. The property marks the four move buttons, so other
    // push buttons keep their captions.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (button->property("arrow").isValid()) {
            button->setText(button->property("arrow").toString());
        }
    }
    // The manufacturer column gets 35 percent: 189 of 540 pixels. Multiplying first matters, as 35
    // / 100 would be 0 in integers.
    lstElements_->header()->resizeSection(0, lstElements_->width() * 35 / 100);
    finder_.Open();
    ShowFinder();
}

// Rebuilds all that depends on the finder, so it must run after each call that changes it. The
// selection in the element list is lost, because the items are made anew.
void frmSupportPlates::ShowFinder() {
    showing_ = true;
    cmbManufacturer_->clear();
    for (const std::string& name : finder_.manufacturers) {
        cmbManufacturer_->addItem(QString::fromStdString(name));
    }
    // Must follow the filling above: an index set on an empty box would select nothing.
    cmbManufacturer_->setCurrentIndex(finder_.manufacturerIndex);
    txtSearch_->setText(QString::fromStdString(finder_.searchText));
    adoDataControl_->setText(QString::fromStdString(finder_.caption));
    // Null when the position is off a row, before the first one for example, and both fields are
    // then empty. A row without a fixtureId still shows its name.
    const SupportPlates::PlateRow* row = finder_.navigator.Current();
    txtFixtureID_->setText(row != nullptr && row->fixtureId ? QString::number(*row->fixtureId) : QString());
    txtSupportPlateName_->setText(row != nullptr ? QString::fromStdString(row->name) : QString());
    btnPrint_->setEnabled(finder_.printEnabled);
    lstElements_->clear();
    for (const SupportPlates::ElementRow& element : finder_.elements) {
        auto* item = new QTreeWidgetItem(lstElements_);
        item->setText(0, QString::fromStdString(element.manufacturer));
        item->setText(1, QString::fromStdString(element.element));
    }
    showing_ = false;
}

void frmSupportPlates::PrintSupportPlates() {
    Messages::Guard("SupportPlates.PrintSupportPlates", [this] {
        // The rows come from a query of their own, not from the navigator, so the report covers
        // every plate the filter finds and not just the current one. The report must outlive the
        // preview, which exec() keeps open until the user closes it.
        const SupportPlates::rptSupportPlates report(SupportPlates::ReportRows(finder_.ReportFilter()),
                                                     finder_.ManufacturerText());
        frmSupportPlatesReport preview(report, this);
        preview.exec();
    });
}

// Returns when the dialog is closed. Each call starts with a new finder, so no search text or
// manufacturer carries over.
void ShowSupportPlates(QWidget* owner) {
    frmSupportPlates dialog(owner);
    dialog.exec();
}
