#pragma once
// The element catalogue dialog: the tree of manufacturers, groups and user folders, the list of the
// selected node's content, the show-all and add-all options. It maps the state of its rules
// (catalogue/ElementCatalogue.h) onto the controls after every event; the choice is read from
// Rules() after the dialog has closed. The splitter position is kept in the per-user setting
// "Split" (twips) and stored however the dialog closes.

#include "catalogue/ElementCatalogue.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class SplitterBar;

namespace Catalogue {
class ListMirror;
class TreeMirror;
} // namespace Catalogue

class frmElements : public QDialog {
    Q_OBJECT
public:
    frmElements(bool isNewBasePlate, QWidget* parent = nullptr);
    ~frmElements() override;

    const Catalogue::ElementCatalogue& Rules() const { return rules_; }
    // The bar's left edge in twips.
    int SplitPosition() const;
    // Moves the bar as a drag to the wanted left edge (twips) does.
    void DragSplitter(int wantedTwips);

    void done(int result) override;

private:
    void Load();
    void Sync();
    void Layout(int barTwips);
    int Pixels(int twips) const;
    int Twips(int pixels) const;
    void ChooseCurrent();

    Catalogue::ElementCatalogue rules_;
    bool isNewBasePlate_;
    int barTwips_;
    QTreeWidget* trvManufacturers_;
    SplitterBar* picMove_;
    QTreeWidget* lstElements_;
    QGroupBox* fraOptions_;
    QCheckBox* chkShowAll_;
    QCheckBox* chkAddAll_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    std::unique_ptr<Catalogue::TreeMirror> treeMirror_;
    std::unique_ptr<Catalogue::ListMirror> listMirror_;
};
