// The field map of the bank-slip (boleto) registration service: five process-wide lists naming the
// JSON keys of the bill, its payer, the beneficiary, the bank account and the collection
// agreement, with the column of the host's data behind each bill key and each value's JSON type.
// Built at load and released at unload; nothing reads it.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kavro::contracts {

enum class TJSONTipoCampo {
    tpString,
    tpNumeric,
    tpInteger,
    tpBoolean,
    tpDate,
    tpDateTime,
    tpMoney
};

class TDeDadosParaJSON {
  public:
    TDeDadosParaJSON(QString ANomeColunaDataSet, QString ANomeColunaAPI,
                     TJSONTipoCampo ATipoDoCampoJSon);
    ~TDeDadosParaJSON();
    TDeDadosParaJSON(const TDeDadosParaJSON&) = delete;
    TDeDadosParaJSON& operator=(const TDeDadosParaJSON&) = delete;

    const QString& NomeColunaDataSet() const { return nomeColunaDataSet_; }
    void SetNomeColunaDataSet(const QString& value) { nomeColunaDataSet_ = value; }
    const QString& NomeColunaAPI() const { return nomeColunaAPI_; }
    void SetNomeColunaAPI(const QString& value) { nomeColunaAPI_ = value; }
    TJSONTipoCampo TipoDoCampoJSON() const { return tipoDoCampoJSON_; }
    void SetTipoDoCampoJSON(TJSONTipoCampo value) { tipoDoCampoJSON_ = value; }

    // Entries alive now.
    static int LiveCount();

  private:
    QString nomeColunaDataSet_;
    QString nomeColunaAPI_;
    TJSONTipoCampo tipoDoCampoJSON_;
};

// A text list of (key, entry) pairs in insertion order, unsorted, repeated keys kept. It owns its
// entries.
class TFieldMapList {
  public:
    int Count() const { return int(items_.size()); }
    const QString& Key(int index) const { return items_.at(index).first; }
    const TDeDadosParaJSON* Entry(int index) const { return items_.at(index).second.get(); }
    void Add(const QString& key, std::unique_ptr<TDeDadosParaJSON> entry);
    // Takes the entry of a pair out of the list, leaving the slot empty.
    std::unique_ptr<TDeDadosParaJSON> TakeEntry(int index);

  private:
    std::vector<std::pair<QString, std::unique_ptr<TDeDadosParaJSON>>> items_;
};

// The five lists; null before the map is built and after it is released.
const TFieldMapList* MapaTitulo();
const TFieldMapList* MapaTipoImpressao();
const TFieldMapList* MapaCedente();
const TFieldMapList* MapaConta();
const TFieldMapList* MapaConvenio();

// Builds the map once; a repeated build does nothing until the map is released.
void BuildFieldMap();

// Releases one entry at unload. May fail; the release goes on with the next entry.
using EntryRelease = std::function<void(std::unique_ptr<TDeDadosParaJSON>)>;
// Releases every entry and the five lists, in creation order; a failure while releasing one entry
// is swallowed. `release` stands for the plain release (tests pass one that fails).
void ReleaseFieldMap(const EntryRelease& release = {});

}  // namespace kavro::contracts
