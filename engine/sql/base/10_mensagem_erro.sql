-- Readable Portuguese messages for the database errors a user of the host may meet. The error
-- dialog asks kavro.pkg_erro.mensagem_erro for the text of an error; unknown codes keep the
-- technical text.
INSERT INTO kavro.mensagem_erro (codigo_erro, mensagem) VALUES ('ORA-00001',
    'Registro já cadastrado: a operação repetiria uma chave que deve ser única.');
INSERT INTO kavro.mensagem_erro (codigo_erro, mensagem) VALUES ('ORA-00054',
    'O registro está bloqueado por outro usuário. Tente novamente em instantes.');
INSERT INTO kavro.mensagem_erro (codigo_erro, mensagem) VALUES ('ORA-00900',
    'Instrução SQL inválida.');
INSERT INTO kavro.mensagem_erro (codigo_erro, mensagem) VALUES ('ORA-00904',
    'A instrução SQL usa uma coluna ou rotina que não existe no banco de dados.');
INSERT INTO kavro.mensagem_erro (codigo_erro, mensagem) VALUES ('ORA-00933',
    'Instrução SQL mal terminada.');
INSERT INTO kavro.mensagem_erro (codigo_erro, mensagem) VALUES ('ORA-00942',
    'Tabela ou visão inexistente, ou sem permissão de acesso para o usuário.');
INSERT INTO kavro.mensagem_erro (codigo_erro, mensagem) VALUES ('ORA-01017',
    'Usuário ou senha inválidos: acesso negado.');
INSERT INTO kavro.mensagem_erro (codigo_erro, mensagem) VALUES ('ORA-01031',
    'O usuário não tem privilégio para esta operação.');
INSERT INTO kavro.mensagem_erro (codigo_erro, mensagem) VALUES ('ORA-01400',
    'Um campo obrigatório não foi informado.');
INSERT INTO kavro.mensagem_erro (codigo_erro, mensagem) VALUES ('ORA-01403',
    'Nenhum registro encontrado.');
INSERT INTO kavro.mensagem_erro (codigo_erro, mensagem) VALUES ('ORA-01422',
    'A consulta retornou mais de um registro onde se esperava apenas um.');
INSERT INTO kavro.mensagem_erro (codigo_erro, mensagem) VALUES ('ORA-01438',
    'Valor maior que a precisão permitida para o campo.');
INSERT INTO kavro.mensagem_erro (codigo_erro, mensagem) VALUES ('ORA-01722',
    'Número inválido.');
INSERT INTO kavro.mensagem_erro (codigo_erro, mensagem) VALUES ('ORA-01756',
    'Texto entre aspas não terminado na instrução SQL.');
INSERT INTO kavro.mensagem_erro (codigo_erro, mensagem) VALUES ('ORA-01830',
    'Data inválida: o texto não corresponde ao formato esperado.');
INSERT INTO kavro.mensagem_erro (codigo_erro, mensagem) VALUES ('ORA-01843',
    'Data inválida: mês inexistente.');
INSERT INTO kavro.mensagem_erro (codigo_erro, mensagem) VALUES ('ORA-01919',
    'Papel (role) de banco de dados inexistente.');
INSERT INTO kavro.mensagem_erro (codigo_erro, mensagem) VALUES ('ORA-01924',
    'O papel (role) não foi concedido ao usuário.');
INSERT INTO kavro.mensagem_erro (codigo_erro, mensagem) VALUES ('ORA-01979',
    'Senha do papel (role) de banco de dados inválida.');
INSERT INTO kavro.mensagem_erro (codigo_erro, mensagem) VALUES ('ORA-02291',
    'Registro relacionado não encontrado: verifique os códigos informados.');
INSERT INTO kavro.mensagem_erro (codigo_erro, mensagem) VALUES ('ORA-02292',
    'O registro não pode ser excluído porque há registros que dependem dele.');
INSERT INTO kavro.mensagem_erro (codigo_erro, mensagem) VALUES ('ORA-06550',
    'Erro na chamada de uma rotina do banco de dados.');
INSERT INTO kavro.mensagem_erro (codigo_erro, mensagem) VALUES ('ORA-12154',
    'Não foi possível localizar o banco de dados informado.');
INSERT INTO kavro.mensagem_erro (codigo_erro, mensagem) VALUES ('ORA-12899',
    'Valor maior que o tamanho do campo.');
