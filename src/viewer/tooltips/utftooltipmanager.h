#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "viewer/tooltips/utftooltipstyle.h"

/// A tooltip that may come to be shown. Only then is its text fetched.
struct MaybeTooltip {
    std::function<std::string()> getUTFText;
    QRect trigger;
    UTFTooltipStyle style;
};

/// Shows the one tooltip when its time has come, and watches all input for reasons to hide it.
class UTFTooltipManager : public QObject {
public:
    /// Makes the manager on the first call. `DisplaySetup` makes it and ends it with `uninstall`.
    static UTFTooltipManager& install();
    static void uninstall();

    /// Null while there is none.
    static UTFTooltipManager* instance();

    void activate(MaybeTooltip tooltip);
    void hideTip();

private:
    UTFTooltipManager();
    ~UTFTooltipManager() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool endsTooltip(const QEvent& event) const;
    void onWakeUp();

    QTimer wakeUpTimer_;
    QTimer autoHideTimer_;
    std::optional<MaybeTooltip> current_;  ///< Waiting or shown.
    std::unique_ptr<QWidget> window_;
    QPointer<QWindow> pointerWindow_;  ///< That of the last mouse move, where the tooltip is shown.
};
