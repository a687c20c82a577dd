// The library's whole outside surface: the functions with C linkage of its public header, which
// the host calls from C++ (exceptions reach the host as C++ exceptions), and the load and unload
// of the library.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "kavro/shipping_details_plugin.h"
#include "plugin/headless_pdf.h"
#include "plugin/headless_xlsx.h"
#include "plugin/library.h"

// The pointer types hosts load the entry points as match the entry points themselves.
static_assert(std::is_same_v<decltype(&DBSync), KavroDBSyncFn>);
static_assert(std::is_same_v<decltype(&Ex_F_RShippingDetails), KavroShowFormFn>);
static_assert(std::is_same_v<decltype(&LibExit), KavroLibExitFn>);
static_assert(std::is_same_v<decltype(&KavroShippingDetailsPdf), KavroShippingDetailsPdfFn>);
static_assert(std::is_same_v<decltype(&KavroShippingDetailsXlsx), KavroShippingDetailsXlsxFn>);
// The outcomes keep the numbers the header gives them.
static_assert(int(kavro::plugin::TPdfOutcome::Written) == KAVRO_PDF_OK);
static_assert(int(kavro::plugin::TPdfOutcome::NoInvoiceNumber) == KAVRO_PDF_NO_INVOICE_NUMBER);
static_assert(int(kavro::plugin::TPdfOutcome::InvoiceNotFound) == KAVRO_PDF_INVOICE_NOT_FOUND);
static_assert(int(kavro::plugin::TPdfOutcome::NoData) == KAVRO_PDF_NO_DATA);
static_assert(int(kavro::plugin::TPdfOutcome::CompanyNotAllowed) == KAVRO_PDF_COMPANY_NOT_ALLOWED);
static_assert(int(kavro::plugin::TPdfOutcome::Failed) == KAVRO_PDF_FAILED);

namespace {

// What went wrong at load, reported by the first entry point the host calls.
std::string& LoadFailure() {
    static std::string failure;
    return failure;
}

void CheckLoaded() {
    if (!LoadFailure().empty()) {
        throw std::runtime_error("The Shipping Details library did not start: " + LoadFailure());
    }
}

// Runs when the library is loaded and unloaded.
struct LibraryLifetime {
    LibraryLifetime() {
        try {
            kavro::plugin::LoadLibrary();
        } catch (const std::exception& e) {
            LoadFailure() = e.what();
            std::fprintf(stderr, "libshippingdetails: %s\n", e.what());
        }
    }
    ~LibraryLifetime() {
        try {
            kavro::plugin::UnloadLibrary();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "libshippingdetails: unload: %s\n", e.what());
        }
    }
};

LibraryLifetime lifetime;

// Copies a UTF-8 message into the caller's buffer, cut at a character boundary to fit.
void CopyMessage(const QString& message, char* buffer, size_t size) {
    if (buffer == nullptr || size == 0) {
        return;
    }
    const QByteArray utf8 = message.toUtf8();
    size_t length = std::min(size - 1, size_t(utf8.size()));
    while (length > 0 && length < size_t(utf8.size()) && (utf8[qsizetype(length)] & 0xC0) == 0x80) {
        --length;  // do not split a multi-byte character
    }
    std::memcpy(buffer, utf8.constData(), length);
    buffer[length] = '\0';
}

using HeadlessWriter = kavro::plugin::TPdfResult (*)(int, const QString&, const QString&);

// A headless export behind its C entry point: arguments checked, outcome returned, message
// copied; nothing is thrown.
int RunHeadless(HeadlessWriter write, const char* kind, int company, const char* invoice_number,
                const char* path, char* message, size_t message_size) {
    kavro::plugin::TPdfResult result;
    if (!LoadFailure().empty()) {
        result.message =
            QString::fromStdString("The Shipping Details library did not start: " + LoadFailure());
    } else if (invoice_number == nullptr || path == nullptr) {
        result.message =
            QStringLiteral("No invoice number or no %1 file name given").arg(QLatin1String(kind));
    } else {
        result = write(company, QString::fromUtf8(invoice_number), QString::fromUtf8(path));
    }
    if (result.outcome != kavro::plugin::TPdfOutcome::Written) {
        CopyMessage(result.message, message, message_size);
    }
    return int(result.outcome);
}

}  // namespace

extern "C" {

void DBSync(void* /*unused*/, void* handle, void* /*unused2*/) {
    CheckLoaded();
    kavro::plugin::DBSync(handle);
}

void Ex_F_RShippingDetails(void* /*unused*/, unsigned char modal) {
    CheckLoaded();
    kavro::plugin::Ex_F_RShippingDetails(modal != 0);
}

void LibExit(void) {
    if (LoadFailure().empty()) {
        kavro::plugin::LibExit();
    }
}

int KavroShippingDetailsPdf(int company, const char* invoice_number, const char* pdf_path,
                            char* message, size_t message_size) {
    return RunHeadless(kavro::plugin::WriteShippingDetailsPdf, "PDF", company, invoice_number,
                       pdf_path, message, message_size);
}

int KavroShippingDetailsXlsx(int company, const char* invoice_number, const char* xlsx_path,
                             char* message, size_t message_size) {
    return RunHeadless(kavro::plugin::WriteShippingDetailsXlsx, "spreadsheet", company,
                       invoice_number, xlsx_path, message, message_size);
}
}
