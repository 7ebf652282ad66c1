#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

/// The values of the setting "RelevanceMethod".
enum RelevanceMethod : int {
    kRelevanceZMD6WithPhrases = 0,
    kRelevanceZMD6 = 1,
    kRelevanceDorvasin = 2,
    kRelevanceTulm = 3,
};

/// How one entry came by its relevance.
struct RelevanceLoggingData {
    std::uint32_t entryPoint = 0;
    int bookId = 0;
    float relevance = 0;
    std::string details;
};

/// The tuning of the relevance methods. Each field has a setting of the same name. Bonuses and
/// maluses are in percent. The initial values are the defaults of every method but Tulm.
struct RelevanceParameters {
    /// The defaults of the method Tulm, which gives some fields a meaning of its own.
    static RelevanceParameters tulmDefaults();

    int phrasenBonusCount = 6;
    int phrasenBonus = 2;
    /// For Tulm, `distanceBonus` / `distanceBonusCount` is the factor for words that stand close.
    int distanceBonusCount = 6;
    int distanceBonus = 4;
    int maxDistanceRelevance = 100;
    int maxDistance4Bonus = 20;
    int maxDistanceMalus = 15;
    int distanceMalusDivisor = 20;
    /// For the match types 1, 2, 4 and 8.
    std::array<int, 4> morphologyMalus = {1, 3, 4, 5};
    int mediaMalusPromille = 1;

    /// What a term's first hit in the text is worth.
    double firstBaseValue = 0.20;
    /// What each further hit adds, and how many count. For Tulm, their quotient is the ratio of
    /// each hit's worth to that of the hit before.
    double otherBaseValue = 0.09;
    int otherBaseValueCount = 5;

    double headingBaseValue = 1.00;
    double multipleHeadingBaseValue = 0.99;
    double secondaryKeyBaseValue = 0.98;
    double multipleHeadingFixedValue = 0.50;
    double multipleHeadingVariableValue = 0.50;
    double multipleSecondaryKeyFixedValue = 0.50;
    double multipleSecondaryKeyVariableValue = 0.45;

    bool relevanceLogging = false;
    bool settingsRead = false;
    /// While logging is on, Dorvasin and Tulm add a record for each entry. The caller clears it.
    std::vector<RelevanceLoggingData> loggingData;
};

extern RelevanceParameters globalRelevanceParameters;

/// On its first call selects the method and fills `globalRelevanceParameters` from the settings,
/// and writes the values back so that the settings file shows what is in force.
void readGlobalRelevanceParametersIfNecessary();
