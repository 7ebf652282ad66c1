#pragma once

/// Shows how far a parse has come.
class ProgressBase {
public:
    virtual ~ProgressBase() = default;

    /// `fraction` of `whole` is done now; `shownPercent` is what was shown until now.
    virtual void setProgress(float fraction, int whole, int shownPercent) = 0;

    /// The fraction shown so far.
    virtual float progress() const = 0;
};
