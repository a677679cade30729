/*
 * Translates a locale name into a Windows language identifier by binary search in a fixed table.
 * The table's order is checked at compile time, since the search relies on it, and a name without
 * an entry ends at kCustomLocaleId.
 */
#include "shell/LanguageSystem.h"

#include <QLocale>

#include <algorithm>
#include <array>

namespace Language {

namespace {

// The name is a view of a string literal, which lives as long as the program.
struct LocaleId {
    std::string_view locale;
    int32_t id;
};

// Sorted by locale name.
constexpr std::array kLocaleIds = {
    LocaleId{"ar_SA", 1025}, LocaleId{"bg_BG", 1026}, LocaleId{"cs_CZ", 1029},  LocaleId{"da_DK", 1030},
    LocaleId{"de_AT", 3079}, LocaleId{"de_CH", 2055}, LocaleId{"de_DE", 1031},  LocaleId{"de_LI", 5127},
    LocaleId{"de_LU", 4103}, LocaleId{"el_GR", 1032}, LocaleId{"en_AU", 3081},  LocaleId{"en_CA", 4105},
    LocaleId{"en_GB", 2057}, LocaleId{"en_IE", 6153}, LocaleId{"en_IN", 16393}, LocaleId{"en_NZ", 5129},
    LocaleId{"en_US", 1033}, LocaleId{"en_ZA", 7177}, LocaleId{"es_AR", 11274}, LocaleId{"es_ES", 3082},
    LocaleId{"es_MX", 2058}, LocaleId{"et_EE", 1061}, LocaleId{"fi_FI", 1035},  LocaleId{"fr_BE", 2060},
    LocaleId{"fr_CA", 3084}, LocaleId{"fr_CH", 4108}, LocaleId{"fr_FR", 1036},  LocaleId{"fr_LU", 5132},
    LocaleId{"he_IL", 1037}, LocaleId{"hr_HR", 1050}, LocaleId{"hu_HU", 1038},  LocaleId{"is_IS", 1039},
    LocaleId{"it_CH", 2064}, LocaleId{"it_IT", 1040}, LocaleId{"ja_JP", 1041},  LocaleId{"ko_KR", 1042},
    LocaleId{"lt_LT", 1063}, LocaleId{"lv_LV", 1062}, LocaleId{"nb_NO", 1044},  LocaleId{"nl_BE", 2067},
    LocaleId{"nl_NL", 1043}, LocaleId{"nn_NO", 2068}, LocaleId{"pl_PL", 1045},  LocaleId{"pt_BR", 1046},
    LocaleId{"pt_PT", 2070}, LocaleId{"ro_RO", 1048}, LocaleId{"ru_RU", 1049},  LocaleId{"sk_SK", 1051},
    LocaleId{"sl_SI", 1060}, LocaleId{"sv_FI", 2077}, LocaleId{"sv_SE", 1053},  LocaleId{"th_TH", 1054},
    LocaleId{"tr_TR", 1055}, LocaleId{"uk_UA", 1058}, LocaleId{"vi_VN", 1066},  LocaleId{"zh_CN", 2052},
    LocaleId{"zh_TW", 1028},
};

// The comparison is strict, so a locale entered twice fails as well as one out of order.
constexpr bool SortedByLocale() {
    for (std::size_t i = 1; i < kLocaleIds.size(); ++i) {
        if (!(kLocaleIds[i - 1].locale < kLocaleIds[i].locale)) {
            return false;
        }
    }
    return true;
}
// A new row in the wrong place stops the build; otherwise the binary search could miss entries
// that are present.
static_assert(SortedByLocale(), "kLocaleIds must be sorted by locale name");

} // namespace

int32_t LanguageIdOfLocale(std::string_view localeName) {
    // "de_DE.UTF-8" and "de_DE@euro" both become "de_DE"; with neither sign in the name, the whole
    // name is kept.
    const std::string_view name = localeName.substr(0, localeName.find_first_of(".@"));
    const auto found =
        std::lower_bound(kLocaleIds.begin(), kLocaleIds.end(), name,
                         [](const LocaleId& entry, std::string_view key) { return entry.locale < key; });
    // The search gives the first entry not less than the name, so equality must be tested: "de_BE"
    // lands on "de_CH" and is no match. The end test comes first because a name after "zh_TW"
    // leaves no entry to read.
    return found != kLocaleIds.end() && found->locale == name ? found->id : kCustomLocaleId;
}

int32_t SystemLanguageId() {
    // QLocale names a locale as language, underscore and territory, the form of the table's keys.
    return LanguageIdOfLocale(QLocale::system().name().toStdString());
}

} // namespace Language
