// Late-bound automation objects by program identifier. Three identifiers are served:
// "Excel.Application" in-process (real XLSX files through the spreadsheet component), and
// "com.sun.star.ServiceManager" and "com.sun.star.frame.Desktop" when LibreOffice (soffice) is on
// the PATH. Every other identifier fails with a clear error, as a missing server does.
#pragma once

#include <QString>
#include <memory>

#include "platform/automation/ole_error.h"

namespace kavro::platform {

class TAutomationObject {
  public:
    virtual ~TAutomationObject() = default;
    virtual QString ProgId() const = 0;
};

using TOleVariant = std::shared_ptr<TAutomationObject>;

// A new object of the identifier's server. Raises EOleError when nothing serves it.
TOleVariant CreateOleObject(const QString& progId);

// The running object of the identifier. Our servers start one object per call and register
// none as running, so this always raises EOleError; callers then create one.
TOleVariant GetActiveOleObject(const QString& progId);

// The object as the interface a caller expects; raises EOleError when it is another kind.
template <typename T>
std::shared_ptr<T> OleInterface(const TOleVariant& object) {
    auto typed = std::dynamic_pointer_cast<T>(object);
    if (!typed) {
        throw EOleError(QStringLiteral("The automation object %1 does not offer that member")
                            .arg(object ? object->ProgId() : QStringLiteral("(none)")));
    }
    return typed;
}

}  // namespace kavro::platform
