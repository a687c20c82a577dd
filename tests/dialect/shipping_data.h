// The host tables the library's statements read, made by the host database's own schema scripts
// through the translator, with a few rows that exercise the Shipping Details statements: an invoice
// whose country, port and consignee are missing, advance payments, a sold-by-weight line ('P') and
// a line without a shipped quantity.
#pragma once

#include "oracle_db.h"

namespace kavro::test {

// Creates the tables and rows, and the routines PERMISSAO_EMPRESA (companies 1 and 2 only),
// PKG_KAVRO.GET_EMPRESA (2) and PKG_ERRO.MENSAGEM_ERRO.
void loadShippingData(OracleDb& db);

}  // namespace kavro::test
