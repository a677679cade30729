#include "markingeditor/MarkingEditor.h"

#include "data/CheckedMath.h"
#include "platform/error/AppError.h"
#include "shell/LanguageRules.h"
#include "shell/Texts.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace MarkingEditorRules {

namespace {

std::string TextOf(const KeyedTexts& texts, const std::string& key) {
    const std::optional<std::string> text = Language::TextOf(key, texts);
    if (!text)
        throw AppError(ErrInvalidProcedureCall, "Invalid procedure call: no text " + key);
    return *text;
}

} // namespace

std::string MessageText(const std::string& key) {
    return TextOf(MessageTexts, key);
}

std::string CaptionText(const std::string& key) {
    return TextOf(Captions, key);
}

std::string OtherText(const std::string& key) {
    return Language::TextOf(key, Others).value_or(key);
}

MarkingEditor::LongRun::LongRun(MarkingEditor& editor) : editor_(editor) {
    if (editor_.longRunsGoing++ == 0)
        editor_.stopRequested = false;
}

MarkingEditor::LongRun::~LongRun() {
    if (--editor_.longRunsGoing == 0)
        editor_.stopRequested = false;
}

void ListControl::Clear() {
    entries.clear();
    shown = -1;
}

std::string ListControl::Text() const {
    return shown >= 0 && shown < static_cast<int32_t>(entries.size()) ? entries[static_cast<size_t>(shown)]
                                                                      : "";
}

void ListControl::Select(const std::string& text) {
    const auto found = std::find(entries.begin(), entries.end(), text);
    if (found == entries.end())
        throw AppError(ErrInvalidProcedureCall, "The list offers no entry " + text);
    shown = static_cast<int32_t>(found - entries.begin());
}

void ListControl::SelectIndex(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(entries.size()))
        throw AppError(ErrInvalidProcedureCall, "Invalid list index " + std::to_string(index));
    shown = index;
}

void ListControl::EnableByEntries(bool substitute) {
    enabled = entries.size() != 1;
    background = !enabled     ? Background::ButtonFace
                 : substitute ? Background::DefaultsBackground
                              : Background::Window;
}

std::string NumberFormat::Tenths(int32_t tenths) const {
    const int64_t value = tenths;
    const int64_t whole = std::llabs(value) / 10;
    const int64_t fraction = std::llabs(value) % 10;
    return (value < 0 ? "-" : "") + std::to_string(whole) + decimalSeparator + std::to_string(fraction);
}

std::optional<int32_t> NumberFormat::ReadTenths(const std::string& text) const {
    std::string plain = text;
    std::replace(plain.begin(), plain.end(), decimalSeparator, '.');
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size())
        return std::nullopt;
    return CheckedMath::Round(value * 10);
}

void EditGrid::SetRows(int32_t rows) {
    cells_.resize(static_cast<size_t>(std::max(rows, 1)));
}

const std::string& EditGrid::Cell(int32_t row, int32_t column) const {
    return cells_.at(static_cast<size_t>(row)).at(static_cast<size_t>(column));
}

void EditGrid::SetCell(int32_t row, int32_t column, std::string text) {
    cells_.at(static_cast<size_t>(row)).at(static_cast<size_t>(column)) = std::move(text);
}

void MarkingEditor::ClearGrid() {
    fgdPreview = EditGrid();
    matchingFlags.assign(2, true);
}

void MarkingEditor::SetGridRows(int32_t rows) {
    fgdPreview.SetRows(rows);
    matchingFlags.resize(static_cast<size_t>(fgdPreview.Rows()), true);
}

bool MarkingEditor::isMatching(int32_t row) const {
    return row >= 0 && row < static_cast<int32_t>(matchingFlags.size()) &&
           matchingFlags[static_cast<size_t>(row)];
}

} // namespace MarkingEditorRules
