/*
 * Pairs the shipping report's own statements with the answers expected on the invoice rows. The
 * details query needs the two binds of shippingReportBinds, and the lookup's company number is
 * appended to its SQL prefix.
 */
#include "report_cases.h"

#include <string>

#include "reports/report_statements.h"

namespace kavro::test {

Params shippingReportBinds() {
    return {{"id_invoice", Value(10)}, {"codigo_empresa", Value(1)}};
}

std::vector<SqlCase> shippingStatementCases() {
    // What every line of invoice 10 repeats, then per line its container, product, weights,
    // unit price, totals and cartons.
    const std::string head = "Nippon Foods Trading|<null>|US$|<null>|<null>|";
    const std::string invoice =
        "|Brivanta Alimentos S.A.|INV-10|Maru Star|2024-03-08 00:00:00|2024-04-22 00:00:00|10|"
        "2024-03-04 00:00:00|Contrato Frango Japão|";
    const std::string order = "|NFT/YOKOHAMA|100|130.5|";
    const std::string sums = "|129.02|-1.48";
    // Three lines, two in CONT-A and one in CONT-B. Each joins head, container, invoice fields,
    // product, order fields, its own two values and the shared sums, and the lines are separated
    // by ';'.
    const std::string report =
        head + "CONT-A|1000" + invoice + "P001|Frango inteiro congelado|3|3.5|1005" + order +
        "3.02|90" + sums + ";" + head + "CONT-A|1000" + invoice + "P002|Coxa IQF|20|21|2500" +
        order + "125|<null>" + sums + ";" + head + "CONT-B|1001" + invoice +
        "P001|Frango inteiro congelado|80|82|125" + order + "1|8" + sums;
    return {
        {reports::kShippingDetailsSql, report,
         "invoice 10: country, port and consignee missing (outer joins), a line sold by weight "
         "rounded half away from zero, a line without a shipped quantity, advances summed"},
        {std::string(reports::kInvoiceLookupSqlPrefix) + "1 order by 1",
         "INV-10|100|Contrato Frango Japão;INV-11|101|Contrato Coxa",
         "the invoice lookup of company 1"},
    };
}

}  // namespace kavro::test
