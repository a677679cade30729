/*
 * Turns a message code into the text to show, from two constant tables that hold a German and an
 * English text per row. A code with the cassette bit goes to the cassette table with that bit
 * cleared, the others to the panel table; Find picks the row and falls back on the last one. The
 * language index chooses the text, and FormatWithArguments fills its "%s" places from the shared
 * argument buffers. Arguments therefore have to be in place before the call, and the result is
 * either the shared output buffer or a table's own text.
 */
#include "plotlib/engine/PanelMessages.h"

#include "plotlib/engine/MessageCodes.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

namespace Engine {

// One record serves both tables. A pointer into Output shows the next formatted message as soon as
// one is made, so a caller that needs two texts at once has to copy the first.
PanelMessageState PanelMessageTexts;

namespace {

// Searched in this order; the last row is the default for a code that is not found.
constexpr PanelMessage PanelMessages[] = {
    {0x0000, 0, "- ALLES OK -", "- IT'S ALL RIGHT  -"},
    {0x0001, 0, "- ENDE BEFEHLSFOLGE -", "- END OF COMMAND SEQUENCE -"},
    {0x0003, 0, "- WEITER MIT RUN - ", "- PRESS RUN TO CONTINUE -"},
    {0x0005, 0, "WEITER MIT ENTER ODER RUN  ", "CONTINUE  WITH ENTER OR RUN"},
    {0x0004, 0, " BITTE WARTEN ...", " PLEASE WAIT ..."},
    {0x0100, 0, "- FEHLER -", "- ERROR -"},
    {0x0101, 0, "- INKOMPATIBLE KASSETTE -", "- INCOMPATIBLE CASSETTE -"},
    {0x0102, 0, "- SYNTAXFEHLER -", "- SYNTAX ERROR -"},
    {0x010C, 0, "- RUN NICHT AKTIV -", "- RUN NOT ACTIVE -"},
    {0x0103, 1, "- PARAMETER UNGUELTIG: %s -", "- BAD COMMAND PARAMETER %s -"},
    {0x0123, 0,
     "- UNG"
     "\x9A"
     "LTIG -",
     "- NOT VALID -"},
    {0x0130, 0, "  ZEILE VOLL !! ", "  LINE FULL  !! "},
    {0x0131, 0, "- TP PUFFER VOLL -", "- TP BUFFER FULL -"},
    {0x0104, 0, "- BEFEHL HIER VERBOTEN -", "- COMMAND NOT ALLOWED HERE -"},
    {0x0105, 0, "- FALSCHE TEXTHOEHE -", "- BAD TEXT HEIGHT -"},
    {0x0106, 0, "- ZU VIELE UNTERPROGRAMME -", "- TOO MANY SUBPROGRAMS -"},
    {0x0107, 0, "- ZU VIELE JUMPS -", "- TOO MANY JUMPS -"},
    {0x0109, 0, "- KEINE SCHRIFTART/SYMBOLE -", "- MISSING TYPE/SYMBOLS -"},
    {0x010A, 0, "- FEHLENDE SCHRIFT -", "- MISSING FONT -"},
    {0x010B, 0, "- FEHLENDE KASSETTE -", "- MISSING CASSETTE -"},
    {0x010D, 0, "- FEHLER IN KASSETTE -", "- ERROR IN CASSETTE -"},
    {0x010E, 0, "- FALSCHES ZEICHEN -", "- BAD CHARACTER -"},
    {0x010F, 0, "- TOLERANZ: FALSCHES ZEICHEN -", "- TOLERANCE: BAD CHARACTER -"},
    {0x0110, 0, "- SYNTAXFEHLER -", "- SYNTAX ERROR -"},
    {0x0111, 0, "- FELD UEBERSCHRITTEN -", "- OUT OF BOUNDS -"},
    {0x0210, 2, "- SPEICHER %s.%s LEER -", "- MEMORY %s.%s IS EMPTY -"},
    {0x0230, 0, "- SPEICHERBLOCK LEER -", "- BLOCK IS EMPTY -"},
    {0x0240, 0, "- SPEICHERBLOCK DEFEKT -", "- MEMORY BLOCK DEFECT -"},
    {0x0260, 0, "- BLOCK NICHT ANSPRECHBAR -", "- BLOCK NOT ADDRESSABLE -"},
    {0x7FFF, 0, "--NOCH ZU DEFINIEREN--", "--YET TO BE DEFINED--"},
    {0x0112, 0, "- INTERNE KASSETTE DEFEKT -", "- INTERN CASSETTE DEFECT -"},
    {0x0300, 0, "- TASTENPUFFER VOLL -", "- KEY BUFFER FULL -"},
    {0x0301, 0, "- FALSCHE TASTE -", "- WRONG KEY -"},
    {0x020E, 0, "- SPEICHER IST VOLL -", "- MEMORY IS FULL -"},
    {0x0302, 0,
     "- BITTE START/CHECK DR"
     "\x9A"
     "CKEN -",
     "- PLEASE PRESS START/CHECK -"},
    {0x0401, 1, "- VAR %s UNBEKANNT -", "- UNKNOWN VARIABLE %s -"},
    {0x0402, 0, "- VAR SPEICHER VOLL -", "- OUT OF VAR SPACE -"},
    {0x0403, 0, "- ERWARTE VAR -", "- VAR EXPECTED -"},
    {0x0404, 0, "- ZU VIELE WHILE ODER IF -", "- TOO MANY WHILES OR IFS -"},
    {0x0405, 0, "- WEND HIER FALSCH -", "- MISPLACED WEND -"},
    {0x0406, 0, "- ELSE HIER FALSCH -", "- MISPLACED ELSE -"},
    {0x0407, 0, "- FI HIER FALSCH -", "- MISPLACED FI -"},
    {0x0408, 0, "- WEND ODER FI FEHLT -", "- WEND OR FI EXPECTED -"},
    {0x0120, 0, "- TAB LINKS VON ZEILENANFANG -", "- TAB LEFT OF LINE BEGIN -"},
    {0x0121, 0, "- TAB ABSTAND ZU GROSS -", "- TAB MARGIN TOO LARGE -"},
    {0x0122, 0, "- TAB-LISTE VOLL -", "- TAB-LIST FULL -"},
    {0x0270, 0, "- FEHLER IN SPEICHER -", "- ERROR IN MEMORY -"},
    {0x02A0, 0, "- BLOCK NICHT VORH. -", "- NONEXISTENT BLOCK -"},
    {0x0290, 0,
     "- SCHREIBGESCH"
     "\x9A"
     "TZT -",
     "- WRITE PROTECTED -"},
    {0x0280, 0, "- MEMORY KASS. FEHLT -", "- MISSING MEMORY CASS -"},
    {0x0303, 0, "- FALSCHE SYMBOLNR. -", "- WRONG SYMBOL NO. -"},
    {0x0304, 0, "- SCALE-WERT FALSCH -", "- WRONG SCALE VALUE -"},
    {0x0305, 0, "- DURCHMESSER FALSCH -", "- WRONG DIAMETER -"},
    {0x0306, 0, "- TAB ABTAND IST NULL -", "- TAB MARGIN IS ZERO -"},
    {0x0311, 0, "INIT SPEICHER", "INIT MEMORY"},
    {0x0312, 0, "SCHREIBSCHUTZ EIN", "PROTECT MODE"},
    {0x0313, 0, "SCHREIBSCHUTZ AUS", "UNPROTECT MODE"},
    {0x0314, 0,
     "BEST"
     "\x8E"
     "TIGEN EIN",
     "CONFIRM MODE"},
    {0x0315, 0,
     "L"
     "\x99"
     "SCHEN ? (ENTER)",
     "DELETE ? (ENTER)"},
    {0x0316, 0,
     "ALLES L"
     "\x99"
     "SCHEN ? (ENTER)",
     "DELETE ALL (ENTER)"},
    {0x02B0, 0, "- SPEICHER NICHT BESCHREIBBAR! -", "- UNABLE TO WRITE TO MEMORY! -"},
    {0x02B1, 0, "FEHLER IN SPEICHERKOPF BEHOBEN ...", "ERROR IN MEMORY HEADER REPAIRED ..."},
    {0x02B2, 0, "%s SP.-FEHLER, BEHEBEN? (ENTER)", "%s MEM.-ERRORS, REPAIR ? (ENTER)"},
    {0x02B3, 0, " FEHLER IM SPEICHER BEHOBEN", " ERRORS IN MEMORY REPAIRED"},
    {0x02B4, 0, "- SPEICHER IST OK! -", "- MEMORY IS OK! - "},
    {0x02B5, 0,
     " PR"
     "\x9A"
     "FE ANWENDERSPEICHER ...",
     " CHECKING USER MEMORY ..."},
    {0x0600, 0, "  PLOT MODUS", "  PLOT MODE"},
    {0x0601, 0, "  VIEW MODUS", "  VIEW MODE"},
    {0x0602, 0, "  WEITER MIT PARK", "  PRESS PARK TO CONTINUE"},
    {0x0603, 0, "  PLOT ABGEBROCHEN", "  PLOT ABORTED"},
    {0x0409, 1, " VAR NAME %s SCHON BENUTZT", " VAR NAME %s ALREADY USED"},
    {0x1234, 0, "- ERROR -", "- FEHLER -"},
};
// The count changes with the table. A new row goes before the last one, because Find takes
// whatever stands last as its default.
static_assert(std::size(PanelMessages) == 72);

// The first 22 rows are searched; the last one is the default.
constexpr PanelMessage CassetteMessages[] = {
    {0x0001, 0, "D", "E"},
    {0x0065, 1, "  SPEICHER NACH BLOCK %s SCHREIBEN ? ", "     MEMORY CASS: WRITE %s?          "},
    {0x0066, 1, "  SPEICHER AUS BLOCK  %s LESEN ?      ", "     MEMORY CASS: READ %s?           "},
    {0x0067, 1, " SPEICHER MIT BLOCK %s VERGLEICHEN ? ", "   MEMORY CASS: VERIFY %s ?          "},
    {0x0068, 1,
     "     BLOCK %s SCHREIB-SCH"
     "\x9A"
     "TZEN?      ",
     "     PROTECT MEM-CASS %s?            "},
    {0x0069, 1,
     "SCHREIBSCHUTZ F"
     "\x9A"
     "R BLOCK %s AUFHEBEN? ",
     "     WRITEPROTECT OFF %s?            "},
    {0x006F, 1, "     BLOCK %s SCHREIBEN: ", "     MEMORY CASS: WRITE %s "},
    {0x0070, 1, "    BLOCK %s LESEN: ", "    MEMORY CASS: READ %s "},
    {0x0071, 1, "    BLOCK %s VERGLEICHEN: ", "    MEMORY CASS: VERIFY %s "},
    {0x0072, 1, "  SCHREIBSCHUTZ %s EIN: ", "     MEMORY CASS: PROTECT %s "},
    {0x0073, 1, "  SCHREIBSCHUTZ %s AUS: ", "     MEMORY CASS: UNPROTECT %s "},
    {0x0079, 0, "IN ARBEIT", "BUSY"},
    {0x007A, 0, "ERFOLGREICH", "READY"},
    {0x0083, 1,
     "   BLOCK %s IST SCHREIBGESCH"
     "\x9A"
     "TZT!    ",
     "      WRITE_PROTECTED !! %s          "},
    {0x0083, 0,
     "  ANWENDERSPEICHER SCHREIBGESCH"
     "\x9A"
     "TZT!  ",
     "      MEMORY WRITEPROTECTED !!        "},
    {0x0078, 0,
     "  ANWENDERSPEICHER "
     "\x9A"
     "BERSCHREIBEN?     ",
     "  OVERWRITE INTERNAL MEMORY ?         "},
    {0x007B, 1, " FEHLER IN BLOCK %s - WEITER ?    ", " ERRORS IN BLOCK %s - CONTINUE ?  "},
    {0x007C, 0, " FEHLER IN ANW.-SPEICHER - WEITER ?", " ERRORS IN MEMORY - CONTINUE ?       "},
    {0x0084, 1, "  BLOCK %s KANN NICHT GELESEN WERDEN ", "    ERROR READING BLOCK %s           "},
    {0x0085, 1, "    SCHREIBFEHLER BLOCK %s           ", "    ERROR WRITING BLOCK %s           "},
    {0x0086, 0, "    KASSETTE HAT NUR 4K PRO BLOCK  ", "    CASSETTE HAS ONLY 4K PER BLOCK "},
    {0x008A, 1,
     " BLOCK %s SCH"
     "\x9A"
     "TZEN NICHT M"
     "\x99"
     "GLICH ",
     " PROTECT BLOCK %s NOT POSSIBLE   "},
    {0x0089, 1, "  BLOCK %s UND SPEICHER UNGLEICH !!   ", " BLOCK %s AND MEMORY NOT IDENTICAL !! "},
};
// Texts with a \x escape are split into several literals because an escape takes in every hex
// digit that follows. Joined to BERSCHREIBEN, \x9A would swallow the B and the E as well.
static_assert(std::size(CassetteMessages) == 23);

// Index 0 gives German and any other value English, so an index out of range still finds a text.
const char* TextOf(const PanelMessage& message) {
    return PanelMessageTexts.LanguageIndex == 0 ? message.German : message.English;
}

// Replaces the first ArgumentCount "%s" of the text by the argument buffers, then empties them.
const char* FormatWithArguments(const PanelMessage& message) {
    // With the arguments "3" and "12", code 0x0210 gives "- SPEICHER 3.12 LEER -" in German.
    // Buffers left empty give "- SPEICHER . LEER -". Each argument is read up to its NUL, so it
    // can have at most 31 characters.
    PanelMessageState& state = PanelMessageTexts;
    std::string text;
    int argument = 0;
    for (const char* p = TextOf(message); *p != '\0'; ++p) {
        // Once ArgumentCount places are filled, a further "%s" is copied as it stands. A '%' at
        // the end of a text is copied too, since p[1] is then the closing NUL.
        if (p[0] == '%' && p[1] == 's' && argument < static_cast<int>(message.ArgumentCount)) {
            text += state.Arguments[argument++];
            // Steps over the 's'; the loop's own increment has only the '%' to pass.
            ++p;
        } else {
            text += *p;
        }
    }
    // The text is built at full length and cut only here, to the 127 bytes that leave room for the
    // NUL. The code page has one byte per character, so a cut splits none.
    const size_t length = std::min(text.size(), sizeof state.Output - 1);
    std::memcpy(state.Output, text.data(), length);
    state.Output[length] = '\0';
    // All the buffers are emptied, used or not, so that no later message shows an argument meant
    // for this one. The result is already in Output and is not touched.
    std::memset(state.Arguments, 0, sizeof state.Arguments);
    return state.Output;
}

// Count comes from the array itself, so the default is the true last row of either table. Of
// several rows with one code the first is returned: 0x0083 in the cassette table gives the row
// that takes a block argument.
template <size_t Count> const PanelMessage& Find(const PanelMessage (&table)[Count], uint16_t code) {
    // Stops one short of the end: the last row is not compared, only returned when the others
    // fail.
    for (size_t i = 0; i + 1 < Count; ++i) {
        if (table[i].Code == code) {
            return table[i];
        }
    }
    return table[Count - 1];
}

} // namespace

// Even a text without arguments is copied to Output here and empties the argument buffers, unlike
// in FormatCassetteMessage.
const char* FormatPanelMessage(uint16_t code) {
    // 0x7FFF contains the cassette bit but has its own row in the panel table, hence the
    // exception. Code 0x1065 becomes cassette code 0x0065.
    if ((code & CassetteMessageBit) != 0 && code != MsgYetToBeDefined) {
        return FormatCassetteMessage(static_cast<uint16_t>(code & ~CassetteMessageBit));
    }
    return FormatWithArguments(Find(PanelMessages, code));
}

const char* FormatCassetteMessage(uint16_t code) {
    const PanelMessage& message = Find(CassetteMessages, code);
    // A text without arguments is returned straight from the table. Output and the argument
    // buffers keep their contents, so arguments filled in before such a call are still there for
    // the next message.
    if (message.ArgumentCount == 0) {
        return TextOf(message);
    }
    return FormatWithArguments(message);
}

} // namespace Engine
