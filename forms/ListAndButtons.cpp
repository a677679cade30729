/*
 * Builds the two buttons and sets a layout on the window, which must not have one yet.
 */
#include "forms/ListAndButtons.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace Forms {

OkCancel LayOutListAndButtons(QWidget& window, QWidget& list) {
    auto* ok = new QPushButton("cmdOK", &window);
    ok->setObjectName("cmdOK");
    auto* cancel = new QPushButton("cmdCancel", &window);
    cancel->setObjectName("cmdCancel");
    auto* buttons = new QHBoxLayout;
    // The stretch, added first, takes the spare width and pushes both buttons right.
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(&list);
    layout->addLayout(buttons);
    return {ok, cancel};
}

} // namespace Forms
