#pragma once

/// The data and the decisions behind a page, whose dialog only shows them.
class DialogLogic {
public:
    enum ResultMode { kGoOn = 0, kCancel = 1, kDialogDecides = 2, kBack = 3 };

    /// Shows the page and answers the dialog's result: 1 when accepted, 0 when rejected.
    virtual int showModalUIDialog() = 0;

    virtual ResultMode translateReturnCode(int dialogResult) const {
        return dialogResult == 0 ? kCancel : kGoOn;
    }

    /// Shows the page and answers how the user left it, which is never `kDialogDecides`.
    ResultMode run() {
        const int dialogResult = showModalUIDialog();
        return resultMode_ == kDialogDecides ? translateReturnCode(dialogResult) : resultMode_;
    }

    /// For a dialog that has more ways out than two.
    void setResultMode(ResultMode mode) { resultMode_ = mode; }

protected:
    ~DialogLogic() = default;

private:
    ResultMode resultMode_ = kDialogDecides;
};

/// A page from which the user may go back.
class InstallDialogLogic : public DialogLogic {
public:
    ResultMode translateReturnCode(int dialogResult) const override {
        return dialogResult == kBack ? kBack : DialogLogic::translateReturnCode(dialogResult);
    }

protected:
    ~InstallDialogLogic() = default;
};

/// A medium is a folder here, so there is nothing to ask.
class InstallInsertCDROM final : public DialogLogic {
public:
    int showModalUIDialog() override { return 1; }
};
