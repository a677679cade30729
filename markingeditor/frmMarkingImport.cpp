// The import button of the edit tab: the editor's import, then its state shown.

#include "markingeditor/frmMarking.h"

void frmMarking::ImportFromFileClicked() {
    editor_.ImportFromFileClicked();
    Mirror();
}
