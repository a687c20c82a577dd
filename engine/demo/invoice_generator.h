// Generated export invoices for scaled databases: realistic shapes (a few to about 60 product
// lines in one to four containers, advance payments on some), drawn from the reference data
// already present (companies, currencies, countries, ports, customers, products). The same seed
// gives the same rows.
#pragma once

#include <cstdint>
#include <memory>

#include "kavro/engine.h"

namespace kavro::demo {

struct GeneratedInvoice {
    std::int64_t invoice = 0;  // id_invoice
    int company = 0;
};

class InvoiceGenerator {
  public:
    // Reads the reference data; throws std::runtime_error when some kind of it is missing.
    InvoiceGenerator(engine::Connection& connection, std::uint64_t seed);
    ~InvoiceGenerator();
    InvoiceGenerator(const InvoiceGenerator&) = delete;
    InvoiceGenerator& operator=(const InvoiceGenerator&) = delete;

    // One invoice of its own sales order with `lines` product lines (at least 1).
    GeneratedInvoice addInvoice(int lines);
    // `count` invoices of 3 to 60 lines each.
    void addInvoices(int count);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace kavro::demo
