/*
 * Raises EDatabaseError with the message, prefixed by the component's object name and ": " when
 * that name is non-empty.
 */
#include "platform/db/database_error.h"

#include <QObject>

namespace kavro::platform {

void DatabaseError(const QString& message, const QObject* component) {
    if (component && !component->objectName().isEmpty()) {
        throw EDatabaseError(component->objectName() + QStringLiteral(": ") + message);
    }
    throw EDatabaseError(message);
}

}  // namespace kavro::platform
