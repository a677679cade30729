#pragma once
// The panel and cassette messages of the emulated operator panel: one row per message code with a
// German and an English text (code page 437 bytes), and their formatter. Every run's message code
// has its text here.

#include <cstdint>

namespace Engine {

constexpr uint16_t CassetteMessageBit = 0x1000;
constexpr int MessageArgumentCount = 3;
constexpr int MessageArgumentSize = 32;
constexpr int MessageOutputSize = 128;

struct PanelMessage {
    uint16_t Code;
    uint16_t ArgumentCount; // "%s" arguments: 0, 1 or 2
    const char* German;
    const char* English;
};

// The language index selects the text (0 German, 1 English); nothing in the library changes it or
// fills the argument buffers, which are emptied after every formatted message.
struct PanelMessageState {
    int LanguageIndex = 0;
    char Arguments[MessageArgumentCount][MessageArgumentSize] = {};
    char Output[MessageOutputSize] = {};
};

extern PanelMessageState PanelMessageTexts;

// The text of a message code; a code with the cassette bit (other than 0x7FFF) is a cassette
// message, and an unknown code gives the default text.
const char* FormatPanelMessage(uint16_t code);
// The text of a cassette message code (cassette bit cleared).
const char* FormatCassetteMessage(uint16_t code);

} // namespace Engine
