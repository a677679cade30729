#pragma once
// The standard-font dialog: the operator picks the standard font of the current device's class, or
// the standard symbol font, from lstFontNames; OK stores it, Cancel closes without storing. The list
// is filled at every showing, so setShowSymbolFonts must come before.

#include <QDialog>
#include <QString>

class QListWidget;

class frmStandardFont : public QDialog {
    Q_OBJECT

public:
    explicit frmStandardFont(QWidget* parent = nullptr);

    void setShowSymbolFonts(bool showSymbolFonts) { showSymbolFonts_ = showSymbolFonts; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Load();
    void StoreAndClose();

    QListWidget* lstFontNames_;
    bool showSymbolFonts_ = false;
    QString caption_; // the translated caption, set at the first showing; the device class follows it
};
