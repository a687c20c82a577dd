/*
 * Fills a database with random export invoices built from the reference rows already in it. State
 * reads the keys of companies, currencies, countries, ports and customers and the product
 * catalogue once, counts the existing invoices, and owns a seeded Random and an InvoiceWriter.
 * Each addInvoice draws a sales order, its invoice, one to four containers of lines and sometimes
 * advance payments, and hands the rows to the writer in that order, so the order and invoice exist
 * before the rows that point to them. Every value comes from one Random stream, so reordering any
 * draw changes what a given seed produces.
 */
#include "demo/invoice_generator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "demo/calendar.h"
#include "demo/invoice_writer.h"

namespace kavro::demo {
namespace {

// splitmix64: small, fast and the same on every platform and standard library, so a seed always
// gives the same database.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    // Each call moves the state on by a fixed step and mixes it with two multiply-xorshift rounds,
    // so the output depends only on the seed and the number of calls made so far.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // An integer in [low, high].
    int between(int low, int high) {
        // Takes the draw modulo the width of the range, so between(1, 100) yields one of 100
        // values; low must not exceed high.
        return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1));
    }
    // True for draws 1 through percent, so chance(95) holds for 95 of the 100 values and chance(0)
    // never does.
    bool chance(int percent) { return between(1, 100) <= percent; }
    template <typename T>
    const T& pick(const std::vector<T>& items) {
        // Divides by the size, so items must not be empty; keys() and products() throw rather than
        // return an empty list, and the constant lists below all have entries.
        return items[next() % items.size()];
    }

  private:
    std::uint64_t state_;
};

// Rounds half away from zero at the given number of decimals, e.g. roundTo(12.3456, 2) scales to
// 1234.56, rounds to 1235 and returns 12.35.
double roundTo(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

struct Product {
    std::int64_t id;
    std::string description;
};

// Key columns may come back as integer or float; a float is truncated toward zero and any other
// value throws.
std::int64_t asKey(const engine::Value& value) {
    if (value.isInteger()) {
        return value.asInteger();
    }
    if (value.isFloat()) {
        return static_cast<std::int64_t>(value.asFloat());
    }
    throw std::runtime_error("a key column holds no number");
}

// Runs a one-column query and collects its keys in result order; `what` names the missing kind of
// data in the error when the query returns no rows.
std::vector<std::int64_t> keys(engine::Connection& connection, const std::string& sql,
                               const char* what) {
    engine::Cursor cursor(connection, sql);
    cursor.execute();
    std::vector<std::int64_t> out;
    while (cursor.fetch()) {
        out.push_back(asKey(cursor.value(0)));
    }
    if (out.empty()) {
        throw std::runtime_error(std::string("generating invoices needs ") + what +
                                 " in the database (load the demo data first)");
    }
    return out;
}

// Collects each product's id and description in key order; an empty result throws, since line()
// must pick from the catalogue.
std::vector<Product> products(engine::Connection& connection) {
    // Commercial discounts (codes 99.*) are entered by hand, never generated.
    engine::Cursor cursor(connection,
                          "SELECT sequencial_produto, descricao FROM kavro_ven.produto "
                          "WHERE codigo_produto NOT LIKE '99.%' ORDER BY sequencial_produto");
    cursor.execute();
    std::vector<Product> out;
    while (cursor.fetch()) {
        out.push_back({asKey(cursor.value(0)), cursor.value(1).asText()});
    }
    if (out.empty()) {
        throw std::runtime_error(
            "generating invoices needs products in the database (load the demo data first)");
    }
    return out;
}

const std::vector<std::string> kContainerOwners = {"MSCU", "TCLU", "HLXU", "MRKU",
                                                   "CMAU", "SUDU", "ONEU", "EGHU"};
const std::vector<std::string> kVessels = {
    "MSC ANNA",  "MAERSK ELBA",  "CMA CGM TAGE", "COSCO PRIDE",    "ONE HARMONY",
    "MSC ALINA", "HAPAG BERLIN", "EVER LOTUS",   "SANTOS EXPRESS", "CAP SAN LORENZO"};
const std::vector<int> kKilosPerCarton = {1, 2, 5, 10, 12, 15, 20};

}  // namespace

