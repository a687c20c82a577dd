// The namespaces the contracts are registered under, from the short notation of the catalogues.
// The provider hosts of three services are deployment settings read from the environment.
#pragma once

#include <QString>

namespace kavro::contracts {

// Host (and port) of the fleet-monitoring provider, of the XML upload provider and of the
// transaction provider; "localhost" when the setting is absent.
inline constexpr char kFleetServiceHostSetting[] = "KAVRO_FLEET_SERVICE_HOST";
inline constexpr char kUploadServiceHostSetting[] = "KAVRO_UPLOAD_SERVICE_HOST";
inline constexpr char kTransactionServiceHostSetting[] = "KAVRO_TRANSACTION_SERVICE_HOST";

inline constexpr char kDataContractBase[] = "http://schemas.datacontract.org/2004/07/";
inline constexpr char kDotNetDefault[] = "http://tempuri.org/";
inline constexpr char kWcfArrays[] = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
inline constexpr char kWcfMessage[] = "http://schemas.microsoft.com/Message";

// dotnet, wcf-arrays, wcf-message, fleet, upload, transaction, "literal text", or a dotted
// data-contract name. Raises std::runtime_error for anything else.
QString NamespaceURI(const QString& notation);

}  // namespace kavro::contracts
