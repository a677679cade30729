#pragma once
// The operator's choice in the catalogue dialog frmElements with the mouse: the manufacturer (below
// "Other manufacturers" when its priority is low) and each of the element's groups in the tree, the
// element in the list, then OK.

#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TestSupport {

inline QTreeWidgetItem* ChildNamed(QTreeWidgetItem* node, const std::string& text) {
    for (int i = 0; node != nullptr && i < node->childCount(); ++i)
        if (node->child(i)->text(0).toStdString() == text)
            return node->child(i);
    return nullptr;
}

// path: the manufacturer and the groups, as the tree shows them.
inline void ChooseInCatalogue(QDialog& dialog, const std::vector<std::string>& path,
                              const std::string& element) {
    auto* tree = dialog.findChild<QTreeWidget*>("trvManufacturers");
    auto* list = dialog.findChild<QTreeWidget*>("lstElements");
    ASSERT_TRUE(tree != nullptr && list != nullptr && !path.empty());
    const auto click = [](QTreeWidget* view, QTreeWidgetItem* item) {
        view->scrollToItem(item);
        // A list's one column may be wider than the list: the click lands on the text's start.
        const QRect row = view->visualItemRect(item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 8, row.center().y()));
        return view->currentItem() == item;
    };
    QTreeWidgetItem* node = tree->topLevelItem(0);
    if (ChildNamed(node, path.front()) == nullptr) {
        node = ChildNamed(node, Others.Text("trvManufacturer02"));
        ASSERT_NE(node, nullptr) << path.front();
        ASSERT_TRUE(click(tree, node));
    }
    for (const std::string& step : path) {
        node = ChildNamed(node, step);
        ASSERT_NE(node, nullptr) << step;
        ASSERT_TRUE(click(tree, node)) << step;
    }
    const QList<QTreeWidgetItem*> found = list->findItems(QString::fromStdString(element), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << element;
    ASSERT_TRUE(click(list, found[0])) << element;
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
}

} // namespace TestSupport
