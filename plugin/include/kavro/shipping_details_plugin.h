/* The entry points of libshippingdetails.so, as a host declares and loads them.
 *
 * Order: load the library; DBSync before anything else; then Ex_F_RShippingDetails,
 * KavroShippingDetailsPdf and KavroShippingDetailsXlsx any number of times; LibExit once before
 * unloading. DBSync and Ex_F_RShippingDetails report failures as C++ exceptions (std::exception,
 * what() the message); KavroShippingDetailsPdf and KavroShippingDetailsXlsx never throw and return
 * their outcome instead. */
#ifndef KAVRO_SHIPPING_DETAILS_PLUGIN_H
#define KAVRO_SHIPPING_DETAILS_PLUGIN_H

#include <stddef.h>

#if defined(KAVRO_BUILDING_PLUGIN)
#define KAVRO_PLUGIN_API __attribute__((visibility("default")))
#else
#define KAVRO_PLUGIN_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Outcome of KavroShippingDetailsPdf and KavroShippingDetailsXlsx. */
enum KavroPdfResult {
    KAVRO_PDF_OK = 0,
    KAVRO_PDF_NO_INVOICE_NUMBER = 1,   /* the invoice number is empty or blank */
    KAVRO_PDF_INVOICE_NOT_FOUND = 2,   /* the company has no invoice with that number */
    KAVRO_PDF_NO_DATA = 3,             /* the invoice has no container with product lines */
    KAVRO_PDF_COMPANY_NOT_ALLOWED = 4, /* the connected user may not see the company */
    KAVRO_PDF_FAILED = 5 /* database, file or argument failure; the message says which */
};

/* Adopts the host's open database connection (a kavro_db*) and reads the session hand-over
 * rows. The first and third arguments are ignored. */
KAVRO_PLUGIN_API void DBSync(void* unused, void* database_handle, void* unused2);

/* Opens the Shipping Details form: modal != 0 waits until it closes. The first argument is
 * ignored. */
KAVRO_PLUGIN_API void Ex_F_RShippingDetails(void* unused, unsigned char modal);

/* Frees the library's global objects and windows, and the Qt application it made for a host
 * without one: nothing of the library's is left to end at exit, so a host may exit without
 * unloading it. */
KAVRO_PLUGIN_API void LibExit(void);

/* Writes the Shipping Details report of invoice `invoice_number` (UTF-8) of company `company` to
 * the PDF file `pdf_path` (UTF-8), with no window shown. The file is written beside its final
 * name and renamed into place, so an existing file is replaced only by a whole document. On any
 * outcome but KAVRO_PDF_OK the message (UTF-8, cut to fit, NUL-terminated) is put into `message`
 * when `message_size` is not 0. */
KAVRO_PLUGIN_API int KavroShippingDetailsPdf(int company, const char* invoice_number,
                                             const char* pdf_path, char* message,
                                             size_t message_size);

/* Writes the data of the same report (its query: one row per product line of each container) to
 * the spreadsheet file `xlsx_path` (UTF-8, an Excel 2007 workbook): the sheet "Relatório" with a
 * header row of the fields' names and one row of typed cells (numbers, dates, texts) per line,
 * followed by an empty sheet. Same checks, outcomes, message and file replacement as
 * KavroShippingDetailsPdf. */
KAVRO_PLUGIN_API int KavroShippingDetailsXlsx(int company, const char* invoice_number,
                                              const char* xlsx_path, char* message,
                                              size_t message_size);

/* The same entry points as function pointers, for hosts that load the library with dlopen. */
typedef void (*KavroDBSyncFn)(void*, void*, void*);
typedef void (*KavroShowFormFn)(void*, unsigned char);
typedef void (*KavroLibExitFn)(void);
typedef int (*KavroShippingDetailsPdfFn)(int, const char*, const char*, char*, size_t);
typedef int (*KavroShippingDetailsXlsxFn)(int, const char*, const char*, char*, size_t);

#ifdef __cplusplus
}
#endif

#endif
