// The guard of the commands that read number boxes, on two boxes and a button of an active window: the
// focused box is checked first and its text once, a refusal that a click took the focus from still
// counts, and a box filled again holds no refusal.

#include "forms/AcceptedBoxes.h"
#include "tests/support/WindowApplication.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AcceptedBoxes, TheFocusedBoxIsCheckedFirstAndARefusalLastsAsLongAsItsText) {
    EnsureWindowApplication();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new NumberBox(&window);
    auto* second = new NumberBox(&window);
    auto* button = new QPushButton("Apply", &window);
    for (QWidget* control : std::initializer_list<QWidget*>{first, second, button})
        layout->addWidget(control);
    AcceptedBoxes accepted;
    std::vector<std::string> checked;
    for (NumberBox* box : {first, second})
        accepted.Watch(*box, [&checked](const std::string& text) {
            checked.push_back(text);
            return text != "-3";
        });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const std::vector<NumberBox*> both{first, second};

    first->setFocus();
    QTest::keyClicks(first, "-3");
    EXPECT_FALSE(accepted.Accepted(both)) << "typed and not left: checked now";
    EXPECT_FALSE(accepted.Accepted(both));
    EXPECT_EQ(checked, std::vector<std::string>{"-3"}) << "the text is judged once";
    EXPECT_TRUE(accepted.Accepted({second})) << "a command that does not read it";

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(accepted.Accepted(both)) << "the click that took the focus from the refused box";
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), first) << "the refusal gave it the focus back";

    first->setText("1");
    EXPECT_TRUE(accepted.Accepted(both)) << "filled again: no refusal stays";
    EXPECT_EQ(checked.back(), "1");
}

} // namespace
