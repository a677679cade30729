/*
 * Keeps the variables of the command language in one slot table and their texts in one heap.
 * Locals grow upwards from slot 0; globals lie from GlobalFree + 1 to PermBoundary and permanents
 * above that, so the free slots are the gap in the middle. Declaring and deleting shift slots to
 * keep these ranges closed, and a slot number is valid only until the next such change.
 * ResizeString keeps the heap free of gaps by moving blocks, so pointers into it do not outlast a
 * resize.
 */
#include "plotlib/engine/Variables.h"

#include "plotlib/engine/CharacterClasses.h"
#include "plotlib/engine/ExpressionEvaluator.h"
#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/StringFunctions.h"
#include "plotlib/engine/Tokenizer.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Engine {

VariableStore Variables;

namespace {

constexpr std::string_view NameTerminators{" \r", 2};
constexpr int FirstLocalSlot = 0;

// Zero stays zero and an exact multiple stays as it is.
int RoundUpToGranule(int size) {
    return (size + StringGranule - 1) / StringGranule * StringGranule;
}

bool SameName(const VariableSlot& slot, const char* name) {
    return CompareNames(slot.Name, name, VariableNameSize, NameTerminators) == 0;
}

// The gap runs from LocalCount to GlobalFree, both included. With 3 locals and GlobalFree 3, slot
// 3 is the last free one.
bool HasFreeSlot() {
    return Variables.GlobalFree - Variables.LocalCount + 1 >= 1;
}

// Clears the slot before writing, so nothing of a former variable remains. The name is stored in
// capitals and cut at VariableNameSize; one of full length has no terminator, so readers must
// limit its length. A text block must be released beforehand.
void WriteSlot(int16_t slot, const char* name, char type) {
    VariableSlot& target = Variables.Slots[slot];
    target = VariableSlot{};
    for (int i = 0; i < VariableNameSize && name[i] != '\0' && name[i] != ' ' && name[i] != CarriageReturn;
         ++i) {
        target.Name[i] = ToCapital(name[i]);
    }
    target.Type = type;
}

// Searches the globals and permanents (GlobalFree+1 .. 299).
int16_t FindGlobal(const char* name) {
    for (int16_t slot = static_cast<int16_t>(Variables.GlobalFree + 1); slot < VariableSlotCount; ++slot) {
        if (SameName(Variables.Slots[slot], name)) {
            return slot;
        }
    }
    return NoVariable;
}

// Searches from the newest down. DeclareLocal does not look for duplicates, so a second local of
// the same name hides the first.
int16_t FindLocal(const char* name) {
    for (int16_t slot = static_cast<int16_t>(Variables.LocalCount - 1); slot >= FirstLocalSlot; --slot) {
        if (SameName(Variables.Slots[slot], name)) {
            return slot;
        }
    }
    return NoVariable;
}

// Clears the slots but closes no gap; the callers move the boundaries. An empty range such as 0 to
// -1, which DropLocals passes without locals, does nothing.
void ReleaseRange(int16_t first, int16_t last) {
    for (int16_t slot = first; slot <= last; ++slot) {
        ReleaseVariable(slot);
    }
}

// Reads a list of variable names separated by commas up to the end of the line.
template <typename Visit> uint16_t ForEachName(const char* text, Visit visit) {
    // The names are handled one at a time as they are read, so those before an error keep their
    // effect. An empty list is fine, but a word that is not read as a variable, such as a function
    // name, is a syntax error.
    EvaluationContext context;
    context.Position = SkipBlanks(text);
    if (!NextToken(context)) {
        return MsgSyntaxError;
    }
    while (context.Kind != TokenEnd) {
        if (context.Kind != TokenVariable && context.Kind != TokenStringVariable) {
            return MsgSyntaxError;
        }
        std::string name(context.Text);
        const uint16_t result =
            visit(name.c_str(), context.Kind == TokenStringVariable ? VariableString : VariableNumber);
        if (result != MsgOk) {
            return result;
        }
        if (!NextListItem(context)) {
            return MsgSyntaxError;
        }
    }
    return MsgOk;
}

// The text must not point into the heap, because the resize can move blocks before the copy is
// made. At most MaxStringLength characters may be passed; the terminator is added here.
uint16_t SetText(int16_t slot, std::string_view text) {
    const uint16_t result = ResizeString(slot, static_cast<int>(text.size()) + 1);
    if (result != MsgOk) {
        return result;
    }
    // Computed after the resize, which may have given the string a new offset.
    char* storage = Variables.Heap + Variables.Slots[slot].String.Offset;
    std::memcpy(storage, text.data(), text.size());
    storage[text.size()] = '\0';
    return MsgOk;
}

uint16_t DeleteOne(const char* name) {
    VariableStore& store = Variables;
    const int16_t global = FindGlobal(name);
    if (global != NoVariable) {
        ReleaseVariable(global);
        // Closes the gap by moving the lower slots up one. Strings refer to the heap by offset, so
        // copying a slot moves no text.
        for (int16_t slot = global; slot > store.GlobalFree + 1; --slot) {
            store.Slots[slot] = store.Slots[slot - 1];
        }
        store.Slots[store.GlobalFree + 1] = VariableSlot{};
        ++store.GlobalFree;
        // A deleted permanent also shifts the globals below it, so their upper limit rises. With
        // PermBoundary 297, deleting slot 299 moves it to 298; deleting a global leaves it alone.
        if (global > store.PermBoundary) {
            ++store.PermBoundary;
        }
        return MsgOk;
    }
    const int16_t local = FindLocal(name);
    if (local == NoVariable) {
        return MsgUnknownVariable;
    }
    ReleaseVariable(local);
    for (int16_t slot = local; slot + 1 < store.LocalCount; ++slot) {
        store.Slots[slot] = store.Slots[slot + 1];
    }
    --store.LocalCount;
    store.Slots[store.LocalCount] = VariableSlot{};
    return MsgOk;
}

// Makes a permanent at the top of the global range and lets it take over the value of an existing
// variable. The text is copied out first, because deleting the variable releases its heap block.
uint16_t DeclarePermanent(const char* name, char type) {
    VariableStore& store = Variables;
    double number = 0.0;
    std::string text;
    const int16_t existing = LookupVariable(name);
    if (existing != NoVariable) {
        number = store.Slots[existing].Number;
        text.assign(VariableText(existing).substr(0, MaxStringLength));
        DeleteOne(name);
    }
    // The space is checked before the slots are shifted, so a lack of it does not leave the table
    // half changed.
    if (type == VariableString &&
        StringHeapSize - store.HeapTop <
            std::max(StringGranule + 1, RoundUpToGranule(static_cast<int>(text.size()) + 1))) {
        return MsgOutOfVariableSpace;
    }
    if (!HasFreeSlot()) {
        return MsgOutOfVariableSpace;
    }
    // Moves the globals down one to free the slot at PermBoundary. With GlobalFree 296 and
    // PermBoundary 298, the globals in 297 and 298 go to 296 and 297, the permanent gets 298, and
    // the boundaries become 295 and 297. Without globals the loop does not run.
    for (int16_t slot = store.GlobalFree; slot < store.PermBoundary; ++slot) {
        store.Slots[slot] = store.Slots[slot + 1];
    }
    --store.GlobalFree;
    const int16_t slot = store.PermBoundary;
    WriteSlot(slot, name, type);
    --store.PermBoundary;
    if (type == VariableString) {
        store.Slots[slot].String.InUse = 1;
        return SetText(slot, text);
    }
    store.Slots[slot].Number = number;
    return MsgOk;
}

// LocalCount is raised only once the string has its block, so a failure leaves the count as it was
// and the slot empty.
uint16_t DeclareLocal(const char* name, char type) {
    VariableStore& store = Variables;
    if (!HasFreeSlot()) {
        return MsgOutOfVariableSpace;
    }
    const int16_t slot = store.LocalCount;
    WriteSlot(slot, name, type);
    if (type == VariableString && InitString(slot) != MsgOk) {
        store.Slots[slot] = VariableSlot{};
        return MsgOutOfVariableSpace;
    }
    ++store.LocalCount;
    return MsgOk;
}

// The assignment name: a word or "&" and a word, taken as a name even when it is a function name.
bool IsAssignableToken(const EvaluationContext& context) {
    return context.Kind == TokenVariable || context.Kind == TokenStringVariable ||
           IsLetter(*context.TokenStart);
}

// Evaluates into a separate string before the heap is touched, so an operand may be the very
// variable being assigned. Longer results are cut to MaxStringLength. The position moves on as
// soon as the evaluation succeeds.
uint16_t AssignString(int16_t slot, EvaluationContext& context, const char*& position) {
    std::string text;
    const int16_t result = EvaluateStringOperand(context, text);
    if (result != 0) {
        return static_cast<uint16_t>(result);
    }
    if (text.size() > static_cast<size_t>(MaxStringLength)) {
        text.resize(MaxStringLength);
    }
    position = context.TokenStart;
    return SetText(slot, text);
}

} // namespace

