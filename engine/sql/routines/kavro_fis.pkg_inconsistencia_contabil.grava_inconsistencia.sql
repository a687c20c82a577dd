-- PROCEDURE kavro_fis.pkg_inconsistencia_contabil.grava_inconsistencia
-- Records, for the connected user, why the pending accounting entries (situacao 'P') cannot be
-- posted: documents whose debits and credits differ, entries on accounts missing from the
-- company's chart of accounts, and entries whose nature is neither debit nor credit. Only the
-- companies the user may see (PERMISSAO_EMPRESA) are looked at: the routine reads every company's
-- entries with its owner's rights, and what it records is listed to the user. The records belong
-- to the calling connection (a temporary table); its earlier records are replaced.
DELETE kavro_fis.inconsistencia_contabilizacao;

INSERT INTO kavro_fis.inconsistencia_contabilizacao
       (codigo_empresa, data, chave, especie, documento, descricao_erro, usuario, data_registro)
SELECT l.codigo_empresa,
       min(l.data),
       l.chave,
       min(l.especie),
       min(l.documento),
       'Lançamento desbalanceado: débitos ' ||
           to_char(round(sum(decode(l.natureza, 'D', l.valor, 0)), 2), 'FM999999999990.00') ||
           ', créditos ' ||
           to_char(round(sum(decode(l.natureza, 'C', l.valor, 0)), 2), 'FM999999999990.00') || '.',
       USER,
       SYSDATE
  FROM kavro_fis.lancamento_contabil l
 WHERE l.situacao = 'P'
   AND kavro.permissao_empresa(l.codigo_empresa) = 1
 GROUP BY l.codigo_empresa, l.chave
HAVING round(sum(decode(l.natureza, 'D', l.valor, 0)), 2) <>
       round(sum(decode(l.natureza, 'C', l.valor, 0)), 2);

INSERT INTO kavro_fis.inconsistencia_contabilizacao
       (codigo_empresa, data, chave, especie, documento, descricao_erro, usuario, data_registro)
SELECT l.codigo_empresa,
       l.data,
       l.chave,
       l.especie,
       l.documento,
       'Conta contábil ' || l.conta || ' não cadastrada no plano de contas da empresa ' ||
           l.codigo_empresa || '.',
       USER,
       SYSDATE
  FROM kavro_fis.lancamento_contabil l
 WHERE l.situacao = 'P'
   AND kavro.permissao_empresa(l.codigo_empresa) = 1
   AND NOT EXISTS (SELECT 1
                     FROM kavro_fis.plano_conta c
                    WHERE c.codigo_empresa = l.codigo_empresa
                      AND c.conta = l.conta);

INSERT INTO kavro_fis.inconsistencia_contabilizacao
       (codigo_empresa, data, chave, especie, documento, descricao_erro, usuario, data_registro)
SELECT l.codigo_empresa,
       l.data,
       l.chave,
       l.especie,
       l.documento,
       'Natureza ' || nvl(l.natureza, '(vazia)') || ' inválida no lançamento ' ||
           l.id_lancamento || ': use D (débito) ou C (crédito).',
       USER,
       SYSDATE
  FROM kavro_fis.lancamento_contabil l
 WHERE l.situacao = 'P'
   AND kavro.permissao_empresa(l.codigo_empresa) = 1
   AND l.natureza NOT IN ('D', 'C');
