#pragma once
// Controls made under their names, by which the window's code, the translation and the tests find them.
// Named only names a control made otherwise; Keyed makes a caption control (label, frame, check, option
// or command button) whose caption's key stands as the design caption until Language::SetCaptions
// replaces it, and keeps that key for every later translation.

#include "shellwidgets/LanguageWindow.h"

#include <QAnyStringView>

class QWidget;

namespace Forms {

template <class Control> Control* Named(Control* control, QAnyStringView name) {
    control->setObjectName(name);
    return control;
}

template <class Control> Control* Keyed(QWidget* parent, const char* name, const char* key) {
    auto* control = Named(new Control(key, parent), name);
    Language::SetDesignCaption(*control, key);
    return control;
}

// A caption control whose name is also the key of its caption.
template <class Control> Control* Keyed(QWidget* parent, const char* name) {
    return Keyed<Control>(parent, name, name);
}

} // namespace Forms
