#pragma once
// A control of the layout editors' windows made under its name, which is also the key of its caption
// (the translation replaces the text on loading).

#include "shellwidgets/LanguageWindow.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include <type_traits>

namespace LayoutEditors {

template <class Widget> Widget* NamedControl(QWidget* parent, const char* name, bool captioned = true) {
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    if constexpr (std::is_base_of_v<QAbstractButton, Widget> || std::is_same_v<Widget, QLabel>)
        widget->setText(name);
    if constexpr (std::is_same_v<Widget, QGroupBox>)
        widget->setTitle(name);
    if (captioned)
        Language::SetDesignCaption(*widget, name);
    return widget;
}

} // namespace LayoutEditors
