// Failures of late-bound automation objects: nothing serves the program identifier, a member
// called on an object that cannot do it, a program that could not be run.
#pragma once

#include <QString>
#include <stdexcept>

namespace kavro::platform {

class EOleError : public std::runtime_error {
  public:
    explicit EOleError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

}  // namespace kavro::platform
