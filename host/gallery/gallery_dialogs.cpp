#include "gallery_dialogs.h"

#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/C_PesquisaGlobal5Report.h"
#include "platform/db/query.h"
#include "platform/db/variant.h"

namespace kavro::gallery {

namespace {

QString Describe(const platform::Variant& value) {
    return value.IsNull() ? QStringLiteral("Null (nothing chosen)") : value.ToString();
}

QStringList RunGlobal5() {
    return {Describe(lookup::F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT i.numero_invoice, o.codigo_empresa, o.descricao, i.nome_navio "
                       "FROM kavro_ven.invoice i, kavro_ven.ordem_venda o "
                       "WHERE o.id_ordem_venda = i.id_ordem_venda"),
        1, 1, 3, lookup::pgWordSearch, QStringLiteral("NUMERO_INVOICE")))};
}

QStringList RunGlobal2() {
    return {Describe(lookup::F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT codigo_produto, descricao FROM kavro_ven.produto"), 1, 2, 1,
        lookup::pgWordSearch))};
}

QStringList RunGlobal() {
    lookup::TF_PesquisaGlobal& dialog = *lookup::F_PesquisaGlobal;
    dialog.Query->SQL().Assign(
        {QStringLiteral("SELECT codigo_empresa, razao_social FROM kavro_fis.empresa"),
         QStringLiteral("WHERE Upper(razao_social) LIKE :WordSearch"),
         QStringLiteral("ORDER BY codigo_empresa")});
    dialog.WordSearch = true;
    dialog.ResultField = 2;
    const platform::Variant chosen = dialog.Open();
    QStringList lines{Describe(chosen)};
    if (!chosen.IsNull()) {
        for (int i = 1; i <= int(dialog.Results.size()); ++i) {
            lines.append(
                QStringLiteral("GetResults(%1) = %2").arg(i).arg(Describe(dialog.GetResults(i))));
        }
    }
    return lines;
}

QStringList RunReport() {
    lookup::TF_PesquisaGlobal5Report& dialog = *lookup::F_PesquisaGlobal5Report;
    // Every fourth product counts as inactive, to show the situation filter.
    dialog.parametrosPesquisa.Sql = QStringLiteral(
        "SELECT 0 sel, codigo_produto, descricao, "
        "CASE WHEN MOD(sequencial_produto, 4) = 0 THEN 0 ELSE 1 END ativo "
        "FROM kavro_ven.produto");
    dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
    dialog.parametrosPesquisa.ResultField = 1;
    dialog.parametrosPesquisa.DefaultField = 2;
    const std::optional<QStringList> list = dialog.Open();
    if (!list) {
        return {QStringLiteral("no list (not confirmed)")};
    }
    return {QStringLiteral("[") + list->join(QStringLiteral(", ")) + u']'};
}

}  // namespace

const std::vector<GalleryDialog>& GalleryDialogs() {
    static const std::vector<GalleryDialog> dialogs = {
        {QStringLiteral("F_PesquisaGlobal"),
         QStringLiteral("companies; the caller's query with a search pattern parameter, "
                        "ordering by title clicks; prints the name and every column"),
         RunGlobal},
        {QStringLiteral("F_PesquisaGlobal2"),
         QStringLiteral("products; search with the Pesquisar button; prints the code"), RunGlobal2},
        {QStringLiteral("F_PesquisaGlobal5"),
         QStringLiteral("invoices ordered by number; prints the invoice number"), RunGlobal5},
        {QStringLiteral("F_PesquisaGlobal5Report"),
         QStringLiteral("products with ticks and the active/inactive filter; prints the codes "
                        "of the ticked rows"),
         RunReport},
    };
    return dialogs;
}

}  // namespace kavro::gallery
