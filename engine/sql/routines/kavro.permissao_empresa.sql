-- FUNCTION kavro.permissao_empresa(p_empresa NUMBER)
-- 1 when the connected user may work with company p_empresa, otherwise 0 (one permission row at
-- most per user and company).
SELECT count(*)
  FROM kavro.permissao_empresa p
 WHERE p.usuario = USER
   AND p.codigo_empresa = :p_empresa;
