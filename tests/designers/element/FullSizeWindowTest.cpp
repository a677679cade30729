// The full-size design area of the shipped catalogue's designer plate, as the operator meets it in
// both element designers: the area is as wide as the work area of the device type chosen, for every
// device type offered, and a tag group that reaches beyond it is refused before anything is stored.

#include "tests/designers/element/ElementDesignerWindowSupport.h"

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "designers/element/ElementDesignerTables.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "platform/settings/UserSettings.h"
#include "shell/Messages.h"

#include <QComboBox>
#include <QTabWidget>

namespace {

using Strings = std::vector<std::string>;

class FullSizeWindowTest : public ElementDesignerWindowTest {
protected:
    static const SegmentRecord& DesignSegment() {
        return CurrentProjectRecord().BasePlates.at(0).Segments.at(0);
    }
    static std::string Stored(const std::string& sql) {
        const Db::Rowset rows = conUser.Query(sql);
        return rows.Empty() ? std::string() : Db::ToText(rows.At(0, 0));
    }
};

TEST_F(FullSizeWindowTest, EveryDeviceTypeOffersItsWholeWorkAreaAsTheDesignArea) {
    for (const int32_t kind : {DesignerPlotterElement, DesignerEngraverElement}) {
        auto window = OpenWindow(kind);
        NewElement(*window, "F", "optSelectFullSize");
        auto* plates = Find<QComboBox>(*window, "cmbSupportPlates");
        const auto types = ElementDesigner::FullSizeTypes(kind);
        ASSERT_EQ(plates->count(), static_cast<int>(types.size()));
        for (size_t entry = 0; entry < types.size(); ++entry) {
            const std::string deviceType = types[entry].DeviceType;
            SCOPED_TRACE(deviceType);
            plates->setCurrentIndex(static_cast<int>(entry));
            const std::optional<Common::WorkArea> area = Common::WorkAreaOf(deviceType);
            ASSERT_TRUE(area);
            EXPECT_EQ(DesignSegment().Left, 0);
            EXPECT_EQ(DesignSegment().Right, area->Width) << "the work area's width";
            EXPECT_EQ(DesignSegment().Bottom, 296000);
            EXPECT_EQ(DesignSegment().VisibleRight, area->Width - 1000);
        }
        dialogs->messageBox->Then(Messages::IdOk);
        window->close();
    }
}

TEST_F(FullSizeWindowTest, AGroupBeyondThePlotterA4WorkAreaIsRefusedAndOneWithinIsStored) {
    Settings::SaveSetting("Settings", "StdDeviceType", "Plotter A4");
    auto window = OpenWindow(DesignerPlotterElement);
    window->activateWindow();
    NewElement(*window, "F", "optSelectFullSize");
    Click(*window, "optSingleGroup");
    ASSERT_EQ(Find<QTabWidget>(*window, "sstDesigner")->currentIndex(), 1);
    Type(*window, 0, Local("20"));
    Type(*window, 1, Local("10"));
    Type(*window, 5, Local("10"));
    // 300 mm from the left edge: the tag would stand beyond the 222 mm of the work area.
    Type(*window, 4, Local("300"));
    Click(*window, "cmdApplyTags");
    EXPECT_EQ(BoxTexts(), Strings{"msg040"});
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM Elements"), "0") << "nothing stored";

    // 200 mm from the left edge ends at 220 mm: it fits.
    Type(*window, 4, Local("200"));
    Click(*window, "cmdApplyTags");
    EXPECT_EQ(Stored("SELECT DeviceType || ',' || BasePlateType FROM FixtureIDs WHERE ElementName = 'F'"),
              "Plotter A4,FullSize");
    EXPECT_EQ(Stored("SELECT [Left] FROM ElementLabels WHERE ElementName = 'F'"), "200000");
    window->close();
}

} // namespace
