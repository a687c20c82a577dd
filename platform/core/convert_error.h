// The error raised when text does not convert to a number or a date-time.
#pragma once

#include <QString>
#include <stdexcept>

namespace kavro::platform {

class EConvertError : public std::runtime_error {
  public:
    explicit EConvertError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
};

}  // namespace kavro::platform
