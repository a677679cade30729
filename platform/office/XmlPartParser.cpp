/*
 * Parses one part of a package by pushing its inflated pieces into libxml2 and passing the
 * resulting events to an XmlHandler. The callbacks reach the handler through a Parse that lives on
 * ParseXmlPart's stack and keeps the first failure the handler returns. After each piece that
 * failure is looked at first, then well-formedness, then the Pacer. One Pacer can serve several
 * parts in turn, each parse restarting its interval.
 */
#include "platform/office/XmlPartParser.h"

#include "platform/office/ZipParts.h"

#include <cstring>
#include <memory>

namespace Office {

namespace {

std::string_view View(const xmlChar* text) {
    return text == nullptr ? std::string_view() : std::string_view(reinterpret_cast<const char*>(text));
}

// The parse's state seen from libxml2's callbacks: the handler and the first failure it gave.
struct Parse {
    XmlHandler& handler;
    xmlParserCtxtPtr context = nullptr;
    Failure failure = Failure::None;

    // The first failure wins, and the parser is told to stop. The callbacks test failure
    // themselves as well, so the handler is not called again once it has failed.
    void Keep(Failure given) {
        if (given != Failure::None && failure == Failure::None) {
            failure = given;
            xmlStopParser(context);
        }
    }
};

Parse& Of(void* data) {
    return *static_cast<Parse*>(data);
}

void OnStart(void* data, const xmlChar* localName, const xmlChar*, const xmlChar*, int, const xmlChar**,
             int attributeCount, int, const xmlChar** attributes) {
    Parse& parse = Of(data);
    if (parse.failure == Failure::None)
        parse.Keep(parse.handler.Start(View(localName), XmlAttributes(attributes, attributeCount)));
}

void OnEnd(void* data, const xmlChar* localName, const xmlChar*, const xmlChar*) {
    Parse& parse = Of(data);
    if (parse.failure == Failure::None)
        parse.Keep(parse.handler.End(View(localName)));
}

void OnText(void* data, const xmlChar* text, int length) {
    Parse& parse = Of(data);
    if (parse.failure == Failure::None && length > 0)
        parse.Keep(parse.handler.Text(
            std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length))));
}

void Quiet(void*, xmlErrorPtr) {}

xmlSAXHandler Callbacks() {
    xmlSAXHandler callbacks;
    std::memset(&callbacks, 0, sizeof callbacks);
    callbacks.initialized = XML_SAX2_MAGIC;
    callbacks.startElementNs = OnStart;
    callbacks.endElementNs = OnEnd;
    callbacks.characters = OnText;
    callbacks.cdataBlock = OnText;
    callbacks.ignorableWhitespace = OnText;
    callbacks.serror = Quiet;
    return callbacks;
}

struct ContextFreer {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

} // namespace

// Only the time is reset: stopped_ stays set, so a stop given during one part also holds for the
// next.
void Pacer::Begin() {
    next_ = std::chrono::steady_clock::now() + WaitStep;
}

bool Pacer::KeepGoing() {
    if (stopped_ || !keepWaiting_)
        return !stopped_;
    const auto now = std::chrono::steady_clock::now();
    if (now < next_)
        return true;
    stopped_ = !keepWaiting_();
    // The clock is read again so that time spent inside keepWaiting_ does not count towards the
    // next step.
    next_ = std::chrono::steady_clock::now() + WaitStep;
    return !stopped_;
}

std::string_view XmlAttributes::Value(std::string_view localName, std::string_view space) const {
    // Five pointers an attribute: local name, prefix, namespace, value start and value end.
    for (int i = 0; i < count_; ++i) {
        const xmlChar** attribute = attributes_ + 5 * i;
        // The value is not null-terminated, so its length comes from its end pointer.
        if (View(attribute[0]) == localName && (space.empty() || View(attribute[2]) == space))
            return std::string_view(reinterpret_cast<const char*>(attribute[3]),
                                    static_cast<std::size_t>(attribute[4] - attribute[3]));
    }
    return {};
}

Failure ParseXmlPart(zip_t* archive, const std::string& name, XmlHandler& handler, Pacer& pacer) {
    static xmlSAXHandler callbacks = Callbacks();
    xmlInitParser();
    pacer.Begin();
    Parse parse{handler};
    const std::unique_ptr<xmlParserCtxt, ContextFreer> context(
        xmlCreatePushParserCtxt(&callbacks, &parse, nullptr, 0, name.c_str()));
    if (!context)
        return Failure::BadXml;
    // The context is created with the address of parse, so parse has to exist first and gets its
    // context pointer only here, before any chunk is fed. Keep needs it to stop the parser.
    parse.context = context.get();
    xmlCtxtUseOptions(context.get(), XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // Namespace faults leave a part well-formed, as the element names are read without their prefixes.
    const auto wellFormed = [&] { return context->wellFormed != 0; };
    const Failure read = ReadPartPieces(archive, name, [&](std::string_view piece) {
        xmlParseChunk(context.get(), piece.data(), static_cast<int>(piece.size()), 0);
        if (parse.failure != Failure::None)
            return parse.failure;
        if (!wellFormed())
            return Failure::BadXml;
        return pacer.KeepGoing() ? Failure::None : Failure::Stopped;
    });
    if (read != Failure::None)
        return read;
    // The closing call tells libxml2 that the part has ended; a part cut off inside an element is
    // found to be malformed only here. It can still bring callbacks, so failure is checked again.
    xmlParseChunk(context.get(), nullptr, 0, 1);
    if (parse.failure != Failure::None)
        return parse.failure;
    return wellFormed() ? Failure::None : Failure::BadXml;
}

} // namespace Office
