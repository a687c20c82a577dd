#include "lookup/rows_found.h"

#include "platform/db/dataset.h"
#include "platform/ui/exceptions.h"

namespace kavro::lookup {

TRowsFound RowsFound(platform::TDataSet& dataSet) {
    if (dataSet.IsEmpty()) {
        return TRowsFound::None;
    }
    dataSet.First();
    dataSet.Next();
    const bool one = dataSet.Eof();
    dataSet.First();
    return one ? TRowsFound::One : TRowsFound::Several;
}

void ConfirmSingleRow(platform::TDataSet& dataSet, const std::function<void()>& confirm) {
    switch (RowsFound(dataSet)) {
        case TRowsFound::None:
            return;
        case TRowsFound::One:
            confirm();
            return;
        case TRowsFound::Several:
            platform::Abort();
    }
}

}  // namespace kavro::lookup
