/*
 * Keeps XML text as a document after checking, on construction, that it parses and has exactly one
 * root element.
 */
#include "platform/soap/xml_document.h"

#include <QXmlStreamReader>

#include "platform/soap/soap_error.h"

namespace kavro::platform::soap {

TXMLDocument::TXMLDocument(const QString& xml) : xml_(xml) {
    QXmlStreamReader reader(xml);
    int roots = 0;
    // Each top-level element is skipped whole, so only roots are counted; a parse error also ends
    // the loop and is reported below.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++roots;
            reader.skipCurrentElement();
        }
    }
    if (reader.hasError() || roots != 1) {
        throw ESOAPDomConvertError(
            QStringLiteral("Not a well-formed XML document: %1")
                .arg(reader.hasError() ? reader.errorString() : QStringLiteral("no root element")));
    }
}

}  // namespace kavro::platform::soap
