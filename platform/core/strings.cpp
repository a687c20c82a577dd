#include "platform/core/strings.h"

#include <QRegularExpression>
#include <stdexcept>

namespace kavro::platform {

template <class Mutation>
void TStrings::Change(Mutation&& mutate) {
    if (OnChanging) {
        OnChanging();
    }
    mutate();
    if (OnChange) {
        OnChange();
    }
}

void TStrings::CheckIndex(int index, int size) const {
    if (index < 0 || index >= size) {
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    }
}

const QString& TStrings::operator[](int index) const {
    CheckIndex(index, Count());
    return lines_[index];
}

void TStrings::Add(const QString& line) {
    Change([&] { lines_.append(line); });
}

void TStrings::Insert(int index, const QString& line) {
    CheckIndex(index, Count() + 1);
    Change([&] { lines_.insert(index, line); });
}

void TStrings::Delete(int index) {
    CheckIndex(index, Count());
    Change([&] { lines_.removeAt(index); });
}

void TStrings::Clear() {
    Change([&] { lines_.clear(); });
}

void TStrings::SetString(int index, const QString& line) {
    CheckIndex(index, Count());
    Change([&] { lines_[index] = line; });
}

void TStrings::Assign(const QStringList& lines) {
    Change([&] { lines_ = lines; });
}

QString TStrings::Text() const {
    QString text;
    for (const QString& line : lines_) {
        text += line;
        text += QLatin1Char('\n');
    }
    return text;
}

void TStrings::SetText(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    Assign(lines);
}

int TStrings::IndexOf(const QString& line) const {
    return int(lines_.indexOf(line));
}

int TStrings::IndexOfName(const QString& name) const {
    for (int i = 0; i < Count(); ++i) {
        if (Names(i).compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

QString TStrings::Names(int index) const {
    const QString& line = (*this)[index];
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.left(eq);
}

QString TStrings::ValueFromIndex(int index) const {
    const QString& line = (*this)[index];
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.mid(eq + 1);
}

QString TStrings::Values(const QString& name) const {
    const int index = IndexOfName(name);
    return index < 0 ? QString() : ValueFromIndex(index);
}

}  // namespace kavro::platform
