// Runs the translator's fuzz target without libFuzzer: the seed statements as they are, then
// seeded random mutations of them (byte flips, cuts, splices, inserted SQL fragments) for a
// bounded time. Arguments: [seconds] [seed]. Exits 0 when every input ended cleanly; a fault
// aborts with the failing input on stderr.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

const std::vector<std::string>& seeds() {
    static const std::vector<std::string> list = {
        "select /*PRG# 351*/ codigo_empresa,\n       "
        "'('||to_char(codigo_empresa,'09')||') '||razao_social razao_social\nfrom "
        "kavro_fis.empresa\nwhere KAVRO.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1\norder by "
        "empresa.codigo_empresa",
        "select v.*, sum(v.total) over() total_invoice, round(((sum(v.total) over()) - "
        "v.Advanced),2) ballanced from ( Select imp.razao_social Importer, p.descricao "
        "Destination, nvl((select sum(t.valor) from kavro_fin.movimento_contrato_cambio t where "
        "t.id_invoice = i.id_invoice and t.adiantamento = 1),0) Advanced, "
        "round((nvl(decode(conp.tipo_unidade, 'P', conp.peso_expedido, "
        "conp.quantidade_expedido),conp.quantidade) * conp.valor),2) total from "
        "kavro_fin.cliente imp, kavro_fis.pais p, kavro_ven.invoice i, kavro_ven.ordem_venda ov, "
        "kavro_ven.container_produto conp where ov.pais_destino = p.id_pais (+) and "
        "ov.codigo_cliente = imp.codigo_cliente(+) and i.id_invoice = :id_invoice ) v order by "
        "v.id_invoice",
        "SELECT * FROM (\n select i.numero_invoice \"Numero Invoice\" from kavro_ven.invoice i "
        "\n)\n/* Clausula WHERE */\nWHERE Upper(\"Numero Invoice\") LIKE 'A''B%' \n/* Clausula "
        "ORDER BY */\nORDER BY \"Numero Invoice\"",
        "select user \"USER\" from dual",
        "SELECT SYSDATE \"Data\" FROM DUAL",
        "select KAVRO.PKG_KAVRO.Get_Empresa EMPRESA from dual",
        "select kavro.pkg_erro.mensagem_erro(:1) mensagem from dual",
        "BEGIN KAVRO.PKG_KAVRO.SET_EMPRESA(:empresa); END;",
        "BEGIN  KAVRO.SET_NLS_PARAMETERS;  DELETE KAVRO_FIS.X WHERE a = 'x;y';END;",
        "delete kavro.kavro_session where name like '*BDE*%'",
        "insert into t (a, b) values (:a, q'[it's]')",
        "update t x set x.a = case when b between 1 and 2 then 'y' else null end where c in "
        "(select d from u minus select e from w)",
        "with q as (select a from t) select count(distinct a), row_number() over (partition by a "
        "order by b desc rows between unbounded preceding and current row) from q, r where q.a = "
        "r.a(+) and r.f(+) = 1",
        "create table kavro_ven.t (a number(10,2) default 0 not null, b varchar2(20), c date)",
        "create global temporary table kavro_ven.g (a number primary key, b varchar2(20)) "
        "on commit preserve rows",
        "create index kavro_ven.ix on kavro_ven.t (a)",
        "select a from t where not exists (select 1 from u where u.x = t.x) and -a < 2 / 3",
        "select to_char(-1234.5, 'FMS9G990D00'), to_char(0.5, '09.9MI'), to_char(sysdate, "
        "'FMDay, DD \"de\" Month YYYY HH12:MI:SS A.M.'), to_date('8-mar-24 1:05 pm', "
        "'DD-MON-RR HH:MI AM'), substr('a\xc3\xa7\xc3\xa3o', -2, 1), round(2.675, 2), "
        "decode(1, '1', 'x', null), upper('\xc3\xa1') || lower(user) from dual",
        // Names that spell SQLite's own words for a syntax error are names, not syntax errors.
        "SELECT+A. \"Dataincomplete input\" FROM DUAL",
        "select \"near x: syntax error\" from dual",
        "select x from \"unrecognized token: y\"",
        // Everyday functions, rows and groups, joins by column name, arguments by name.
        "select lpad(b, 5, '0'), rpad(b, 3), instr(b, 'x', -1, 2), replace(b, 'x'), "
        "initcap(b), greatest(a, 2), least('a', b), nvl2(b, 1, 0), chr(65), "
        "translate(b, 'x', 'y'), concat(a, b), trim(leading '0' from b), ltrim(b, 'x'), "
        "rtrim(b) from t where rownum <= 2 order by a",
        "select rownum, a, (select c from u where u.a = t.a) from t where a = :a and rownum < 3",
        "select a, listagg(c, ',') within group (order by c desc nulls first) from u group by a "
        "having count(*) > 1",
        "select distinct b from t order by b",
        "select count(*), sum(a) over () from (select a from t) where rownum <= 1",
        "select * from t, u where t.a = u.a(+) and c(+) = 10",
        "select kavro.permissao_empresa(p_empresa => 1) from dual",
        "BEGIN KAVRO.PKG_KAVRO.SET_EMPRESA(p_empresa => :e); END;",
        // WITH chains, recursive WITH (one without an end), CASE in both forms.
        "with a as (select 1 n from dual), b as (select n + 1 n from a), c as (select n from b "
        "union all select n from a) select * from c where n in (select n from b)",
        "with r (n) as (select 1 from dual union all select n + 1 from r where n < 5) "
        "select n from r",
        "with r (n) as (select 1 from dual union all select n + 1 from r) select count(*) from r",
        "select case a when 1 then 'x' when 2 then 'y' else 'z' end, case when b is null then 0 "
        "when a > 1 then 1 end from t",
        // Texts at and past VARCHAR2's limit, and NUL characters.
        "select replace(replace(rpad('x', 4000, 'x'), 'x', 'xx'), 'x', 'xx'), "
        "lpad('\xc3\xa9', 5000, '\xc3\xa9'), rpad('a', 4000) || 'b', "
        "length('a' || chr(0) || 'b'), concat(rpad('x', 3000), rpad('y', 2000)) from dual",
        // Global temporary tables and roles.
        "create global temporary table kavro.gtt (a number, b varchar2(10)) on commit delete "
        "rows",
        "insert into kavro.gtt (a, b) select a, b from t",
        "drop table kavro.gtt",
        "SET ROLE NONE",
        "set role all",
    };
    return list;
}

