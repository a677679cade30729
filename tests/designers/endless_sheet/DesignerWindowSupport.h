#pragma once
// Shared set-up of the designer windows' tests: copies of the built catalogue and user files with no
// user element, the machine settings of the case, the program's wiring of the designers, stored user
// elements written in place, and the window opened from the main window's command and driven while
// it is shown.

#include "tests/model/ModelTestSupport.h"

#include "designers/endless_sheet/frmDesigner.h"
#include "platform/registry/MachineSettingsMemory.h"

#include <QPushButton>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class NumberBox;

class DesignerWindowTest : public ModelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The machine setting "Transfer": nullopt removes it.
    void SetTransfer(const std::optional<std::string>& value);
    // A stored user element of the device type with one label per name ("part\element" or "part").
    static void StoreElement(const std::string& name, const std::string& deviceType,
                             const std::string& basePlate, const std::vector<std::string>& labels,
                             const std::string& labelType = "Endless");
    // A stored A4 sheet element with a label group per entry: its name part, size and pitches in
    // micrometres, counts, order code, type and placements.
    struct SheetGroup {
        std::string name;
        int32_t width, height, across, down, hPitch, vPitch, orientation;
        std::vector<std::pair<int32_t, int32_t>> placements;
        std::string type = "Tag";
    };
    static void StoreSheet(const std::string& elementName, const std::vector<SheetGroup>& groups);
    // Opens the designer of the kind (8 or 4) as the main window's command or the user library does and
    // runs drive on it once it is shown; a window still open afterwards is closed with OK to every box.
    void Open(int32_t kind, const std::string& elementName,
              const std::function<void(EndlessSheet::frmDesigner&)>& drive);

    static QPushButton* Button(QWidget& window, const char* name);
    static QTreeWidget* List(QWidget& window, const char* name = "lstUserElements");
    static NumberBox* Box(QWidget& window, int32_t index);
    static std::vector<std::string> Entries(QWidget& window);
    // Types the text over box's text and presses the button; the boxes it asked.
    std::vector<std::string> TypeAndPress(QWidget& window, int32_t box, const char* typed,
                                          const char* button);
    // Types the millimetres (written with ".") over the box and leaves it with Tab.
    static void Type(QWidget& window, int32_t box, const std::string& millimetres);
    // The texts of the scripted boxes asked since from.
    std::vector<std::string> AskedSince(std::size_t from) const;
    // Types the name into the list's in-place editor of the current entry and ends it with key.
    static void Rename(QWidget& window, const QString& name, Qt::Key key = Qt::Key_Return,
                       const char* listName = "lstUserElements");
    // Rows of the user file, fields joined by "," and rows ended by ";".
    static std::string Query(const std::string& sql);
    // The catalogue's fixture rows of the element: device type, base-plate type and designer flag of
    // its base plate, manufacturer.
    static std::string CatalogueFixtures(const std::string& elementName);
    static void Screenshot(QWidget& window, const char* name);
    // A number written with "." in the user's decimal separator.
    static std::string Local(std::string text);

    std::unique_ptr<TemporaryDataFiles> files;
    Registry::MachineSettingsMemory* machine = nullptr;
};
