-- Demo data: invoice 1005/2024, 120 product lines in three containers of 40 (a report of
-- three pages or more), and the 40 portion products it ships.

INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (201, '11.0101', 'FROZEN CHICKEN BREAST FILLET 1 KG IQF');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (202, '11.0102', 'FROZEN CHICKEN BREAST FILLET 2 KG IQF');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (203, '11.0103', 'FROZEN CHICKEN BREAST FILLET 5 KG CATERING');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (204, '11.0104', 'FROZEN CHICKEN BREAST FILLET 10 KG BULK');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (205, '11.0105', 'FROZEN CHICKEN BREAST FILLET 15 KG BULK');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (206, '11.0201', 'FROZEN CHICKEN INNER FILLET 1 KG IQF');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (207, '11.0202', 'FROZEN CHICKEN INNER FILLET 2 KG IQF');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (208, '11.0203', 'FROZEN CHICKEN INNER FILLET 5 KG CATERING');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (209, '11.0204', 'FROZEN CHICKEN INNER FILLET 10 KG BULK');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (210, '11.0205', 'FROZEN CHICKEN INNER FILLET 15 KG BULK');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (211, '11.0301', 'FROZEN CHICKEN THIGH BONELESS 1 KG IQF');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (212, '11.0302', 'FROZEN CHICKEN THIGH BONELESS 2 KG IQF');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (213, '11.0303', 'FROZEN CHICKEN THIGH BONELESS 5 KG CATERING');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (214, '11.0304', 'FROZEN CHICKEN THIGH BONELESS 10 KG BULK');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (215, '11.0305', 'FROZEN CHICKEN THIGH BONELESS 15 KG BULK');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (216, '11.0401', 'FROZEN CHICKEN DRUMSTICK 1 KG IQF');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (217, '11.0402', 'FROZEN CHICKEN DRUMSTICK 2 KG IQF');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (218, '11.0403', 'FROZEN CHICKEN DRUMSTICK 5 KG CATERING');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (219, '11.0404', 'FROZEN CHICKEN DRUMSTICK 10 KG BULK');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (220, '11.0405', 'FROZEN CHICKEN DRUMSTICK 15 KG BULK');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (221, '11.0501', 'FROZEN CHICKEN WING TIP 1 KG IQF');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (222, '11.0502', 'FROZEN CHICKEN WING TIP 2 KG IQF');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (223, '11.0503', 'FROZEN CHICKEN WING TIP 5 KG CATERING');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (224, '11.0504', 'FROZEN CHICKEN WING TIP 10 KG BULK');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (225, '11.0505', 'FROZEN CHICKEN WING TIP 15 KG BULK');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (226, '11.0601', 'FROZEN CHICKEN MID JOINT WING 1 KG IQF');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (227, '11.0602', 'FROZEN CHICKEN MID JOINT WING 2 KG IQF');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (228, '11.0603', 'FROZEN CHICKEN MID JOINT WING 5 KG CATERING');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (229, '11.0604', 'FROZEN CHICKEN MID JOINT WING 10 KG BULK');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (230, '11.0605', 'FROZEN CHICKEN MID JOINT WING 15 KG BULK');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (231, '11.0701', 'FROZEN CHICKEN LEG QUARTER 1 KG IQF');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (232, '11.0702', 'FROZEN CHICKEN LEG QUARTER 2 KG IQF');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (233, '11.0703', 'FROZEN CHICKEN LEG QUARTER 5 KG CATERING');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (234, '11.0704', 'FROZEN CHICKEN LEG QUARTER 10 KG BULK');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (235, '11.0705', 'FROZEN CHICKEN LEG QUARTER 15 KG BULK');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (236, '11.0801', 'FROZEN CHICKEN WHOLE LEG 1 KG IQF');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (237, '11.0802', 'FROZEN CHICKEN WHOLE LEG 2 KG IQF');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (238, '11.0803', 'FROZEN CHICKEN WHOLE LEG 5 KG CATERING');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (239, '11.0804', 'FROZEN CHICKEN WHOLE LEG 10 KG BULK');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (240, '11.0805', 'FROZEN CHICKEN WHOLE LEG 15 KG BULK');

