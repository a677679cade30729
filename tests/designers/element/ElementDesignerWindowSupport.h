#pragma once
// The element designer window's tests: copies of the built data files, message and other texts keyed
// by themselves, a caption for every control, machine settings per case, the scripted plotter library
// and device chooser, and user elements stored in place.

#include "designers/element/frmElementDesigner.h"
#include "tests/designers/element/DesignerTestSupport.h"

#include <QAbstractButton>
#include <QCoreApplication>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Registry {
class MachineSettingsMemory;
}
class ScriptedChooser;
class QLineEdit;

class ElementDesignerWindowTest : public DesignerTest {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // An Elements row and one FixtureIDs row per device type.
    static void StoreElement(const std::string& name, const std::vector<std::string>& deviceTypes,
                             const std::string& basePlateType, int32_t fixture);
    // A window of the kind for the element ("" from the menu), shown and loaded.
    std::unique_ptr<frmElementDesigner> OpenWindow(int32_t kind, const std::string& elementName = "");
    // Opens the plotter designer as the menu does (start-up's wiring installed) and runs the steps in
    // the window the operator sees; the window is closed afterwards (a new element's loss confirmed).
    void InDesigner(const std::function<void(frmElementDesigner&)>& steps);
    // A new element typed into the list, on the plate DIN A3 2fach (fixture 48), of the kind option.
    static void NewElement(QWidget& window, const char* name, const char* kind);

    template <class Widget> static Widget* Find(QWidget& window, const char* name) {
        auto* widget = window.findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // A caption keyed by itself for every control of the window, so that none is hidden as untranslated.
    static void AddCaptionsOf(QWidget& window);
    static void Click(QWidget& window, const char* name);
    // Types the name into the open editor of the element list and presses Return.
    static void TypeName(QWidget& window, const QString& name);
    // The open name editor of the list, or nullptr.
    static QLineEdit* Editor(QWidget& window, const char* list);
    static void Settle() { QCoreApplication::processEvents(); }
    // A number as the user's locale writes it, with as many decimals as written here.
    static QString Local(const char* text);
    // txtParameter(index), and typing over its text after a click into it and leaving it with Tab.
    static QLineEdit* Box(QWidget& window, int index);
    static void Type(QWidget& window, int index, const QString& text);
    // The texts of the boxes, and numbers as the user's locale writes them.
    static std::vector<std::string> Texts(QWidget& window, std::initializer_list<int> boxes);
    static std::vector<std::string> Numbers(std::initializer_list<const char*> numbers);

    Registry::MachineSettingsMemory* machine = nullptr;
    std::shared_ptr<ScriptedChooser> chooser;
};
