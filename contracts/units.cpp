// The contract units in the order the library initialises them: the order in which their service
// interfaces are registered.
#include "contracts/contract_unit.h"
#include "contracts/unit_catalogues.h"

namespace kavro::contracts {

// The units live in a function-local static array, so their addresses stay fixed for the rest of
// the program and pointers to them can be handed out.
const std::vector<ContractUnit*>& ContractUnits() {
    // Each unit holds its catalogue function, which is called only when the unit initialises. The
    // order of this array sets the order in which units register.
    static ContractUnit units[] = {
        {QStringLiteral("WSIntegracaoRavex"), WSIntegracaoRavexCatalogue},
        {QStringLiteral("WSIntegracaoSafeTrace"), WSIntegracaoSafeTraceCatalogue},
        {QStringLiteral("WS_CEP"), WS_CEPCatalogue},
        {QStringLiteral("WSCargas"), WSCargasCatalogue},
        {QStringLiteral("WSNFe"), WSNFeCatalogue},
        {QStringLiteral("WSCTe"), WSCTeCatalogue},
        {QStringLiteral("WSMDFe"), WSMDFeCatalogue},
        {QStringLiteral("InvoiceCareServices1"), InvoiceCareServices1Catalogue},
        {QStringLiteral("WS_MDE"), WS_MDECatalogue},
        {QStringLiteral("U_RoterizacaoVisilogWS"), U_RoterizacaoVisilogWSCatalogue},
        {QStringLiteral("ApisulLogProd"), ApisulLogProdCatalogue},
        {QStringLiteral("WS_PamCard"), WS_PamCardCatalogue},
        {QStringLiteral("U_AverbacaoSeguroATM"), U_AverbacaoSeguroATMCatalogue},
        {QStringLiteral("ApisulLog"), ApisulLogCatalogue},
    };
    // The lambda runs once, after the array exists, and copies the fourteen addresses in array
    // order.
    static const std::vector<ContractUnit*> list = [] {
        std::vector<ContractUnit*> out;
        for (ContractUnit& unit : units) {
            out.push_back(&unit);
        }
        return out;
    }();
    return list;
}

// A linear search using exact, case-sensitive comparison. An unknown name gives nullptr.
ContractUnit* FindContractUnit(const QString& name) {
    for (ContractUnit* unit : ContractUnits()) {
        if (unit->Name() == name) {
            return unit;
        }
    }
    return nullptr;
}

}  // namespace kavro::contracts
