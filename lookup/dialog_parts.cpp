#include "lookup/dialog_parts.h"

#include <QComboBox>
#include <QRadioButton>

#include "platform/db/dataset.h"
#include "platform/db/query.h"

namespace kavro::lookup {

TCaseMode CaseRadios::Mode() const {
    return CaseModeFor(upper->isChecked(), lower->isChecked());
}

CaseRadios MakeCaseRadios(QWidget* parent) {
    const auto make = [parent](const char* name, const QString& caption) {
        auto* radio = new QRadioButton(caption, parent);
        radio->setObjectName(QString::fromLatin1(name));
        return radio;
    };
    CaseRadios radios{make("RadioMaiuscula", QStringLiteral("&Maiúsculas")),
                      make("RadioMinuscula", QStringLiteral("Mi&núsculas")),
                      make("RadioIdentico", QStringLiteral("&Idêntico"))};
    radios.upper->setChecked(true);
    return radios;
}

QComboBox* MakeChoiceList(QWidget* parent, const QString& name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(false);
    return box;
}

void ChooseEntry(QComboBox& box, int position) {
    box.setCurrentIndex(position >= 1 && position <= box.count() ? position - 1 : -1);
}

void FillFieldNames(QComboBox& box, const platform::TDataSet& dataSet) {
    box.clear();
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        box.addItem(dataSet.Fields(i).FieldName());
    }
}

CloseOnExit::~CloseOnExit() {
    query_.Close();
}

}  // namespace kavro::lookup
