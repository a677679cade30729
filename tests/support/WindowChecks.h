#pragma once
// Checks of a window as the operator sees it at its opening size: controls whose text is cut;
// buttons, check boxes, radio buttons and menu items without a mnemonic or with one used twice in the
// same window or menu; the faces of a group of toolbar signs; and a picture of the window for a human
// to look at.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace TestSupport {

// The text as shown: "&&" stands for "&", a single "&" marks the mnemonic.
inline QString ShownText(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// The mnemonic letter of a text, upper-cased; null when it has none.
inline QChar MnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return text[i + 1].toUpper();
        ++i;
    }
    return {};
}

inline std::string NameOf(const QWidget& widget) {
    return (widget.objectName().isEmpty() ? QString(widget.metaObject()->className()) : widget.objectName())
        .toStdString();
}

// The room a control gives its text, in pixels, at its present size.
inline int TextRoom(const QWidget& widget) {
    const QStyle* style = widget.style();
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
    if (qobject_cast<const QCheckBox*>(&widget) != nullptr ||
        qobject_cast<const QRadioButton*>(&widget) != nullptr) {
        const bool check = qobject_cast<const QCheckBox*>(&widget) != nullptr;
        return widget.width() -
               style->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth,
                                  nullptr, &widget) -
               style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing
                                        : QStyle::PM_RadioButtonLabelSpacing,
                                  nullptr, &widget);
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        // As Qt sizes a push button: one button margin and a frame on either side around the text.
        int room = widget.width() - style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &widget) -
                   2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &widget);
        if (!button->icon().isNull())
            room -= button->iconSize().width() + 4;
        return room;
    }
    return widget.width();
}

// Every visible label, button, check box, radio button, group-box title and tab bar of the window
// whose text is wider than its room, as "name: text".
inline std::vector<std::string> CutControls(const QWidget& window) {
    std::vector<std::string> cut;
    const auto report = [&cut](const QWidget& widget, const QString& text) {
        cut.push_back(NameOf(widget) + ": " + text.toStdString());
    };
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) || widget->width() <= 0)
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            if (label->text().isEmpty() || label->textFormat() == Qt::RichText || !label->pixmap().isNull())
                continue;
            const QString shown = label->buddy() ? ShownText(label->text()) : label->text();
            if (label->wordWrap()) {
                if (label->heightForWidth(label->width()) > label->height())
                    report(*label, shown);
            } else if (label->fontMetrics().horizontalAdvance(shown) > TextRoom(*label) ||
                       label->fontMetrics().height() > label->contentsRect().height()) {
                report(*label, shown);
            }
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            if (button->text().isEmpty() ||
                (qobject_cast<const QToolButton*>(button) != nullptr &&
                 static_cast<const QToolButton*>(button)->toolButtonStyle() == Qt::ToolButtonIconOnly))
                continue;
            const QString shown = ShownText(button->text());
            if (button->fontMetrics().horizontalAdvance(shown) > TextRoom(*button) ||
                button->fontMetrics().height() > button->height())
                report(*button, shown);
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            if (!group->title().isEmpty() &&
                group->fontMetrics().horizontalAdvance(ShownText(group->title())) > group->width() - 16)
                report(*group, group->title());
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
            // Scroll arrows or elided tab texts: the tabs want more than they have.
            if (tabs->sizeHint().width() > tabs->width() + 1)
                report(*tabs, tabs->tabText(0));
        }
    }
    return cut;
}

// The texts of a set of controls or menu items that lack a mnemonic, and those that share one.
inline std::vector<std::string> MnemonicProblemsOf(const std::string& where,
                                                   const std::vector<QString>& texts) {
    std::vector<std::string> problems;
    std::map<QChar, QString> used;
    for (const QString& text : texts) {
        const QChar letter = MnemonicOf(text);
        if (letter.isNull()) {
            problems.push_back(where + ": no mnemonic in \"" + text.toStdString() + "\"");
            continue;
        }
        const auto [at, added] = used.emplace(letter, text);
        if (!added)
            problems.push_back(where + ": \"" + text.toStdString() + "\" and \"" + at->second.toStdString() +
                               "\" share Alt+" + QString(letter).toStdString());
    }
    return problems;
}

