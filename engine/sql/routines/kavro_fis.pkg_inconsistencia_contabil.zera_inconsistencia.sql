-- PROCEDURE kavro_fis.pkg_inconsistencia_contabil.zera_inconsistencia
-- Clears the inconsistencies recorded for the connected user.
DELETE kavro_fis.inconsistencia_contabilizacao
 WHERE nvl(usuario, USER) = USER;
