// The catalogue text of each contract unit, one function per unit (each in the unit's own file).
#pragma once

#include <QString>

namespace kavro::contracts {

// The namespace aliases the four freight-management catalogues share.
QString FreightNamespaceAliases();
QString WSCargasCatalogue();
QString WSNFeCatalogue();
QString WSCTeCatalogue();
QString WSMDFeCatalogue();
QString ApisulLogCatalogue();
QString ApisulLogProdCatalogue();
QString WSIntegracaoRavexCatalogue();
QString WS_PamCardCatalogue();
QString WS_CEPCatalogue();
QString WS_MDECatalogue();
QString InvoiceCareServices1Catalogue();
QString WSIntegracaoSafeTraceCatalogue();
QString U_RoterizacaoVisilogWSCatalogue();
QString U_AverbacaoSeguroATMCatalogue();

}  // namespace kavro::contracts
