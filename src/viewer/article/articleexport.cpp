/*
 * Turns an entry's markup into a file, or prints its canvas to PDF, and adds the rights notice to
 * longer passages. Each result is completed first, in memory or in a temporary folder, and only
 * then handed to replaceWholeFile(), so a failure in converting or printing does not touch the
 * user's file.
 */
#include "viewer/article/articleexport.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include "base/encoding/utfutils.h"
#include "base/files/wholefile.h"
#include "base/util/ascii.h"
#include "protocol/localdatabaseprot.h"
#include "view/export/utfconverter.h"
#include "viewer/textview/kvbwidget.h"
#include "viewer/util/qtext.h"

namespace {

// Counted in bytes of markup, not in visible characters: 128 bytes go without a notice, 129 get
// one.
constexpr std::size_t kLongestFreeQuotation = 128;

/// Back to plain text, and an empty line.
constexpr char kBeforeNotice[] = "@0\\\\";

std::string convert(std::string_view markup, ExportFormat format, const std::string& path) {
    if (format == ExportFormat::Rtf) return UTFConverter::utfToRtf(markup);
    if (format == ExportFormat::Text) return UTFConverter::utfToUnicodeText(markup);
    // HTML alone needs the path: the converter is given the absolute folder of the page, for the
    // pictures beside it.
    return UTFConverter::utfToUnicodeHTML(markup, toPath(QFileInfo(fromPath(path)).absolutePath()));
}

}  // namespace

std::string addCopyrightIfNecessary(std::string markup, const ObjectPtr& entry) {
    if (!entry || markup.size() <= kLongestFreeQuotation) return markup;

    const std::string notice = LocalDatabaseProt::getCopyright(entry);
    // The notice comes in Latin-1 and has to be converted before it can join the markup.
    return notice.empty() ? markup : markup + kBeforeNotice + UtfUtils::ansi2utf(notice);
}

bool saveMarkup(std::string_view markup, ExportFormat format, const std::string& path) {
    return replaceWholeFile(path, convert(markup, format, path));
}

bool savePdf(KVBWidget& canvas, std::string_view footer, const std::string& path) {
    // Qt does not tell of a full disk, so it prints elsewhere, and the result is checked.
    const QTemporaryDir folder;
    // The folder and the PDF in it are deleted when `folder` goes out of scope, on every return.
    if (!folder.isValid()) return false;

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("article.pdf"));
    if (!canvas.printDocument(&printer, footer)) return false;

    const auto pdf = readWholeFile(toPath(printer.outputFileName()), kLargeFileLimit);
    // A PDF ends with this marker, perhaps followed by white space, so a file that was cut off is
    // recognised by its absence.
    return pdf && ascii::trimmedRight(*pdf).ends_with("%%EOF") && replaceWholeFile(path, *pdf);
}
