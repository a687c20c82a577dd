// The SOAP run time's failures: a value or a document that does not fit the registered contract.
#pragma once

#include <QString>
#include <stdexcept>

namespace kavro::platform::soap {

class ESOAPDomConvertError : public std::runtime_error {
  public:
    explicit ESOAPDomConvertError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
};

}  // namespace kavro::platform::soap
