-- Demo data: export sales orders, their invoices, containers and product lines, and the
-- exchange-contract movements (advance payments) of the invoices. Invoice 1005/2024 (120 lines)
-- is in 30_fatura_longa.sql.

INSERT INTO kavro_ven.ordem_venda (id_ordem_venda, codigo_empresa, descricao, codigo_moeda,
       pais_destino, codigo_cliente, codigo_consignatario, shipping_marks)
VALUES (1, 1, 'CT-2024/0117 NIPPON FOODS', 2, 2, 101, 102, 'NFT / YOKOHAMA / MADE IN BRAZIL');
INSERT INTO kavro_ven.ordem_venda (id_ordem_venda, codigo_empresa, descricao, codigo_moeda,
       pais_destino, codigo_cliente, codigo_consignatario, shipping_marks)
VALUES (2, 1, 'CT-2024/0122 AL WATANIA', 2, 3, 103, 103, 'AL WATANIA / JEDDAH / HALAL');
INSERT INTO kavro_ven.ordem_venda (id_ordem_venda, codigo_empresa, descricao, codigo_moeda,
       pais_destino, codigo_cliente, codigo_consignatario, shipping_marks)
VALUES (3, 1, 'CT-2024/0130 VENDA SPOT', 3, NULL, NULL, NULL, NULL);
INSERT INTO kavro_ven.ordem_venda (id_ordem_venda, codigo_empresa, descricao, codigo_moeda,
       pais_destino, codigo_cliente, codigo_consignatario, shipping_marks)
VALUES (4, 1, 'CT-2024/0141 ROTTERDAM COLD STORE', 3, 4, 104, NULL, 'RCS / ROTTERDAM');
INSERT INTO kavro_ven.ordem_venda (id_ordem_venda, codigo_empresa, descricao, codigo_moeda,
       pais_destino, codigo_cliente, codigo_consignatario, shipping_marks)
VALUES (5, 1, 'CT-2024/0153 SHANGHAI OCEAN', 2, 5, 105, 105, 'SOF / SHANGHAI');
INSERT INTO kavro_ven.ordem_venda (id_ordem_venda, codigo_empresa, descricao, codigo_moeda,
       pais_destino, codigo_cliente, codigo_consignatario, shipping_marks)
VALUES (6, 2, 'CT-SJ-0045 GULF FRESH', 2, 6, 106, 106, 'GFD / JEBEL ALI / HALAL');
INSERT INTO kavro_ven.ordem_venda (id_ordem_venda, codigo_empresa, descricao, codigo_moeda,
       pais_destino, codigo_cliente, codigo_consignatario, shipping_marks)
VALUES (7, 2, 'CT-SJ-0046 PACÍFICO', 2, 7, 107, 107, 'FDP / SAN ANTONIO');
INSERT INTO kavro_ven.ordem_venda (id_ordem_venda, codigo_empresa, descricao, codigo_moeda,
       pais_destino, codigo_cliente, codigo_consignatario, shipping_marks)
VALUES (8, 3, 'CT-VV-0009 DURBAN MEAT', 2, 8, 108, 108, 'DMI / DURBAN');
INSERT INTO kavro_ven.ordem_venda (id_ordem_venda, codigo_empresa, descricao, codigo_moeda,
       pais_destino, codigo_cliente, codigo_consignatario, shipping_marks)
VALUES (9, 4, 'CT-AT-0002 HONG KONG', 2, 5, 105, 105, 'SOF / HONG KONG');
INSERT INTO kavro_ven.ordem_venda (id_ordem_venda, codigo_empresa, descricao, codigo_moeda,
       pais_destino, codigo_cliente, codigo_consignatario, shipping_marks)
VALUES (10, 5, 'CT-BL-0001 NIPPON FOODS', 2, 2, 101, 102, 'NFT / YOKOHAMA');

INSERT INTO kavro_ven.invoice (id_invoice, numero_invoice, id_ordem_venda, nome_navio,
       data_expectativa_saida, data_expectativa_chegada, dead_line_draft, porto_destino)
VALUES (1, '1001/2024', 1, 'MSC ANNA',
        TO_DATE('2024-03-08', 'YYYY-MM-DD'), TO_DATE('2024-04-22', 'YYYY-MM-DD'), TO_DATE('2024-03-04', 'YYYY-MM-DD'), 1);
INSERT INTO kavro_ven.invoice (id_invoice, numero_invoice, id_ordem_venda, nome_navio,
       data_expectativa_saida, data_expectativa_chegada, dead_line_draft, porto_destino)
VALUES (2, '1002/2024', 2, 'HAPAG BERLIN EXPRESS',
        TO_DATE('2024-03-15', 'YYYY-MM-DD'), TO_DATE('2024-04-10', 'YYYY-MM-DD'), TO_DATE('2024-03-11', 'YYYY-MM-DD'), 2);
INSERT INTO kavro_ven.invoice (id_invoice, numero_invoice, id_ordem_venda, nome_navio,
       data_expectativa_saida, data_expectativa_chegada, dead_line_draft, porto_destino)
