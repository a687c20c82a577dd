// Writes export sales orders, invoices, containers with their product lines, and exchange-contract
// movements through prepared statements. Keys are taken as max + 1 of each table when first
// needed, so one writer must be the only one adding rows to these tables while it lives.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kavro/engine.h"

namespace kavro::demo {

struct OrderRow {
    int company = 0;
    std::string description;  // the contract
    int currency = 0;         // kavro_fin.indice
    std::optional<std::int64_t> country;
    std::optional<std::int64_t> customer;  // the importer
    std::optional<std::int64_t> consignee;
    std::optional<std::string> shippingMarks;
};

struct InvoiceRow {
    std::string number;
    std::int64_t order = 0;
    std::optional<std::string> vessel;
    std::optional<engine::DateTime> departure;  // ETD
    std::optional<engine::DateTime> arrival;    // ETA
    std::optional<engine::DateTime> draftDeadline;
    std::optional<std::int64_t> port;
};

struct LineRow {
    std::int64_t product = 0;  // kavro_ven.produto.sequencial_produto
    std::optional<std::string> customerDescription;
    std::string unitType = "C";  // "P": sold by net weight; otherwise by shipped quantity
    double quantity = 0;         // contracted
    std::optional<double> shippedQuantity;
    std::optional<double> netWeight;
    std::optional<double> grossWeight;
    double unitValue = 0;
};

class InvoiceWriter {
  public:
    explicit InvoiceWriter(engine::Connection& connection);
    ~InvoiceWriter();
    InvoiceWriter(const InvoiceWriter&) = delete;
    InvoiceWriter& operator=(const InvoiceWriter&) = delete;

    std::int64_t addProduct(const std::string& code, const std::string& description);
    std::int64_t addOrder(const OrderRow& order);
    std::int64_t addInvoice(const InvoiceRow& invoice);
    // The container and its lines, numbered 1, 2, ... in the given order.
    std::int64_t addContainer(std::int64_t invoice, const std::string& number,
                              const std::vector<LineRow>& lines);
    std::int64_t addMovement(std::int64_t invoice, engine::DateTime date, double value,
                             bool advance);

  private:
    struct Statements;
    engine::Connection& connection_;
    std::unique_ptr<Statements> statements_;
};

}  // namespace kavro::demo
