// A damaged book or update, and what the engine makes of it.

#include <algorithm>

#include "bookdb/highleveldatabase.h"
#include "bookdb/update/updateinfo.h"
#include "bookmaker/packwriters.h"
#include "bookmaker/pagedfilewriter.h"
#include "fuzz/library.h"
#include "fuzz/target.h"
#include "protocol/localdatabaseprot.h"
#include "storage/packed/packedfilesystem.h"
#include "storage/paged/cfile.h"
#include "support/samplelibrary.h"
#include "support/sandbox.h"

namespace fuzz {
namespace {

using support::readFile;
using support::sandboxPath;
using support::writeFile;

/// The extension of one of the encyclopaedia's files, and what that file is to hold.
class BookTarget : public Target {
public:
    BookTarget() {
        // The list names a single book, so the engine has just the one whose files are damaged.
        writeFile(Library::dataPath("all_ld.ml"), "31 lex.ld\n");
        library_.remember();
    }

    std::vector<std::string> seeds() override {
        // The first seed is sound in itself but belongs to another book: the dictionary's file
        // takes the place of the encyclopaedia's.
        std::vector<std::string> seeds{joined("ld", sampleFile("wbfremd.ld"))};
        for (const std::string extension : kExtensions)
            seeds.push_back(joined(extension, sampleFile("lex." + extension)));
        return seeds;
    }

    void run(std::string_view input) override {
        const auto [extension, bytes] = halvesOf(input);
        // An input without a separator is all extension and ends here too, unless it is exactly
        // one of the four. The comparison goes by content, as one side is a string_view.
        if (std::ranges::find(kExtensions, extension) == std::end(kExtensions)) return;

        const std::string path = Library::dataPath("lex.").append(extension);
        const std::string sound = readFile(path);
        writeFile(path, bytes);
        // The engine lives only within this call, so it is gone when the sound file is put back
        // for the next run.
        read();
        writeFile(path, sound);
    }

private:
    static constexpr const char* kExtensions[] = {"ld", "hic", "ki", "abk"};

    static void read() {
        Engine engine;
        // The name is asked for by the number from the list and not assumed, because a damaged
        // file may give the book another one.
        const std::string book = LocalDatabaseProt::LocalDB->GetShortLexName(31);
        engine.read(book);
        LocalDatabaseProt::readFromFileSystem(LocalDatabaseProt::getUserBookRoot(book), "wabe.bmp");

        std::vector<SearchField> fields, values;
        LocalDatabaseProt::getAllFieldsForActiveDatabases(fields, values);
        LocalDatabaseProt::getThemeTitle(1);
    }

    Library library_;
};

/// The description of the dictionary's update. Its length chooses the variant that reads it.
class UpdateTarget : public Target {
public:
    UpdateTarget() {
        support::installSampleUpdate();
        writeFile(Library::dataPath("all_ld.ml"), "30 wb.ld\n");
    }

    // Has to be called before the first run, which overwrites the file that the sample is read
    // from.
    std::vector<std::string> seeds() override {
        const std::string sample = readFile(path_);
        const std::string rarer = sample +
                                  "VIRT-CHG:100 120\nDELETED:300\nSGML-ID:A17 200000000\n"
                                  "WEBLINKS:A17:B1 B2\nVISUALNET:A17:B3\nPHYS-CHG:5 200000001\n"
                                  "NEW:<<Mast $$$$ 1 2 3 F{_UE}>> 9000 0 1 1 0\n";
        // Far more lines than the sample has, from which the fuzzer would not grow by itself.
        std::string longer = rarer;
        for (int line = 0; line < kLongLines; ++line) {
            const std::string number = std::to_string(kUpdateEntries + line);
            longer += "NEW:<<Eintrag " + std::to_string(line) + ">> " +
                      std::to_string(line * 7 + 3) + ' ' + number + '\n';
            if (line % 5 == 0) longer += "ENTRY-CHG:<<Neu " + number + ">> 40 " + number + " 4\n";
            if (line % 9 == 0) longer += "SGML-ID:wb_" + number + ' ' + number + '\n';
            if (line % 13 == 0)
                longer += "PHYS-CHG:" + std::to_string(line + 1) + ' ' + number + '\n';
        }
        longer += "$INFO:2026-04-01 nachgetragen\n";
        // Each text comes twice, the second time with one more line break. That turns an even
        // length into an odd one, so both variants get to read it.
        return {sample, sample + '\n', rarer, rarer + '\n', longer, longer + '\n'};
    }

