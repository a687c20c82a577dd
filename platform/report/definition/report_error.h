// Errors of the report kit: a layout that cannot be printed, a device that cannot be opened.
#pragma once

#include <QString>
#include <stdexcept>

namespace kavro::platform {

class EReportError : public std::runtime_error {
  public:
    explicit EReportError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

}  // namespace kavro::platform
