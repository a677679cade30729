#pragma once
// The XML parts of a zip package parsed as they are inflated, with libxml2's SAX2 push parser: the
// part is never held whole, there is no network access, no entity is substituted and the parser's
// messages stay off standard error (a failure is the answer). Between two pieces of the part the
// caller's keepWaiting is asked, at most every WaitStep from the start of the part's parse, whether
// to go on.

#include "platform/office/OfficeDocuments.h"

#include <libxml/parser.h>
#include <zip.h>

#include <chrono>
#include <string>
#include <string_view>

namespace Office {

// Asks keepWaiting at most once every WaitStep of a piece of work; without one the work always goes
// on.
class Pacer {
public:
    explicit Pacer(KeepWaiting keepWaiting) : keepWaiting_(std::move(keepWaiting)) {}
    // A piece of work begins: keepWaiting is first asked a WaitStep later.
    void Begin();
    // False once keepWaiting has said so.
    bool KeepGoing();

private:
    KeepWaiting keepWaiting_;
    std::chrono::steady_clock::time_point next_{};
    bool stopped_ = false;
};

// The attributes of an element's start, as libxml2 gives them.
class XmlAttributes {
public:
    XmlAttributes(const xmlChar** attributes, int count) : attributes_(attributes), count_(count) {}
    // The value of the attribute of that local name, in that namespace when one is given; "" when
    // the element has none.
    std::string_view Value(std::string_view localName, std::string_view space = {}) const;

private:
    const xmlChar** attributes_;
    int count_;
};

// What a part's elements mean to its reader, by local name. A failure returned ends the parse and
// becomes its result.
class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    virtual Failure Start(std::string_view name, const XmlAttributes& attributes) = 0;
    virtual Failure End(std::string_view name) = 0;
    // Character data in pieces; one text may come in several.
    virtual Failure Text(std::string_view text) = 0;
};

// MissingPart, TooLarge or NotADocument as ReadPartPieces gives them, BadXml, Stopped, or the
// handler's failure.
Failure ParseXmlPart(zip_t* archive, const std::string& name, XmlHandler& handler, Pacer& pacer);

} // namespace Office
