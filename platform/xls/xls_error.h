// The spreadsheet writer's failures: the message says what and where.
#pragma once

#include <QString>
#include <stdexcept>

namespace kavro::platform {

class EXLSError : public std::runtime_error {
  public:
    explicit EXLSError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

}  // namespace kavro::platform
