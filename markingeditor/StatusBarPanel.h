#pragma once
// StatusBarPanel: one warning bar of the marking editor: the red arrow beside the text, the text cut
// with an ellipsis to the width the window gives it (the whole text in the tool tip), so that a long
// warning never widens the window.

#include <QString>
#include <QWidget>

class QLabel;

class StatusBarPanel : public QWidget {
public:
    explicit StatusBarPanel(QWidget* parent);
    // The text and whether the arrow stands beside it; the icon file is read once.
    void Show(const QString& text, bool arrow, const QString& iconFile);
    QString FullText() const { return text_; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Elide();

    QLabel* arrow_ = nullptr;
    QLabel* label_ = nullptr;
    QString text_;
    QString iconFile_;
    bool iconLoaded_ = false;
};
