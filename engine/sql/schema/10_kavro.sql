-- Schema KAVRO: the host's session hand-over table, the companies each database user may see,
-- readable messages for database errors, and the language and format settings of a session.

-- Rows the host writes for the plug-in before handing over its connection. Hand-over rows carry
-- the marker *BDE* at the start of NAME; N_VALUE orders them. Each connection sees only the rows
-- it wrote, and they go when it closes: a host that fails or dies before DBSync leaves nothing
-- behind, and hosts sharing the database never meet each other's rows.
CREATE GLOBAL TEMPORARY TABLE kavro.kavro_session (
    name    VARCHAR2(100) NOT NULL,
    c_value VARCHAR2(4000),
    n_value NUMBER,
    CONSTRAINT pk_kavro_session PRIMARY KEY (name)
) ON COMMIT PRESERVE ROWS;

-- One row per database user and company the user may work with (read by PERMISSAO_EMPRESA).
-- USUARIO holds the user name in capitals, as USER returns it.
CREATE TABLE kavro.permissao_empresa (
    usuario        VARCHAR2(30) NOT NULL,
    codigo_empresa NUMBER(4) NOT NULL,
    CONSTRAINT pk_permissao_empresa PRIMARY KEY (usuario, codigo_empresa)
);

-- Readable Portuguese text per database error code (read by PKG_ERRO.MENSAGEM_ERRO).
CREATE TABLE kavro.mensagem_erro (
    codigo_erro VARCHAR2(9) NOT NULL,
    mensagem    VARCHAR2(4000) NOT NULL,
    CONSTRAINT pk_mensagem_erro PRIMARY KEY (codigo_erro)
);

-- Language and format settings that SET_NLS_PARAMETERS copies into the session state.
CREATE TABLE kavro.parametro_nls (
    parametro VARCHAR2(30) NOT NULL,
    valor     VARCHAR2(64) NOT NULL,
    CONSTRAINT pk_parametro_nls PRIMARY KEY (parametro)
);