INSERT INTO kavro_ven.container (id_container, id_invoice, numero_container) VALUES (20, 5, 'CMAU 700120-1');
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 1, 201, NULL, 'C', 20, 20, 20, 30, 18.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 2, 202, 'LOT 002 BREAST FILLET 2 KG IQF', 'P', 27, 27, 54, 67, 2.25);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 3, 203, 'LOT 003 BREAST FILLET 5 KG CATERING', 'P', 34, 34, 170, 187, 2.40);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 4, 204, 'LOT 004 BREAST FILLET 10 KG BULK', 'C', 41, 41, 410, 430, 21.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 5, 205, NULL, 'P', 48, 48, 720, 744, 2.70);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 6, 206, 'LOT 006 INNER FILLET 1 KG IQF', 'P', 55, 55, 55, 82, 2.85);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 7, 207, 'LOT 007 INNER FILLET 2 KG IQF', 'C', 62, 62, 124, 155, 24.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 8, 208, 'LOT 008 INNER FILLET 5 KG CATERING', 'P', 24, 24, 120, 132, 3.15);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 9, 209, NULL, 'P', 31, 31, 310, 325, 3.30);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 10, 210, 'LOT 010 INNER FILLET 15 KG BULK', 'C', 38, 38, 570, 589, 27.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 11, 211, 'LOT 011 THIGH BONELESS 1 KG IQF', 'P', 45, 45, 45, 67, 3.60);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 12, 212, 'LOT 012 THIGH BONELESS 2 KG IQF', 'P', 52, 52, 104, 130, 3.75);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 13, 213, NULL, 'C', 59, 59, 295, 324, 19.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 14, 214, 'LOT 014 THIGH BONELESS 10 KG BULK', 'P', 21, 21, 210, 220, 4.05);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 15, 215, 'LOT 015 THIGH BONELESS 15 KG BULK', 'P', 28, 28, 420, 434, 4.20);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 16, 216, 'LOT 016 DRUMSTICK 1 KG IQF', 'C', 35, 35, 35, 52, 22.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 17, 217, NULL, 'P', 42, 42, 84, 105, 4.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 18, 218, 'LOT 018 DRUMSTICK 5 KG CATERING', 'P', 49, 49, 245, 269, 2.10);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 19, 219, 'LOT 019 DRUMSTICK 10 KG BULK', 'C', 56, 56, 560, 588, 25.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 20, 220, 'LOT 020 DRUMSTICK 15 KG BULK', 'P', 63, 63, 945, 976, 2.40);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 21, 221, NULL, 'P', 25, 25, 25, 37, 2.55);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 22, 222, 'LOT 022 WING TIP 2 KG IQF', 'C', 32, 32, 64, 80, 28.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 23, 223, 'LOT 023 WING TIP 5 KG CATERING', 'P', 39, 39, 195, 214, 2.85);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 24, 224, 'LOT 024 WING TIP 10 KG BULK', 'P', 46, 46, 460, 483, 3.00);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 25, 225, NULL, 'C', 53, 53, 795, 821, 20.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 26, 226, 'LOT 026 MID JOINT WING 1 KG IQF', 'P', 60, 60, 60, 90, 3.30);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 27, 227, 'LOT 027 MID JOINT WING 2 KG IQF', 'P', 22, 22, 44, 55, 3.45);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 28, 228, 'LOT 028 MID JOINT WING 5 KG CATERING', 'C', 29, 29, 145, 159, 23.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 29, 229, NULL, 'P', 36, 36, 360, 378, 3.75);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 30, 230, 'LOT 030 MID JOINT WING 15 KG BULK', 'P', 43, 43, 645, 666, 3.90);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 31, 231, 'LOT 031 LEG QUARTER 1 KG IQF', 'C', 50, 50, 50, 75, 26.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 32, 232, 'LOT 032 LEG QUARTER 2 KG IQF', 'P', 57, 57, 114, 142, 4.20);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 33, 233, NULL, 'P', 64, 64, 320, 352, 4.35);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 34, 234, 'LOT 034 LEG QUARTER 10 KG BULK', 'C', 26, 26, 260, 273, 18.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 35, 235, 'LOT 035 LEG QUARTER 15 KG BULK', 'P', 33, 33, 495, 511, 2.10);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 36, 236, 'LOT 036 WHOLE LEG 1 KG IQF', 'P', 40, 40, 40, 60, 2.25);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 37, 237, NULL, 'C', 47, 47, 94, 117, 21.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 38, 238, 'LOT 038 WHOLE LEG 5 KG CATERING', 'P', 54, 54, 270, 297, 2.55);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 39, 239, 'LOT 039 WHOLE LEG 10 KG BULK', 'P', 61, 61, 610, 640, 2.70);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (20, 40, 240, 'LOT 040 WHOLE LEG 15 KG BULK', 'C', 23, 23, 345, 356, 24.50);

