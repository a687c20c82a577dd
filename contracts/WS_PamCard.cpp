// The generic transaction service: one operation over a list of key/value fields.
#include "contracts/unit_catalogues.h"

namespace kavro::contracts {

QString WS_PamCardCatalogue() {
    return QStringLiteral(R"(
ns t transaction
arrayitems listed
array responseTO @t fieldTO
class requestTO @t
  context string 9
  fields responseTO 15 items=fields
class fieldTO @t
  key string 9
  value string 9

interface WSTransacional {A6A849BF-5D18-B19D-674A-39B261FB9539} @t enc=- action=- style=document ops=listed
op execute(arg0:requestTO) -> responseTO
method execute 9 return
param execute arg0 8
param execute return 8 [ArrayItemName="fields"]
)");
}

}  // namespace kavro::contracts
