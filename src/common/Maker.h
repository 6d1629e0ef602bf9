#pragma once

#include <QString>

// The maker's texts: the web address shown in the windows and the organisation, contact and SNMP private
// enterprise number written into every MIB. Kept in this one place so that a release for a maker changes
// only this file.
namespace Maker {
inline const QString kWebAddress = QStringLiteral("orbiter.example");
// 32473 is the enterprise number set aside for examples and documentation.
inline constexpr int kEnterpriseNumber = 32473;
inline const QString kOrganization = QStringLiteral("Orbiter - orbiter.example");
inline const QString kAddressLine1 = QStringLiteral("Orbiter Configurator Team");
inline const QString kAddressLine2 = QStringLiteral("Example Street 1, 00000 Example City");
inline const QString kCountry = QStringLiteral("Italy");
inline const QString kEmail = QStringLiteral("support@orbiter.example");
} // namespace Maker
