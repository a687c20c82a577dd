// The error of every database operation: the engine's failures keep their Oracle text ("ORA-00942:
// table or view does not exist") as the message and their number as ErrorCode.
#pragma once

#include <QString>
#include <stdexcept>
#include <utility>

#include "kavro/engine.h"

class QObject;

namespace kavro::platform {

class EDatabaseError : public std::runtime_error {
  public:
    explicit EDatabaseError(const QString& message, int errorCode = 0)
        : std::runtime_error(message.toStdString()), errorCode_(errorCode) {}
    QString Message() const { return QString::fromUtf8(what()); }
    // The ORA number of an engine failure, 0 for the components' own errors.
    int ErrorCode() const { return errorCode_; }

  private:
    int errorCode_;
};

// "Name: message" for a component with a name, the bare message otherwise.
[[noreturn]] void DatabaseError(const QString& message, const QObject* component = nullptr);

// Runs an engine call, turning its failure into EDatabaseError with the same text.
template <class Call>
decltype(auto) EngineCall(Call&& call) {
    try {
        return std::forward<Call>(call)();
    } catch (const engine::Error& e) {
        throw EDatabaseError(QString::fromUtf8(e.what()), e.code());
    }
}

}  // namespace kavro::platform