INSERT INTO kavro_ven.container (id_container, id_invoice, numero_container) VALUES (21, 5, 'CMAU 700137-4');
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 1, 201, NULL, 'P', 30, 30, 30, 45, 3.00);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 2, 202, 'LOT 042 BREAST FILLET 2 KG IQF', 'P', 37, 37, 74, 92, 3.15);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 3, 203, 'LOT 043 BREAST FILLET 5 KG CATERING', 'C', 44, 44, 220, 242, 27.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 4, 204, 'LOT 044 BREAST FILLET 10 KG BULK', 'P', 51, 51, 510, 535, 3.45);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 5, 205, NULL, 'P', 58, 58, 870, 899, 3.60);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 6, 206, 'LOT 046 INNER FILLET 1 KG IQF', 'C', 20, 20, 20, 30, 19.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 7, 207, 'LOT 047 INNER FILLET 2 KG IQF', 'P', 27, 27, 54, 67, 3.90);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 8, 208, 'LOT 048 INNER FILLET 5 KG CATERING', 'P', 34, 34, 170, 187, 4.05);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 9, 209, NULL, 'C', 41, 41, 410, 430, 22.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 10, 210, 'LOT 050 INNER FILLET 15 KG BULK', 'P', 48, 48, 720, 744, 4.35);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 11, 211, 'LOT 051 THIGH BONELESS 1 KG IQF', 'P', 55, 55, 55, 82, 4.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 12, 212, 'LOT 052 THIGH BONELESS 2 KG IQF', 'C', 62, 62, 124, 155, 25.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 13, 213, NULL, 'P', 24, 24, 120, 132, 2.25);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 14, 214, 'LOT 054 THIGH BONELESS 10 KG BULK', 'P', 31, 31, 310, 325, 2.40);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 15, 215, 'LOT 055 THIGH BONELESS 15 KG BULK', 'C', 38, 38, 570, 589, 28.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 16, 216, 'LOT 056 DRUMSTICK 1 KG IQF', 'P', 45, 45, 45, 67, 2.70);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 17, 217, NULL, 'P', 52, 52, 104, 130, 2.85);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 18, 218, 'LOT 058 DRUMSTICK 5 KG CATERING', 'C', 59, 59, 295, 324, 20.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 19, 219, 'LOT 059 DRUMSTICK 10 KG BULK', 'P', 21, 21, 210, 220, 3.15);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 20, 220, 'LOT 060 DRUMSTICK 15 KG BULK', 'P', 28, 28, 420, 434, 3.30);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 21, 221, NULL, 'C', 35, 35, 35, 52, 23.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 22, 222, 'LOT 062 WING TIP 2 KG IQF', 'P', 42, 42, 84, 105, 3.60);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 23, 223, 'LOT 063 WING TIP 5 KG CATERING', 'P', 49, 49, 245, 269, 3.75);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 24, 224, 'LOT 064 WING TIP 10 KG BULK', 'C', 56, 56, 560, 588, 26.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 25, 225, NULL, 'P', 63, 63, 945, 976, 4.05);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 26, 226, 'LOT 066 MID JOINT WING 1 KG IQF', 'P', 25, 25, 25, 37, 4.20);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 27, 227, 'LOT 067 MID JOINT WING 2 KG IQF', 'C', 32, 32, 64, 80, 18.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 28, 228, 'LOT 068 MID JOINT WING 5 KG CATERING', 'P', 39, 39, 195, 214, 4.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 29, 229, NULL, 'P', 46, 46, 460, 483, 2.10);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 30, 230, 'LOT 070 MID JOINT WING 15 KG BULK', 'C', 53, 53, 795, 821, 21.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 31, 231, 'LOT 071 LEG QUARTER 1 KG IQF', 'P', 60, 60, 60, 90, 2.40);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 32, 232, 'LOT 072 LEG QUARTER 2 KG IQF', 'P', 22, 22, 44, 55, 2.55);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 33, 233, NULL, 'C', 29, 29, 145, 159, 24.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 34, 234, 'LOT 074 LEG QUARTER 10 KG BULK', 'P', 36, 36, 360, 378, 2.85);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 35, 235, 'LOT 075 LEG QUARTER 15 KG BULK', 'P', 43, 43, 645, 666, 3.00);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 36, 236, 'LOT 076 WHOLE LEG 1 KG IQF', 'C', 50, 50, 50, 75, 27.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 37, 237, NULL, 'P', 57, 57, 114, 142, 3.30);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 38, 238, 'LOT 078 WHOLE LEG 5 KG CATERING', 'P', 64, 64, 320, 352, 3.45);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 39, 239, 'LOT 079 WHOLE LEG 10 KG BULK', 'C', 26, 26, 260, 273, 19.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (21, 40, 240, 'LOT 080 WHOLE LEG 15 KG BULK', 'P', 33, 33, 495, 511, 3.75);

