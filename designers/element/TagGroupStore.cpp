#include "designers/element/TagGroupStore.h"

#include "data/CheckedMath.h"
#include "data/Connections.h"
#include "data/DatabaseUserElements.h"
#include "data/DatabaseUserLabels.h"
#include "designers/element/ParameterBoxes.h"
#include "platform/db/DbSavepoint.h"
#include "platform/error/AppError.h"
#include "shell/NumberText.h"

#include <exception>

namespace ElementDesigner {

namespace {

double BoxValue(const std::string& text) {
    return NumberText::Parse(text).value_or(0.0);
}

// Right and Bottom from the position, counts, pitches and size; false when they overflow.
bool SetExtent(LabelGroupParameter& group) {
    try {
        group.Right = CheckedMath::Add(
            CheckedMath::Add(group.Left, CheckedMath::Mul(group.HCount - 1, group.HDistance)), group.Width);
        group.Bottom = CheckedMath::Add(
            CheckedMath::Add(group.Top, CheckedMath::Mul(group.VCount - 1, group.VDistance)), group.Height);
    } catch (const AppError&) {
        return false;
    }
    return true;
}

// Whether the group may be written: the small plates' offset (which may move it to the origin), the
// plausible values, no overlap.
bool PassesChecks(LabelGroupParameter& group, const TagGroupValues& page) {
    if (!TagDesigning::CheckMinimumOffset(group, std::to_string(page.fixtureId)) || !SetExtent(group))
        return false;
    return TagDesigning::CheckParameters(group, page.groupKind == 0) &&
           TagDesigning::CheckLabelOverlap(group, page.list);
}

bool Write(const TagGroupValues& page, const LabelGroupParameter& group) {
    if (page.isNewElement) {
        if (!Database::InsertUserElement(page.deviceType, page.elementName, page.basePlateType,
                                         page.fixtureId, page.allowEngraving))
            return false;
        if (DesignerKind == DesignerEngraverElement &&
            !Database::InsertUserEngravingParameter(page.elementName, page.materialIndex, page.depthText))
            return false;
    }
    if (page.newGroupPending)
        return Database::InsertUserLabel(page.elementName, group, true);
    if (page.isCopy)
        return Database::InsertUserLabel(page.elementName, group, false);
    if (page.parametersChanged)
        return Database::UpdateUserLabel(page.elementName, page.oldLeft, page.oldTop, group);
    return true;
}

} // namespace

std::optional<LabelGroupParameter> GroupOfPage(const TagGroupValues& page) {
    LabelGroupParameter group;
    try {
        const auto& box = page.boxes;
        group.LabelName = page.groupName + "\\" + page.elementName;
        group.LabelType = "Tag";
        group.HCount = CheckedMath::To16(CheckedMath::Round(BoxValue(box[2])));
        group.VCount = CheckedMath::To16(CheckedMath::Round(BoxValue(box[3])));
        group.Left = CheckedMath::Round(BoxValue(box[4]) * 1000.0);
        group.Top = CheckedMath::Round(BoxValue(box[5]) * 1000.0);
        group.Width = CheckedMath::Round(BoxValue(box[0]) * 1000.0);
        group.Height = CheckedMath::Round(BoxValue(box[1]) * 1000.0);
        group.HDistance = CheckedMath::Round(BoxValue(box[0]) * 1000.0 + BoxValue(box[6]) * 1000.0);
        group.VDistance = CheckedMath::Round(BoxValue(box[1]) * 1000.0 + BoxValue(box[7]) * 1000.0);
    } catch (const AppError&) {
        return std::nullopt;
    }
    if (!SetExtent(group))
        return std::nullopt;
    group.Orientation =
        page.orientationEntry >= 0 ? OrientationCode(page.orientationEntry) : page.orientationKept;
    group.Rotation = group.Width >= group.Height ? 0 : 90;
    group.Radius = page.frameRadius;
    group.FrameType = FrameTypeOfOutline(page.outline);
    return group;
}

bool StoreTagGroup(const TagGroupValues& page) {
    std::optional<LabelGroupParameter> group = GroupOfPage(page);
    if (!group || !PassesChecks(*group, page))
        return false;
    try {
        Db::Transaction transaction(conUser);
        if (!Write(page, *group))
            return false;
        transaction.Commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace ElementDesigner
