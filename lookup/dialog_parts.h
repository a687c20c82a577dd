// Pieces the lookup dialogs share: the case-mode radio buttons, the choice of a list entry by a
// caller's position, the list of a result's field names, and the guard that closes the query
// however a call ends.
#pragma once

#include <QString>

#include "lookup/search_text.h"

class QComboBox;
class QRadioButton;
class QWidget;

namespace kavro::platform {
class TDataSet;
class TQuery;
}  // namespace kavro::platform

namespace kavro::lookup {

// "&Maiúsculas" (selected), "Mi&núsculas", "&Idêntico", named as the dialogs name them.
struct CaseRadios {
    QRadioButton* upper = nullptr;
    QRadioButton* lower = nullptr;
    QRadioButton* asTyped = nullptr;

    TCaseMode Mode() const;
};
CaseRadios MakeCaseRadios(QWidget* parent);

// The drop-down lists of the search bar: no typing.
QComboBox* MakeChoiceList(QWidget* parent, const QString& name);

// Chooses entry `position` (from 1) of `box`; a position outside the list chooses none.
void ChooseEntry(QComboBox& box, int position);

// Fills `box` with the names of all fields of the open data set, in field order.
void FillFieldNames(QComboBox& box, const platform::TDataSet& dataSet);

// Closes the query however a call of Open ends, so no result set stays open between calls.
class CloseOnExit {
  public:
    explicit CloseOnExit(platform::TQuery& query) : query_(query) {}
    ~CloseOnExit();
    CloseOnExit(const CloseOnExit&) = delete;
    CloseOnExit& operator=(const CloseOnExit&) = delete;

  private:
    platform::TQuery& query_;
};

}  // namespace kavro::lookup