// Locals do not outlive a return to the base text, and it is here and in CreateGlobal that they
// are dropped. A local hides a global of the same name.
int16_t LookupVariable(const char* name) {
    if (IsBaseTextStateCurrent()) {
        DropLocals();
    }
    const int16_t local = FindLocal(name);
    return local != NoVariable ? local : FindGlobal(name);
}

// New globals go directly below the existing ones. GlobalFree moves only after a string has its
// block, so on failure the slot is still free.
int16_t CreateGlobal(const char* name, char type) {
    VariableStore& store = Variables;
    if (IsBaseTextStateCurrent()) {
        DropLocals();
    }
    if (!HasFreeSlot()) {
        return NoVariable;
    }
    const int16_t slot = store.GlobalFree;
    WriteSlot(slot, name, type);
    if (type == VariableString && InitString(slot) != MsgOk) {
        store.Slots[slot] = VariableSlot{};
        return NoVariable;
    }
    --store.GlobalFree;
    return slot;
}

uint16_t DeclareLocals(const char* text) {
    return ForEachName(text, DeclareLocal);
}

uint16_t DeclarePermanents(const char* text) {
    return ForEachName(text, DeclarePermanent);
}

// An empty list removes locals and globals but keeps permanents; the word PERM alone on the line
// removes everything; otherwise the named variables are deleted one by one.
uint16_t DeleteVariables(const char* text) {
    VariableStore& store = Variables;
    const char* p = SkipBlanks(text);
    if (IsLineEnd(*p)) {
        // The ranges are released while the boundaries still describe them; GlobalFree must be
        // moved afterwards.
        ReleaseRange(static_cast<int16_t>(store.GlobalFree + 1), store.PermBoundary);
        DropLocals();
        store.GlobalFree = store.PermBoundary;
        return MsgOk;
    }
    if (std::strncmp(p, "PERM", 4) == 0 && IsLineEnd(*SkipBlanks(p + 4))) {
        store.PermBoundary = VariableSlotCount - 1;
        ReleaseRange(static_cast<int16_t>(store.GlobalFree + 1), VariableSlotCount - 1);
        DropLocals();
        store.GlobalFree = VariableSlotCount - 1;
        // No string is left at this point, so the heap starts from empty.
        store.HeapTop = 0;
        return MsgOk;
    }
    return ForEachName(p, [](const char* name, char) { return DeleteOne(name); });
}

