/*
 * Converts a material index and a typed depth, each on its own, into the values kept for an
 * engraving.
 */
#include "data/DatabaseEngravingValues.h"

#include "data/CheckedMath.h"
#include "platform/error/AppError.h"

#include <QLocale>
#include <QString>

namespace Database {

std::string MaterialName(int32_t index) {
    const std::string digits = std::to_string(index);
    return "material" + (digits.size() < 2 ? "0" + digits : digits);
}

int32_t DepthTenths(const std::string& depthText) {
    bool ok = false;
    // The system locale decides the decimal sign; where that is a comma, "1,5" gives 15.
    const double depth = QLocale::system().toDouble(QString::fromStdString(depthText).trimmed(), &ok);
    if (!ok)
        throw AppError(ErrTypeMismatch, "Type mismatch: " + depthText);
    return CheckedMath::Round(depth * 10);
}

} // namespace Database
