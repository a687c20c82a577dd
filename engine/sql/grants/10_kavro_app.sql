-- What the Shipping Details library and its host need, and nothing more, held by roles:
-- KAVRO_APP, enabled at every logon of a user it is granted to, and KAVRO_USER (made with the
-- database, with the role password of the settings), which holds KAVRO_APP so that a connection
-- that enables it with SET ROLE keeps the same rights.
--
-- Tables the routines read or write for their callers (company permissions, error messages,
-- language settings, accounting entries and plans, the session state) are not granted: the
-- routines run with their owner's rights.
CREATE ROLE kavro_app;

-- The host writes its hand-over rows; DBSync reads and deletes them.
GRANT SELECT, INSERT, DELETE ON kavro.kavro_session TO kavro_app;

-- The Shipping Details form, its report, the invoice lookup and the shared routines of the
-- library read these.
GRANT SELECT ON kavro_fis.empresa TO kavro_app;
GRANT SELECT ON kavro_fis.pais TO kavro_app;
GRANT SELECT ON kavro_ven.invoice TO kavro_app;
GRANT SELECT ON kavro_ven.ordem_venda TO kavro_app;
GRANT SELECT ON kavro_ven.container TO kavro_app;
GRANT SELECT ON kavro_ven.container_produto TO kavro_app;
GRANT SELECT ON kavro_ven.produto TO kavro_app;
GRANT SELECT ON kavro_ven.porto TO kavro_app;
GRANT SELECT ON kavro_fin.cliente TO kavro_app;
GRANT SELECT ON kavro_fin.indice TO kavro_app;
GRANT SELECT ON kavro_fin.movimento_contrato_cambio TO kavro_app;

-- The accounting inconsistencies report lists what GRAVA_INCONSISTENCIA recorded; the error
-- dialog's clearing block deletes them after ZERA_INCONSISTENCIA. The table is temporary, so a
-- DELETE reaches the rows of the deleting connection only. Rows are written by the routine alone.
GRANT SELECT, DELETE ON kavro_fis.inconsistencia_contabilizacao TO kavro_app;

-- The routines of the host database contract.
GRANT EXECUTE ON kavro.permissao_empresa TO kavro_app;
GRANT EXECUTE ON kavro.set_nls_parameters TO kavro_app;
GRANT EXECUTE ON kavro.pkg_kavro TO kavro_app;
GRANT EXECUTE ON kavro.pkg_erro TO kavro_app;
GRANT EXECUTE ON kavro_fis.pkg_inconsistencia_contabil TO kavro_app;

GRANT kavro_app TO kavro_user;
