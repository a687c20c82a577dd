// Statements of the Shipping Details form, verbatim: each line ended by a line break, so a query's
// statement list made from the text holds the lines as written. The demo database is built to
// answer them; its tests and the benchmark run them as the form does.
#pragma once

namespace kavro::reports {

// The companies the connected user may see, in code order.
inline constexpr const char* kCompanyListSql =
    "select /*PRG# 351*/ codigo_empresa,\n"
    "       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social\n"
    "from kavro_fis.empresa\n"
    "where KAVRO.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1\n"
    "order by empresa.codigo_empresa\n";

// One row per product line of each container of an invoice; parameters :id_invoice and
// :codigo_empresa. (Adjacent literals join: a literal broken in two is still one line.)
inline constexpr const char* kShippingDetailsSql =
    "select v.*,\n"
    "       sum(v.total) over() total_invoice,\n"
    "       round(((sum(v.total) over()) - v.Advanced),2) ballanced       \n"
    "from (\n"
    "      Select  imp.razao_social Importer,            \n"
    "              cons.razao_social Consignee,         \n"
    "              ind.cifra Moeda,                      \n"
    "              p.descricao Destination,             \n"
    "              po.descricao PortOfDestination,      \n"
    "              con.numero_container NumContainer,    \n"
    "              con.id_container IDContainer,         \n"
    "              emp.razao_social RazaoSocial,\n"
    "              i.numero_invoice Invoice,             \n"
    "              i.nome_navio Vessel,\n"
    "              i.data_expectativa_saida ETD,\n"
    "              i.data_expectativa_chegada ETA,\n"
    "              i.id_invoice,\n"
    "              i.dead_line_draft,\n"
    "              ov.descricao Contract,\n"
    "              pro.codigo_produto Code,\n"
    "              nvl(conp.descricao_cliente, pro.descricao) Product,\n"
    "              conp.peso_expedido NetWeight,\n"
    "              conp.Peso_Bruto_Expedido GrossWeight,\n"
    "              conp.valor * 1000 UnitPrice ,\n"
    "              ov.shipping_marks ShippingMarks,\n"
    "              ov.id_ordem_venda,\n"
    "              nvl((select sum(t.valor)\n"
    "                     from kavro_fin.movimento_contrato_cambio t\n"
    "                    where t.id_invoice = i.id_invoice\n"
    "                      and t.adiantamento = 1),0) Advanced,\n"
    "             round((nvl(decode(conp.tipo_unidade, 'P', conp.peso_expedido, "
    "conp.quantidade_expedido),conp.quantidade) * conp.valor),2) total,  \n"
    "             conp.quantidade_expedido cartons\n"
    "\n"
    "       from kavro_fin.indice ind,\n"
    "            kavro_fis.pais p,\n"
    "            kavro_ven.porto po,\n"
    "            kavro_fin.cliente imp,\n"
    "            kavro_fin.cliente cons,\n"
    "            kavro_fis.empresa emp,\n"
    "            kavro_ven.produto pro,\n"
    "            kavro_ven.container_produto conp,\n"
    "            kavro_ven.container con,\n"
    "            kavro_ven.invoice i,\n"
    "            kavro_ven.ordem_venda ov\n"
    "\n"
    "\n"
    "      where ov.codigo_moeda         = ind.codigo_indice\n"
    "        and ov.pais_destino         = p.id_pais (+)\n"
    "        and i.porto_destino         = po.sequencial_porto(+)\n"
    "        and ov.codigo_consignatario = cons.codigo_cliente(+)\n"
    "        and ov.codigo_cliente       = imp.codigo_cliente(+)\n"
    "        and emp.codigo_empresa      = ov.codigo_empresa\n"
    "        and conp.sequencial_produto = pro.sequencial_produto\n"
    "        and con.id_container        = conp.id_container\n"
    "        and con.id_invoice          = i.id_invoice\n"
    "        and ov.id_ordem_venda       = i.id_ordem_venda\n"
    "        and i.id_invoice            = :id_invoice\n"
    "        and ov.codigo_empresa       = :codigo_empresa\n"
    "   ) v\n"
    " order by v.id_invoice,v.idcontainer,v.code\n"
    "\n"
    "\n"
    "\n";

// The invoice lookup of one company: the company's code as text follows this one line.
inline constexpr const char* kInvoiceLookupSqlPrefix =
    " select i.numero_invoice \"Numero Invoice\", o.id_ordem_venda \"Ordem de Venda\", "
    "o.descricao \"Contrato\"  from  kavro_ven.invoice i,        kavro_ven.ordem_venda o,        "
    "kavro_fis.empresa e  where o.codigo_empresa = e.codigo_empresa    and o.id_ordem_venda = "
    "i.id_ordem_venda    and e.codigo_empresa = ";

}  // namespace kavro::reports
