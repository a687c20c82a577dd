// A contract unit's life: its initialisation reads the unit's catalogue and registers it with the
// SOAP run time the first time it runs; a counter makes a repeated initialisation do nothing.
// Finalisation removes nothing from the registries (they go with the run time); once the run time
// has gone, the catalogues of finalised units are released.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "contracts/catalogue.h"

namespace kavro::contracts {

class ContractUnit {
  public:
    // `text` gives the unit's catalogue; it is read only when the unit initialises.
    ContractUnit(QString name, std::function<QString()> text);

    const QString& Name() const { return name_; }
    void Initialize();
    void Finalize();
    // Frees the catalogue of a unit no longer initialised. Call only when no registry refers to it.
    void ReleaseCatalogue();
    // The unit's catalogue since its last initialisation; null before the first.
    const Catalogue* Loaded() const { return catalogue_.get(); }

  private:
    QString name_;
    std::function<QString()> text_;
    int initCount_ = 0;
    std::unique_ptr<Catalogue> catalogue_;
};

// The fourteen contract units in the order the library initialises them.
const std::vector<ContractUnit*>& ContractUnits();
// A unit by name; null when there is none.
ContractUnit* FindContractUnit(const QString& name);
// Frees the catalogues of every finalised unit; runs after the SOAP run time's finalisation.
void ReleaseUnitCatalogues();

}  // namespace kavro::contracts