const char* const kFragments[] = {
    "(+)",
    "'",
    "\"",
    "--",
    "/*",
    "*/",
    "(",
    ")",
    ",",
    ";",
    "||",
    ":p",
    "::",
    ":=",
    " and ",
    " or ",
    "select ",
    " from ",
    " where ",
    "dual",
    "sysdate",
    "user",
    "''",
    "q'{",
    "\xc3\xa7",
    "\xff",
    "begin ",
    " end;",
    "case ",
    " when ",
    " over (",
    "(select 1 from dual)",
    ".",
    "*",
    "rownum",
    " within group (order by a)",
    "=>",
    "trim(",
    " group by a",
    "listagg(",
    " having ",
    " union ",
    " distinct ",
    "count(*)",
    " order by 1",
    " group by 1",
    " with ",
    " as (",
    " union all ",
    "rpad(",
    "replace(",
    "length(",
    " then ",
    " else ",
    " end",
    "set role ",
    "global temporary table ",
};

std::string mutate(std::string input, std::mt19937& random) {
    const auto pick = [&](std::size_t n) {
        return n == 0 ? std::size_t{0}
                      : std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    const int edits = 1 + static_cast<int>(pick(4));
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = pick(input.size() + 1);
        switch (pick(5)) {
            case 0:  // flip a byte
                if (!input.empty()) {
                    input[pick(input.size())] = static_cast<char>(pick(256));
                }
                break;
            case 1:  // cut a piece
                input.erase(at, pick(16));
                break;
            case 2:  // insert a fragment of SQL
                input.insert(at, kFragments[pick(std::size(kFragments))]);
                break;
            case 3: {  // splice in a piece of another seed
                const std::string& other = seeds()[pick(seeds().size())];
                const std::size_t from = pick(other.size());
                input.insert(at, other.substr(from, pick(40)));
                break;
            }
            default:  // repeat a piece, which grows nesting
                input.insert(at, input.substr(at, pick(12)));
                break;
        }
    }
    return input;
}

void run(const std::string& input) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    const unsigned seed =
        argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 20240308u;
    std::mt19937 random(seed);
    std::vector<std::string> pool = seeds();
    // SET ROLE with a password made here, never one written in the source.
    std::string password;
    for (int i = 0; i < 29; ++i) {
        password += "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"[random() % 36];
    }
    pool.push_back("SET ROLE KAVRO_USER IDENTIFIED BY \"" + password + "\"");
    for (const std::string& s : pool) {
        run(s);
    }
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(seconds));
    std::size_t inputs = pool.size();
    while (std::chrono::steady_clock::now() < deadline && inputs < 200000) {
        std::string input = mutate(pool[inputs % pool.size()], random);
        run(input);
        if (pool.size() < 4096 && input.size() < 4096) {
            pool.push_back(std::move(input));  // mutations of mutations reach further
        }
        ++inputs;
    }
    std::printf("translator fuzz: %zu inputs, seed %u, no faults\n", inputs, seed);
    return 0;
}
