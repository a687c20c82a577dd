/*
 * Holds a report's laid-out pages, numbered from 1 in the order AddPage makes them, each a list of
 * text, line and image items. Text items refer by index to one font table shared by all pages.
 * Also answers queries: the texts of a page and an estimate of the memory held.
 */
#include "platform/report/pages/page_list.h"

#include <unordered_set>

#include "platform/report/definition/report_error.h"

namespace kavro::platform {

// Example: box from 10 to 60 mm and width 20 gives 10 when left-aligned, 40 when right-aligned and
// 25 when centred.
double TppTextItem::Start() const {
    switch (alignment) {
        case TppAlignment::taLeftJustify:
            return box.left();
        case TppAlignment::taRightJustify:
            return box.right() - width;
        case TppAlignment::taCenter:
            return box.center().x() - width / 2;
    }
    return box.left();
}

// Page numbers run from 1 to Count(); any other number throws.
const TppPage& TppPageList::Page(int number) const {
    if (number < 1 || number > Count()) {
        throw EReportError(QStringLiteral("There is no page %1 of %2").arg(number).arg(Count()));
    }
    return pages_[std::size_t(number - 1)];
}

// Numbered after it is added, so the first page is 1; the reference may not survive a later
// AddPage, as the vector can reallocate.
TppPage& TppPageList::AddPage() {
    TppPage& page = pages_.emplace_back();
    page.number = Count();
    return page;
}

// Fonts are compared in order; family and ascent are kept from the font's first use.
int TppPageList::FontIndex(const TppFont& font, const QString& family, double ascent) {
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        if (fonts_[i].font == font) {
            return int(i);
        }
    }
    fonts_.push_back(TppPageFont{font, family, ascent});
    return int(fonts_.size() - 1);
}

QStringList TppPageList::Texts(int number) const {
    QStringList texts;
    for (const TppPageItem& item : Page(number).items) {
        if (const auto* text = std::get_if<TppTextItem>(&item)) {
            texts << text->text;
        }
    }
    return texts;
}

// Item storage is counted by capacity, and each string adds a fixed 16 bytes beyond its
// characters.
std::size_t TppPageList::MemoryBytes() const {
    // Texts and pictures shared between items (a label's caption on every page) count once.
    std::unordered_set<const void*> counted;
    std::size_t bytes = sizeof(*this) + pages_.capacity() * sizeof(TppPage);
    for (const TppPage& page : pages_) {
        bytes += page.items.capacity() * sizeof(TppPageItem);
        for (const TppPageItem& item : page.items) {
            if (const auto* text = std::get_if<TppTextItem>(&item)) {
                if (counted.insert(text->text.constData()).second) {
                    bytes += std::size_t(text->text.capacity() + 1) * sizeof(QChar) + 16;
                }
            } else if (const auto* image = std::get_if<TppImageItem>(&item)) {
                if (counted.insert(image->image.constBits()).second) {
                    bytes += std::size_t(image->image.sizeInBytes());
                }
            }
        }
    }
    return bytes;
}

}  // namespace kavro::platform
