#pragma once
// The element information window: a yellow frameless note with one text and OK (the default
// button, so Enter closes it), shown modally.

#include <QDialog>

class frmElementInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmElementInfo(const QString& text, QWidget* parent = nullptr);
};