    void run(std::string_view input) override {
        // Chosen before the engine starts, as the update is read by the running engine. An odd
        // length stands for the incremental variant.
        library_.edition.incrementalUpdate = input.size() % 2 != 0;
        writeFile(path_, input);

        Engine engine;
        engine.read("WB");
        LocalDatabaseProt::getLastUpdateDate("WB");
        LocalDatabaseProt::isUpdateOlder("2026-03-01", "WB");
        // The book may be there without an update, if nothing could be made of the input.
        if (const auto* book = LocalDatabaseProt::LocalDB->findBook("WB"); book->updateInfo) {
            book->updateInfo->getUpdateMonthsCnt();
            book->updateInfo->getUtfSize();
        }
    }

private:
    static constexpr int kLongLines = 120;
    /// Where the texts of an update begin.
    static constexpr int kUpdateEntries = 200000000;

    Library library_;
    const std::string path_ = Library::dataPath("wb_upd.upd");
};

/// An update archive. Changes to compressed bytes seldom get far, so an input of two halves stands
/// for the archive around a container's index and its uncompressed bytes.
class ArchiveTarget : public Target {
public:
    ArchiveTarget() {
        writeFile(Library::dataPath("all_ld.ml"), "30 wb.ld\n");
        support::makeFolder(sandboxPath("download"));
        // The archive does not exist yet at this point, so restore deletes it after each run and
        // names it among the touched files.
        library_.remember();
    }

    // Unpacks the sample update to get at its container, reads the members through the paged file
    // and so uncompressed, and takes the index as it is. The restore then removes the unpacked
    // files, so that the first run finds the sandbox as remembered.
    std::vector<std::string> seeds() override {
        require(PackedFileSystem().unpack(support::sampleUpdateArchive(), sandboxPath("download")),
                "the sample update unpacks");
        const CFilePtr container = cfopen(container_, "r");
        std::string members(cflength(container.get()), '\0');
        cfread(members.data(), 1, members.size(), container.get());
        const std::string index = readFile(container_ + ".fsi");
        library_.restore();
        return {readFile(support::sampleUpdateArchive()), joined(index, members),
                bookmaker::encodeUpdateArchive({{"WBU.bof", "x"}, {"Bilder/a.bmp", "y"}})};
    }

    void run(std::string_view input) override {
        const auto [index, members] = halvesOf(input);
        // Without a second half the input itself is the archive. Otherwise its halves are the
        // index and the members, and a sound archive is built around them.
        writeFile(archive_, members.empty() ? std::string(input) : archiveOf(index, members));
        install();
        // Restoring does two things: it clears up for the next run and tells which files the
        // update has touched. The archive and the files of the container are exempt, since this
        // target writes them itself.
        for (const std::string& path : library_.restore()) {
            require(path.starts_with(Library::dataPath()) || path.starts_with(container_) ||
                        path == archive_,
                    "an update writes only into the data folder");
        }
    }

private:
    // The container is compressed anew from the given bytes, so a change to the input reaches the
    // members instead of spoiling the compression. The index goes in unchanged and need not match
    // them.
    std::string archiveOf(std::string_view index, std::string_view members) const {
        require(bookmaker::writePagedFile(container_, members), "the container is written");
        return bookmaker::encodeUpdateArchive({{"WBU.bof", readFile(container_ + ".bof")},
                                               {"WBU.idx", readFile(container_ + ".idx")},
                                               {"WBU.fsi", std::string(index)}},
                                              "2026-03-01");
    }

    void install() const {
        Engine engine;
        std::string firstMember, date;
        // Fills in the first member and the date, on which the steps below depend. An archive that
        // can't be unpacked is a proper outcome and no broken promise.
        if (!LocalDatabaseProt::unpackUpdateFiles(archive_, Library::dataPath(), firstMember, date))
            return;
        const std::string book = LocalDatabaseProt::getUpdateBookName(firstMember);
        if (book.empty() || !LocalDatabaseProt::isUpdateOlder(date, book)) return;

        // The installation is enclosed by startInstall and endInstall, and the end is reached
        // whether or not the update could be installed. The books have to load again in both
        // cases, but the book is read only after a success.
        LocalDatabaseProt::GetProtocol()->startInstall();
        const bool installed = LocalDatabaseProt::installUpdate(date, book);
        require(LocalDatabaseProt::GetProtocol()->endInstall(), "the books load after an update");
        if (installed) engine.read(book);
    }

    Library library_;
    const std::string archive_ = sandboxPath("download/update.bup");
    const std::string container_ = sandboxPath("download/wbu");
};

}  // namespace

std::unique_ptr<Target> makeBookTarget() {
    return std::make_unique<BookTarget>();
}

std::unique_ptr<Target> makeUpdateTarget() {
    return std::make_unique<UpdateTarget>();
}

std::unique_ptr<Target> makeArchiveTarget() {
    return std::make_unique<ArchiveTarget>();
}

}  // namespace fuzz
