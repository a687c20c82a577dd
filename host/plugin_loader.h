// Loads the Shipping Details plug-in with dlopen and calls its three exports in the order the
// plug-in requires: DBSync, then Ex_F_RShippingDetails any number of times, then LibExit.
#pragma once

#include <string>

#include "kavro/shipping_details_plugin.h"

namespace kavro::host {

class PluginLibrary {
  public:
    // Loads the library; throws std::runtime_error naming the file and dlerror() on failure.
    explicit PluginLibrary(const std::string& path);
    ~PluginLibrary();  // calls LibExit if it was not called, then unloads
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    void dbSync(void* databaseHandle);
    void showShippingDetails(bool modal);
    void libExit();
    // Writes the report of a company's invoice to a PDF file; returns the plug-in's outcome
    // (KAVRO_PDF_OK or a failure) and sets `message` on failure.
    int writeShippingDetailsPdf(int company, const std::string& invoice, const std::string& path,
                                std::string& message);
    // The same for the report's data in a spreadsheet (XLSX) file.
    int writeShippingDetailsXlsx(int company, const std::string& invoice, const std::string& path,
                                 std::string& message);

  private:
    void* module_ = nullptr;
    KavroDBSyncFn dbSync_ = nullptr;
    KavroShowFormFn show_ = nullptr;
    KavroLibExitFn exit_ = nullptr;
    KavroShippingDetailsPdfFn pdf_ = nullptr;
    KavroShippingDetailsXlsxFn xlsx_ = nullptr;
    bool exited_ = false;
};

}  // namespace kavro::host
