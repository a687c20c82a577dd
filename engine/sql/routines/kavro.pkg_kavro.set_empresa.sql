-- PROCEDURE kavro.pkg_kavro.set_empresa(p_empresa)
-- Makes p_empresa the company of this session; GET_EMPRESA returns it until the next call.
DELETE temp.kavro_session_state
 WHERE name = 'EMPRESA';

INSERT INTO temp.kavro_session_state (name, value)
VALUES ('EMPRESA', :p_empresa);