INSERT INTO kavro_ven.container (id_container, id_invoice, numero_container) VALUES (22, 5, 'CMAU 700151-9');
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 1, 201, NULL, 'P', 40, 40, 40, 60, 3.90);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 2, 202, 'LOT 082 BREAST FILLET 2 KG IQF', 'C', 47, 47, 94, 117, 22.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 3, 203, 'LOT 083 BREAST FILLET 5 KG CATERING', 'P', 54, 54, 270, 297, 4.20);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 4, 204, 'LOT 084 BREAST FILLET 10 KG BULK', 'P', 61, 61, 610, 640, 4.35);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 5, 205, NULL, 'C', 23, 23, 345, 356, 25.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 6, 206, 'LOT 086 INNER FILLET 1 KG IQF', 'P', 30, 30, 30, 45, 2.10);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 7, 207, 'LOT 087 INNER FILLET 2 KG IQF', 'P', 37, 37, 74, 92, 2.25);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 8, 208, 'LOT 088 INNER FILLET 5 KG CATERING', 'C', 44, 44, 220, 242, 28.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 9, 209, NULL, 'P', 51, 51, 510, 535, 2.55);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 10, 210, 'LOT 090 INNER FILLET 15 KG BULK', 'P', 58, 58, 870, 899, 2.70);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 11, 211, 'LOT 091 THIGH BONELESS 1 KG IQF', 'C', 20, 20, 20, 30, 20.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 12, 212, 'LOT 092 THIGH BONELESS 2 KG IQF', 'P', 27, 27, 54, 67, 3.00);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 13, 213, NULL, 'P', 34, 34, 170, 187, 3.15);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 14, 214, 'LOT 094 THIGH BONELESS 10 KG BULK', 'C', 41, 41, 410, 430, 23.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 15, 215, 'LOT 095 THIGH BONELESS 15 KG BULK', 'P', 48, 48, 720, 744, 3.45);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 16, 216, 'LOT 096 DRUMSTICK 1 KG IQF', 'P', 55, 55, 55, 82, 3.60);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 17, 217, NULL, 'C', 62, 62, 124, 155, 26.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 18, 218, 'LOT 098 DRUMSTICK 5 KG CATERING', 'P', 24, 24, 120, 132, 3.90);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 19, 219, 'LOT 099 DRUMSTICK 10 KG BULK', 'P', 31, 31, 310, 325, 4.05);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 20, 220, 'LOT 100 DRUMSTICK 15 KG BULK', 'C', 38, 38, 570, 589, 18.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 21, 221, NULL, 'P', 45, 45, 45, 67, 4.35);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 22, 222, 'LOT 102 WING TIP 2 KG IQF', 'P', 52, 52, 104, 130, 4.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 23, 223, 'LOT 103 WING TIP 5 KG CATERING', 'C', 59, 59, 295, 324, 21.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 24, 224, 'LOT 104 WING TIP 10 KG BULK', 'P', 21, 21, 210, 220, 2.25);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 25, 225, NULL, 'P', 28, 28, 420, 434, 2.40);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 26, 226, 'LOT 106 MID JOINT WING 1 KG IQF', 'C', 35, 35, 35, 52, 24.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 27, 227, 'LOT 107 MID JOINT WING 2 KG IQF', 'P', 42, 42, 84, 105, 2.70);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 28, 228, 'LOT 108 MID JOINT WING 5 KG CATERING', 'P', 49, 49, 245, 269, 2.85);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 29, 229, NULL, 'C', 56, 56, 560, 588, 27.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 30, 230, 'LOT 110 MID JOINT WING 15 KG BULK', 'P', 63, 63, 945, 976, 3.15);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 31, 231, 'LOT 111 LEG QUARTER 1 KG IQF', 'P', 25, 25, 25, 37, 3.30);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 32, 232, 'LOT 112 LEG QUARTER 2 KG IQF', 'C', 32, 32, 64, 80, 19.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 33, 233, NULL, 'P', 39, 39, 195, 214, 3.60);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 34, 234, 'LOT 114 LEG QUARTER 10 KG BULK', 'P', 46, 46, 460, 483, 3.75);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 35, 235, 'LOT 115 LEG QUARTER 15 KG BULK', 'C', 53, 53, 795, 821, 22.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 36, 236, 'LOT 116 WHOLE LEG 1 KG IQF', 'P', 60, 60, 60, 90, 4.05);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 37, 237, NULL, 'P', 22, 22, 44, 55, 4.20);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 38, 238, 'LOT 118 WHOLE LEG 5 KG CATERING', 'C', 29, 29, 145, 159, 25.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 39, 239, 'LOT 119 WHOLE LEG 10 KG BULK', 'P', 36, 36, 360, 378, 4.50);
INSERT INTO kavro_ven.container_produto (id_container, sequencia, sequencial_produto,
       descricao_cliente, tipo_unidade, quantidade, quantidade_expedido, peso_expedido,
       peso_bruto_expedido, valor)
VALUES (22, 40, 240, 'LOT 120 WHOLE LEG 15 KG BULK', 'P', 43, 43, 645, 666, 2.10);

INSERT INTO kavro_fin.movimento_contrato_cambio (id_movimento, id_invoice, data_movimento, valor,
       adiantamento)
VALUES (5, 5, TO_DATE('2024-04-30', 'YYYY-MM-DD'), 50000, 1);
