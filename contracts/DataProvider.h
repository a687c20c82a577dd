// The seven generic data-provider operations with which the postal-code and invoice-lookup
// services begin, as catalogue lines.
#pragma once

#include <QString>

namespace kavro::contracts {

inline QString DataProviderOperations() {
    return QStringLiteral(R"(
op AS_ApplyUpdates(ProviderName:WideString, Delta:Variant, MaxErrors:Integer, var OwnerData:Variant, out ErrorCount:Integer) -> Variant
op AS_GetRecords(ProviderName:WideString, Count:Integer, Options:Integer, CommandText:WideString, var Params:Variant, var OwnerData:Variant, out RecsOut:Integer) -> Variant
op AS_DataRequest(ProviderName:WideString, Data:Variant) -> Variant
op AS_GetProviderNames() -> Variant
op AS_GetParams(ProviderName:WideString, var OwnerData:Variant) -> Variant
op AS_RowRequest(ProviderName:WideString, Row:Variant, RequestType:Integer, var OwnerData:Variant) -> Variant
op AS_Execute(ProviderName:WideString, CommandText:WideString, var Params:Variant, var OwnerData:Variant) -> -
)");
}

}  // namespace kavro::contracts