struct InvoiceGenerator::State {
    // Members are initialised in declaration order, so the queries run companies first and the
    // first empty kind is the one reported; the existing invoice count is read last.
    State(engine::Connection& c, std::uint64_t seed)
        : connection(c),
          random(seed),
          writer(c),
          companies(
              keys(c, "SELECT codigo_empresa FROM kavro_fis.empresa ORDER BY 1", "companies")),
          currencies(
              keys(c, "SELECT codigo_indice FROM kavro_fin.indice ORDER BY 1", "currencies")),
          countries(keys(c, "SELECT id_pais FROM kavro_fis.pais ORDER BY 1", "countries")),
          ports(keys(c, "SELECT sequencial_porto FROM kavro_ven.porto ORDER BY 1", "ports")),
          customers(
              keys(c, "SELECT codigo_cliente FROM kavro_fin.cliente ORDER BY 1", "customers")),
          catalogue(products(c)) {
        engine::Cursor count(c, "SELECT count(*) FROM kavro_ven.invoice");
        count.execute();
        // Starts the invoice numbering after the rows already present: with 12 invoices in the
        // table the first generated one gets sequence 6013.
        invoicesSoFar = count.fetch() ? asKey(count.value(0)) : 0;
    }

    template <typename T>
    std::optional<T> usually(const T& value) {
        // Leaves an optional field empty about one time in twenty; callers draw the value before
        // calling this, so the same draws are consumed either way.
        return random.chance(95) ? std::optional<T>(value) : std::nullopt;
    }

    // Builds one product line; `number` appears only in the customer description.
    LineRow line(int number) {
        const Product& product = random.pick(catalogue);
        LineRow row;
        row.product = product.id;
        if (random.chance(60)) {
            row.customerDescription = "LOT " + std::to_string(number) + " " + product.description;
        }
        const int cartons = random.between(100, 2800);
        // Net weight is cartons times a per-carton figure, e.g. 500 × 10 = 5000, and the gross
        // weight below adds 4 percent rounded to 3 decimals, giving 5200.
        const double netWeight = cartons * random.pick(kKilosPerCarton);
        // About 65 percent of lines are priced per net weight ("P", unit value 1.00 to 9.00) and
        // the rest per carton ("C", 10.00 to 60.00).
        row.unitType = random.chance(65) ? "P" : "C";
        row.quantity = cartons;
        // About 2 percent of lines leave the shipped quantity empty, which lineTotal replaces with
        // the contracted quantity.
        if (!random.chance(2)) {
            row.shippedQuantity = cartons;
        }
        row.netWeight = netWeight;
        row.grossWeight = roundTo(netWeight * 1.04, 3);
        row.unitValue = row.unitType == "P" ? random.between(100, 900) / 100.0
                                            : random.between(1000, 6000) / 100.0;
        return row;
    }

    // Prices "P" lines by net weight and others by shipped quantity, each falling back to the
    // contracted quantity when empty: 500 cartons of "C" at 25.00 give 12500.00, 5000 net of "P"
    // at 3.50 give 17500.00.
    static double lineTotal(const LineRow& row) {
        const double quantity = row.unitType == "P" ? row.netWeight.value_or(row.quantity)
                                                    : row.shippedQuantity.value_or(row.quantity);
        return roundTo(quantity * row.unitValue, 2);
    }

    // Joins an owner prefix, a number from 100000 to 999999 and a final digit 0 to 9 as "PREFIX
    // 123456-7".
    std::string containerNumber() {
        return random.pick(kContainerOwners) + " " +
               std::to_string(random.between(100000, 999999)) + "-" +
               std::to_string(random.between(0, 9));
    }

