/*
 * Inserts sales orders, invoices, containers with their lines, products and exchange-contract
 * movements, giving each row its key. Statements holds, per table, a KeySequence that reads the
 * table's largest key on first use and counts up from it in memory, and a Prepared insert whose
 * cursor is opened on first use and rebound for every row. Each add method takes the next key,
 * binds it with the row's fields, executes the insert and returns the key so callers can link
 * child rows to it. Optional fields go in as null.
 */
#include "demo/invoice_writer.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace kavro::demo {
namespace {

template <typename T>
engine::Value orNull(const std::optional<T>& value) {
    return value ? engine::Value(*value) : engine::Value();
}

// max() gives an integer or a float for a table with rows; anything else, as an empty table gives,
// counts as 0 so the first key is 1.
std::int64_t wholeNumber(const engine::Value& value) {
    if (value.isInteger()) {
        return value.asInteger();
    }
    if (value.isFloat()) {
        return static_cast<std::int64_t>(value.asFloat());
    }
    return 0;  // max over an empty table
}

// The next free key of one table, read once and then counted here.
class KeySequence {
  public:
    KeySequence(const char* table, const char* column) : table_(table), column_(column) {}

    // The first call reads max(column) once and later calls only increment, so with a largest key
    // of 57 the calls return 58, 59, 60; rows inserted by anything else after that read are not
    // seen.
    std::int64_t next(engine::Connection& connection) {
        if (!last_) {
            engine::Cursor max(connection,
                               std::string("SELECT max(") + column_ + ") FROM " + table_);
            max.execute();
            // A query that returns no row also starts the count at 0.
            last_ = max.fetch() ? wholeNumber(max.value(0)) : 0;
        }
        return ++*last_;
    }

  private:
    const char* table_;
    const char* column_;
    std::optional<std::int64_t> last_;
};

// A statement prepared on first use and run again with new values.
class Prepared {
  public:
    explicit Prepared(const char* sql) : sql_(sql) {}

    // Binds every named value before executing; each caller here binds all of its statement's
    // parameters, so nothing from the previous row is left bound. The cursor is made on the first
    // run with that call's connection and kept for all later runs.
    void run(engine::Connection& connection,
             const std::vector<std::pair<const char*, engine::Value>>& values) {
        if (!cursor_) {
            cursor_ = std::make_unique<engine::Cursor>(connection, sql_);
        }
        for (const auto& [name, value] : values) {
            cursor_->bind(name, value);
        }
        cursor_->execute();
    }

  private:
    const char* sql_;
    std::unique_ptr<engine::Cursor> cursor_;
};

}  // namespace

// One key counter and one insert per table; none touches the database until its add method is
// first called.
struct InvoiceWriter::Statements {
    KeySequence productKeys{"kavro_ven.produto", "sequencial_produto"};
    KeySequence orderKeys{"kavro_ven.ordem_venda", "id_ordem_venda"};
    KeySequence invoiceKeys{"kavro_ven.invoice", "id_invoice"};
    KeySequence containerKeys{"kavro_ven.container", "id_container"};
    KeySequence movementKeys{"kavro_fin.movimento_contrato_cambio", "id_movimento"};

    Prepared product{
        "INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao) "
        "VALUES (:id, :code, :description)"};
    Prepared order{
        "INSERT INTO kavro_ven.ordem_venda (id_ordem_venda, codigo_empresa, descricao, "
        "codigo_moeda, pais_destino, codigo_cliente, codigo_consignatario, shipping_marks) "
        "VALUES (:id, :company, :description, :currency, :country, :customer, :consignee, "
        ":marks)"};
    Prepared invoice{
        "INSERT INTO kavro_ven.invoice (id_invoice, numero_invoice, id_ordem_venda, nome_navio, "
        "data_expectativa_saida, data_expectativa_chegada, dead_line_draft, porto_destino) "
        "VALUES (:id, :numero, :ordem, :navio, :etd, :eta, :draft, :porto)"};
    Prepared container{
        "INSERT INTO kavro_ven.container (id_container, id_invoice, numero_container) "
        "VALUES (:id, :invoice, :numero)"};
    Prepared line{
        "INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto, "
        "descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido, "
        "peso_bruto_expedido, valor) "
        "VALUES (:container, :sequencia, :produto, :descricao, :tipo, :quantidade, "
        ":expedido, :peso, :bruto, :valor)"};
    Prepared movement{
        "INSERT INTO kavro_fin.movimento_contrato_cambio (id_movimento, id_invoice, "
        "data_movimento, valor, adiantamento) "
        "VALUES (:id, :invoice, :data, :valor, :adiantamento)"};
};

