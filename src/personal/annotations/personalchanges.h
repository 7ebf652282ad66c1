#pragma once

#include <initializer_list>

#include <QObject>

#include "objects/core/objectptr.h"

/// Where the user interface reports what it has stored in the personal area, so that the trees,
/// the article windows and the backup reminder follow.
class PersonalChanges : public QObject {
    Q_OBJECT

public:
    static PersonalChanges& instance();

    /// Something was created, changed or moved. `touched` are the objects with a new title or new
    /// members. `article` is the entry that now looks different, if there is one.
    static void stored(std::initializer_list<ObjectPtr> touched, const ObjectPtr& article = {});

    /// Something was deleted from the catalogue, which calls for no backup.
    static void deleted(const ObjectPtr& catalog, const ObjectPtr& article = {});

signals:
    void articleChanged(const ObjectPtr& article);

private:
    static void announce(std::initializer_list<ObjectPtr> touched, const ObjectPtr& article);
};
