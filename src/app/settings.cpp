// SPDX-License-Identifier: MIT
#include "app/settings.h"

#include <QSettings>

namespace app {

namespace {
// Keeps settings as text in QSettings, opened anew for each call, so UserSettings itself holds no
// state. Changing either name below would put values already stored out of reach.
constexpr char kOrganisation[] = "Kymolane";
constexpr char kApplication[] = "kymolane";
QString qkey(std::string_view key) {
    // The length is passed because a string_view need not end in a zero.
    return QString::fromUtf8(key.data(), key.size());
}
}  // namespace

std::string UserSettings::value(std::string_view key) const {
    QSettings s(kOrganisation, kApplication);
    // A key never stored reads as an empty string, not as an error.
    return s.value(qkey(key)).toString().toStdString();
}

void UserSettings::setValue(std::string_view key, const std::string& value) {
    QSettings s(kOrganisation, kApplication);
    s.setValue(qkey(key), QString::fromStdString(value));
}

}  // namespace app