uint16_t AssignVariable(const char*& position) {
    EvaluationContext context;
    context.Position = SkipBlanks(position);
    if (!NextToken(context) || !IsAssignableToken(context)) {
        return MsgSyntaxError;
    }
    const char type = context.Text[0] == '&' ? VariableString : VariableNumber;
    // The token carries a slot only when it was read as a variable. For a function name used as a
    // variable, the slot is looked up here.
    int16_t slot = context.Kind == TokenVariable || context.Kind == TokenStringVariable
                       ? context.Slot
                       : LookupVariable(context.Text);
    if (slot == NoVariable) {
        slot = CreateGlobal(context.Text, type);
        if (slot == NoVariable) {
            return MsgOutOfVariableSpace;
        }
    }
    if (!NextToken(context) || context.Kind != '=') {
        return MsgSyntaxError;
    }
    if (!NextToken(context)) {
        return MsgSyntaxError;
    }
    if (type == VariableString) {
        return AssignString(slot, context, position);
    }
    // The evaluator reads from the text, so it starts again at the token just read.
    const char* p = context.TokenStart;
    double value = 0.0;
    const int16_t result = EvaluateExpression(p, value);
    // A failed evaluation stores 0 instead of keeping the old value. After a syntax error or an
    // unknown variable the position stays put.
    Variables.Slots[slot].Number = result == 0 ? value : 0.0;
    if (result == ReadSyntaxError) {
        return MsgSyntaxError;
    }
    if (result == ReadUnknownVariable) {
        return MsgUnknownVariable;
    }
    position = p;
    return MsgOk;
}

void DropLocals() {
    ReleaseRange(FirstLocalSlot, static_cast<int16_t>(Variables.LocalCount - 1));
    Variables.LocalCount = 0;
}

