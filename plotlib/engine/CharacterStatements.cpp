// The statements that draw text (T/, WRITE) and select the character table (CT).

#include "plotlib/engine/StatementHandlers.h"

#include "plotlib/engine/CharacterClasses.h"
#include "plotlib/engine/CharacterMessages.h"
#include "plotlib/engine/CharacterRenderer.h"
#include "plotlib/engine/FontFiles.h"
#include "plotlib/engine/FontSelection.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/PlotterFonts.h"
#include "plotlib/engine/RightToLeftShaping.h"
#include "plotlib/engine/TextExpressions.h"
#include "plotlib/engine/Variables.h"

#include <array>
#include <string_view>

namespace Engine::Handlers {

namespace {

// The renderer starts from the run's panel modes; its own state bits never leave the text.
uint16_t DrawText(std::string_view text, const ReaderContext& context) {
    // Only bits 8 to 11 of the run's flags get through the mask: 0x2F04 starts the text as 0x0F00.
    // DrawCharacter then changes this local copy from one character to the next, and context.Flags
    // stays as it was.
    uint32_t flags = context.Flags & RendererFlag::PanelModes;
    for (const char c : text) {
        // The cast matters where char is signed: byte 0xE4 would otherwise reach the uint16_t
        // parameter as 0xFFE4.
        const int16_t result = DrawCharacter(static_cast<unsigned char>(c), flags, 0);
        if (result != 0) {
            return static_cast<uint16_t>(result);
        }
    }
    return MsgOk;
}

// The longest right-to-left text that is shaped; a longer one is refused instead of overrunning.
constexpr size_t MaxRightToLeftText = 1023;

// A right-to-left font draws the glyph numbers of the shaped text in display order.
uint16_t DrawRightToLeftText(std::string_view text, const ReaderContext& context) {
    if (text.size() > MaxRightToLeftText) {
        return MsgBadParameter;
    }
    // One zeroed byte more than the longest text keeps the copy NUL-terminated even at 1023
    // characters; the shaping call gets only the pointer and no length.
    std::array<char, MaxRightToLeftText + 1> copy{};
    text.copy(copy.data(), text.size());
    std::array<uint16_t, kMaxShapedGlyphs> glyphs{};
    const uint16_t count = ShapeRightToLeftText(copy.data(), glyphs.data());
    uint32_t flags = context.Flags & RendererFlag::PanelModes;
    for (uint16_t i = 0; i < count; ++i) {
        // The 1 marks the value as a glyph number; DrawText passes 0 with its character codes.
        const int16_t result = DrawCharacter(glyphs[i], flags, 1);
        if (result != 0) {
            return static_cast<uint16_t>(result);
        }
    }
    return MsgOk;
}

// String variables are stored under their name with its "&".
uint16_t WriteStringVariable(const char* argument, const ReaderContext& context) {
    const int16_t slot = LookupVariable(argument);
    if (slot == NoVariable) {
        return CharacterMessages::UndefinedString;
    }
    if (Variables.Slots[slot].Type != VariableString) {
        return CharacterMessages::NotDrawable;
    }
    return DrawText(VariableText(slot), context);
}

} // namespace

// The mark changes only after the table was selected, so a refused CT leaves it alone. In the base
// text state it goes into DefaultText too, from which StartMemoryImage takes the mark again.
uint16_t SelectTable(ReaderContext& context) {
    const uint16_t code = FontSelection::SelectCharacterTable(context.Arguments->Value1);
    if (code != MsgOk) {
        return code;
    }
    Settings.Text->TableMark = 1;
    if (IsBaseTextStateCurrent()) {
        Settings.DefaultText.TableMark = 1;
    }
    return MsgOk;
}

uint16_t Text(ReaderContext& context) {
    const char* text = context.Arguments->Text;
    const std::string_view line(text, static_cast<size_t>(SkipToLineEnd(text) - text));
    if ((PlotterFonts::State().CurrentFontFile.flags & kRightToLeftFont) != 0) {
        return DrawRightToLeftText(line, context);
    }
    return DrawText(line, context);
}

// Letter 1 means a string variable. Otherwise the text is either a quoted one, read and then
// expanded, or the number X, formatted with the code behind an optional percent sign. Each form is
// complete before DrawText starts, so a refused argument draws nothing.
uint16_t Write(ReaderContext& context) {
    const StatementArguments& args = *context.Arguments;
    if (args.Letter == 1) {
        return WriteStringVariable(args.Text, context);
    }
    char storage[QuotedTextCapacity + 1] = {};
    TextBuffer text;
    InitTextBuffer(text, QuotedTextCapacity, storage);
    const char* position = args.Text;
    if (*position == '"') {
        char quotedStorage[QuotedTextCapacity + 1] = {};
        TextBuffer quoted;
        InitTextBuffer(quoted, QuotedTextCapacity, quotedStorage);
        if (ReadQuotedText(position, quoted) != 0 || ExpandText(quoted, text) != 0) {
            return CharacterMessages::NotDrawable;
        }
    } else {
        const char* code = *position == '%' ? position + 1 : "";
        uint16_t codeLength = 0;
        FormatNumber(args.X, text, code, codeLength);
        if (*position == '%') {
            // codeLength counts from behind the percent sign, so a code of 3 characters moves
            // position 4 on. What follows may then only be blanks up to the carriage return.
            position = code + codeLength;
        }
        if (*SkipBlanks(position) != CarriageReturn) {
            return CharacterMessages::NotDrawable;
        }
    }
    return DrawText(std::string_view(text.Characters, text.Length), context);
}

} // namespace Engine::Handlers
