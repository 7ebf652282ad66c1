/*
 * Wraps text from memory in a document whose made-up record names a book and has the fixed entry
 * point 0xffffffff.
 */
#include "facade/objects/simpledocument.h"

#include "base/hooks/databasefactory.h"
#include "objects/access/localprot.h"

ObjectPtr getObjectWithText(std::string_view text, std::string_view book) {
    if (book.empty()) book = DatabaseFactory::defaultDBName();
    const Object record("ObjectID=0xffffffff@" + std::string(book) +
                        "\nType=Document\nDocumentType=text\nMimeType=text/plain\n"
                        "KelvoBaseType=UTF-text\nKELVOType=BOOK\n\n");

    ObjectPtr document = new SimpleDocument(record, text);
    // The document does not come from the object factory, so its protocol must be set here.
    document->setProtocol(LocalProt::current());
    return document;
}
