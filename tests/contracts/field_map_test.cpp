// The bank-slip field map: built at load with its five lists in insertion order, released at
// unload even when releasing an entry fails.
#include "contracts/UDeDadosParaJSON.h"
#include "contracts_fixture.h"

namespace kavro::contracts::test {
namespace {

using enum TJSONTipoCampo;

// One position of a field-map list, flattened for comparison: the list's key at that index plus
// the dataset column, API name and JSON type its entry holds.
struct Pair {
    QString key;
    QString column;
    QString apiKey;
    TJSONTipoCampo type;
};

// Walks the list by index from 0 to Count() - 1, so the result keeps the list's insertion order.
// The list pointer is dereferenced directly, so the map must be built when this is called.
std::vector<Pair> Pairs(const TFieldMapList* list) {
    std::vector<Pair> out;
    for (int i = 0; i < list->Count(); ++i) {
        const TDeDadosParaJSON* entry = list->Entry(i);
        out.push_back({list->Key(i), entry->NomeColunaDataSet(), entry->NomeColunaAPI(),
                       entry->TipoDoCampoJSON()});
    }
    return out;
}

// The five counts add up to 96 (59 + 1 + 11 + 10 + 15), which is what the live-entry count must
// equal after one build.
TEST_F(ContractsTest, LoadingBuildsTheFiveListsWithTheirCounts) {
    ASSERT_NE(MapaTitulo(), nullptr);
    EXPECT_EQ(MapaTitulo()->Count(), 59);
    EXPECT_EQ(MapaTipoImpressao()->Count(), 1);
    EXPECT_EQ(MapaCedente()->Count(), 11);
    EXPECT_EQ(MapaConta()->Count(), 10);
    EXPECT_EQ(MapaConvenio()->Count(), 15);
    EXPECT_EQ(TDeDadosParaJSON::LiveCount(), 96);
}

// Keys are kept even when empty, so the 59 pairs include several with the same empty key. For that
// reason the test reads entries by position, not by key.
TEST_F(ContractsTest, TheBillListKeepsItsOrderAndItsEmptyKeys) {
    const auto titulo = Pairs(MapaTitulo());
    int empty = 0;
    for (const Pair& pair : titulo) {
        // The key of each pair is its entry's dataset column.
        EXPECT_EQ(pair.key, pair.column);
        // Adding the bool counts each empty key as 1.
        empty += pair.key.isEmpty();
    }
    EXPECT_EQ(empty, 26);
    // Spot checks spread across the bill list. They include the two empty-column rows at 25 and
    // 57, whose API names are still set, and the last row at 58.
    const struct {
        int index;
        const char* column;
        const char* apiKey;
        TJSONTipoCampo type;
    } rows[] = {
        {0, "LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
        {13, "SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
        {22, "VALOR", "TituloValor", tpMoney},
        {25, "", "TituloCodDesconto", tpString},
        {27, "DESCONTO", "TituloValorDescontoTaxa", tpString},
        {37, "CODIGO_PROTESTO", "titulocodprotesto", tpString},
        {57, "", "TituloTipoCobranca", tpString},
        {58, "hibrido", "hibrido", tpBoolean},
    };
    // Each check streams the index, so a failing row reports its position.
    for (const auto& row : rows) {
        EXPECT_EQ(titulo[row.index].column, QLatin1String(row.column)) << row.index;
        EXPECT_EQ(titulo[row.index].apiKey, QLatin1String(row.apiKey)) << row.index;
        EXPECT_EQ(titulo[row.index].type, row.type) << row.index;
    }
    const auto impressao = Pairs(MapaTipoImpressao());
    EXPECT_EQ(impressao[0].key, QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"));
    EXPECT_EQ(impressao[0].column, QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"));
    EXPECT_EQ(impressao[0].apiKey, QStringLiteral("TipoImpressao"));
    EXPECT_EQ(impressao[0].type, tpInteger);
}

// These three lists carry keys only: every entry has an empty column and an empty API name, and
// only its type is set. nonText gives the indexes whose type is not tpString, matched by position
// with nonTextTypes.
TEST_F(ContractsTest, TheKeyOnlyListsHoldEmptyEntriesOfTheKeysType) {
    const struct {
        const TFieldMapList* list;
        const char* first;
        const char* last;
        std::vector<int> nonText;  // indexes of keys that are not tpString
        std::vector<TJSONTipoCampo> nonTextTypes;
    } rows[] = {
        {MapaCedente(), "CedenteRazaoSocial", "CedenteEmail", {}, {}},
        {MapaConta(),
         "ContaCodigoBanco",
         "ContaImpressaoAtualizada",
         {8, 9},
         {tpBoolean, tpBoolean}},
        {MapaConvenio(),
         "ConvenioNumero",
         "ConvenioNossoNumeroBanco",
         {5, 7, 8, 9, 14},
         {tpBoolean, tpBoolean, tpInteger, tpInteger, tpBoolean}},
    };
    for (const auto& row : rows) {
        const auto pairs = Pairs(row.list);
        EXPECT_EQ(pairs.front().key, QLatin1String(row.first));
        EXPECT_EQ(pairs.back().key, QLatin1String(row.last));
        for (int i = 0; i < int(pairs.size()); ++i) {
            EXPECT_TRUE(pairs[i].column.isEmpty());
            EXPECT_TRUE(pairs[i].apiKey.isEmpty());
            // Looks up i among the non-text indexes. For the Convenio row, i = 8 is found at
            // offset 2, so the expected type is nonTextTypes[2], which is tpInteger. Any index not
            // listed expects tpString.
            const auto at = std::find(row.nonText.begin(), row.nonText.end(), i);
            const TJSONTipoCampo expected =
                at == row.nonText.end() ? tpString : row.nonTextTypes[at - row.nonText.begin()];
            EXPECT_EQ(pairs[i].type, expected) << pairs[i].key.toStdString();
        }
    }
    // Index 8 of the Convenio list, its first tpInteger entry, is keyed "Conta".
    EXPECT_EQ(MapaConvenio()->Key(8), QStringLiteral("Conta"));
}

// Building while the map already exists keeps the same list object and makes no new entries, so
// the live count stays at 96.
TEST_F(ContractsTest, ASecondBuildAddsNothing) {
    const TFieldMapList* titulo = MapaTitulo();
    BuildFieldMap();
    EXPECT_EQ(MapaTitulo(), titulo);
    EXPECT_EQ(TDeDadosParaJSON::LiveCount(), 96);
}

// The callback takes ownership of each entry. It throws on calls 3, 13, …, 93, which is ten
// throws. The release must still visit all 96 entries, leave none alive and reset all five lists
// to null.
TEST_F(ContractsTest, ReleasingGoesOnPastAnEntryThatFailsToGo) {
    int calls = 0;
    ReleaseFieldMap([&calls](std::unique_ptr<TDeDadosParaJSON> entry) {
        if (++calls % 10 == 3) {
            throw std::runtime_error("cannot release " + entry->NomeColunaAPI().toStdString());
        }
    });
    EXPECT_EQ(calls, 96);
    EXPECT_EQ(TDeDadosParaJSON::LiveCount(), 0);
    EXPECT_EQ(MapaTitulo(), nullptr);
    EXPECT_EQ(MapaTipoImpressao(), nullptr);
    EXPECT_EQ(MapaCedente(), nullptr);
    EXPECT_EQ(MapaConta(), nullptr);
    EXPECT_EQ(MapaConvenio(), nullptr);
    // Once everything is released, a default release finds nothing to do, and a later build
    // restores all 96 entries.
    ReleaseFieldMap();  // nothing left to release
    BuildFieldMap();    // a later load builds it again
    EXPECT_EQ(TDeDadosParaJSON::LiveCount(), 96);
}

// Each setter overwrites its own field only, and an empty QString is stored as empty. The last
// check pins tpMoney's ordinal at 6, so reordering the enumeration fails here.
TEST_F(ContractsTest, AnEntryKeepsWhatIsWrittenToIt) {
    TDeDadosParaJSON entry(QStringLiteral("VALOR"), QStringLiteral("TituloValor"), tpMoney);
    entry.SetNomeColunaDataSet(QStringLiteral("VALOR_TOTAL"));
    entry.SetNomeColunaAPI(QString());
    entry.SetTipoDoCampoJSON(tpNumeric);
    EXPECT_EQ(entry.NomeColunaDataSet(), QStringLiteral("VALOR_TOTAL"));
    EXPECT_TRUE(entry.NomeColunaAPI().isEmpty());
    EXPECT_EQ(entry.TipoDoCampoJSON(), tpNumeric);
    EXPECT_EQ(int(tpMoney), 6);
}

}  // namespace
}  // namespace kavro::contracts::test
