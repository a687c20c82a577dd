#include "shipping_data.h"

namespace kavro::test {

namespace {

constexpr const char* kSchema[] = {
    R"(CREATE TABLE kavro.kavro_session (
           name VARCHAR2(100) NOT NULL, c_value VARCHAR2(4000), n_value NUMBER,
           CONSTRAINT pk_kavro_session PRIMARY KEY (name)))",
    R"(CREATE TABLE kavro_fis.empresa (
           codigo_empresa NUMBER(4) NOT NULL, razao_social VARCHAR2(100) NOT NULL,
           logotipo BLOB, CONSTRAINT pk_empresa PRIMARY KEY (codigo_empresa)))",
    R"(CREATE TABLE kavro_fis.pais (id_pais NUMBER(5) NOT NULL, descricao VARCHAR2(60)))",
    R"(CREATE TABLE kavro_ven.porto (sequencial_porto NUMBER(6), descricao VARCHAR2(60)))",
    R"(CREATE TABLE kavro_fin.cliente (codigo_cliente NUMBER(8), razao_social VARCHAR2(100)))",
    R"(CREATE TABLE kavro_fin.indice (codigo_indice NUMBER(4), cifra VARCHAR2(5)))",
    R"(CREATE TABLE kavro_ven.produto (
           sequencial_produto NUMBER(8), codigo_produto VARCHAR2(20), descricao VARCHAR2(100)))",
    R"(CREATE TABLE kavro_ven.ordem_venda (
           id_ordem_venda NUMBER(10), codigo_empresa NUMBER(4), descricao VARCHAR2(100),
           codigo_moeda NUMBER(4), pais_destino NUMBER(5), codigo_cliente NUMBER(8),
           codigo_consignatario NUMBER(8), shipping_marks VARCHAR2(200)))",
    R"(CREATE TABLE kavro_ven.invoice (
           id_invoice NUMBER(10), numero_invoice VARCHAR2(20), id_ordem_venda NUMBER(10),
           nome_navio VARCHAR2(60), data_expectativa_saida DATE,
           data_expectativa_chegada DATE, dead_line_draft DATE, porto_destino NUMBER(6)))",
    R"(CREATE INDEX kavro_ven.ix_invoice_numero ON kavro_ven.invoice (numero_invoice))",
    R"(CREATE TABLE kavro_ven.container (
           id_container NUMBER(10), id_invoice NUMBER(10), numero_container VARCHAR2(20)))",
    R"(CREATE TABLE kavro_ven.container_produto (
           id_container NUMBER(10), sequencial_produto NUMBER(8),
           descricao_cliente VARCHAR2(100), tipo_unidade VARCHAR2(1), quantidade NUMBER(12,3),
           quantidade_expedido NUMBER(12,3), peso_expedido NUMBER(12,3),
           peso_bruto_expedido NUMBER(12,3), valor NUMBER(15,5)))",
    R"(CREATE TABLE kavro_fin.movimento_contrato_cambio (
           id_invoice NUMBER(10), valor NUMBER(15,2), adiantamento NUMBER(1)))",
    R"(CREATE TABLE kavro_fis.inconsistencia_contabilizacao (
           codigo_empresa NUMBER(4), data DATE, chave NUMBER(12), especie VARCHAR2(30),
           documento VARCHAR2(30), descricao_erro VARCHAR2(4000)))",
};

constexpr const char* kRows[] = {
    "insert into kavro_fis.empresa (codigo_empresa, razao_social) "
    "values (1, 'Brivanta Alimentos S.A.')",
    "insert into kavro_fis.empresa (codigo_empresa, razao_social) "
    "values (2, 'Frigorífico São João Ltda.')",
    "insert into kavro_fis.empresa (codigo_empresa, razao_social) values (5, 'Não Permitida')",
    "insert into kavro_fis.pais values (2, 'Japão')",
    "insert into kavro_ven.porto values (1, 'Yokohama')",
    "insert into kavro_fin.cliente values (501, 'Nippon Foods Trading')",
    "insert into kavro_fin.cliente values (502, 'Mitsuwa Shoji')",
    "insert into kavro_fin.indice values (2, 'US$')",
    "insert into kavro_ven.produto values (1, 'P001', 'Frango inteiro congelado')",
    "insert into kavro_ven.produto values (2, 'P002', 'Coxa de frango')",
    // Order 100: country 99 and consignee missing; order 101 complete.
    "insert into kavro_ven.ordem_venda values (100, 1, 'Contrato Frango Japão', 2, 99, 501, "
    "null, 'NFT/YOKOHAMA')",
    "insert into kavro_ven.ordem_venda values (101, 1, 'Contrato Coxa', 2, 2, 501, 502, null)",
    "insert into kavro_ven.ordem_venda values (200, 2, 'Contrato D''Oro', 2, 2, 502, 502, null)",
    // Invoice 10 has no port; 11 and 20 have one.
    "insert into kavro_ven.invoice values (10, 'INV-10', 100, 'Maru Star', "
    "to_date('08/03/2024', 'DD/MM/YYYY'), to_date('22/04/2024', 'DD/MM/YYYY'), "
    "to_date('04/03/2024', 'DD/MM/YYYY'), null)",
    "insert into kavro_ven.invoice values (11, 'INV-11', 101, 'Ocean Blue', null, null, null, 1)",
    "insert into kavro_ven.invoice values (20, 'INV-20', 200, 'Other Co', null, null, null, 1)",
    "insert into kavro_ven.container values (1001, 10, 'CONT-B')",
    "insert into kavro_ven.container values (1000, 10, 'CONT-A')",
    "insert into kavro_ven.container values (1100, 11, 'CONT-C')",
    // Sold by weight: 3 kg at 1.005 is 3.015, which Oracle rounds to 3.02.
    "insert into kavro_ven.container_produto values (1000, 1, null, 'P', 100, 90, 3, 3.5, "
    "1.005)",
    // No shipped quantity: the contracted 50 counts.
    "insert into kavro_ven.container_produto values (1000, 2, 'Coxa IQF', 'C', 50, null, 20, "
    "21, 2.5)",
    "insert into kavro_ven.container_produto values (1001, 1, null, 'C', 10, 8, 80, 82, 0.125)",
    "insert into kavro_ven.container_produto values (1100, 2, null, 'C', 5, 5, 5, 5, 1)",
    "insert into kavro_fin.movimento_contrato_cambio values (10, 100, 1)",
    "insert into kavro_fin.movimento_contrato_cambio values (10, 30.5, 1)",
    "insert into kavro_fin.movimento_contrato_cambio values (10, 999, 0)",
    "insert into kavro_fin.movimento_contrato_cambio values (11, 7, 1)",
};

}  // namespace

void loadShippingData(OracleDb& db) {
    for (const char* statement : kSchema) {
        db.execute(statement);
    }
    for (const char* statement : kRows) {
        db.execute(statement);
    }
    db.defineRoutine("KAVRO.PERMISSAO_EMPRESA", [](const std::vector<Value>& args) {
        const bool allowed = args.size() == 1 && args[0].isInteger() &&
                             (args[0].asInteger() == 1 || args[0].asInteger() == 2);
        return Value(allowed ? 1 : 0);
    });
    db.defineRoutine("KAVRO.PKG_KAVRO.GET_EMPRESA",
                     [](const std::vector<Value>&) { return Value(2); });
    db.defineRoutine("KAVRO.PKG_ERRO.MENSAGEM_ERRO", [](const std::vector<Value>& args) {
        return Value("Mensagem: " + (args.at(0).isText() ? args[0].asText() : std::string()));
    });
}

}  // namespace kavro::test
