/*
 * Places one element, asking the plotter's fixture first when the base plate came from the
 * fixtures and turning to the catalogue dialog when that places nothing. Both routes add the
 * element, then refresh the endless count and the view. The catalogue route may first add the base
 * plate the element belongs to, which then becomes the current one.
 */
#include "model/ProjectElements.h"

#include "data/CatalogueChoice.h"
#include "data/DataState.h"
#include "data/DatabaseQueries.h"
#include "model/CatalogueLookups.h"
#include "model/DeviceTypes.h"
#include "model/FixtureSlots.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectBasePlates.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectPlacement.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "shell/ErrorBoundary.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

namespace project {

namespace {

void ShowPlacedElement() {
    Neighbours().RefreshView();
    Neighbours().ProcessEvents();
}

// The element of the fixture now under the current segment (under segment 0 with useFirstFixtureId).
bool PlaceFromFixture(const std::string& basePlateName) {
    if (!SelectFixtureDevice(false))
        return false;
    // Declared outside the guarded body, so it is still False when that body is left early.
    bool placed = false;
    Messages::IgnoreErrors([&] {
        if (!Neighbours().InitializePlotter())
            return;
        const int32_t position = useFirstFixtureId
                                     ? 0
                                     : SlotOfSegment(CurrentSegment, CurrentBasePlateRecord().Segments.size(),
                                                     PlotterFixtures.size());
        if (!Common::GetBasePlateOfFixture(basePlateName, position))
            return;
        const int32_t code = PlotterFixtures[static_cast<size_t>(position)];
        bool userElement = false;
        std::string manufacturerName;
        const std::string element = CatalogueLookups::ElementFromFixture(code, userElement, manufacturerName);
        // An empty name means the fixture code gave no element; the caller then shows the
        // catalogue.
        if (element.empty())
            return;
        // The False stands where the catalogue route passes UseAllSegments.
        placed = AddElement(element, code, ToFlag(userElement), manufacturerName, FlagFalse, FlagTrue);
        Neighbours().RefreshEndlessCount();
        ShowPlacedElement();
    });
    // Reached after success and after each early return in the body above, so the plotter is reset
    // either way.
    Neighbours().ResetPlotter();
    return placed;
}

// The catalogue dialog's element, into a new base plate when it belongs to another one.
bool PlaceFromCatalogue(const std::string& basePlateName) {
    const ModelNeighbours::ElementChoice choice = Neighbours().ChooseElement(basePlateName.empty());
    // Stored before the lookup below, which is passed the device type but not the element.
    CatalogueChoice = {choice.ElementName, choice.IsUserdefined};
    std::string elementPlate;
    if (!Database::GetBasePlateFromElement(DeviceState.CurrentDeviceType, elementPlate))
        return false;
    // From the new-base-plate command the name is empty, so it differs from any plate name found
    // and a plate is added. An undo state for adding an element is saved only when the plate stays
    // the same.
    if (elementPlate != basePlateName) {
        if (!AddNamedBasePlate(elementPlate))
            return false;
    } else {
        UndoRedo::SaveUndoState("mnuUndoAddElement");
    }
    AddElement(choice.ElementName, choice.FixtureId, ToFlag(choice.IsUserdefined), choice.ManufacturerName,
               ToFlag(choice.UseAllSegments), FlagTrue);
    Neighbours().RefreshEndlessCount();
    // The import has a guard of its own because the element is already in place: a failure here
    // must not turn the result into false.
    Messages::IgnoreErrors([&] {
        const std::string keyword = CatalogueLookups::ImportKeyword(choice.ElementName);
        if (!keyword.empty())
            Neighbours().ImportSpreadsheet(choice.ElementName, keyword);
    });
    ShowPlacedElement();
    if (CatalogueLookups::ShowsElementInfo(choice.ElementName)) {
        std::string text;
        Captions.Lookup("lblElementinfo", text);
        Neighbours().ShowElementInfo(text);
    }
    return true;
}

} // namespace

bool NewElement(const std::string& basePlateName) {
    bool placed = false;
    if (basePlateFromFixture)
        placed = PlaceFromFixture(basePlateName);
    // Also runs after a fixture attempt that placed nothing. If the dialog route is broken off by
    // an error, placed keeps its False.
    if (!placed)
        Messages::IgnoreErrors([&] { placed = PlaceFromCatalogue(basePlateName); });
    return placed;
}

} // namespace project
