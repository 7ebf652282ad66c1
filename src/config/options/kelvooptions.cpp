#include "config/options/kelvooptions.h"

CKelvoOptions::CKelvoOptions() : CKelvoOptions(kDefaultSection) {
    COptionsSearch::setGlobalOptions(&searchOptions);
}

CKelvoOptions::CKelvoOptions(std::string_view section) : sectionName(section) {
    clipboardOptions.SetSection(section);
    markerOptions.SetSection(section);
    picturesOptions.SetSection(section);
    windowsOptions.SetSection(section);
    searchOptions.SetSection(section);
}

CKelvoOptions::~CKelvoOptions() {
    if (COptionsSearch::getGlobalOptions() == &searchOptions)
        COptionsSearch::setGlobalOptions(nullptr);
}

bool CKelvoOptions::ReadOptions() {
    clipboardOptions.ReadOptions();
    markerOptions.ReadOptions();
    picturesOptions.ReadOptions();
    windowsOptions.ReadOptions();
    return searchOptions.ReadOptions();
}

bool CKelvoOptions::WriteOptions() const {
    clipboardOptions.WriteOptions();
    markerOptions.WriteOptions();
    picturesOptions.WriteOptions();
    windowsOptions.WriteOptions();
    return searchOptions.WriteOptions();
}

CKelvoOptions* globalKelvoOptions() {
    static CKelvoOptions* const options = new CKelvoOptions;
    return options;
}
