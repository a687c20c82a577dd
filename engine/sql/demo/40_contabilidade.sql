-- Demo data: the chart of accounts of company 1 and accounting entries of the on-line accounting.
-- Document 7001 is posted and balanced; the pending documents 7002 (debits differ from credits)
-- and 7003 (an account missing from the chart) are what grava_inconsistencia reports.

INSERT INTO kavro_fis.plano_conta (codigo_empresa, conta, descricao)
VALUES (1, '1.1.2.01', 'Clientes no exterior');
INSERT INTO kavro_fis.plano_conta (codigo_empresa, conta, descricao)
VALUES (1, '3.1.1.02', 'Receita de exportação');
INSERT INTO kavro_fis.plano_conta (codigo_empresa, conta, descricao)
VALUES (1, '1.1.1.03', 'Bancos - contas de câmbio');

INSERT INTO kavro_fis.lancamento_contabil (id_lancamento, codigo_empresa, data, chave, especie,
       documento, conta, natureza, valor, situacao)
VALUES (1, 1, TO_DATE('2024-03-08', 'YYYY-MM-DD'), 7001, 'INVOICE EXPORTAÇÃO', '1001/2024',
        '1.1.2.01', 'D', 112867.96, 'C');
INSERT INTO kavro_fis.lancamento_contabil (id_lancamento, codigo_empresa, data, chave, especie,
       documento, conta, natureza, valor, situacao)
VALUES (2, 1, TO_DATE('2024-03-08', 'YYYY-MM-DD'), 7001, 'INVOICE EXPORTAÇÃO', '1001/2024',
        '3.1.1.02', 'C', 112867.96, 'C');

INSERT INTO kavro_fis.lancamento_contabil (id_lancamento, codigo_empresa, data, chave, especie,
       documento, conta, natureza, valor, situacao)
VALUES (3, 1, TO_DATE('2024-03-15', 'YYYY-MM-DD'), 7002, 'INVOICE EXPORTAÇÃO', '1002/2024',
        '1.1.2.01', 'D', 67150.00, 'P');
INSERT INTO kavro_fis.lancamento_contabil (id_lancamento, codigo_empresa, data, chave, especie,
       documento, conta, natureza, valor, situacao)
VALUES (4, 1, TO_DATE('2024-03-15', 'YYYY-MM-DD'), 7002, 'INVOICE EXPORTAÇÃO', '1002/2024',
        '3.1.1.02', 'C', 68400.00, 'P');

INSERT INTO kavro_fis.lancamento_contabil (id_lancamento, codigo_empresa, data, chave, especie,
       documento, conta, natureza, valor, situacao)
VALUES (5, 1, TO_DATE('2024-03-25', 'YYYY-MM-DD'), 7003, 'ADIANTAMENTO CÂMBIO', 'ACC 0098/24',
        '1.1.1.03', 'D', 10000.00, 'P');
INSERT INTO kavro_fis.lancamento_contabil (id_lancamento, codigo_empresa, data, chave, especie,
       documento, conta, natureza, valor, situacao)
VALUES (6, 1, TO_DATE('2024-03-25', 'YYYY-MM-DD'), 7003, 'ADIANTAMENTO CÂMBIO', 'ACC 0098/24',
        '2.1.3.07', 'C', 10000.00, 'P');