InvoiceWriter::InvoiceWriter(engine::Connection& connection)
    : connection_(connection), statements_(std::make_unique<Statements>()) {}

InvoiceWriter::~InvoiceWriter() = default;

std::int64_t InvoiceWriter::addProduct(const std::string& code, const std::string& description) {
    // The key is taken before the insert, so if the insert throws that key is skipped, since the
    // counter has already moved on.
    const std::int64_t id = statements_->productKeys.next(connection_);
    statements_->product.run(connection_,
                             {{"id", id}, {"code", code}, {"description", description}});
    return id;
}

std::int64_t InvoiceWriter::addOrder(const OrderRow& order) {
    const std::int64_t id = statements_->orderKeys.next(connection_);
    // Company, description and currency are always bound; country, customer, consignee and marks
    // may go in as null.
    statements_->order.run(connection_, {{"id", id},
                                         {"company", order.company},
                                         {"description", order.description},
                                         {"currency", order.currency},
                                         {"country", orNull(order.country)},
                                         {"customer", orNull(order.customer)},
                                         {"consignee", orNull(order.consignee)},
                                         {"marks", orNull(order.shippingMarks)}});
    return id;
}

std::int64_t InvoiceWriter::addInvoice(const InvoiceRow& invoice) {
    const std::int64_t id = statements_->invoiceKeys.next(connection_);
    statements_->invoice.run(connection_, {{"id", id},
                                           {"numero", invoice.number},
                                           {"ordem", invoice.order},
                                           {"navio", orNull(invoice.vessel)},
                                           {"etd", orNull(invoice.departure)},
                                           {"eta", orNull(invoice.arrival)},
                                           {"draft", orNull(invoice.draftDeadline)},
                                           {"porto", orNull(invoice.port)}});
    return id;
}

std::int64_t InvoiceWriter::addContainer(std::int64_t invoice, const std::string& number,
                                         const std::vector<LineRow>& lines) {
    const std::int64_t id = statements_->containerKeys.next(connection_);
    statements_->container.run(connection_, {{"id", id}, {"invoice", invoice}, {"numero", number}});
    // Lines are numbered from 1 within each container in the order given; an empty vector writes
    // only the container row.
    int sequence = 0;
    for (const auto& line : lines) {
        statements_->line.run(connection_, {{"container", id},
                                            {"sequencia", ++sequence},
                                            {"produto", line.product},
                                            {"descricao", orNull(line.customerDescription)},
                                            {"tipo", line.unitType},
                                            {"quantidade", line.quantity},
                                            {"expedido", orNull(line.shippedQuantity)},
                                            {"peso", orNull(line.netWeight)},
                                            {"bruto", orNull(line.grossWeight)},
                                            {"valor", line.unitValue}});
    }
    return id;
}

std::int64_t InvoiceWriter::addMovement(std::int64_t invoice, engine::DateTime date, double value,
                                        bool advance) {
    // The advance flag is stored as 1 or 0.
    const std::int64_t id = statements_->movementKeys.next(connection_);
    statements_->movement.run(connection_, {{"id", id},
                                            {"invoice", invoice},
                                            {"data", date},
                                            {"valor", value},
                                            {"adiantamento", advance ? 1 : 0}});
    return id;
}

}  // namespace kavro::demo
