/*
 * Maps a program identifier to a new automation object. The three served identifiers are matched
 * in turn without regard to case. The two office identifiers look soffice up on the PATH when the
 * object is created, so a missing office suite fails here rather than on a later call. Finding a
 * running object fails for every identifier.
 */
#include "platform/automation/ole_object.h"

#include "platform/automation/excel_application.h"
#include "platform/automation/office_suite.h"

namespace kavro::platform {

TOleVariant CreateOleObject(const QString& progId) {
    // Program identifiers compare without regard to case, as the registry does.
    if (progId.compare(TExcelApplication::kProgId, Qt::CaseInsensitive) == 0) {
        return std::make_shared<TExcelApplication>();
    }
    if (progId.compare(TOfficeServiceManager::kProgId, Qt::CaseInsensitive) == 0) {
        return std::make_shared<TOfficeServiceManager>(OfficeProgram());
    }
    if (progId.compare(TOfficeDesktop::kProgId, Qt::CaseInsensitive) == 0) {
        return std::make_shared<TOfficeDesktop>(OfficeProgram());
    }
    throw EOleError(QStringLiteral("No program serves the automation object \"%1\"").arg(progId));
}

TOleVariant GetActiveOleObject(const QString& progId) {
    throw EOleError(QStringLiteral("No running automation object \"%1\"").arg(progId));
}

}  // namespace kavro::platform
