-- Schema KAVRO_FIS: companies, countries, and the on-line accounting with its inconsistencies.

CREATE TABLE kavro_fis.empresa (
    codigo_empresa NUMBER(4) NOT NULL,
    razao_social   VARCHAR2(100) NOT NULL,
    cnpj           VARCHAR2(18),
    -- A Windows bitmap file image, possibly preceded by an 8-byte graphic-field header.
    logotipo       BLOB,
    CONSTRAINT pk_empresa PRIMARY KEY (codigo_empresa)
);

CREATE TABLE kavro_fis.pais (
    id_pais   NUMBER(5) NOT NULL,
    descricao VARCHAR2(60) NOT NULL,
    sigla     VARCHAR2(3),
    CONSTRAINT pk_pais PRIMARY KEY (id_pais)
);

-- Chart of accounts per company; an accounting entry must name one of these accounts.
CREATE TABLE kavro_fis.plano_conta (
    codigo_empresa NUMBER(4) NOT NULL,
    conta          VARCHAR2(20) NOT NULL,
    descricao      VARCHAR2(100) NOT NULL,
    CONSTRAINT pk_plano_conta PRIMARY KEY (codigo_empresa, conta)
);

-- Accounting entries produced by the on-line accounting. One document (CHAVE) posts several
-- debit (D) and credit (C) entries, whose sums must match. SITUACAO is 'P' while the entry waits
-- to be posted and 'C' once posted.
CREATE TABLE kavro_fis.lancamento_contabil (
    id_lancamento  NUMBER(12) NOT NULL,
    codigo_empresa NUMBER(4) NOT NULL,
    data           DATE NOT NULL,
    chave          NUMBER(12) NOT NULL,
    especie        VARCHAR2(30) NOT NULL,
    documento      VARCHAR2(30),
    conta          VARCHAR2(20) NOT NULL,
    natureza       VARCHAR2(1) NOT NULL,
    valor          NUMBER(15,2) NOT NULL,
    situacao       VARCHAR2(1) NOT NULL,
    CONSTRAINT pk_lancamento_contabil PRIMARY KEY (id_lancamento)
);

CREATE INDEX kavro_fis.ix_lancamento_chave
    ON kavro_fis.lancamento_contabil (situacao, codigo_empresa, chave);

-- The inconsistencies found by PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA, listed to the
-- user after an accounting error and cleared afterwards. The rows belong to the connection that
-- recorded them: the clearing block's plain DELETE empties this connection's list only, never
-- another user's or another workstation's.
CREATE GLOBAL TEMPORARY TABLE kavro_fis.inconsistencia_contabilizacao (
    codigo_empresa NUMBER(4) NOT NULL,
    data           DATE NOT NULL,
    chave          NUMBER(12) NOT NULL,
    especie        VARCHAR2(30) NOT NULL,
    documento      VARCHAR2(30),
    descricao_erro VARCHAR2(4000) NOT NULL,
    usuario        VARCHAR2(30),
    data_registro  DATE
) ON COMMIT PRESERVE ROWS;
