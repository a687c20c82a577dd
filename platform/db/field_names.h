// Field names are found without regard to case (case folding), and the name asked is never copied
// to find it: reports and grids ask a field by name once per row and cell.
#pragma once

#include <QChar>
#include <QString>
#include <cstddef>
#include <string>
#include <unordered_map>

namespace kavro::platform {

// Mixes only the characters whose folded form is ASCII, so names equal under case folding hash
// alike (surrogates and other letters are left to the comparison).
struct FoldedNameHash {
    std::size_t operator()(const QString& name) const noexcept {
        std::size_t hash = 14695981039346656037ull;
        for (const QChar c : name) {
            char16_t unit = c.unicode();
            if (unit >= 0x80) {
                unit = QChar::toCaseFolded(unit);
                if (unit >= 0x80) {
                    continue;
                }
            } else if (unit >= u'A' && unit <= u'Z') {
                unit = char16_t(unit + (u'a' - u'A'));
            }
            hash = (hash ^ unit) * 1099511628211ull;
        }
        return hash;
    }
};

struct FoldedNameEqual {
    bool operator()(const QString& a, const QString& b) const noexcept {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    }
};

// Field name to its place, case-insensitively.
using FieldNameIndex = std::unordered_map<QString, int, FoldedNameHash, FoldedNameEqual>;

}  // namespace kavro::platform
