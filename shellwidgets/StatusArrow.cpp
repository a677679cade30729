/*
 * Shows or removes a status line's arrow, clearing the label first so that a null icon cannot
 * leave an earlier picture standing.
 */
#include "shellwidgets/StatusArrow.h"

#include "platform/registry/ProgramFolder.h"
#include "shell/PictureFiles.h"

#include <QIcon>
#include <QLabel>

namespace StatusLine {

void ShowRedArrow(QLabel& picture, bool shown) {
    picture.clear();
    if (!shown)
        return;
    const QIcon arrow = Pictures::ReadIcon(Registry::ExecutableFolder() / "RedArrow.ico");
    if (!arrow.isNull())
        picture.setPixmap(arrow.pixmap(16, 16));
}

} // namespace StatusLine
