#pragma once
// Locals live only while a glyph program's text state is current: with the base text state every
// lookup and every new global drops them first.
//
// The variable store: 300 slots shared by local, global and permanent variables and a string heap
// of 3000 bytes. Slots 0..LocalCount-1 hold the locals (oldest first), GlobalFree+1..PermBoundary
// the globals and PermBoundary+1..299 the permanents (newest first); the slots between are free.

#include <cstdint>
#include <string_view>

namespace Engine {

constexpr int16_t VariableSlotCount = 300;
constexpr int16_t NoVariable = VariableSlotCount;
constexpr int StringHeapSize = 3000;
constexpr int StringGranule = 8;
constexpr int MaxStringLength = 255;
constexpr int VariableNameSize = 5;

enum VariableType : char { VariableNone = 0, VariableNumber = 'F', VariableString = 'S' };

struct StringValue {
    uint16_t InUse = 0;
    uint16_t Capacity = 0;
    int16_t Offset = -1; // start in the heap; -1 while the capacity is 0
};

struct VariableSlot {
    char Name[VariableNameSize] = {};
    char Type = VariableNone;
    double Number = 0.0;
    StringValue String;
};

struct VariableStore {
    VariableSlot Slots[VariableSlotCount];
    int16_t LocalCount = 0;
    int16_t GlobalFree = VariableSlotCount - 1;
    int16_t PermBoundary = VariableSlotCount - 1;
    int HeapTop = 0;
    char Heap[StringHeapSize] = {};
};

extern VariableStore Variables;

// name: up to 5 characters, ended early by a blank, CR or NUL.
int16_t LookupVariable(const char* name);
int16_t CreateGlobal(const char* name, char type);
uint16_t DeclareLocals(const char* text);
uint16_t DeclarePermanents(const char* text);
uint16_t DeleteVariables(const char* text);
// The assignment line at position; moves position behind what it used.
uint16_t AssignVariable(const char*& position);
void DropLocals();
void ReleaseVariable(int16_t slot);
uint16_t ResizeString(int16_t slot, int size);
uint16_t InitString(int16_t slot);
// The text of a string variable (empty for a number slot).
std::string_view VariableText(int16_t slot);
uint16_t ListVariables();

} // namespace Engine
