// The Shipping Details form's own statements (reports/) on the rows of shipping_rows.h, with
// Oracle's answers, for every database the dialect runs on.
#pragma once

#include <vector>

#include "case_table.h"

namespace kavro::test {

// Binds :id_invoice and :codigo_empresa.
Params shippingReportBinds();
std::vector<SqlCase> shippingStatementCases();

}  // namespace kavro::test
