-- FUNCTION kavro.pkg_kavro.get_empresa RETURN NUMBER
-- The company of this session, or Null while SET_EMPRESA has not been called.
SELECT s.value
  FROM temp.kavro_session_state s
 WHERE s.name = 'EMPRESA';
