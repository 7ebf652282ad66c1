#pragma once

#include <QScrollArea>

#include "viewer/context/kelvocontext.h"

/// Shows the context list beside an article. Rows are laid out as they are painted, so that only
/// the entries of those that come into view are read.
class QKelvoContext : public QScrollArea, public KelvoContext {
    Q_OBJECT

public:
    explicit QKelvoContext(QWidget* parent = nullptr);

    void add(std::unique_ptr<KelvoContextItem> item) override;
    void clear() override;

    /// Makes room for the rows, and has them laid out anew. To be called after filling the list.
    void sizetocontent();

    /// As wide as the list that was made or resized last.
    QSize sizeHint() const override;

signals:
    void signalContextItemClicked(std::shared_ptr<KelvoContextItem> item);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static inline int contextwidth_ = 0;
};
