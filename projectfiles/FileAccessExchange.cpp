#include "projectfiles/FileAccessExchange.h"

#include "data/DataState.h"
#include "data/ExchangeSections.h"
#include "model/ProjectOpenSave.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/error/QuotedText.h"
#include "platform/files/SafeSave.h"
#include "platform/registry/Trimmed.h"
#include "projectfiles/ExchangeConvert43.h"
#include "projectfiles/ExchangeExport.h"
#include "projectfiles/ExchangeImport.h"
#include "projectfiles/ExchangeValueReader.h"
#include "projectfiles/FileAccessProjects.h"
#include "projectfiles/FileAccessWholeFile.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

namespace FileAccess {

namespace {

Dialogs::FileDialogRequest ExchangeDialog(Dialogs::FileDialogRequest::Kind kind, const char* titleKey) {
    Dialogs::FileDialogRequest request;
    request.kind = kind;
    request.name = "cdgAppDialog";
    request.title = Others.Text(titleKey);
    request.folder = project::ProjectFolder();
    request.filter = Others.Text("cdgFiles04");
    request.confirmOverwrite = true;
    return request;
}

// The name without leading and trailing blanks; empty when it cannot be a file name.
std::string ProposedFileName(const std::string& elementName) {
    const std::string trimmed(Registry::TrimmedSpaces(elementName));
    if (trimmed.empty() || trimmed.find('/') != std::string::npos || trimmed.find('\0') != std::string::npos)
        return {};
    return trimmed;
}

void Show(const ExchangeFile::Failure& failure) {
    Messages::ShowErrFunction(failure.location, failure.number, failure.Describe());
}

void Export(const Db::Connection& connection, ExchangeFile::ElementSource source, const std::string& location,
            const std::string& elementName, const std::string& path) {
    const ExchangeFile::ExportOutcome outcome =
        ExchangeFile::ExportElement(connection, source, elementName, AnsiCodePage());
    if (!outcome.bytes) {
        Show(outcome.failure);
        return;
    }
    std::string reason;
    if (!SafeSave::WriteFile(path, *outcome.bytes, reason))
        Show({location, ErrPathFileAccess, 0, 0, reason});
}

// The file in the current format, converted from version 4.3 when it is one; nullopt after the
// converter's error box.
std::optional<std::string> CurrentFormat(std::string bytes) {
    if (ExchangeFile::FirstValue(bytes, AnsiCodePage()) != ExchangeFile::Header43)
        return bytes;
    ExchangeFile::ConvertOutcome converted = ExchangeFile::ConvertExportFile43(bytes, AnsiCodePage());
    if (!converted.bytes) {
        Show(converted.failure);
        return std::nullopt;
    }
    return std::move(converted.bytes);
}

} // namespace

void ExportByDialog(const std::string& elementName, bool userElement) {
    Dialogs::FileDialogRequest request = ExchangeDialog(Dialogs::FileDialogRequest::Kind::Save, "cdgExport");
    request.fileName = ProposedFileName(elementName);
    const auto chosen = Dialogs::FileDialog().Choose(request);
    if (!chosen || chosen->empty())
        return;
    if (userElement)
        ExportUserElement(elementName, *chosen);
    else
        ExportDatabaseElement(elementName, *chosen);
}

void ExportDatabaseElement(const std::string& elementName, const std::string& path) {
    Export(conDatabase, ExchangeFile::ElementSource::Catalogue, "FileAccess.ExportDatabaseElement",
           elementName, path);
}

void ExportUserElement(const std::string& elementName, const std::string& path) {
    Export(conUser, ExchangeFile::ElementSource::UserLibrary, "FileAccess.ExportUserElement", elementName,
           path);
}

std::string ImportByDialog() {
    const auto chosen =
        Dialogs::FileDialog().Choose(ExchangeDialog(Dialogs::FileDialogRequest::Kind::Open, "cdgImport"));
    if (!chosen || chosen->empty())
        return {};
    return ImportUserElement(*chosen);
}

std::string ImportUserElement(const std::string& path) {
    std::string name;
    Messages::Guard("FileAccess.ImportUserElement", [&] {
        OutsideFile::FileBytes read = ReadWholeFile(path);
        ReadSucceeded(path, read, MissingFile::Error);
        const auto bytes = CurrentFormat(std::move(read.bytes));
        if (!bytes) {
            Messages::ShowMessageWith("msg047", path);
            return;
        }
        const ExchangeFile::ImportOutcome outcome =
            ExchangeFile::ImportElement(conUser, *bytes, AnsiCodePage());
        switch (outcome.result) {
        case ExchangeFile::ImportOutcome::Result::Stored:
            name = outcome.name;
            break;
        case ExchangeFile::ImportOutcome::Result::NotExchangeFile:
            Messages::ShowMessageWith("msg047", path);
            break;
        case ExchangeFile::ImportOutcome::Result::Exists:
            Messages::ShowMessageWith("msg046", Quoted(outcome.name));
            break;
        case ExchangeFile::ImportOutcome::Result::Unnamed:
            Messages::ShowMessageWith("msgExchangeUnnamed", path);
            break;
        case ExchangeFile::ImportOutcome::Result::Failed:
            throw AppError(outcome.failure.number, path + ", " + outcome.failure.Describe());
        }
    });
    return name;
}

} // namespace FileAccess
