-- Language and format settings of a KAVRO session (Brazilian Portuguese), copied into the session
-- state by kavro.set_nls_parameters.
INSERT INTO kavro.parametro_nls (parametro, valor) VALUES ('NLS_LANGUAGE', 'BRAZILIAN PORTUGUESE');
INSERT INTO kavro.parametro_nls (parametro, valor) VALUES ('NLS_TERRITORY', 'BRAZIL');
INSERT INTO kavro.parametro_nls (parametro, valor) VALUES ('NLS_DATE_FORMAT', 'DD/MM/YYYY');
INSERT INTO kavro.parametro_nls (parametro, valor) VALUES ('NLS_NUMERIC_CHARACTERS', ',.');
INSERT INTO kavro.parametro_nls (parametro, valor) VALUES ('NLS_CURRENCY', 'R$');
INSERT INTO kavro.parametro_nls (parametro, valor) VALUES ('NLS_SORT', 'BINARY');
