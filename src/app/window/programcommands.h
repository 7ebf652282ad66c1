#pragma once

#include <QObject>

class KelvoWidget;

/// The commands about the program as a whole: text size, settings, network, help and quitting.
class ProgramCommands : public QObject {
    Q_OBJECT

public:
    explicit ProgramCommands(KelvoWidget& window);

signals:
    /// The new size is in the options and in the settings.
    void textSizeChanged();

private:
    void addTextSizeCommands();
    void addNetworkCommands();
    void setTextSize(int size);
    void connectToNetwork();

    KelvoWidget& window_;
};