// The visible push buttons, check boxes and radio buttons of a window, enabled or not, each with a
// mnemonic unique in the window; for a window with a menu bar, its menus, and in each menu its items
// (submenus included), each unique in its menu.
// dataMenus: menus that list data rather than commands (open projects, languages), passed over.
inline std::vector<std::string> MnemonicProblems(const QWidget& window,
                                                 const std::vector<std::string>& dataMenus = {}) {
    std::vector<QString> buttons;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (qobject_cast<const QPushButton*>(button) == nullptr &&
            qobject_cast<const QCheckBox*>(button) == nullptr &&
            qobject_cast<const QRadioButton*>(button) == nullptr)
            continue;
        // An arrow or another sign alone has no letter to underline; buttons of one caption (a "Go
        // to" on every row) are one command and share theirs.
        const QString text = button->text();
        if (!button->isVisibleTo(&window) ||
            !std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }) ||
            std::find(buttons.begin(), buttons.end(), text) != buttons.end())
            continue;
        buttons.push_back(text);
    }
    std::vector<std::string> problems = MnemonicProblemsOf(NameOf(window), buttons);
    std::vector<const QMenu*> menus;
    if (const auto* bar = window.findChild<QMenuBar*>()) {
        std::vector<QString> titles;
        for (const QAction* action : bar->actions()) {
            if (!action->isVisible() || action->isSeparator())
                continue;
            titles.push_back(action->text());
            if (action->menu())
                menus.push_back(action->menu());
        }
        const auto more = MnemonicProblemsOf(NameOf(window) + " menu bar", titles);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    for (std::size_t m = 0; m < menus.size(); ++m) {
        if (std::find(dataMenus.begin(), dataMenus.end(), menus[m]->objectName().toStdString()) !=
            dataMenus.end())
            continue;
        std::vector<QString> items;
        for (const QAction* action : menus[m]->actions()) {
            if (!action->isVisible() || action->isSeparator() || action->text().isEmpty())
                continue;
            items.push_back(action->text());
            if (action->menu())
                menus.push_back(action->menu());
        }
        const auto more = MnemonicProblemsOf(NameOf(*menus[m]), items);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    return problems;
}

// The painted part of an image: the rectangle of its pixels that are not transparent.
inline QRect InkOf(const QImage& image) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// The toolbar buttons of a group drawn as signs ("0", "90", "180", "270"), as "name: problem": a face
// other than the first button's, ink of another height than the first's (the digits of one face
// stand equally high), or a sign that touches the edge of its image (cut).
inline std::vector<std::string> SignFaceProblems(const std::vector<const QAction*>& buttons, int size) {
    std::vector<std::string> problems;
    if (buttons.empty())
        return problems;
    const QFont face = buttons.front()->font();
    const int height = InkOf(buttons.front()->icon().pixmap(size, size).toImage()).height();
    for (const QAction* button : buttons) {
        const std::string name = button->objectName().toStdString();
        const QImage image = button->icon().pixmap(size, size).toImage();
        const QRect ink = InkOf(image);
        if (button->font() != face)
            problems.push_back(name + ": face " + button->font().toString().toStdString());
        if (ink.height() != height)
            problems.push_back(name + ": " + std::to_string(ink.height()) + " pixels high, not " +
                               std::to_string(height));
        if (ink.isEmpty() || ink.left() == 0 || ink.right() == image.width() - 1)
            problems.push_back(name + ": its sign is cut");
    }
    return problems;
}

// The window at its opening size, saved as <folder>/<name>.png (NORVANE_SCREENSHOTS, else the
// working folder's "screenshots"); true when it was written.
inline bool SaveScreenshot(QWidget& window, const std::string& name) {
    const QByteArray set = qgetenv("NORVANE_SCREENSHOTS");
    const QString folder =
        set.isEmpty() ? QDir::current().filePath("screenshots") : QString::fromLocal8Bit(set);
    QDir().mkpath(folder);
    return window.grab().save(folder + "/" + QString::fromStdString(name) + ".png");
}

} // namespace TestSupport
