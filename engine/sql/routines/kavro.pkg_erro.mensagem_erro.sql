-- FUNCTION kavro.pkg_erro.mensagem_erro(p_texto VARCHAR2)
-- A readable message for an error text: the message of the first known error code that occurs in
-- the text (an error raised inside a routine carries several codes), or the text itself when it
-- holds no known code.
SELECT nvl((SELECT m.mensagem
              FROM kavro.mensagem_erro m
             WHERE instr(:p_texto, m.codigo_erro) =
                   (SELECT min(instr(:p_texto, c.codigo_erro))
                      FROM kavro.mensagem_erro c
                     WHERE instr(:p_texto, c.codigo_erro) > 0)),
           :p_texto)
  FROM dual;
