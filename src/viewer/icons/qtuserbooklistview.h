#pragma once

#include <vector>

#include <QListWidget>

/// Offers the numbers that a new user dictionary may take, each shown as its symbol.
class QtUserBookListView : public QListWidget {
public:
    static constexpr int kNoIcon = -1;

    explicit QtUserBookListView(const std::vector<int>& iconNumbers, QWidget* parent = nullptr,
                                const QString& name = {});

    /// The selected number, or `kNoIcon`.
    int getSelectedIcon() const;
};
