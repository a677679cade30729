#pragma once
// StatusBarPanel: one warning bar of the marking editor: the red arrow beside the text, a status line
// of the lines the bar is given (shellwidgets/StatusLine), so that a long warning never widens the window
// and the whole text is in the tool tip.

#include <QString>
#include <QWidget>

class QLabel;

class StatusBarPanel : public QWidget {
public:
    StatusBarPanel(QWidget* parent, int lines);
    // The text and whether the arrow stands beside it; the icon file is read once.
    void Show(const QString& text, bool arrow, const QString& iconFile);
    QString FullText() const { return text_; }
    QSize minimumSizeHint() const override;

private:
    QLabel* arrow_ = nullptr;
    QLabel* label_ = nullptr;
    QString text_;
    QString iconFile_;
    bool iconLoaded_ = false;
};
