-- Schema KAVRO_VEN: sales orders (export contracts), their invoices, containers and products.

CREATE TABLE kavro_ven.porto (
    sequencial_porto NUMBER(6) NOT NULL,
    descricao        VARCHAR2(60) NOT NULL,
    CONSTRAINT pk_porto PRIMARY KEY (sequencial_porto)
);

CREATE TABLE kavro_ven.produto (
    sequencial_produto NUMBER(8) NOT NULL,
    codigo_produto     VARCHAR2(20) NOT NULL,
    descricao          VARCHAR2(100) NOT NULL,
    CONSTRAINT pk_produto PRIMARY KEY (sequencial_produto)
);

CREATE UNIQUE INDEX kavro_ven.ux_produto_codigo ON kavro_ven.produto (codigo_produto);

-- A sales order of a company: the export contract an invoice ships.
CREATE TABLE kavro_ven.ordem_venda (
    id_ordem_venda       NUMBER(10) NOT NULL,
    codigo_empresa       NUMBER(4) NOT NULL,
    descricao            VARCHAR2(100) NOT NULL,
    codigo_moeda         NUMBER(4) NOT NULL,
    pais_destino         NUMBER(5),
    codigo_cliente       NUMBER(8),
    codigo_consignatario NUMBER(8),
    shipping_marks       VARCHAR2(200),
    CONSTRAINT pk_ordem_venda PRIMARY KEY (id_ordem_venda)
);

CREATE INDEX kavro_ven.ix_ordem_venda_empresa ON kavro_ven.ordem_venda (codigo_empresa);

CREATE TABLE kavro_ven.invoice (
    id_invoice               NUMBER(10) NOT NULL,
    numero_invoice           VARCHAR2(20) NOT NULL,
    id_ordem_venda           NUMBER(10) NOT NULL,
    nome_navio               VARCHAR2(60),
    data_expectativa_saida   DATE,
    data_expectativa_chegada DATE,
    dead_line_draft          DATE,
    porto_destino            NUMBER(6),
    CONSTRAINT pk_invoice PRIMARY KEY (id_invoice)
);

CREATE INDEX kavro_ven.ix_invoice_numero ON kavro_ven.invoice (numero_invoice);
CREATE INDEX kavro_ven.ix_invoice_ordem ON kavro_ven.invoice (id_ordem_venda);

CREATE TABLE kavro_ven.container (
    id_container     NUMBER(10) NOT NULL,
    id_invoice       NUMBER(10) NOT NULL,
    numero_container VARCHAR2(20) NOT NULL,
    CONSTRAINT pk_container PRIMARY KEY (id_container)
);

CREATE INDEX kavro_ven.ix_container_invoice ON kavro_ven.container (id_invoice);

-- A product line of a container. TIPO_UNIDADE 'P' sells by weight (PESO_EXPEDIDO, kg), any other
-- unit by the shipped quantity (cartons). VALOR is the unit value (per kg or per carton).
CREATE TABLE kavro_ven.container_produto (
    id_container        NUMBER(10) NOT NULL,
    sequencia           NUMBER(4) NOT NULL,
    sequencial_produto  NUMBER(8) NOT NULL,
    descricao_cliente   VARCHAR2(100),
    tipo_unidade        VARCHAR2(2) NOT NULL,
    quantidade          NUMBER(15,3) NOT NULL,
    quantidade_expedido NUMBER(15,3),
    peso_expedido       NUMBER(15,3),
    peso_bruto_expedido NUMBER(15,3),
    valor               NUMBER(15,6) NOT NULL,
    CONSTRAINT pk_container_produto PRIMARY KEY (id_container, sequencia)
);
