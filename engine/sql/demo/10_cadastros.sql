-- Demo data: companies (the builder lets the demo user see 1 to 4), countries, ports, currencies,
-- customers and products. Logos are loaded from logos/ as listed in logos.txt.

INSERT INTO kavro_fis.empresa (codigo_empresa, razao_social, cnpj)
VALUES (1, 'Brivanta Alimentos S.A.', '12.345.678/0001-90');
INSERT INTO kavro_fis.empresa (codigo_empresa, razao_social, cnpj)
VALUES (2, 'Frigorífico São João da Boa Ventura Ltda.', '23.456.789/0001-01');
INSERT INTO kavro_fis.empresa (codigo_empresa, razao_social, cnpj)
VALUES (3, 'Cooperativa Agroindustrial Vale Verde', '34.567.890/0001-12');
INSERT INTO kavro_fis.empresa (codigo_empresa, razao_social, cnpj)
VALUES (4, 'Exportadora Atlântica Ltda.', '45.678.901/0001-23');
INSERT INTO kavro_fis.empresa (codigo_empresa, razao_social, cnpj)
VALUES (5, 'Brivanta Logística Ltda.', '56.789.012/0001-34');

INSERT INTO kavro_fis.pais (id_pais, descricao, sigla) VALUES (1, 'Brasil', 'BRA');
INSERT INTO kavro_fis.pais (id_pais, descricao, sigla) VALUES (2, 'Japão', 'JPN');
INSERT INTO kavro_fis.pais (id_pais, descricao, sigla) VALUES (3, 'Arábia Saudita', 'SAU');
INSERT INTO kavro_fis.pais (id_pais, descricao, sigla) VALUES (4, 'Países Baixos', 'NLD');
INSERT INTO kavro_fis.pais (id_pais, descricao, sigla) VALUES (5, 'China', 'CHN');
INSERT INTO kavro_fis.pais (id_pais, descricao, sigla) VALUES (6, 'Emirados Árabes Unidos', 'ARE');
INSERT INTO kavro_fis.pais (id_pais, descricao, sigla) VALUES (7, 'Chile', 'CHL');
INSERT INTO kavro_fis.pais (id_pais, descricao, sigla) VALUES (8, 'África do Sul', 'ZAF');

INSERT INTO kavro_ven.porto (sequencial_porto, descricao) VALUES (1, 'Yokohama');
INSERT INTO kavro_ven.porto (sequencial_porto, descricao) VALUES (2, 'Jeddah Islamic Port');
INSERT INTO kavro_ven.porto (sequencial_porto, descricao) VALUES (3, 'Rotterdam');
INSERT INTO kavro_ven.porto (sequencial_porto, descricao) VALUES (4, 'Shanghai');
INSERT INTO kavro_ven.porto (sequencial_porto, descricao) VALUES (5, 'Jebel Ali');
INSERT INTO kavro_ven.porto (sequencial_porto, descricao) VALUES (6, 'San Antonio');
INSERT INTO kavro_ven.porto (sequencial_porto, descricao) VALUES (7, 'Durban');
INSERT INTO kavro_ven.porto (sequencial_porto, descricao) VALUES (8, 'Hong Kong');

INSERT INTO kavro_fin.indice (codigo_indice, cifra, descricao) VALUES (1, 'R$', 'Real');
INSERT INTO kavro_fin.indice (codigo_indice, cifra, descricao) VALUES (2, 'US$', 'Dólar americano');
INSERT INTO kavro_fin.indice (codigo_indice, cifra, descricao) VALUES (3, 'EUR', 'Euro');
INSERT INTO kavro_fin.indice (codigo_indice, cifra, descricao) VALUES (4, 'JPY', 'Iene');

INSERT INTO kavro_fin.cliente (codigo_cliente, razao_social, id_pais)
VALUES (101, 'Nippon Foods Trading Co., Ltd.', 2);
INSERT INTO kavro_fin.cliente (codigo_cliente, razao_social, id_pais)
VALUES (102, 'Mitsuwa Shoji K.K.', 2);
INSERT INTO kavro_fin.cliente (codigo_cliente, razao_social, id_pais)
VALUES (103, 'Al Watania Poultry Trading LLC', 3);
INSERT INTO kavro_fin.cliente (codigo_cliente, razao_social, id_pais)
VALUES (104, 'Rotterdam Cold Store B.V.', 4);
INSERT INTO kavro_fin.cliente (codigo_cliente, razao_social, id_pais)
VALUES (105, 'Shanghai Ocean Foods Co., Ltd.', 5);
INSERT INTO kavro_fin.cliente (codigo_cliente, razao_social, id_pais)
VALUES (106, 'Gulf Fresh Distribution FZE', 6);
INSERT INTO kavro_fin.cliente (codigo_cliente, razao_social, id_pais)
VALUES (107, 'Frigoríficos del Pacífico S.A.', 7);
INSERT INTO kavro_fin.cliente (codigo_cliente, razao_social, id_pais)
VALUES (108, 'Durban Meat Importers (Pty) Ltd', 8);

INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (1, '10.0101', 'FROZEN WHOLE CHICKEN 1.2 KG');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (2, '10.0205', 'FROZEN CHICKEN BREAST BONELESS SKINLESS');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (3, '10.0310', 'FROZEN CHICKEN LEG QUARTERS');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (4, '10.0412', 'FROZEN CHICKEN WINGS MID JOINT');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (5, '10.0520', 'FROZEN CHICKEN PAWS GRADE A');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (6, '10.0630', 'FROZEN CHICKEN GIZZARDS');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (7, '10.0740', 'FROZEN CHICKEN THIGH BONELESS');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (8, '20.0101', 'FROZEN PORK BELLY SKIN ON');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (9, '20.0150', 'FROZEN PORK LOIN BONELESS');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (10, '20.0230', 'FROZEN PORK SPARE RIBS');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (11, '30.0105', 'FROZEN BEEF STRIPLOIN');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (12, '30.0110', 'FROZEN BEEF TOPSIDE');
INSERT INTO kavro_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (99, '99.0001', 'DESCONTO COMERCIAL');
