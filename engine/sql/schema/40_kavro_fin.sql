-- Schema KAVRO_FIN: customers, currencies and foreign-exchange contract movements.

CREATE TABLE kavro_fin.cliente (
    codigo_cliente NUMBER(8) NOT NULL,
    razao_social   VARCHAR2(100) NOT NULL,
    id_pais        NUMBER(5),
    CONSTRAINT pk_cliente PRIMARY KEY (codigo_cliente)
);

-- Currencies and other indices; CIFRA is the symbol printed beside amounts (US$, EUR).
CREATE TABLE kavro_fin.indice (
    codigo_indice NUMBER(4) NOT NULL,
    cifra         VARCHAR2(5) NOT NULL,
    descricao     VARCHAR2(60) NOT NULL,
    CONSTRAINT pk_indice PRIMARY KEY (codigo_indice)
);

-- Movements of the exchange contracts that settle an invoice; ADIANTAMENTO = 1 marks an advance
-- payment received before shipment.
CREATE TABLE kavro_fin.movimento_contrato_cambio (
    id_movimento   NUMBER(12) NOT NULL,
    id_invoice     NUMBER(10) NOT NULL,
    data_movimento DATE NOT NULL,
    valor          NUMBER(15,2) NOT NULL,
    adiantamento   NUMBER(1) NOT NULL,
    CONSTRAINT pk_movimento_contrato_cambio PRIMARY KEY (id_movimento)
);

CREATE INDEX kavro_fin.ix_movimento_invoice ON kavro_fin.movimento_contrato_cambio (id_invoice);
