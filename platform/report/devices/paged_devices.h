// The paper devices of the report kit: a PDF file and a printer. Both draw the kept display list.
#pragma once

#include <QString>
#include <functional>

class QPrinter;

namespace kavro::platform {

class TppPageList;

// Told the number of each page as it is drawn.
using TppDrawProgress = std::function<void(int pageNo)>;

// Writes the pages to a PDF file with the fonts embedded as subsets, through a ReplacingFile: an
// existing file is replaced only by the whole document. Raises EReportError when the document
// cannot be drawn, EFileWriteError when the file cannot be written; the file is then as it was.
void WritePdf(const TppPageList& pages, const QString& fileName, const QString& title,
              const TppDrawProgress& progress = {});

// A printer set to the pages' paper, drawing from the paper's corner.
void SetUpPrinter(QPrinter& printer, const TppPageList& pages, const QString& documentName);
void SetUpPrinter(QPrinter& printer, double pageWidth, double pageHeight,
                  const QString& documentName);

// Shows the print dialog (printing to a file offered when allowed); false when cancelled.
bool ChoosePrinter(QPrinter& printer, bool allowPrintToFile);

// Prints the pages of the printer's page range (all when it has none). Raises EReportError when
// the printer cannot be opened.
void PrintPages(QPrinter& printer, const TppPageList& pages, const TppDrawProgress& progress = {});

}  // namespace kavro::platform
