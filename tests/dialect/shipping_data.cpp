/*
 * Fills an OracleDb with the host tables by running the schema scripts through the translator,
 * then inserts the shipping rows, then defines the three routines the report statements call.
 */
#include "shipping_data.h"

#include "cases/shipping_rows.h"
#include "support/test_files.h"

namespace kavro::test {

void loadShippingData(OracleDb& db) {
    // The tables are those of the host database, made by the same scripts.
    db.runScripts(sqlDirectory() / "schema");
    for (const std::string& statement : shippingRows()) {
        db.execute(statement);
    }
    // Answers 1 only for a single integer argument equal to 1 or 2; a float argument such as 1.0
    // gives 0.
    db.defineRoutine("KAVRO.PERMISSAO_EMPRESA", [](const std::vector<Value>& args) {
        const bool allowed = args.size() == 1 && args[0].isInteger() &&
                             (args[0].asInteger() == 1 || args[0].asInteger() == 2);
        return Value(allowed ? 1 : 0);
    });
    db.defineRoutine("KAVRO.PKG_KAVRO.GET_EMPRESA",
                     [](const std::vector<Value>&) { return Value(2); });
    // at(0) throws when called with no arguments; a non-text argument yields just the prefix.
    db.defineRoutine("KAVRO.PKG_ERRO.MENSAGEM_ERRO", [](const std::vector<Value>& args) {
        return Value("Mensagem: " + (args.at(0).isText() ? args[0].asText() : std::string()));
    });
}

}  // namespace kavro::test
