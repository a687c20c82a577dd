-- PROCEDURE kavro.set_nls_parameters
-- Records the session's language and format settings (kavro.parametro_nls) in the session state,
-- replacing earlier values of the same settings.
DELETE temp.kavro_session_state
 WHERE name IN (SELECT p.parametro FROM kavro.parametro_nls p);

INSERT INTO temp.kavro_session_state (name, value)
SELECT p.parametro, p.valor
  FROM kavro.parametro_nls p;
