// ".doc" and RTF files through catdoc (OfficeDocuments.h).

#include "platform/office/ChildProcess.h"
#include "platform/office/OfficeDocuments.h"
#include "platform/office/OfficeFiles.h"

namespace Office {

namespace {

// Other OLE compound files, such as .xls workbooks, begin with these bytes too, so a match doesn't
// prove a Word document.
constexpr std::string_view OleSignature{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8};
constexpr std::string_view RtfSignature{"{\\rtf"};

} // namespace

bool IsWordOrRtf(std::string_view head) {
    return head.starts_with(OleSignature) || head.starts_with(RtfSignature);
}

std::string ConverterText(std::string_view output) {
    std::string text;
    text.reserve(output.size() + output.size() / 16);
    for (size_t i = 0; i < output.size(); ++i) {
        // Only a bare line feed gains a carriage return: "a\nb\r\n" becomes "a\r\nb\r\n".
        if (output[i] == '\n' && (i == 0 || output[i - 1] != '\r'))
            text.push_back('\r');
        text.push_back(output[i]);
    }
    return text;
}

DocumentText ReadWordDocument(const std::filesystem::path& file, const KeepWaiting& keepWaiting) {
    // The head is asked for at the length of the longer signature, 8 bytes; RTF needs 5.
    const CheckedFile checked = CheckOfficeFile(file, MaxDocumentBytes, OleSignature.size());
    if (checked.failure != Failure::None)
        return {checked.failure, {}, checked.reason};
    if (!IsWordOrRtf(checked.head))
        return {Failure::NotADocument};
    // The arguments name no file: the run is given the descriptor that was checked, so the path
    // isn't opened again.
    const ProgramRun run = RunProgram({"catdoc", "-a", "-w", "-d", "utf-8"}, ConverterTimeout, MaxOutputBytes,
                                      keepWaiting, checked.file.Get());
    // Tested before FailureOf, so that a catdoc that can't be started gets a failure of its own.
    if (run.end == ProgramRun::End::NotStarted)
        return {Failure::NoConverter};
    const Failure failure = FailureOf(run, Failure::ConverterFailed);
    if (failure != Failure::None)
        return {failure};
    return {Failure::None, ConverterText(run.output)};
}

} // namespace Office