    engine::Connection& connection;
    Random random;
    InvoiceWriter writer;
    std::vector<std::int64_t> companies, currencies, countries, ports, customers;
    std::vector<Product> catalogue;
    std::int64_t invoicesSoFar = 0;
};

InvoiceGenerator::InvoiceGenerator(engine::Connection& connection, std::uint64_t seed)
    : state_(std::make_unique<State>(connection, seed)) {}

InvoiceGenerator::~InvoiceGenerator() = default;

GeneratedInvoice InvoiceGenerator::addInvoice(int lines) {
    if (lines < 1) {
        throw std::invalid_argument("an invoice needs at least one product line");
    }
    State& s = *state_;
    // The sequence advances by one per call from the count read at construction, so each invoice
    // of this generator gets its own number.
    const std::int64_t sequence = 6001 + s.invoicesSoFar++;

    OrderRow order;
    // The order is written first because the invoice row needs its id.
    order.company = static_cast<int>(s.random.pick(s.companies));
    order.description = "CT-2025/" + std::to_string(sequence);
    order.currency = static_cast<int>(s.random.pick(s.currencies));
    order.country = s.usually(s.random.pick(s.countries));
    order.customer = s.usually(s.random.pick(s.customers));
    order.consignee = s.usually(s.random.pick(s.customers));
    order.shippingMarks = "LOT " + std::to_string(sequence) + " / MADE IN BRAZIL";
    const std::int64_t orderId = s.writer.addOrder(order);

    // Departure is a day number: the start day from dateOf plus 0 to 364; arrival falls 18 to 50
    // days later and the draft deadline 4 days before.
    const double departure = dateOf(2025, 1, 1).days + s.random.between(0, 364);
    InvoiceRow invoice;
    invoice.number = std::to_string(sequence) + "/2025";
    invoice.order = orderId;
    invoice.vessel = s.random.pick(kVessels);
    invoice.departure = engine::DateTime{departure};
    invoice.arrival = engine::DateTime{departure + s.random.between(18, 50)};
    invoice.draftDeadline = engine::DateTime{departure - 4};
    invoice.port = s.usually(s.random.pick(s.ports));
    const std::int64_t invoiceId = s.writer.addInvoice(invoice);

    // One container plus one per 15 lines, kept between 1 and the smaller of 4 and the line count:
    // 2 lines give 1, 40 give 3, 60 give 4.
    const int containers = std::clamp(1 + lines / 15, 1, std::min(4, lines));
    double total = 0;
    int written = 0;
    for (int c = 0; c < containers; ++c) {
        // Spreads the remainder over the first containers: 40 lines in 3 containers give 14, 13
        // and 13, and `written` numbers lines across the whole invoice.
        const int count = lines / containers + (c < lines % containers ? 1 : 0);
        std::vector<LineRow> rows;
        for (int i = 0; i < count; ++i) {
            rows.push_back(s.line(++written));
            total += State::lineTotal(rows.back());
        }
        s.writer.addContainer(invoiceId, s.containerNumber(), rows);
    }

    // Half the invoices get one or two advances, each 10 to 40 percent of the invoice total, dated
    // 30 and then 20 days before departure.
    if (s.random.chance(50)) {
        const int advances = s.random.between(1, 2);
        for (int a = 0; a < advances; ++a) {
            const double share = s.random.between(10, 40) / 100.0;
            s.writer.addMovement(invoiceId, engine::DateTime{departure - 30 + a * 10},
                                 roundTo(total * share, 2), true);
        }
    }
    return {invoiceId, order.company};
}

void InvoiceGenerator::addInvoices(int count) {
    for (int i = 0; i < count; ++i) {
        // Each invoice gets 3 to 60 lines; a count of zero or less adds nothing.
        addInvoice(state_->random.between(3, 60));
    }
}

}  // namespace kavro::demo
