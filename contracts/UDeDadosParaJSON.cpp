#include "contracts/UDeDadosParaJSON.h"

#include <array>

namespace kavro::contracts {

namespace {

// The five lists in creation order, which is also their release order.
enum ListIndex { kTitulo, kTipoImpressao, kCedente, kConta, kConvenio, kListCount };

std::array<std::unique_ptr<TFieldMapList>, kListCount>& Lists() {
    static std::array<std::unique_ptr<TFieldMapList>, kListCount> lists;
    return lists;
}

int liveEntries = 0;

using enum TJSONTipoCampo;

struct TituloRow {
    const char* column;  // empty: the key has no source column
    const char* apiKey;
    TJSONTipoCampo type;
};

// The bill's keys in the order the service expects them.
constexpr TituloRow kTituloRows[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco", tpString},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString},
    {"EMAIL_FINANCEIRO", "SacadoEmail", tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString},
    {"BAIRRO", "SacadoEnderecoBairro", tpString},
    {"CEP", "SacadoEnderecoCep", tpString},
    {"CIDADE", "SacadoEnderecoCidade", tpString},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString},
    {"ENDERECO", "SacadoEnderecoLogradouro", tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
    {"UF", "SacadoEnderecoUf", tpString},
    {"NOME_CLIENTE", "SacadoNome", tpString},
    {"SacadoTelefone", "SacadoTelefone", tpString},
    {"SacadoCelular", "SacadoCelular", tpString},
    {"DATA_EMISSAO", "TituloDataEmissao", tpString},
    {"DATA_VENCIMENTO", "TituloDataVencimento", tpString},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString},
    {"NUMERO_TITULO", "TituloNumeroDocumento", tpString},
    {"VALOR", "TituloValor", tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite", tpString},
    {"TituloDocEspecie", "TituloDocEspecie", tpString},
    {"", "TituloCodDesconto", tpString},
    {"DATA_DESCONTO", "TituloDataDesconto", tpString},
    {"DESCONTO", "TituloValorDescontoTaxa", tpString},
    {"", "TituloCodDesconto2", tpString},
    {"", "TituloDataDesconto2", tpString},
    {"", "TituloValorDescontoTaxa2", tpString},
    {"", "TituloCodigoJuros", tpString},
    {"", "TituloDataJuros", tpString},
    {"", "TituloValorJuros", tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", tpString},
    {"TituloDataMulta", "TituloDataMulta", tpString},
    {"MULTA", "TituloValorMultaTaxa", tpString},
    {"CODIGO_PROTESTO", "titulocodprotesto", tpString},
    {"DIAS_PROTESTO", "TituloPrazoProtesto", tpString},
    {"", "TituloCodBaixaDevolucao", tpString},
    {"", "TituloPrazoBaixa", tpString},
    {"", "TituloSacadorAvalista", tpString},
    {"", "TituloSacadorAvalistaEndereco", tpString},
    {"", "TituloSacadorAvalistaCidade", tpString},
    {"", "TituloSacadorAvalistaCEP", tpString},
    {"", "TituloSacadorAvalistaUF", tpString},
    {"", "TituloInscricaoSacadorAvalista", tpString},
    {"", "TituloEmissaoBoleto", tpString},
    {"", "TituloCategoria", tpString},
    {"", "TituloPostagemBoleto", tpString},
    {"", "TituloCodEmissaoBloqueto", tpString},
    {"", "TituloOutrosAcrescimos", tpString},
    {"", "TituloInformacoesAdicionais", tpString},
    {"", "TituloInstrucoes", tpString},
    {"", "TituloParcela", tpString},
    {"", "TituloVariacaoCarteira", tpString},
    {"", "TituloCodigoReferencia", tpString},
    {"", "TituloTipoCobranca", tpString},
    {"hibrido", "hibrido", tpBoolean},
};

struct KeyRow {
    const char* key;
    TJSONTipoCampo type;
};

constexpr KeyRow kCedenteKeys[] = {
    {"CedenteRazaoSocial", tpString},
    {"CedenteNomeFantasia", tpString},
    {"CedenteCPFCNPJ", tpString},
    {"CedenteEnderecoLogradouro", tpString},
    {"CedenteEnderecoNumero", tpString},
    {"CedenteEnderecoComplemento", tpString},
    {"CedenteEnderecoBairro", tpString},
    {"CedenteEnderecoCEP", tpString},
    {"CedenteEnderecoCidadeIBGE", tpString},
    {"CedenteTelefone", tpString},
    {"CedenteEmail", tpString},
};

constexpr KeyRow kContaKeys[] = {
    {"ContaCodigoBanco", tpString},        {"ContaAgencia", tpString},
    {"ContaAgenciaDV", tpString},          {"ContaNumero", tpString},
    {"ContaNumeroDV", tpString},           {"ContaTipo", tpString},
    {"ContaCodigoBeneficiario", tpString}, {"ContaCodigoEmpresa", tpString},
    {"ContaValidacaoAtiva", tpBoolean},    {"ContaImpressaoAtualizada", tpBoolean},
};

constexpr KeyRow kConvenioKeys[] = {
    {"ConvenioNumero", tpString},
    {"ConvenioDescricao", tpString},
    {"ConvenioCarteira", tpString},
    {"ConvenioEspecie", tpString},
    {"ConvenioPadraoCNAB", tpString},
    {"ConvenioReiniciarDiariamente", tpBoolean},
    {"ConvenioNumeroRemessa", tpString},
    {"ConvenioUtilizaVan", tpBoolean},
    {"Conta", tpInteger},
    {"ConvenioDensidaDeRemessa", tpInteger},
    {"ConvenioApiId", tpString},
    {"ConvenioApiKey", tpString},
    {"ConvenioApiSecret", tpString},
    {"ConvenioEstacao", tpString},
    {"ConvenioNossoNumeroBanco", tpBoolean},
};

template <std::size_t N>
std::unique_ptr<TFieldMapList> KeyOnlyList(const KeyRow (&rows)[N]) {
    auto list = std::make_unique<TFieldMapList>();
    for (const KeyRow& row : rows) {
        list->Add(QLatin1String(row.key),
                  std::make_unique<TDeDadosParaJSON>(QString(), QString(), row.type));
    }
    return list;
}

}  // namespace

TDeDadosParaJSON::TDeDadosParaJSON(QString ANomeColunaDataSet, QString ANomeColunaAPI,
                                   TJSONTipoCampo ATipoDoCampoJSon)
    : nomeColunaDataSet_(std::move(ANomeColunaDataSet)),
      nomeColunaAPI_(std::move(ANomeColunaAPI)),
      tipoDoCampoJSON_(ATipoDoCampoJSon) {
    ++liveEntries;
}

TDeDadosParaJSON::~TDeDadosParaJSON() {
    --liveEntries;
}

int TDeDadosParaJSON::LiveCount() {
    return liveEntries;
}

void TFieldMapList::Add(const QString& key, std::unique_ptr<TDeDadosParaJSON> entry) {
    items_.emplace_back(key, std::move(entry));
}

std::unique_ptr<TDeDadosParaJSON> TFieldMapList::TakeEntry(int index) {
    return std::move(items_.at(index).second);
}

const TFieldMapList* MapaTitulo() {
    return Lists()[kTitulo].get();
}

const TFieldMapList* MapaTipoImpressao() {
    return Lists()[kTipoImpressao].get();
}

const TFieldMapList* MapaCedente() {
    return Lists()[kCedente].get();
}

const TFieldMapList* MapaConta() {
    return Lists()[kConta].get();
}

const TFieldMapList* MapaConvenio() {
    return Lists()[kConvenio].get();
}

void BuildFieldMap() {
    auto& lists = Lists();
    if (lists[kTitulo]) {
        return;
    }
    auto titulo = std::make_unique<TFieldMapList>();
    for (const TituloRow& row : kTituloRows) {
        const QString column = QLatin1String(row.column);
        titulo->Add(column, std::make_unique<TDeDadosParaJSON>(column, QLatin1String(row.apiKey),
                                                               row.type));
    }
    lists[kTitulo] = std::move(titulo);
    auto tipoImpressao = std::make_unique<TFieldMapList>();
    tipoImpressao->Add(
        QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"),
        std::make_unique<TDeDadosParaJSON>(QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"),
                                           QStringLiteral("TipoImpressao"), tpInteger));
    lists[kTipoImpressao] = std::move(tipoImpressao);
    lists[kCedente] = KeyOnlyList(kCedenteKeys);
    lists[kConta] = KeyOnlyList(kContaKeys);
    lists[kConvenio] = KeyOnlyList(kConvenioKeys);
}

void ReleaseFieldMap(const EntryRelease& release) {
    for (std::unique_ptr<TFieldMapList>& global : Lists()) {
        if (!global) {
            continue;
        }
        TFieldMapList* list = global.get();
        for (int i = 0; i < list->Count(); ++i) {
            std::unique_ptr<TDeDadosParaJSON> entry = list->TakeEntry(i);
            try {
                if (release) {
                    release(std::move(entry));
                }
            } catch (...) {
                // One entry failing to go must not keep the others (or the list) alive.
            }
        }
        // Clear the process-wide reference, then release the list.
        std::unique_ptr<TFieldMapList> released = std::move(global);
    }
}

}  // namespace kavro::contracts
