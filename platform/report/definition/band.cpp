/*
 * Builds bands, their elements and groups as QObject children carrying object names, so each is
 * found by name and deleted with its parent.
 */
#include "platform/report/definition/band.h"

namespace kavro::platform {

TppComponent::TppComponent(TppBand& band, const QString& name) : QObject(&band), band_(band) {
    setObjectName(name);
}

TppBand::TppBand(QObject* parent, TppBandType type, const QString& name)
    : QObject(parent), type_(type) {
    setObjectName(name);
}

// A group makes its two bands from its own name: group "Group1" gets "Group1HeaderBand" and
// "Group1FooterBand".
TppGroup::TppGroup(QObject* parent, const QString& name, const QString& breakName)
    : QObject(parent),
      breakName_(breakName),
      header_(new TppBand(this, TppBandType::btGroupHeader, name + QStringLiteral("HeaderBand"))),
      footer_(new TppBand(this, TppBandType::btGroupFooter, name + QStringLiteral("FooterBand"))) {
    setObjectName(name);
}

}  // namespace kavro::platform
