#pragma once

#include <string>
#include <string_view>

#include "install/dialoglogic.h"

/// The folder of the medium. It starts as the one that was used last.
class InstallSrcPath final : public InstallDialogLogic {
public:
    InstallSrcPath();

    int showModalUIDialog() override;

    const std::string& installSrcPath() const { return folder_; }
    /// Also stores it in the settings.
    void setInstallSrcPath(std::string_view folder);

    static const char* installFilter() { return "Installation (*.inf *.INF)"; }
    static const char* defaultInstallExtension() { return "inf"; }

private:
    std::string folder_;
};
