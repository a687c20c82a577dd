-- PROCEDURE kavro.pkg_kavro.set_empresa(p_empresa NUMBER)
-- Makes p_empresa the company of this session; GET_EMPRESA returns it until the next call. A
-- company the connected user may not see (PERMISSAO_EMPRESA) is refused with ORA-20001 and the
-- session keeps its company.
SELECT raise_application_error(-20001, 'Company ' || nvl(to_char(:p_empresa), '(none)') ||
                                       ' is not among the companies the user may see')
  FROM dual
 WHERE kavro.permissao_empresa(:p_empresa) = 0;

DELETE temp.kavro_session_state
 WHERE name = 'EMPRESA';

INSERT INTO temp.kavro_session_state (name, value)
VALUES ('EMPRESA', :p_empresa);
