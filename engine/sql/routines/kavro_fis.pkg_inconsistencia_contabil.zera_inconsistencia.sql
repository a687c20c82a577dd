-- PROCEDURE kavro_fis.pkg_inconsistencia_contabil.zera_inconsistencia
-- Clears the inconsistencies recorded on the calling connection (a temporary table: other
-- connections keep theirs).
DELETE kavro_fis.inconsistencia_contabilizacao;
