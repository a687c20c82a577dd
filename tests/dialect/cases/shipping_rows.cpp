#include "shipping_rows.h"

namespace kavro::test {

const std::vector<std::string>& shippingRows() {
    static const std::vector<std::string> rows = {
        "insert into kavro_fis.empresa (codigo_empresa, razao_social) "
        "values (1, 'Brivanta Alimentos S.A.')",
        "insert into kavro_fis.empresa (codigo_empresa, razao_social) "
        "values (2, 'Frigorífico São João Ltda.')",
        "insert into kavro_fis.empresa (codigo_empresa, razao_social) values (5, 'Não Permitida')",
        "insert into kavro_fis.pais (id_pais, descricao) values (2, 'Japão')",
        "insert into kavro_ven.porto (sequencial_porto, descricao) values (1, 'Yokohama')",
        "insert into kavro_fin.cliente (codigo_cliente, razao_social) "
        "values (501, 'Nippon Foods Trading')",
        "insert into kavro_fin.cliente (codigo_cliente, razao_social) values (502, 'Mitsuwa "
        "Shoji')",
        "insert into kavro_fin.indice (codigo_indice, cifra, descricao) values (2, 'US$', 'Dólar')",
        "insert into kavro_ven.produto (sequencial_produto, codigo_produto, descricao) "
        "values (1, 'P001', 'Frango inteiro congelado')",
        "insert into kavro_ven.produto (sequencial_produto, codigo_produto, descricao) "
        "values (2, 'P002', 'Coxa de frango')",
        // Order 100: country 99 and consignee missing; order 101 complete.
        "insert into kavro_ven.ordem_venda (id_ordem_venda, codigo_empresa, descricao, "
        "codigo_moeda, "
        "pais_destino, codigo_cliente, codigo_consignatario, shipping_marks) "
        "values (100, 1, 'Contrato Frango Japão', 2, 99, 501, null, 'NFT/YOKOHAMA')",
        "insert into kavro_ven.ordem_venda (id_ordem_venda, codigo_empresa, descricao, "
        "codigo_moeda, "
        "pais_destino, codigo_cliente, codigo_consignatario, shipping_marks) "
        "values (101, 1, 'Contrato Coxa', 2, 2, 501, 502, null)",
        "insert into kavro_ven.ordem_venda (id_ordem_venda, codigo_empresa, descricao, "
        "codigo_moeda, "
        "pais_destino, codigo_cliente, codigo_consignatario, shipping_marks) "
        "values (200, 2, 'Contrato D''Oro', 2, 2, 502, 502, null)",
        // Invoice 10 has no port; 11 and 20 have one.
        "insert into kavro_ven.invoice (id_invoice, numero_invoice, id_ordem_venda, nome_navio, "
        "data_expectativa_saida, data_expectativa_chegada, dead_line_draft, porto_destino) "
        "values (10, 'INV-10', 100, 'Maru Star', "
        "to_date('08/03/2024', 'DD/MM/YYYY'), to_date('22/04/2024', 'DD/MM/YYYY'), "
        "to_date('04/03/2024', 'DD/MM/YYYY'), null)",
        "insert into kavro_ven.invoice (id_invoice, numero_invoice, id_ordem_venda, nome_navio, "
        "porto_destino) values (11, 'INV-11', 101, 'Ocean Blue', 1)",
        "insert into kavro_ven.invoice (id_invoice, numero_invoice, id_ordem_venda, nome_navio, "
        "porto_destino) values (20, 'INV-20', 200, 'Other Co', 1)",
        "insert into kavro_ven.container (id_container, id_invoice, numero_container) "
        "values (1001, 10, 'CONT-B')",
        "insert into kavro_ven.container (id_container, id_invoice, numero_container) "
        "values (1000, 10, 'CONT-A')",
        "insert into kavro_ven.container (id_container, id_invoice, numero_container) "
        "values (1100, 11, 'CONT-C')",
        // Sold by weight: 3 kg at 1.005 is 3.015, which Oracle rounds to 3.02.
        "insert into kavro_ven.container_produto (id_container, sequencia, sequencial_produto, "
        "descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido, "
        "peso_bruto_expedido, valor) values (1000, 1, 1, null, 'P', 100, 90, 3, 3.5, 1.005)",
        // No shipped quantity: the contracted 50 counts.
        "insert into kavro_ven.container_produto (id_container, sequencia, sequencial_produto, "
        "descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido, "
        "peso_bruto_expedido, valor) values (1000, 2, 2, 'Coxa IQF', 'C', 50, null, 20, 21, 2.5)",
        "insert into kavro_ven.container_produto (id_container, sequencia, sequencial_produto, "
        "descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido, "
        "peso_bruto_expedido, valor) values (1001, 1, 1, null, 'C', 10, 8, 80, 82, 0.125)",
        "insert into kavro_ven.container_produto (id_container, sequencia, sequencial_produto, "
        "descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido, "
        "peso_bruto_expedido, valor) values (1100, 1, 2, null, 'C', 5, 5, 5, 5, 1)",
        "insert into kavro_fin.movimento_contrato_cambio (id_movimento, id_invoice, "
        "data_movimento, "
        "valor, adiantamento) values (1, 10, to_date('01/03/2024', 'DD/MM/YYYY'), 100, 1)",
        "insert into kavro_fin.movimento_contrato_cambio (id_movimento, id_invoice, "
        "data_movimento, "
        "valor, adiantamento) values (2, 10, to_date('02/03/2024', 'DD/MM/YYYY'), 30.5, 1)",
        "insert into kavro_fin.movimento_contrato_cambio (id_movimento, id_invoice, "
        "data_movimento, "
        "valor, adiantamento) values (3, 10, to_date('03/03/2024', 'DD/MM/YYYY'), 999, 0)",
        "insert into kavro_fin.movimento_contrato_cambio (id_movimento, id_invoice, "
        "data_movimento, "
        "valor, adiantamento) values (4, 11, to_date('04/03/2024', 'DD/MM/YYYY'), 7, 1)",
    };
    return rows;
}

}  // namespace kavro::test
