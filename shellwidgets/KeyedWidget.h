#pragma once
// A captioned control made for a window that the translation finds by name: the caption's key stands as
// the design caption until Language::SetCaptions replaces it.

#include "shellwidgets/LanguageWindow.h"

class QWidget;

namespace Language {

template <class Widget> Widget* Keyed(QWidget* parent, const char* name, const char* key) {
    auto* widget = new Widget(key, parent);
    widget->setObjectName(name);
    SetDesignCaption(*widget, key);
    return widget;
}

} // namespace Language