// Gives the text block back before the slot is cleared; the other order would lose the offset and
// leave the block occupied. The slot itself stays in place, so the ranges are for the caller to
// close.
void ReleaseVariable(int16_t slot) {
    VariableSlot& target = Variables.Slots[slot];
    if (target.Type == VariableString && target.String.Capacity != 0) {
        ResizeString(slot, 0);
    }
    target = VariableSlot{};
}

// Changes the capacity by moving the block to the end of the heap and growing or shrinking it
// there. With blocks A, B and C of 32, 16 and 48 bytes, resizing B to 32 moves C to offset 32 and
// B to 80, and HeapTop goes from 96 to 112. Size 0 frees the block.
uint16_t ResizeString(int16_t slot, int size) {
    VariableStore& store = Variables;
    StringValue& string = store.Slots[slot].String;
    const int newCapacity = RoundUpToGranule(size);
    const int oldCapacity = string.Capacity;
    if (newCapacity == oldCapacity) {
        return MsgOk;
    }
    int start = store.HeapTop;
    if (oldCapacity != 0) {
        const int offset = string.Offset;
        // Large enough for the rounded capacity of the longest text, so no caller may ask for more
        // than MaxStringLength + 1 bytes.
        char saved[MaxStringLength + 1 + StringGranule];
        std::memcpy(saved, store.Heap + offset, static_cast<size_t>(oldCapacity));
        std::memmove(store.Heap + offset, store.Heap + offset + oldCapacity,
                     static_cast<size_t>(store.HeapTop - offset - oldCapacity));
        // Blocks behind the old one have slid down by its capacity, so their offsets follow. The
        // string's own offset is not greater than itself and is set below.
        for (VariableSlot& other : store.Slots) {
            if (other.Type == VariableString && other.String.Capacity != 0 && other.String.Offset > offset) {
                other.String.Offset = static_cast<int16_t>(other.String.Offset - oldCapacity);
            }
        }
        start = store.HeapTop - oldCapacity;
        std::memcpy(store.Heap + start, saved, static_cast<size_t>(oldCapacity));
        string.Offset = static_cast<int16_t>(start);
    }
    // On failure the string has already moved to the end but keeps its old capacity and text, and
    // HeapTop is unchanged, so the heap is still consistent.
    if (start + newCapacity > StringHeapSize) {
        return MsgOutOfVariableSpace;
    }
    store.HeapTop = start + newCapacity;
    string.Capacity = static_cast<uint16_t>(newCapacity);
    string.Offset = static_cast<int16_t>(newCapacity == 0 ? -1 : start);
    return MsgOk;
}

// Gives a string slot its first block, holding an empty text. Any block it had must be released
// before, since the old offset is overwritten.
uint16_t InitString(int16_t slot) {
    StringValue& string = Variables.Slots[slot].String;
    string = StringValue{};
    string.InUse = 1;
    const uint16_t result = ResizeString(slot, StringGranule);
    if (result == MsgOk) {
        Variables.Heap[string.Offset] = '\0';
    }
    return result;
}

// The view points into the heap and holds only until the next resize of any string; copy it to
// keep it. Numbers and strings without a block give an empty view.
std::string_view VariableText(int16_t slot) {
    const VariableSlot& source = Variables.Slots[slot];
    if (source.Type != VariableString || source.String.Capacity == 0) {
        return {};
    }
    const char* text = Variables.Heap + source.String.Offset;
    return {text, strnlen(text, source.String.Capacity)};
}

// Runs a small command program for each variable, so a permanent AB yields READ AB "PERM AB "
// followed by a line with E. The result is that of the last program, or MsgOk when there is no
// variable.
uint16_t ListVariables() {
    const VariableStore& store = Variables;
    uint16_t result = MsgOk;
    auto list = [&result](const VariableSlot& slot, const char* kind) {
        const std::string name(slot.Name, strnlen(slot.Name, VariableNameSize));
        const std::string program = "READ " + name + " \"" + kind + " " + name + " \"\rE\r";
        result = static_cast<uint16_t>(RunCommandProgram(program.c_str()));
    };
    // In the base text, leftover locals are due to be dropped by the next lookup, so they are not
    // listed.
    if (!IsBaseTextStateCurrent()) {
        for (int slot = store.LocalCount - 1; slot >= FirstLocalSlot; --slot) {
            list(store.Slots[slot], "LOCAL");
        }
    }
    for (int slot = store.GlobalFree + 1; slot < VariableSlotCount; ++slot) {
        list(store.Slots[slot], slot <= store.PermBoundary ? "GLOBAL" : "PERM");
    }
    return result;
}

} // namespace Engine