VALUES (3, '1003/2024', 3, 'MAERSK ELBA',
        TO_DATE('2024-04-02', 'YYYY-MM-DD'), TO_DATE('2024-05-06', 'YYYY-MM-DD'), TO_DATE('2024-03-28', 'YYYY-MM-DD'), NULL);
INSERT INTO kavro_ven.invoice (id_invoice, numero_invoice, id_ordem_venda, nome_navio,
       data_expectativa_saida, data_expectativa_chegada, dead_line_draft, porto_destino)
VALUES (4, '1004/2024', 4, 'CMA CGM RHONE',
        TO_DATE('2024-04-20', 'YYYY-MM-DD'), TO_DATE('2024-05-18', 'YYYY-MM-DD'), TO_DATE('2024-04-16', 'YYYY-MM-DD'), 3);
INSERT INTO kavro_ven.invoice (id_invoice, numero_invoice, id_ordem_venda, nome_navio,
       data_expectativa_saida, data_expectativa_chegada, dead_line_draft, porto_destino)
VALUES (5, '1005/2024', 4, 'CMA CGM TAGE',
        TO_DATE('2024-05-11', 'YYYY-MM-DD'), TO_DATE('2024-06-08', 'YYYY-MM-DD'), TO_DATE('2024-05-07', 'YYYY-MM-DD'), 3);
INSERT INTO kavro_ven.invoice (id_invoice, numero_invoice, id_ordem_venda, nome_navio,
       data_expectativa_saida, data_expectativa_chegada, dead_line_draft, porto_destino)
VALUES (6, '2001/2024', 5, 'COSCO PRIDE',
        TO_DATE('2024-05-25', 'YYYY-MM-DD'), TO_DATE('2024-07-02', 'YYYY-MM-DD'), TO_DATE('2024-05-21', 'YYYY-MM-DD'), 4);
INSERT INTO kavro_ven.invoice (id_invoice, numero_invoice, id_ordem_venda, nome_navio,
       data_expectativa_saida, data_expectativa_chegada, dead_line_draft, porto_destino)
VALUES (7, '2001/2024', 6, 'MSC ALINA',
        TO_DATE('2024-06-03', 'YYYY-MM-DD'), TO_DATE('2024-06-30', 'YYYY-MM-DD'), TO_DATE('2024-05-30', 'YYYY-MM-DD'), 5);
INSERT INTO kavro_ven.invoice (id_invoice, numero_invoice, id_ordem_venda, nome_navio,
       data_expectativa_saida, data_expectativa_chegada, dead_line_draft, porto_destino)
VALUES (8, '2002/2024', 7, 'HAMBURG SUD ALEGRIA',
        TO_DATE('2024-06-14', 'YYYY-MM-DD'), TO_DATE('2024-07-05', 'YYYY-MM-DD'), TO_DATE('2024-06-10', 'YYYY-MM-DD'), 6);
INSERT INTO kavro_ven.invoice (id_invoice, numero_invoice, id_ordem_venda, nome_navio,
       data_expectativa_saida, data_expectativa_chegada, dead_line_draft, porto_destino)
VALUES (9, '3001/2024', 8, 'ONE HARMONY',
        TO_DATE('2024-07-01', 'YYYY-MM-DD'), TO_DATE('2024-07-24', 'YYYY-MM-DD'), TO_DATE('2024-06-27', 'YYYY-MM-DD'), 7);
INSERT INTO kavro_ven.invoice (id_invoice, numero_invoice, id_ordem_venda, nome_navio,
       data_expectativa_saida, data_expectativa_chegada, dead_line_draft, porto_destino)
VALUES (10, '4001/2024', 9, 'EVERGREEN EVER LOTUS',
        TO_DATE('2024-07-19', 'YYYY-MM-DD'), TO_DATE('2024-08-30', 'YYYY-MM-DD'), TO_DATE('2024-07-15', 'YYYY-MM-DD'), 8);
INSERT INTO kavro_ven.invoice (id_invoice, numero_invoice, id_ordem_venda, nome_navio,
       data_expectativa_saida, data_expectativa_chegada, dead_line_draft, porto_destino)
VALUES (11, '5001/2024', 10, 'MSC ANNA',
        TO_DATE('2024-08-05', 'YYYY-MM-DD'), TO_DATE('2024-09-18', 'YYYY-MM-DD'), TO_DATE('2024-08-01', 'YYYY-MM-DD'), 1);

INSERT INTO kavro_ven.container (id_container, id_invoice, numero_container) VALUES (1, 1, 'MSCU 482193-0');
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (1, 1, 2, 'CHICKEN BREAST BLSL IQF 2 KG', 'P', 13500, 1125, 13500, 14175, 3.15);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (1, 2, 4, NULL, 'P', 12000, 1000, 12000, 12600, 2.875);

INSERT INTO kavro_ven.container (id_container, id_invoice, numero_container) VALUES (2, 1, 'TCLU 771045-2');
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (2, 1, 1, 'WHOLE CHICKEN GRILLER 1.2 KG', 'C', 1800, 1800, 21600, 22680, 16.8);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (2, 2, 3, 'LEG QUARTERS 15 KG BULK', 'P', 5000, 400, 4987.5, 5240, 1.1234);

