// IXMLDocument: a counted reference to an XML document (the embedded schema of a dataset). The
// document is kept as its well-formed text; whoever holds a reference keeps it alive.
#pragma once

#include <QString>
#include <memory>

namespace kavro::platform::soap {

class TXMLDocument {
  public:
    // Raises ESOAPDomConvertError when `xml` is not one well-formed element.
    explicit TXMLDocument(const QString& xml);
    const QString& XML() const { return xml_; }

  private:
    QString xml_;
};

using IXMLDocument = std::shared_ptr<const TXMLDocument>;

}  // namespace kavro::platform::soap
