#pragma once

#include <string>

#include "install/dialoglogic.h"

/// The licence of a medium, with the lines of each paragraph joined. Texts are Latin-1.
class InstallShowLicense final : public InstallDialogLogic {
public:
    explicit InstallShowLicense(const std::string& path);

    int showModalUIDialog() override;

    /// True when the file could not be read.
    bool error() const { return error_; }
    const std::string& getLicenseText() const { return text_; }
    /// What a first line that begins with '%' holds. It is not part of the text.
    const std::string& header() const { return header_; }

private:
    void takeHeader();

    bool error_ = false;
    std::string text_;
    std::string header_;
};
