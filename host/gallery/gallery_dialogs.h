// The lookup dialogs kavro-gallery can open, each over tables of the demo database, and what each
// returned as lines of text.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace kavro::gallery {

struct GalleryDialog {
    QString name;     // the dialog's instance name, as given on the command line
    QString purpose;  // what it shows, for --help
    // Opens the dialog (modal) and describes what it returned.
    std::function<QStringList()> run;
};

// The four lookup dialogs, in the order the library makes them.
const std::vector<GalleryDialog>& GalleryDialogs();

}  // namespace kavro::gallery
