/*
 * Holds the one table of indexed attributes and passes values to it for the making of keys. Both
 * forms of IndexPrepValue go through faKeyFields(), so they work from the same entries.
 */
#include "objects/core/hgconst.h"

#include "objects/core/keyfields.h"

namespace HgConst {

const FieldArray& faKeyFields() {
    // Built on the first call and only once, even with several threads, so it does not depend on
    // the order in which other statics are set up.
    static const FieldArray table = [] {
        FieldArray fields;
        // Each name is paired with the class that handles it; a further indexed attribute needs
        // its own line here.
        fields.insert(rsAuthor, std::make_unique<FAuthor>());
        fields.insert(rsHint, std::make_unique<FHint>());
        fields.insert(rsUName, std::make_unique<FUName>());
        fields.insert(rsHost, std::make_unique<FHost>());
        fields.insert(rsGroup, std::make_unique<FGroup>());
        fields.insert(rsKeyword, std::make_unique<FKeyword>());
        fields.insert(rsName, std::make_unique<FName>());
        fields.insert(rsTimeCreated, std::make_unique<FTimeCreated>());
        fields.insert(rsTimeModified, std::make_unique<FTimeModified>());
        fields.insert(rsTitle, std::make_unique<FTitle>());
        return fields;
    }();
    return table;
}

int IndexPrepValue(std::string_view name, std::string_view value, RStringArray& keys) {
    return faKeyFields().IndexPrepValue(name, value, keys);
}

int IndexPrepValue(std::string_view name, const RStringArray& values, RStringArray& keys) {
    return faKeyFields().IndexPrepValue(name, values, keys);
}

}  // namespace HgConst
