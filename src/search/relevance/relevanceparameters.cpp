/*
 * Fills the global tuning record from the section "Settings" of the profile and writes the tuning
 * numbers back. The method is settled first, because it decides which defaults stand in for absent
 * settings and how one of them is scaled. Each number then passes through the profile as a whole
 * number, fractions being multiplied by a scale. A flag in the record keeps later calls from
 * repeating this.
 */
#include "search/relevance/relevanceparameters.h"

#include <cmath>

#include "config/settings/profile.h"
#include "search/results/resultlist.h"

constinit RelevanceParameters globalRelevanceParameters;

namespace {

constexpr char kSection[] = "Settings";

/// Replaces the value by the setting, if there is one, and writes it back.
void synchronize(const char* key, int& value) {
    value = getProfileInt(kSection, key, value);
    writeProfileInt(kSection, key, value);
}

/// The setting is a whole number, `scale` times the value.
void synchronize(const char* key, double& value, double scale = 100) {
    // Rounds because a product such as 0.29 * 100 falls just below 29, and truncation would store
    // 28.
    int setting = static_cast<int>(std::lround(value * scale));
    synchronize(key, setting);
    value = setting / scale;
}

RelevanceParameters synchronizedParameters(bool tulm) {
    RelevanceParameters values = tulm ? RelevanceParameters::tulmDefaults() : RelevanceParameters{};
    synchronize("DistanceMalusDivisor", values.distanceMalusDivisor);
    synchronize("MaxDistanceMalus", values.maxDistanceMalus);
    synchronize("PhrasenBonus", values.phrasenBonus);
    synchronize("PhrasenBonusCount", values.phrasenBonusCount);
    synchronize("DistanceBonusCount", values.distanceBonusCount);
    synchronize("DistanceBonus", values.distanceBonus);
    synchronize("MaxDistanceRelevance", values.maxDistanceRelevance);
    synchronize("MaxDistance4Bonus", values.maxDistance4Bonus);
    synchronize("MorphologyMalus1", values.morphologyMalus[0]);
    synchronize("MorphologyMalus2", values.morphologyMalus[1]);
    synchronize("MorphologyMalus4", values.morphologyMalus[2]);
    synchronize("MorphologyMalus8", values.morphologyMalus[3]);
    synchronize("MediaMalusPromille", values.mediaMalusPromille);
    synchronize("FirstBaseValue", values.firstBaseValue);
    // Tulm's default of 5 is stored as 5, while the 0.09 of the other methods is stored as 9.
    synchronize("OtherBaseValue", values.otherBaseValue, tulm ? 1 : 100);
    synchronize("OtherBaseValueCount", values.otherBaseValueCount);
    synchronize("HeadingBaseValue", values.headingBaseValue);
    synchronize("MultipleHeadingBaseValue", values.multipleHeadingBaseValue);
    synchronize("SecondaryKeyBaseValue", values.secondaryKeyBaseValue);
    if (tulm) {
        synchronize("MultipleHeadingFixedValue", values.multipleHeadingFixedValue);
        synchronize("MultipleHeadingVariableValue", values.multipleHeadingVariableValue);
        synchronize("MultipleSecondaryKeyFixedValue", values.multipleSecondaryKeyFixedValue);
        synchronize("MultipleSecondaryKeyVariableValue", values.multipleSecondaryKeyVariableValue);
    }
    // Read but not written back, so this switch is not added to the settings here.
    values.relevanceLogging = getProfileInt(kSection, "RelevanceLogging", 0) != 0;
    return values;
}

}  // namespace

// With these values each further text hit is worth 5 / 10, or half, of the one before it (0.33,
// 0.165 and so on), and a full group of close words raises the relevance by a factor of 13 / 10 =
// 1.3 at most. Fields not set here keep their initial values.
RelevanceParameters RelevanceParameters::tulmDefaults() {
    RelevanceParameters values;
    values.phrasenBonusCount = 0;
    values.phrasenBonus = 0;
    values.distanceBonusCount = 10;
    values.distanceBonus = 13;
    values.maxDistanceRelevance = 70;
    values.maxDistance4Bonus = 50;
    values.maxDistanceMalus = 0;
    values.distanceMalusDivisor = 1;
    values.morphologyMalus = {3, 20, 30, 40};
    values.mediaMalusPromille = 50;
    values.firstBaseValue = 0.33;
    values.otherBaseValue = 5;
    values.otherBaseValueCount = 10;
    return values;
}

void readGlobalRelevanceParametersIfNecessary() {
    if (globalRelevanceParameters.settingsRead) return;

    int method = kRelevanceTulm;
    synchronize("RelevanceMethod", method);
    C_result_list::setRelevanceMethod(method);
    // This replaces the whole record, flag included, so the flag has to be set afterwards.
    globalRelevanceParameters = synchronizedParameters(method == kRelevanceTulm);
    globalRelevanceParameters.settingsRead = true;
}