INSERT INTO kavro_ven.container (id_container, id_invoice, numero_container) VALUES (3, 2, 'HLXU 220381-7');
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (3, 1, 5, NULL, 'P', 24000, 2400, 24000, 25200, 1.95);

INSERT INTO kavro_ven.container (id_container, id_invoice, numero_container) VALUES (4, 2, 'HLXU 220399-1');
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (4, 1, 6, 'GIZZARDS 12 KG', 'C', 1500, NULL, 18000, 18900, 14.4);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (4, 2, 99, 'COMMERCIAL DISCOUNT', 'C', 1, 1, NULL, NULL, -1250);

INSERT INTO kavro_ven.container (id_container, id_invoice, numero_container) VALUES (5, 3, 'MRKU 915530-4');
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (5, 1, 8, 'PORK BELLY SKIN ON 20 KG', 'P', 8000, 400, 8000, 8400, 2.6);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (5, 2, 9, NULL, 'P', 6000, 300, 6000, 6300, 3.85);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (5, 3, 10, 'PORK SPARE RIBS 10 KG', 'C', 500, 500, 5000, 5250, 21.3);

INSERT INTO kavro_ven.container (id_container, id_invoice, numero_container) VALUES (6, 6, 'CSNU 604418-9');
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (6, 1, 3, NULL, 'P', 26000, 1734, 26010, 27300, 1.08);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (6, 2, 5, 'PAWS GRADE A 20 KG', 'P', 27000, 1350, 27000, 28350, 1.92);

INSERT INTO kavro_ven.container (id_container, id_invoice, numero_container) VALUES (7, 7, 'MEDU 310275-5');
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (7, 1, 1, 'FROZEN GRILLER HALAL 1100 G', 'C', 2000, 2000, 22000, 23100, 15.4);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (7, 2, 4, NULL, 'P', 3000, 250, 3000, 3150, 2.9);

INSERT INTO kavro_ven.container (id_container, id_invoice, numero_container) VALUES (8, 7, 'MEDU 310288-0');
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (8, 1, 7, 'THIGH BONELESS SKIN ON', 'P', 25000, 2500, 25000, 26250, 2.45);

INSERT INTO kavro_ven.container (id_container, id_invoice, numero_container) VALUES (9, 8, 'SUDU 557102-3');
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (9, 1, 2, 'PECHUGA DE POLLO CONGELADA', 'P', 10000, 500, 10000, 10500, 3.05);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (9, 2, 3, 'CUARTO TRASERO DE POLLO', 'P', 9000, 600, 9000, 9450, 1.12);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (9, 3, 7, 'TRUTRO DESHUESADO CONGELADO', 'P', 6000, 500, 6000, 6300, 2.5);

INSERT INTO kavro_ven.container (id_container, id_invoice, numero_container) VALUES (10, 9, 'ONEU 118844-6');
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (10, 1, 11, 'BEEF STRIPLOIN 3 KG UP', 'P', 12000, 800, 12000, 12700, 8.75);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (10, 2, 12, 'BEEF TOPSIDE', 'P', 13000, 880, 13000, 13700, 6.4);

INSERT INTO kavro_ven.container (id_container, id_invoice, numero_container) VALUES (11, 10, 'EGHU 902216-1');
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (11, 1, 8, 'PORK BELLY 5 KG', 'P', 14000, 2800, 14000, 14850, 2.7);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (11, 2, 10, NULL, 'C', 900, 900, 9000, 9450, 22.8);

INSERT INTO kavro_ven.container (id_container, id_invoice, numero_container) VALUES (12, 11, 'MSCU 900001-2');
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (12, 1, 2, 'CHICKEN BREAST IQF 2 KG', 'P', 24000, 2000, 24000, 25200, 3.2);

INSERT INTO kavro_fin.movimento_contrato_cambio (id_movimento, id_invoice, data_movimento, valor,
       adiantamento)
VALUES (1, 1, TO_DATE('2024-02-20', 'YYYY-MM-DD'), 25000, 1);
INSERT INTO kavro_fin.movimento_contrato_cambio (id_movimento, id_invoice, data_movimento, valor,
       adiantamento)
VALUES (2, 1, TO_DATE('2024-03-01', 'YYYY-MM-DD'), 15000, 1);
INSERT INTO kavro_fin.movimento_contrato_cambio (id_movimento, id_invoice, data_movimento, valor,
       adiantamento)
VALUES (3, 1, TO_DATE('2024-05-10', 'YYYY-MM-DD'), 72867.96, 0);
INSERT INTO kavro_fin.movimento_contrato_cambio (id_movimento, id_invoice, data_movimento, valor,
       adiantamento)
VALUES (4, 3, TO_DATE('2024-03-25', 'YYYY-MM-DD'), 10000, 1);
INSERT INTO kavro_fin.movimento_contrato_cambio (id_movimento, id_invoice, data_movimento, valor,
       adiantamento)
VALUES (6, 7, TO_DATE('2024-05-20', 'YYYY-MM-DD'), 30000, 1);
