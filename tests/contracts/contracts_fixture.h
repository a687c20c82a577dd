// The library's module initialisations run for each test (the SOAP run time, the contract units in
// order, the field map) and its finalisations after it.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <ostream>
#include <stdexcept>

#include "contracts/catalogue.h"
#include "contracts/contract_unit.h"
#include "platform/soap/soap_runtime.h"
#include "plugin/module_init.h"

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace kavro::contracts::test {

class ContractsTest : public ::testing::Test {
  protected:
    void SetUp() override { plugin::RunModuleInitializations(); }
    void TearDown() override { plugin::RunModuleFinalizations(); }

    static const Catalogue& Unit(const char* name) {
        const ContractUnit* unit = FindContractUnit(QLatin1String(name));
        if (!unit || !unit->Loaded()) {
            throw std::logic_error(std::string("no loaded unit ") + name);
        }
        return *unit->Loaded();
    }
    static const XSTypeInfo& Type(const char* unit, const char* name) {
        const XSTypeInfo* type = Unit(unit).FindType(QLatin1String(name));
        if (!type) {
            throw std::logic_error(std::string("no type ") + name + " in " + unit);
        }
        return *type;
    }
    static const ClassInfo& Class(const char* unit, const char* name) {
        const ClassInfo* type = Unit(unit).FindClass(QLatin1String(name));
        if (!type) {
            throw std::logic_error(std::string("no class ") + name + " in " + unit);
        }
        return *type;
    }
};

// The full namespace of a data-contract name.
inline QString DataContract(const char* dotted) {
    return QStringLiteral("http://schemas.datacontract.org/2004/07/") + QLatin1String(dotted);
}

}  // namespace kavro::contracts::test
