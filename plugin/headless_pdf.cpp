#include "plugin/headless_pdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

#include "platform/core/text_rules.h"
#include "reports/shipping_details_request.h"

namespace kavro::plugin {

using namespace kavro::platform;

namespace {

TPdfOutcome OutcomeOf(reports::TShippingCheck check) {
    switch (check) {
        case reports::TShippingCheck::Passed:
            return TPdfOutcome::Written;
        case reports::TShippingCheck::NoInvoiceNumber:
            return TPdfOutcome::NoInvoiceNumber;
        case reports::TShippingCheck::InvoiceNotFound:
            return TPdfOutcome::InvoiceNotFound;
        case reports::TShippingCheck::NoData:
            return TPdfOutcome::NoData;
    }
    return TPdfOutcome::Failed;
}

// Renders into a new file in the target's folder and renames it over the target: a reader of the
// target sees the old document or the new one, never a part.
void WriteAtomically(reports::TShippingDetailsRequest& request, const QString& pdfPath) {
    const QFileInfo target(pdfPath);
    if (target.fileName().isEmpty()) {
        throw std::runtime_error("No file name given for the PDF");
    }
    if (target.isDir()) {
        throw std::runtime_error(QStringLiteral("%1 is a folder").arg(pdfPath).toStdString());
    }
    const QDir folder = target.absoluteDir();
    if (!folder.exists()) {
        throw std::runtime_error(
            QStringLiteral("The folder %1 does not exist").arg(folder.path()).toStdString());
    }
    QTemporaryFile partial(
        folder.filePath(QStringLiteral(".%1.XXXXXX.part").arg(target.fileName())));
    if (!partial.open()) {
        throw std::runtime_error(QStringLiteral("Cannot write in %1: %2")
                                     .arg(folder.path(), partial.errorString())
                                     .toStdString());
    }
    partial.close();
    request.WritePdf(partial.fileName());
    if (QFileInfo(partial.fileName()).size() == 0) {
        throw std::runtime_error("The report wrote no PDF");
    }
    // A new document gets the permissions a file made the ordinary way gets; a replaced one keeps
    // the old file's.
    const QFile::Permissions permissions =
        target.exists()
            ? QFile(pdfPath).permissions()
            : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    QFile::setPermissions(partial.fileName(), permissions);
    if (std::rename(QFile::encodeName(partial.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        throw std::runtime_error(QStringLiteral("Cannot replace %1: %2")
                                     .arg(pdfPath, QString::fromLocal8Bit(std::strerror(errno)))
                                     .toStdString());
    }
    partial.setAutoRemove(false);
}

}  // namespace

TPdfResult WriteShippingDetailsPdf(int company, const QString& invoiceNumber,
                                   const QString& pdfPath) {
    try {
        // The report's request alone: no form, no widget.
        reports::TShippingDetailsRequest request(nullptr);
        request.OpenCompanies();
        if (!request.SelectCompany(company)) {
            return {TPdfOutcome::CompanyNotAllowed,
                    QStringLiteral("Company %1 is not among the companies the user may see")
                        .arg(company)};
        }
        const reports::TShippingCheck check = request.OpenReportData(invoiceNumber);
        if (check != reports::TShippingCheck::Passed) {
            return {OutcomeOf(check), Trim(reports::ShippingCheckMessage(check))};
        }
        WriteAtomically(request, pdfPath);
        return {TPdfOutcome::Written, QString()};
    } catch (const std::exception& e) {
        return {TPdfOutcome::Failed, QString::fromUtf8(e.what())};
    }
}

}  // namespace kavro::plugin
