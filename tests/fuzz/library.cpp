/*
 * Prepares the sample library for the fuzz targets and uses it as a reader would. Library keeps
 * the content of every file in the sandbox in memory and can bring the sandbox back to it. Engine
 * starts the engine on these files, and its read walks through chapters and runs three searches.
 * What the calls answer is mostly thrown away: what counts is that they return, whatever the files
 * contain.
 */
#include "fuzz/library.h"

#include <filesystem>

#include "base/files/wholefile.h"
#include "base/util/numbers.h"
#include "config/options/optionssearch.h"
#include "facade/objects/attributes.h"
#include "facade/objects/entrytext.h"
#include "facade/query/queryobject.h"
#include "fuzz/target.h"
#include "objects/core/objectfactory.h"
#include "protocol/localdatabaseprot.h"
#include "storage/hierarchy/hierarchy.h"
#include "support/samplelibrary.h"
#include "support/sandbox.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

/// Of each list; more would only make a run slower.
constexpr int kObjectsLookedAt = 2;
constexpr int kChapterDepth = 4;
constexpr int kPreviewLength = 80;

std::map<std::string, std::string> filesInSandbox() {
    std::map<std::string, std::string> files;
    for (const auto& file : fs::recursive_directory_iterator(support::sandboxPath())) {
        // A file that can't be read counts as empty.
        if (file.is_regular_file()) files[file.path()] = readWholeFile(file.path()).value_or("");
    }
    return files;
}

// Accepts a null object, on which the callers rely: they index lists without first asking whether
// there is such an element.
void lookAt(const ObjectPtr& object) {
    if (!object) return;
    object->Title();
    object->myParents();
    objectTarget(object);
    if (object->isCollection()) return;

    objectPreviewText(getRealObject(object), kPreviewLength);
    LocalDatabaseProt::getNewAnchorList(object, CollectionType::NONE);
    objectTitle(object->getNext());
    objectTitle(object->getPrev());
}

// Follows the first and the last child only, so a depth of 4 opens at most 1 + 2 + 4 + 8 + 16 = 31
// objects. The depth also ends the walk where a damaged hierarchy leads back into itself.
void openChapter(const ObjectPtr& chapter, int depth) {
    lookAt(chapter);
    if (!chapter || !chapter->isCollection() || depth == 0) return;
    const ObjectList children = chapter->myChildren();
    openChapter(children[0], depth - 1);
    // An only child is both first and last and would be opened twice.
    if (children.count() > 1) openChapter(children[children.count() - 1], depth - 1);
}

void search(std::string_view text, const COptionsSearch& options) {
    const ObjectPtr handle = QueryObject::query(text, options, true, false, false, false);
    QueryObject* query = handle.as<QueryObject>();
    if (!query) return;
    query->scrollInIncrementalList(-kObjectsLookedAt, false);
    const ObjectList hits = query->queryResults();
    for (int index = 0; index < kObjectsLookedAt; ++index)
        lookAt(hits[index]);
}

}  // namespace

Library::Library() {
    support::useSampleLibrary();
    fs::remove(dataPath("lex_med.fsd"));
    { const Engine firstStart; }
    // The files that a first start leaves behind belong to the remembered state. Otherwise restore
    // would delete them and report them as touched.
    remember();
}

std::string Library::dataPath(std::string_view name) {
    return support::sandboxPath("app/data/").append(name);
}

void Library::remember() {
    files_ = filesInSandbox();
}

// Works from one listing of the sandbox in two passes. New files go first, so that none stands
// where a folder is needed; then changed and deleted files are written again. Folders that have
// become empty remain.
std::vector<std::string> Library::restore() const {
    std::vector<std::string> touched;
    const auto present = filesInSandbox();
    for (const auto& [path, bytes] : present) {
        if (files_.contains(path)) continue;
        fs::remove(path);
        touched.push_back(path);
    }
    for (const auto& [path, bytes] : files_) {
        const auto found = present.find(path);
        if (found != present.end() && found->second == bytes) continue;
        // A folder may have taken the place of the file.
        fs::remove_all(path);
        support::writeFile(path, bytes);
        touched.push_back(path);
    }
    return touched;
}

Engine::Engine() {
    // Asking for this object starts the engine. It has to succeed however damaged a book is, and a
    // null object is reported as a broken promise.
    require(bool(makeObjectById("hglocal://all_ld.ml")), "the engine starts");
    tables_.load();
}

Engine::~Engine() {
    // The recorded callback holds objects, which have to be let go before the object model is
    // released.
    forget();
    releaseObjectModel();
}

void Engine::forget() {
    callback_.releaseObjects();
    callback_.calls.clear();
    callback_.playedFiles.clear();
    prompts_.boxes.clear();
}

void Engine::read(std::string_view book) {
    // A published book has its first entry where a user book has its root.
    openChapter(LocalDatabaseProt::getUserBookRoot(book), kChapterDepth);
    openChapter(makeObjectById(hexId(C_KelvoBaseHierarchy::kRootNumber) + '@' + std::string(book)),
                kChapterDepth);

    COptionsSearch headwords;
    headwords.setSearchRange(kRangeCurrentBook);
    headwords.setCurrentBook(book);
    // Both copies are taken after range and book are set, so the three searches stay within this
    // book.
    COptionsSearch fullText = headwords;
    fullText.setFullTextSearch(true);
    COptionsSearch alphabetical = headwords;
    alphabetical.setIncrementalSearch(true);

    search("Co* | Ma*", headwords);
    search("\"in der\" | Wasser", fullText);
    search("Ma", alphabetical);
}

}  // namespace fuzz
